// Tab and Shift+Tab in a form go to the form's query of its next tab stop, before the widget
// with the focus (and Qt's own focus chain) takes the key.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "native_controls.h"
#include "typed_child.h"

namespace forms::detail {
namespace {

// The query of one form's window, kept as a child of the window.
class TabStopQuery : public QObject {
 public:
  TabStopQuery(QWidget* window, NextTabStopQuery query)
      : QObject(window), query_(std::move(query)) {}
  QWidget* Next(const QWidget* from, bool backward) const {
    const auto holdsFrom = [from](const NativeWidget* widget) {
      return widget != nullptr && (widget == from || widget->isAncestorOf(from));
    };
    return query_(holdsFrom, backward);
  }

 private:
  NextTabStopQuery query_;
};

const TabStopQuery* QueryOf(const QWidget* window) { return TypedChild<TabStopQuery>(window); }

// Sees the keys of the whole application, as Qt hands each to the widget with the focus.
class TabKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // As Qt's own handling of Tab: not with Ctrl or Alt.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
    const bool backward =
        key->key() == Qt::Key_Backtab ||
        (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) != 0);
    if (!backward && key->key() != Qt::Key_Tab) return false;
    const auto* from = static_cast<const QWidget*>(receiver);
    // A window behind a modal form leaves its keys to the blocker.
    const TabStopQuery* query = QueryOf(from->window());
    if (query == nullptr || InputBlocked(from)) return false;
    if (QWidget* next = query->Next(from, backward)) {
      next->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }
    return true;
  }
};

}  // namespace

void SetNextTabStopQuery(NativeWidget* window, NextTabStopQuery query) {
  delete TypedChild<TabStopQuery>(window);
  new TabStopQuery(window, std::move(query));
  if (TypedChild<TabKeys>(qApp) == nullptr) {
    qApp->installEventFilter(new TabKeys(qApp));
  }
}

}  // namespace forms::detail
