// The native controls under the shared members, over the fake's records: creation, texts,
// buttons, labels and their measure, frames, pictures and the windows' own primitives.
#include "native_controls.h"

#include <cstdint>

#include "fake_desktop.h"

namespace forms::detail {
namespace {

constexpr std::string_view kBitmapSignature = "BM";
constexpr std::size_t kBitmapWidthOffset = 18;
constexpr std::size_t kBitmapHeightOffset = 22;
// The height is the last field read: 22 plus its four bytes makes 26, the least size LoadPicture
// accepts.
constexpr std::size_t kBitmapHeaderEnd = 26;
constexpr int kBitsPerByte = 8;

FakeKind KindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
      return FakeKind::Button;
    case ControlKind::Label:
      return FakeKind::Label;
    case ControlKind::Edit:
      return FakeKind::Edit;
    case ControlKind::MaskEdit:
      return FakeKind::MaskEdit;
    case ControlKind::ComboBox:
      return FakeKind::ComboBox;
    case ControlKind::GroupBox:
      return FakeKind::GroupBox;
    case ControlKind::Panel:
      return FakeKind::Panel;
    case ControlKind::Shape:
      return FakeKind::Shape;
    case ControlKind::Image:
      return FakeKind::Image;
  }
  // A value that no case names becomes a label.
  return FakeKind::Label;
}

// A little-endian 32-bit field of a bitmap header.
int HeaderField(std::string_view bytes, std::size_t offset) {
  // The caller must have checked that four bytes follow the offset. The bytes 40 01 00 00 (hex)
  // give 0x40 + (0x01 << 8) = 320.
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < sizeof value; ++i) {
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bits.
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
             << (kBitsPerByte * i);
  }
  return static_cast<int>(value);
}

}  // namespace

NativeWidget* CreateControl(ControlKind kind, NativeWidget* parent) {
  return fakeforms::NewWidget(KindOf(kind), parent);
}

std::string NativeText(const NativeWidget* widget) { return widget->text; }

bool AssignNativeText(NativeWidget* widget, std::string_view utf8Text) {
  // False tells the caller that the text was the same already and nothing was written.
  if (widget->text == utf8Text) return false;
  widget->text = std::string(utf8Text);
  return true;
}

void SetClickHandler(NativeWidget* button, std::function<void()> onClick) {
  button->onClick = std::move(onClick);
}

void PressButton(NativeWidget* button) {
  // Calling an empty std::function throws, so a button without a handler is passed over.
  if (button->onClick) button->onClick();
}

void SetFillsBackground(NativeWidget* widget, bool fills) { widget->fillsBackground = fills; }

void SetBevel(NativeWidget* panel, TBevelCut bevel) { panel->bevel = static_cast<int>(bevel); }

void SetFillColour(NativeWidget* shape, TColor colour) { shape->fillColour = colour; }

void SetPictureStretch(NativeWidget* image, bool stretch) { image->pictureStretch = stretch; }

// The fake reads a bitmap's size from its header and decodes nothing else.
bool LoadPicture(NativeWidget* image, std::string_view bytes) {
  // The length is checked before any field is read. Bytes that are refused leave the size of the
  // earlier picture in place.
  if (bytes.size() < kBitmapHeaderEnd || !bytes.starts_with(kBitmapSignature)) return false;
  image->pictureWidth = HeaderField(bytes, kBitmapWidthOffset);
  image->pictureHeight = HeaderField(bytes, kBitmapHeightOffset);
  return true;
}

// The fake has no resources of a program.
bool LoadPictureResource(NativeWidget*, std::string_view) { return false; }

PictureSize PictureSizeOf(const NativeWidget* image) {
  return PictureSize{image->pictureWidth, image->pictureHeight};
}

std::optional<int> RoomInParent(const NativeWidget* label) {
  const NativeWidget* parent = label->parent;
  if (parent == nullptr) return std::nullopt;
  // Measured from the label's left edge to the inner side of the parent's right frame: a parent
  // 200 wide with a frame of 2 and a label at 10 leaves 188. A label placed beyond that edge gets
  // a negative room.
  return parent->width - fakeforms::FrameOf(parent) - label->left;
}

int TextWidthAt(const NativeWidget* label, const TFont& font, int stretch) {
  // The count is bookkeeping for tests, so it goes up even though the label is const to the
  // caller.
  ++const_cast<NativeWidget*>(label)->measures;
  return fakeforms::TextWidth(label->text, font, stretch);
}

// Tells whether the text, the face or the room differs from the last fit. The new key is stored at
// once, so a second call with nothing changed returns false.
bool FitChanged(NativeWidget* label, int room) {
  NativeWidget::FitKey key{label->text, fakeforms::FaceOf(label), room};
  // An empty optional equals no key, so the first call after ForgetFit reports a change.
  if (label->fitted == key) return false;
  label->fitted = std::move(key);
  return true;
}

void ForgetFit(NativeWidget* label) { label->fitted.reset(); }

void SizeToText(NativeWidget* label) {
  const TFont face = fakeforms::FaceOf(label);
  // Uses the label's own stretch, where TextWidthAt takes the one to try as an argument, and
  // leaves the count of measures alone.
  label->width = fakeforms::TextWidth(label->text, face, label->stretch);
  label->height = fakeforms::LineHeight(face);
}

ItemArea RadioItemArea(const NativeWidget* group) {
  // The caption sits on the top frame, one line of the group's face high.
  const int frame = fakeforms::FrameOf(group);
  // Without a caption the items start right under the frame. With a group of 200 by 100, a frame
  // of 2 and a line of 16, the area is at 2, 16 and measures 196 by 82; without the caption it is
  // at 2, 2 and 96 high.
  const int top = group->text.empty() ? frame : fakeforms::LineHeight(fakeforms::FaceOf(group));
  return ItemArea{frame, top, group->width - 2 * frame, group->height - top - frame};
}

void SetClientAreaSize(NativeWidget* window, int width, int height) {
  // Writes the size alone; onResized is run by SetGeometry, not from here.
  window->width = width;
  window->height = height;
}

void MoveWindowTo(NativeWidget* window, int left, int top) {
  window->left = left;
  window->top = top;
}

void SetTitleButtons(NativeWidget* window, bool systemMenu, bool minimize, bool maximize) {
  window->systemMenu = systemMenu;
  // The minimize and maximize boxes depend on the system menu: without it both are off, whatever
  // was asked for.
  window->minimizeBox = systemMenu && minimize;
  window->maximizeBox = systemMenu && maximize;
}

void SetWindowColour(NativeWidget* window, TColor colour) { window->colour = colour; }

bool WindowShown(const NativeWidget* window) { return window->shown; }

}  // namespace forms::detail
