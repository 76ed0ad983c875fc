#include "gdi_cache.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <tuple>

#include "face_fallback.h"
#include "wide_text.h"

namespace forms::detail {
namespace {

// With this bit set the low byte is an index: 0x8000000F gives 15, which is COLOR_BTNFACE.
constexpr std::uint32_t kSystemColorFlag = 0x80000000;
constexpr std::uint32_t kSystemColorIndexMask = 0xFF;
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
// Design heights count at this resolution: height 20 at 96 dpi becomes MulDiv(20, 96, 120) = 16.
constexpr int kDesignDpi = 120;
constexpr int kDesignedStretch = 100;

bool IsSystemColor(TColor color) {
  return (static_cast<std::uint32_t>(color) & kSystemColorFlag) != 0;
}

int SystemColorIndex(TColor color) {
  return static_cast<int>(static_cast<std::uint32_t>(color) & kSystemColorIndexMask);
}

// The average character width of the face at its designed width, for condensing it.
LONG DesignedAverageWidth(const LOGFONTW& face) {
  HFONT font = CreateFontIndirectW(&face);
  HDC dc = MeasuringDc();
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  DeleteObject(font);
  return metrics.tmAveCharWidth;
}

using FontKey = std::tuple<std::string, int, bool, bool, bool, int, int>;

std::map<FontKey, HFONT>& Fonts() {
  static std::map<FontKey, HFONT> fonts;
  return fonts;
}

std::map<HFONT, TEXTMETRICW>& Metrics() {
  static std::map<HFONT, TEXTMETRICW> metrics;
  return metrics;
}

}  // namespace

HDC MeasuringDc() {
  static HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

const TEXTMETRICW& MetricsOf(HFONT font) {
  auto [entry, added] = Metrics().try_emplace(font, TEXTMETRICW{});
  if (added) {
    HDC dc = MeasuringDc();
    HGDIOBJ previous = SelectObject(dc, font);
    GetTextMetricsW(dc, &entry->second);
    SelectObject(dc, previous);
  }
  return entry->second;
}

COLORREF ToColorRef(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(SystemColorIndex(color));
  return static_cast<COLORREF>(static_cast<std::uint32_t>(color) & kRgbMask);
}

HBRUSH BrushFor(TColor color) {
  if (IsSystemColor(color)) return GetSysColorBrush(SystemColorIndex(color));
  static std::map<COLORREF, HBRUSH> brushes;
  const COLORREF value = ToColorRef(color);
  auto [entry, added] = brushes.try_emplace(value, nullptr);
  if (added) entry->second = CreateSolidBrush(value);
  return entry->second;
}

HFONT FontFor(const TFont& font, int dpi, int stretch) {
  const int height = std::abs(font.Height);
  const FontKey key{font.Name, height, font.Bold, font.Italic, font.Underline, dpi, stretch};
  auto [entry, added] = Fonts().try_emplace(key, nullptr);
  if (!added) return entry->second;

  LOGFONTW face{};
  // A negative height asks for the character height, as the designs give it.
  face.lfHeight = -MulDiv(height, dpi, kDesignDpi);
  face.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  face.lfItalic = font.Italic ? TRUE : FALSE;
  face.lfUnderline = font.Underline ? TRUE : FALSE;
  // The texts are Russian: a face with Cyrillic glyphs is preferred on any system language.
  face.lfCharSet = RUSSIAN_CHARSET;
  face.lfOutPrecision = OUT_DEFAULT_PRECIS;
  face.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  face.lfQuality = DEFAULT_QUALITY;
  // Where the face is missing, the font mapper takes the nearest one of this family.
  face.lfPitchAndFamily = DEFAULT_PITCH | (NamesSerifFace(font.Name) ? FF_ROMAN : FF_SWISS);
  const std::wstring name = Widen(font.Name);
  name.copy(face.lfFaceName, LF_FACESIZE - 1);
  if (stretch != kDesignedStretch) {
    face.lfWidth = MulDiv(DesignedAverageWidth(face), stretch, kDesignedStretch);
  }
  entry->second = CreateFontIndirectW(&face);
  return entry->second;
}

std::vector<HFONT> ForgetFonts() {
  std::vector<HFONT> old;
  for (const auto& [key, font] : Fonts()) old.push_back(font);
  Fonts().clear();
  // A font made later may get the handle of one deleted now: no metrics stay behind.
  Metrics().clear();
  return old;
}

}  // namespace forms::detail
