// Frames, pictures and shapes.
#pragma once

#include <string>
#include <string_view>

#include "control.h"

namespace forms {

// A frame with a caption on its border; its children are placed relative to its top left.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TWinControl* parent);

  std::string Caption() const;
  void SetCaption(std::string_view caption);
};

enum class TBevelCut { bvNone, bvRaised, bvLowered };

// A frame with a bevel (raised by default) and a caption drawn in its centre.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TWinControl* parent);

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel);

 private:
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
};

// A picture. With Stretch it fills the whole control, not keeping its proportions; without it,
// it is drawn at its own size at the top left.
class TImage : public TControl {
 public:
  explicit TImage(TWinControl* parent);

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);

  // From a Qt resource path such as ":/about/picture.bmp"; false when it cannot be read.
  bool LoadFromResource(std::string_view resourcePath);
  // From the bytes of an image file (BMP, PNG, ...); false when they do not decode.
  bool LoadFromData(std::string_view bytes);

  bool Empty() const;
  int PictureWidth() const;
  int PictureHeight() const;

 private:
  bool stretch_ = false;
};

enum class TShapeType { stRectangle };

// A rectangle filled with its brush colour and outlined in black.
class TShape : public TControl {
 public:
  explicit TShape(TWinControl* parent);

  TColor BrushColor() const { return brushColor_; }
  // Takes effect at the next paint; Repaint() paints at once.
  void SetBrushColor(TColor color);

 private:
  TColor brushColor_ = TColor::clWhite;
};

}  // namespace forms
