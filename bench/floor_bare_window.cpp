// The floor of the program's start-up, memory and idle figures: a bare Qt 6 window of the main
// window's size, and nothing else.
#include <QApplication>
#include <QWidget>

namespace {
constexpr int kWidth = 649;
constexpr int kHeight = 538;
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("bare Qt window");
  window.resize(kWidth, kHeight);
  window.show();
  return QApplication::exec();
}
