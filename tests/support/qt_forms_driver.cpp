// The window-test driver over Qt: QTest input to the focused widget, input queued through the
// window-system interface, and the state of the Qt widgets under the controls.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <utility>

#include "control.h"
#include "form.h"
#include "forms_driver.h"
#include "list_controls.h"
#include "qt_events.h"
#include "qt_input.h"
#include "qt_queued_input.h"
#include "qt_screen.h"
#include "std_controls.h"

namespace formsdriver {
namespace {

// ShiftTab becomes Key_Backtab, the code Qt itself gives for Tab with Shift held, and the main
// Enter key is Key_Return because Qt keeps Key_Enter for the keypad. The switch has no default, so
// a compiler can warn about a key added to the enum but not here; such a key would come out as
// Key_unknown.
Qt::Key QtKey(Key key) {
  switch (key) {
    case Key::Tab:
      return Qt::Key_Tab;
    case Key::ShiftTab:
      return Qt::Key_Backtab;
    case Key::Enter:
      return Qt::Key_Return;
    case Key::KeypadEnter:
      return Qt::Key_Enter;
    case Key::Escape:
      return Qt::Key_Escape;
    case Key::Space:
      return Qt::Key_Space;
    case Key::Backspace:
      return Qt::Key_Backspace;
    case Key::Delete:
      return Qt::Key_Delete;
    case Key::Home:
      return Qt::Key_Home;
    case Key::End:
      return Qt::Key_End;
    case Key::Left:
      return Qt::Key_Left;
    case Key::Right:
      return Qt::Key_Right;
    case Key::Up:
      return Qt::Key_Up;
    case Key::Down:
      return Qt::Key_Down;
  }
  return Qt::Key_unknown;
}

// The designs' pixels per inch.
constexpr double kDesignDpi = 120.0;

// The far edges are computed from the size because QRect::right() and bottom() give the last
// pixel, not the one after it. A widget at left 10 with width 30 gives right = 40, where
// QRect::right() would say 39. The position is relative to the parent widget.
ShownRect RectOf(const QWidget* widget) {
  const QRect shown = widget->geometry();
  return ShownRect{shown.left(), shown.top(), shown.left() + shown.width(),
                   shown.top() + shown.height()};
}

// Looks through the top-level widgets because a message box is a window of its own even when it
// has a parent. Hidden boxes that still exist are passed over; null means that none is showing.
QMessageBox* VisibleMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
      return box;
  }
  return nullptr;
}

}  // namespace

int DrawnTextWidth(const forms::TLabel* label) {
  // The cast is unchecked: the label's widget must be a QLabel.
  const auto* shown = static_cast<const QLabel*>(label->Widget());
  // This overload of boundingRect takes alignment and text flags together in one integer. No
  // word-wrap flag is set, so the empty rectangle below does not limit the width, and tabs count
  // as expanded.
  const int flags = static_cast<int>(shown->alignment()) | Qt::TextExpandTabs;
  return QFontMetrics(shown->font()).boundingRect(QRect(), flags, shown->text()).width();
}

int ShownWidth(const forms::TControl* control) { return control->Widget()->width(); }

// Qt's widgets take the bounds they are given.
std::optional<std::string> PlatformKeeps(PlatformRule) { return std::nullopt; }

// A screen of 96 logical pixels per inch gives 96 / 120 = 0.8. The application object must exist,
// since the primary screen comes from it.
double ScreenScale() { return QGuiApplication::primaryScreen()->logicalDotsPerInch() / kDesignDpi; }

ShownRect ShownBounds(const forms::TControl* control) { return RectOf(control->Widget()); }

ShownRect ShownClientArea(const forms::TControl* container) {
  // contentsRect() is in the widget's own coordinates and leaves out its frame and margins, unlike
  // geometry(), which is relative to the parent.
  const QRect inside = container->Widget()->contentsRect();
  return ShownRect{inside.left(), inside.top(), inside.left() + inside.width(),
                   inside.top() + inside.height()};
}

// Holds at any depth of nesting, not just for direct children.
bool ShownInside(const forms::TControl* child, const forms::TControl* container) {
  return container->Widget()->isAncestorOf(child->Widget());
}

ShownSize ShownClientSize(const forms::TForm* form) {
  // A window's width() and height() leave out the frame that the window system adds.
  return ShownSize{form->Widget()->width(), form->Widget()->height()};
}

