/*
 * Turns the layer's strings, colours and fonts into Qt's, and Qt's strings back. Colours are
 * either looked up in the application's palette or unpacked from their bytes. Fonts go through a
 * table that remembers which installed face stands in for each designed one.
 */
#include "qt_bridge.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "face_fallback.h"
#include "geometry.h"

namespace forms::detail {
namespace {

constexpr std::uint32_t kSystemColorFlag = 0x80000000;
constexpr int kChannelBits = 8;
constexpr std::uint32_t kChannelMask = 0xFF;
constexpr int kMinimumPixelSize = 1;

}  // namespace

QString ToQString(std::string_view utf8) {
  const auto end = utf8.find('\0');
  if (end != std::string_view::npos) utf8 = utf8.substr(0, end);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text) { return text.toStdString(); }

QColor ToQColor(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  // With the top bit set the value names a palette role, not a colour; a name without its own case
  // gets the button colour.
  if ((value & kSystemColorFlag) != 0) {
    const QPalette palette = QApplication::palette();
    switch (color) {
      case TColor::clWindowText:
        return palette.color(QPalette::WindowText);
      case TColor::clWindow:
        return palette.color(QPalette::Base);
      case TColor::clBtnFace:
      default:
        return palette.color(QPalette::Button);
    }
  }
  // Red is in the lowest byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
  return QColor(static_cast<int>(value & kChannelMask),
                static_cast<int>((value >> kChannelBits) & kChannelMask),
                static_cast<int>((value >> (2 * kChannelBits)) & kChannelMask));
}

namespace {

// The stand-in of each designed face, looked up once per face and run.
struct FaceTable {
  QStringList installed = QFontDatabase::families();
  std::vector<std::pair<std::string, QString>> standIns;

  // The reference points into the vector, so the next lookup of a new face may invalidate it; use
  // it before then.
  const QString& StandInFor(std::string_view designed) {
    for (const auto& [face, standIn] : standIns) {
      if (face == designed) return standIn;
    }
    const auto isInstalled = [this](std::string_view face) {
      return installed.contains(ToQString(face), Qt::CaseInsensitive);
    };
    standIns.emplace_back(std::string(designed), ToQString(StandInFace(designed, isInstalled)));
    return standIns.back().second;
  }
};

}  // namespace

QFont ToQFont(const TFont& font, double scaleFactor) {
  // Built on the first call, which must come after QApplication exists because it lists the
  // installed families.
  static FaceTable faces;
  QFont result;
  const QString& standIn = faces.StandInFor(font.Name);
  // Without any of the known faces installed, the style hint picks the nearest one.
  result.setFamilies({standIn.isEmpty() ? ToQString(font.Name) : standIn});
  result.setStyleHint(NamesSerifFace(font.Name) ? QFont::Serif : QFont::SansSerif);
  // The sign of Height is dropped, so -12 and 12 give the same size. Qt refuses a pixel size of
  // zero or less, hence the minimum.
  result.setPixelSize(std::max(kMinimumPixelSize, ScalePixels(std::abs(font.Height), scaleFactor)));
  result.setBold(font.Bold);
  result.setItalic(font.Italic);
  result.setUnderline(font.Underline);
  return result;
}

}  // namespace forms::detail
