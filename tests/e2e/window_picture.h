// A window's pixels as an X display shows them, taken with XGetImage: both programs draw
// onto the tests' Xvfb, so one picture serves to see a colour on either desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Colour&) const = default;
};

class WindowPicture {
 public:
  WindowPicture(int width, int height, std::vector<Colour> pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // How many pixels have exactly this colour.
  std::size_t Count(Colour colour) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Colour> pixels_;  // row by row
};

// The window with this X id (decimal, as xdotool prints it) on display (":N"); nothing when the
// display or the window cannot be read.
std::optional<WindowPicture> CaptureWindow(const std::string& display, const std::string& window);

}  // namespace e2e
