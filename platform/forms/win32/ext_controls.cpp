/*
 * Builds the group box, panel, image and shape on frame windows made by NewFrame or NewGroupFrame.
 * Captions are kept as window text and converted on each access, so no second copy has to be kept
 * in step. The panel, image and shape draw in an onPaint callback that reads the current state
 * when it runs; their setters store the new value and invalidate the window instead of drawing.
 * Picture bytes, from a resource or from the caller, pass through LoadFromData to DibPicture.
 */
#include "ext_controls.h"

#include "dib_picture.h"
#include "frames.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "wide_text.h"
#include "window_classes.h"

namespace forms {
namespace {

constexpr UINT kPanelCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr std::string_view kResourcePrefix = ":/";

// Returns 0 for no bevel, which the panel's painting takes as the sign to skip DrawEdge.
UINT BevelEdge(TBevelCut bevel) {
  switch (bevel) {
    case TBevelCut::bvRaised:
      return BDR_RAISEDINNER;
    case TBevelCut::bvLowered:
      return BDR_SUNKENOUTER;
    case TBevelCut::bvNone:
      break;
  }
  return 0;
}

// Resource names are the resource paths of the Qt build without their ":/".
std::string_view ResourceBytes(std::string_view path) {
  if (path.starts_with(kResourcePrefix)) path.remove_prefix(kResourcePrefix.size());
  const std::wstring name = detail::Widen(path);
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (resource == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  // The view points into the module's own resource data, so nothing is copied or freed, and it
  // stays valid as long as the module is loaded. A missing resource gives an empty view instead.
  return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, resource));
}

}  // namespace

TGroupBox::TGroupBox(TWinControl* parent)
    : TWinControl(parent, detail::NewGroupFrame(parent), false) {}

std::string TGroupBox::Caption() const {
  return detail::Narrow(detail::WindowText(detail::GroupBoxOf(Widget())));
}

// The caption belongs to the group box inside the frame, not to the frame window that Widget()
// returns.
void TGroupBox::SetCaption(std::string_view caption) {
  SetWindowTextW(detail::GroupBoxOf(Widget()), detail::Widen(caption).c_str());
}

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, detail::NewFrame(parent), false) {
  detail::NativeWidget* panel = Widget();
  panel->onPaint = [this, panel](HDC dc, const RECT& client) {
    RECT area = client;
    // Without BF_ADJUST, DrawEdge leaves the area as it was, so the caption is centred in the
    // whole client area, bevel included.
    if (const UINT edge = BevelEdge(bevelOuter_); edge != 0) DrawEdge(dc, &area, edge, BF_RECT);
    const std::wstring caption = detail::WindowText(panel->Handle());
    if (caption.empty()) return;
    HGDIOBJ previous = SelectObject(dc, panel->font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, panel->textColour.value_or(GetSysColor(COLOR_WINDOWTEXT)));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area, kPanelCaptionFormat);
    // The earlier font goes back into the device context, so that the panel's font does not stay
    // selected after painting.
    SelectObject(dc, previous);
  };
  SetBevelOuter(TBevelCut::bvRaised);
}

std::string TPanel::Caption() const {
  return detail::Narrow(detail::WindowText(Widget()->Handle()));
}

void TPanel::SetCaption(std::string_view caption) {
  SetWindowTextW(Widget()->Handle(), detail::Widen(caption).c_str());
  // The caption is drawn by onPaint, so a changed text needs a repaint to appear.
  InvalidateRect(Widget()->Handle(), nullptr, TRUE);
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  bevelOuter_ = bevel;
  InvalidateRect(Widget()->Handle(), nullptr, TRUE);
}

TImage::TImage(TWinControl* parent) : TControl(parent, detail::NewFrame(parent), false) {
  detail::NativeWidget* image = Widget();
  image->onPaint = [this, image](HDC dc, const RECT& client) {
    if (image->picture) image->picture->Paint(dc, client, stretch_);
  };
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  InvalidateRect(Widget()->Handle(), nullptr, TRUE);
}

bool TImage::LoadFromResource(std::string_view resource_path) {
  const std::string_view bytes = ResourceBytes(resource_path);
  // An unknown resource name yields no bytes and so returns false, leaving the present picture in
  // place.
  return !bytes.empty() && LoadFromData(bytes);
}

bool TImage::LoadFromData(std::string_view bytes) {
  // This backend reads Windows bitmap files.
  std::unique_ptr<detail::DibPicture> picture = detail::DibPicture::FromFile(bytes);
  // Bytes that cannot be read leave the earlier picture and its size untouched, because the member
  // is replaced only after this check.
  if (!picture) return false;
  Widget()->picture = std::move(picture);
  InvalidateRect(Widget()->Handle(), nullptr, TRUE);
  return true;
}

bool TImage::Empty() const { return !Widget()->picture; }

// The size is that of the bitmap, not of its stretched drawing, and 0 while no picture is loaded.
int TImage::PictureWidth() const { return Widget()->picture ? Widget()->picture->Width() : 0; }

int TImage::PictureHeight() const { return Widget()->picture ? Widget()->picture->Height() : 0; }

TShape::TShape(TWinControl* parent) : TControl(parent, detail::NewFrame(parent), false) {
  Widget()->onPaint = [this](HDC dc, const RECT& client) {
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ brush = SelectObject(dc, detail::BrushFor(brushColor_));
    // Rectangle outlines with the selected pen and fills with the selected brush, so both must be
    // selected first.
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
  };
  SetBrushColor(TColor::clWhite);
}

void TShape::SetBrushColor(TColor color) {
  brushColor_ = color;
  // No erasing is asked for, because Rectangle repaints the whole client area.
  InvalidateRect(Widget()->Handle(), nullptr, FALSE);
}

}  // namespace forms
