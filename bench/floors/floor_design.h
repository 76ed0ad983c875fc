// The designs' pixels in the plain Qt floors. The windows are designed at 120 pixels per inch,
// and the window layer scales every bound and font height by the screen's logical DPI over
// that; the floors scale the same way, so that they show the window the program shows.
#pragma once

#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cmath>

namespace bench {

class DesignScale {
 public:
  // Of the primary screen: after the application object, before the first window.
  DesignScale() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      factor_ = screen->logicalDotsPerInch() / kDesignDpi;
    }
  }

  int Pixels(int design) const { return static_cast<int>(std::lround(design * factor_)); }
  QRect Rect(int left, int top, int width, int height) const {
    return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
  }
  // The designs' face at a height in design pixels.
  QFont Face(int designHeight) const {
    QFont face(QStringLiteral("MS Sans Serif"));
    face.setPixelSize(std::max(1, Pixels(designHeight)));
    return face;
  }

 private:
  static constexpr double kDesignDpi = 120.0;
  double factor_ = 1.0;
};

}  // namespace bench
