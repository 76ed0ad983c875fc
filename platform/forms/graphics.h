// Colours and fonts as the window designs give them.
#pragma once

#include <cstdint>
#include <string>

namespace forms {

// Plain colours are 0x00BBGGRR; values with the top bit set name a system colour.
enum class TColor : std::uint32_t {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clNavy = 0x800000,
  clGray = 0x808080,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clWhite = 0xFFFFFF,
  clWindowText = 0x80000008,  // system text colour
  clWindow = 0x80000005,      // system background of edit boxes
  clBtnFace = 0x8000000F,     // system button face, the background of dialogs
};

constexpr TColor ColorFromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<TColor>(static_cast<std::uint32_t>(red) |
                             (static_cast<std::uint32_t>(green) << 8) |
                             (static_cast<std::uint32_t>(blue) << 16));
}

// Height is the character height in design pixels (120 pixels per inch); the sign is ignored.
// Unknown faces fall back to the nearest installed sans or serif face.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 14;
  TColor Color = TColor::clWindowText;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;

  bool operator==(const TFont&) const = default;
};

}  // namespace forms