ShownPoint ShownPosition(const forms::TForm* form) {
  // For a window, x() and y() include the frame, so this is the outer corner and not that of the
  // client area measured above.
  return ShownPoint{form->Widget()->x(), form->Widget()->y()};
}

std::string ShownCaption(const forms::TForm* form) {
  return form->Widget()->windowTitle().toStdString();
}

TitleBar ShownTitleBar(const forms::TForm* form) {
  const QWidget* window = form->Widget();
  const Qt::WindowFlags flags = window->windowFlags();
  // The values follow the order of TitleBar's fields. Resizable has no window flag here: a window
  // of fixed size has equal minimum and maximum sizes.
  return TitleBar{
      flags.testFlag(Qt::WindowTitleHint),          flags.testFlag(Qt::WindowSystemMenuHint),
      flags.testFlag(Qt::WindowCloseButtonHint),    flags.testFlag(Qt::WindowMinimizeButtonHint),
      flags.testFlag(Qt::WindowMaximizeButtonHint), window->minimumSize() != window->maximumSize()};
}

ShownFontView ShownFont(const forms::TControl* control) {
  const QFont font = control->Widget()->font();
  // pixelSize() is -1 for a font set in points, so the height has meaning only for fonts set in
  // pixels. QFontInfo gives the family that was matched, which can differ from the one requested.
  return ShownFontView{font.pixelSize(), font.bold(), font.italic(), font.underline(),
                       QFontInfo(font).family().toStdString()};
}

std::optional<forms::TColor> ShownPixel(const forms::TControl* control, int x, int y) {
  const QColor shown = testsupport::ShownPixel(control->Widget(), QPoint(x, y));
  // An invalid colour means that no pixel could be read; without this test it would pass for
  // black.
  if (!shown.isValid()) return std::nullopt;
  return forms::ColorFromRgb(static_cast<std::uint8_t>(shown.red()),
                             static_cast<std::uint8_t>(shown.green()),
                             static_cast<std::uint8_t>(shown.blue()));
}

bool HoldsTheKeyboard(const forms::TForm* form) {
  return QApplication::activeWindow() == form->Widget();
}

bool HoldsTheFocus(const forms::TControl* control) {
  const QWidget* widget = control->Widget();
  // A window remembers its focus widget while it is inactive, so this can be true when
  // HoldsTheKeyboard is false for the same window.
  const QWidget* focus = widget->window()->focusWidget();
  return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
}

bool ShownEnabled(const forms::TControl* control) { return control->Widget()->isEnabled(); }

// Qt draws a widget in a disabled window disabled: both are the same state there.
bool EnabledWithItsWindows(const forms::TControl* control) {
  return control->Widget()->isEnabled();
}

// isVisible() also needs the parents to be shown, but a widget merely covered by another window
// still counts as visible.
bool ShownVisible(const forms::TControl* control) { return control->Widget()->isVisible(); }

std::string ShownHint(const forms::TControl* control) {
  return control->Widget()->toolTip().toStdString();
}

std::string ShownItemHint(const forms::TRadioGroup* group, int index) {
  return group->ItemWidget(index)->toolTip().toStdString();
}

void Click(forms::TControl* control) { testsupport::ClickWidget(control->Widget()); }

void ClickItem(const forms::TRadioGroup* group, int index) {
  testsupport::ClickWidget(group->ItemWidget(index));
}

// close() sends a close event, so the form's own handling runs and may refuse to close.
void PressCloseBox(forms::TForm* form) { form->Widget()->close(); }

// What Qt does when the window system reports an activation (a request through the platform
// changes nothing while its focus window stayed the same).
void ActivateWindowOf(forms::TForm* form) { QApplication::setActiveWindow(form->Widget()); }

// Qt hears of another program's window only as the loss of the activation.
struct AnotherProgram::Native {};

// No real window is made; clearing the active window is enough for Qt to report the loss to the
// application's widgets.
AnotherProgram::AnotherProgram() : native_(std::make_unique<Native>()) {
  QApplication::setActiveWindow(nullptr);
}

// Destruction does not restore the activation: no window is active until ActivateWindowOf is
// called.
AnotherProgram::~AnotherProgram() = default;

bool AnotherProgram::Active() const { return QApplication::activeWindow() == nullptr; }

