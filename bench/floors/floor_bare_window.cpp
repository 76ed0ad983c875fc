// The floors of the program's start-up, memory and idle figures: a bare Qt 6 window of the main
// window's size and nothing else; with "label", the same window in the designs' face with one
// Cyrillic label, which pays what Qt's font set-up costs and nothing of the window layer.
//
// Usage: floor_bare_window [label]
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <string_view>

#include "floor_design.h"

namespace {
constexpr int kWidth = 649;
constexpr int kHeight = 538;
constexpr int kFontHeight = 14;
// "Всего запросов:" at its place in the main window.
constexpr int kLabelTop = 197;
constexpr int kLabelWidth = 180;
constexpr int kLabelHeight = 16;
}  // namespace

int main(int argc, char** argv) {
  const bool withLabel = argc == 2 && std::string_view(argv[1]) == "label";
  QApplication application(argc, argv);
  QWidget window;
  if (!withLabel) {
    window.setWindowTitle("bare Qt window");
    window.resize(kWidth, kHeight);
    window.show();
    return QApplication::exec();
  }
  const bench::DesignScale design;
  window.setWindowTitle("one label in plain Qt");
  window.setFont(design.Face(kFontHeight));
  window.setFixedSize(design.Pixels(kWidth), design.Pixels(kHeight));
  auto* label = new QLabel(QString::fromUtf8("Всего запросов:"), &window);
  label->setGeometry(design.Rect(0, kLabelTop, kLabelWidth, kLabelHeight));
  window.show();
  return QApplication::exec();
}
