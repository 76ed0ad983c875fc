// The second floor of the program's start-up, memory and idle figures: the main window's
// controls built in plain Qt Widgets, with no window layer. The same kinds of Qt widgets as the
// Qt backend makes of the link test window's design, at the same places, with the same texts
// and fonts: a radio group is a group box of radio buttons, a panel a raised frame, a list a
// combo box that cannot be typed in.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "floor_design.h"
#include "link_selection.h"
#include "main_window_layout.h"

namespace {

using bench::DesignScale;

// Both heights are in design pixels and pass through DesignScale::Face. At 96 DPI the factor is 96
// / 120 = 0.8, so 14 becomes 11 and 33 becomes 26 screen pixels.
constexpr int kFontHeight = 14;
constexpr int kIdFontHeight = 33;

using namespace bench::main_window;

// Entries are chosen by position: kRateItem is an index into this list, so inserting or reordering
// entries changes which rate starts checked.
const QStringList kRateItems{"25",  "50",  "75",  "100", "125", "150",       "175",       "200",
                             "225", "250", "275", "300", "500", "Случайная", "Непрерывно"};

// The numbers run from first to first + count - 1: prefix "Com", first 1 and count 3 give Com1,
// Com2, Com3. With first 0, an entry's index equals its number.
QStringList Numbered(const char* prefix, int first, int count) {
  QStringList items;
  for (int number = first; number < first + count; ++number) {
    items.append(QString::fromUtf8(prefix) + QString::number(number));
  }
  return items;
}

QStringList Speeds() {
  QStringList items;
  for (const std::int32_t speed : linkselect::kLinkSpeeds) items.append(QString::number(speed));
  return items;
}

// The constructor builds the whole window. Every control is a descendant of window_, which deletes
// it, so the raw pointers from new need no cleanup here. A QApplication must exist first, both for
// the widgets and for the screen's DPI.
class MainWindow {
 public:
  MainWindow() {
    window_.setWindowTitle("main window's controls in plain Qt");
    window_.setFont(design_.Face(kFontHeight));
    window_.setFixedSize(design_.Pixels(649), design_.Pixels(538));
    window_.move(design_.Pixels(401), design_.Pixels(151));
    // Controls are made before show(), because a child added to a window already visible stays
    // hidden until it is shown itself.
    BuildControls();
    window_.show();
  }

 private:
  void BuildControls() {
    // The order of these calls is the order of creation, which Qt takes as the default tab order
    // and the stacking order, so it does not follow the positions on screen.
    AddRadioGroup("Порт", Numbered("Com", 1, kPortCount), kPortColumns, kPortItem,
                  design_.Rect(295, 0, 336, 80));
    AddButton("Старт", design_.Rect(10, 502, 92, 31));
    AddButton("Стоп", design_.Rect(108, 502, 93, 31))->setEnabled(false);
    AddRadioGroup("Частота посылки запросов (мс)", kRateItems, kRateColumns, kRateItem,
                  design_.Rect(295, 167, 346, 297));
    AddCounterRow("Всего запросов:", 187, 197);
    AddCounterRow("Без ошибок:", 226, 236);
    AddCounterRow("Нет ответа от кассы:", 305, 315);
    AddButton("Сброс", design_.Rect(207, 502, 92, 31));
    AddButton("Выход", design_.Rect(551, 502, 93, 31));
    AddCounterRow("Неправильный ответ кассы:", 345, 354);
    AddCounterRow("Нет конца блока данных:", 384, 394);
    AddCounterRow("Нет контрольной суммы:", 423, 433);
    AddIdPanel();
    AddCounterRow("Ошибка порта:", 266, 276);
    AddButton("Информация о программе", design_.Rect(354, 502, 189, 31));
    AddListGroup("Номер ЭККА", design_.Rect(10, 89, 168, 70), Numbered("", 0, kRegisterCount),
                 kRegisterItem, design_.Rect(10, 30, 149, 24));
    AddListGroup("Скорость", design_.Rect(30, 0, 198, 80), Speeds(), kSpeedItem,
                 design_.Rect(10, 30, 178, 24));
    AddButton("Тест весового адаптера", design_.Rect(8, 472, 289, 25));
  }

  // Bounds arrive already scaled to screen pixels, unlike the tops given to AddCounterRow, which
  // scales them itself.
  QPushButton* AddButton(const char* caption, const QRect& bounds) {
    auto* button = new QPushButton(QString::fromUtf8(caption), &window_);
    button->setGeometry(bounds);
    return button;
  }

  static QLabel* AddLabel(QWidget* parent, const char* caption, const QRect& bounds) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(bounds);
    return label;
  }

  // Both tops are design pixels. The label's top is passed rather than derived because its offset
  // varies: 187 goes with 197, but 345 with 354.
  void AddCounterRow(const char* caption, int editTop, int labelTop) {
    auto* edit = new QLineEdit(QStringLiteral("0"), &window_);
    edit->setReadOnly(true);
    edit->setGeometry(
        design_.Rect(kCounterEditLeft, editTop, kCounterEditWidth, kCounterEditHeight));
    AddLabel(&window_, caption, design_.Rect(0, labelTop, kCounterLabelWidth, kCounterLabelHeight));
  }

  // The items fill the columns one after another, top to bottom.
  void AddRadioGroup(const char* caption, const QStringList& items, int columns, int checked,
                     const QRect& bounds) {
    auto* group = new QGroupBox(QString::fromUtf8(caption), &window_);
    group->setGeometry(bounds);
    auto* layout = new QGridLayout(group);
    auto* buttons = new QButtonGroup(group);
    // Rounds up so that a partly filled last column still fits. For example, 15 items in 2 columns
    // give 8 rows, and item 8 lands in row 0 of column 1.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
      auto* button = new QRadioButton(items[i], group);
      buttons->addButton(button, i);
      layout->addWidget(button, i % rows, i / rows);
    }
    // The ids are the item indices, so checked must lie within items; button() returns null for an
    // unknown id.
    buttons->button(checked)->setChecked(true);
  }

  void AddListGroup(const char* caption, const QRect& bounds, const QStringList& items, int current,
                    const QRect& listBounds) {
    auto* group = new QGroupBox(QString::fromUtf8(caption), &window_);
    group->setGeometry(bounds);
    auto* list = new QComboBox(group);
    list->addItems(items);
    // The entries must be in place first, since an index is valid just for existing ones. The
    // list's bounds are relative to the group box, its parent.
    list->setCurrentIndex(current);
    list->setGeometry(listBounds);
  }

  void AddIdPanel() {
    auto* panel = new QFrame(&window_);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(design_.Rect(295, 86, 346, 73));
    AddLabel(panel, "Идентификационный номер ЭККА", design_.Rect(10, 10, 234, 16));
    QLabel* id = AddLabel(panel, "000000  ", design_.Rect(88, 32, 126, 37));
    id->setFont(design_.Face(kIdFontHeight));
    // Changing a copy of the label's palette keeps its other colours; WindowText is the role a
    // QLabel draws its text in.
    QPalette palette = id->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    id->setPalette(palette);
  }

  DesignScale design_;
  QWidget window_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Declared after the application, so it is destroyed before it, as widgets must be.
  const MainWindow window;
  return QApplication::exec();
}
