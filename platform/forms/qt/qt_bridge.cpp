#include "qt_bridge.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "geometry.h"

namespace forms::detail {
namespace {

constexpr std::uint32_t kSystemColorFlag = 0x80000000;
constexpr int kChannelBits = 8;
constexpr std::uint32_t kChannelMask = 0xFF;
constexpr int kMinimumPixelSize = 1;

bool NamesSerifFace(std::string_view name) {
  const QString face = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (face.contains(QStringLiteral("sans"), Qt::CaseInsensitive)) return false;
  return face.contains(QStringLiteral("times"), Qt::CaseInsensitive) ||
         face.contains(QStringLiteral("serif"), Qt::CaseInsensitive) ||
         face.contains(QStringLiteral("roman"), Qt::CaseInsensitive);
}

}  // namespace

QString ToQString(std::string_view utf8) {
  const auto end = utf8.find('\0');
  if (end != std::string_view::npos) utf8 = utf8.substr(0, end);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text) { return text.toStdString(); }

QColor ToQColor(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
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
  return QColor(static_cast<int>(value & kChannelMask),
                static_cast<int>((value >> kChannelBits) & kChannelMask),
                static_cast<int>((value >> (2 * kChannelBits)) & kChannelMask));
}

namespace {
const QString kMetricSansFace = QStringLiteral("Liberation Sans");
const QString kMetricSerifFace = QStringLiteral("Liberation Serif");
}  // namespace

QFont ToQFont(const TFont& font, double scaleFactor) {
  QFont result;
  // The designs' faces are rarely installed here. The Liberation faces share the metrics of
  // Arial and Times New Roman, so designed texts keep fitting their bounds; the style hint
  // picks the nearest face where those are missing too.
  const bool serif = NamesSerifFace(font.Name);
  result.setFamilies({ToQString(font.Name), serif ? kMetricSerifFace : kMetricSansFace});
  result.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
  result.setPixelSize(std::max(kMinimumPixelSize, ScalePixels(std::abs(font.Height), scaleFactor)));
  result.setBold(font.Bold);
  result.setItalic(font.Italic);
  result.setUnderline(font.Underline);
  return result;
}

}  // namespace forms::detail