std::optional<MessageBoxView> ShownMessageBox() {
  const QMessageBox* box = VisibleMessageBox();
  if (box == nullptr) return std::nullopt;
  // Only the Critical icon counts as an error; a warning or information box gives false.
  return MessageBoxView{box->windowTitle().toStdString(), box->text().toStdString(),
                        box->icon() == QMessageBox::Critical};
}

bool MessageBoxOwnedBy(const forms::TForm* form) {
  const QMessageBox* box = VisibleMessageBox();
  return box != nullptr && box->parentWidget() == form->Widget();
}

bool PressOkInMessageBox() {
  QMessageBox* box = VisibleMessageBox();
  // A box without a standard OK button is left open and counts as not pressed.
  if (box == nullptr || box->button(QMessageBox::Ok) == nullptr) return false;
  // click() runs the connected handlers before it returns and ends the box, so box is not used
  // after it.
  box->button(QMessageBox::Ok)->click();
  return true;
}

// Counts the paint events delivered to the one watched widget, not those of its children. Several
// update requests that Qt merges into one event count once. The widget must outlive the watch,
// because the destructor removes the filter through a plain pointer.
struct PaintWatch::Native : QObject {
  explicit Native(QWidget* watched) : widget(watched) { widget->installEventFilter(this); }
  ~Native() override { widget->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget && event->type() == QEvent::Paint) ++paints;
    // False lets the event go on to the widget; true would swallow it and stop the painting being
    // counted.
    return false;
  }
  QWidget* widget;
  int paints = 0;
};

PaintWatch::PaintWatch(const forms::TControl* control)
    : native_(std::make_unique<Native>(control->Widget())) {}

// Defaulted here, where Native is a complete type, as unique_ptr needs in order to delete it.
PaintWatch::~PaintWatch() = default;

int PaintWatch::Paints() const { return native_->paints; }

void PumpFor(std::chrono::milliseconds duration) { testsupport::PumpFor(duration); }

void PostToTheLoop(std::function<void()> work) {
  // The queued connection makes work wait for the loop even when the caller is on the
  // application's thread, where the default connection would run it at once.
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
  return testsupport::WaitUntil(predicate, timeout);
}

void PressKey(forms::TControl* control, Key key) {
  // Backtab alone does not carry the Shift state, so the modifier is sent with it as a keyboard
  // would.
  const Qt::KeyboardModifiers modifiers = key == Key::ShiftTab ? Qt::ShiftModifier : Qt::NoModifier;
  testsupport::PressKey(control, QtKey(key), modifiers);
}

void TypeText(forms::TControl* control, std::string_view utf8Text) {
  testsupport::TypeText(control, utf8Text);
}

void SelectAllText(forms::TControl* control) {
  // Sent as Ctrl+A, so the selection is made by the focused field's own key handling.
  testsupport::PressKey(control, Qt::Key_A, Qt::ControlModifier);
}

bool TextSelected(const forms::TControl* edit) {
  // Unchecked cast: the control must be one whose widget is a QLineEdit.
  return static_cast<const QLineEdit*>(edit->Widget())->hasSelectedText();
}

void QueueKeyPress(forms::TControl* control, Key key) {
  // Returns before the key is handled; the caller has to let the message loop run to see its
  // effect.
  testsupport::QueueKeyClick(control, QtKey(key));
}

bool ItemShownChecked(const forms::TRadioGroup* group, int index) {
  return static_cast<const QAbstractButton*>(group->ItemWidget(index))->isChecked();
}

int FocusedItem(const forms::TRadioGroup* group) {
  for (int i = 0; i < static_cast<int>(group->Items().size()); ++i) {
    const QWidget* button = group->ItemWidget(i);
    // Asks the window for its focus widget, so the item is found even while the window is
    // inactive. An empty group skips the loop and gives -1.
    if (button->window()->focusWidget() == button) return i;
  }
  return -1;
}

void SetItemTakesInput(const forms::TRadioGroup* group, int index, bool takesInput) {
  group->ItemWidget(index)->setEnabled(takesInput);
}

ShownRect ShownItemBounds(const forms::TRadioGroup* group, int index) {
  return RectOf(group->ItemWidget(index));
}

bool TakesTypedText(const forms::TComboBox* box) {
  // QComboBox has a line edit only while it is editable, and otherwise returns null.
  return static_cast<const QComboBox*>(box->Widget())->lineEdit() != nullptr;
}

int ShownSelection(const forms::TComboBox* box) {
  return static_cast<const QComboBox*>(box->Widget())->currentIndex();
}

}  // namespace formsdriver
