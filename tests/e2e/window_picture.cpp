/*
 * Copies the pixels of an X window into plain memory. CaptureWindow opens its own connection for
 * each call, asks the window for its size, fetches an image of that size and turns each pixel into
 * a Colour through the image's three channel masks. The connection and the image are released on
 * every way out. The finished WindowPicture holds no X resources, so it can still be counted after
 * the window has closed.
 */
#include "window_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <utility>

namespace e2e {
namespace {

constexpr unsigned kChannelBits = 8;

// One channel of a pixel through its mask, scaled to eight bits.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  // Without a set bit, countr_zero would return the full width of the type, and shifting by that
  // much is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long value = (pixel & mask) >> shift;
  if (bits >= static_cast<int>(kChannelBits)) {
    return static_cast<std::uint8_t>(value >> (bits - static_cast<int>(kChannelBits)));
  }
  // Narrow channels are stretched so that full stays full: with 5 bits, 31 gives 31 * 255 / 31 =
  // 255 and 16 gives 4080 / 31 = 131.
  return static_cast<std::uint8_t>(value * 255 / ((1UL << bits) - 1));
}

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// A window that vanished must not end the test program through Xlib's default handler.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

WindowPicture::WindowPicture(int width, int height, std::vector<Colour> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

std::size_t WindowPicture::Count(Colour colour) const {
  return static_cast<std::size_t>(std::count(pixels_.begin(), pixels_.end(), colour));
}

std::optional<WindowPicture> CaptureWindow(const std::string& display, const std::string& window) {
  char* end = nullptr;
  const unsigned long id = std::strtoul(window.c_str(), &end, 10);
  // "12ab" stops at the a and is refused; an empty string would pass the end check, so it is
  // tested by itself.
  if (window.empty() || end == nullptr || *end != '\0') return std::nullopt;
  const std::unique_ptr<Display, DisplayCloser> connection(XOpenDisplay(display.c_str()));
  if (!connection) return std::nullopt;
  // The handler is process-wide and stays installed after the return. With it in place, a bad id
  // makes the requests below report failure by their return values.
  XSetErrorHandler(IgnoreError);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(connection.get(), id, &attributes) == 0 || attributes.width <= 0 ||
      attributes.height <= 0) {
    return std::nullopt;
  }
  const std::unique_ptr<XImage, ImageDestroyer> image(
      XGetImage(connection.get(), id, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
  if (!image) return std::nullopt;
  std::vector<Colour> pixels;
  pixels.reserve(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image.get(), x, y);
      pixels.push_back({Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                        Channel(pixel, image->blue_mask)});
    }
  }
  return WindowPicture(image->width, image->height, std::move(pixels));
}

}  // namespace e2e
