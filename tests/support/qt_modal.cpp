#include "qt_modal.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "form.h"

namespace testsupport {
namespace {

constexpr auto kWatchInterval = std::chrono::milliseconds{5};

QMessageBox* VisibleMessageBox() {
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return box;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
      return box;
  }
  return nullptr;
}

void PressOk(QMessageBox* box) {
  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    // A box without an OK button is dismissed this way, so that its modal loop ends as well.
    box->reject();
  }
}

// Runs check every few milliseconds until it returns true or the limit has passed.
void Watch(std::function<bool()> check) {
  auto* timer = new QTimer;
  timer->setInterval(kWatchInterval);
  const auto deadline = std::chrono::steady_clock::now() + kModalLimit;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, check = std::move(check), deadline] {
    // The check comes before the deadline test, so it still gets its chance on the tick that
    // passes the limit.
    if (check() || std::chrono::steady_clock::now() > deadline) {
      timer->stop();
      // The timer has no parent and is still emitting its own signal here, so it is deleted later
      // from the event loop.
      timer->deleteLater();
    }
  });
  timer->start();
}

}  // namespace

std::shared_ptr<MessageBoxRecord> CloseNextMessageBox() {
  auto record = std::make_shared<MessageBoxRecord>();
  Watch([record] {
    // A test that let go of its record expects no more boxes.
    if (record.use_count() == 1) return true;
    QMessageBox* box = VisibleMessageBox();
    if (box == nullptr) return false;
    record->seen = true;
    record->title = box->windowTitle().toStdString();
    record->text = box->text().toStdString();
    record->errorIcon = box->icon() == QMessageBox::Critical;
    PressOk(box);
    return true;
  });
  return record;
}

void CloseNextMessageBox(std::string* capturedText) {
  Watch([capturedText] {
    QMessageBox* box = VisibleMessageBox();
    if (box == nullptr) return false;
    *capturedText = box->text().toStdString();
    PressOk(box);
    return true;
  });
}

bool RunWhenModal(forms::TForm* form, const std::function<void()>& open,
                  std::function<void()> work) {
  struct State {
    bool done = false;
    bool finished = false;
  };
  // Shared with the watch, whose timer may still fire after this function has returned.
  auto state = std::make_shared<State>();
  Watch([form, state, work = std::move(work)] {
    // Set once open() has returned, this keeps the work from running in a later modal run of the
    // form.
    if (state->finished) return true;
    if (!form->Modal()) return false;
    work();
    state->done = true;
    return true;
  });
  // A safety net: a test whose work does not end the modal loop fails instead of hanging.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [form] {
    if (!form->Modal()) return;
    ADD_FAILURE() << "the form was still modal after the limit";
    form->Close();
  });
  // Twice the watch's limit, so the guard steps in only after the watch has had its full time.
  guard.start(std::chrono::duration_cast<std::chrono::milliseconds>(kModalLimit) * 2);
  open();
  state->finished = true;
  return state->done;
}

int RunWhileModal(forms::TForm* form, std::function<void()> work) {
  int result = 0;
  // Capturing result by reference works because open() runs inside this call; result stays 0 if
  // ShowModal() is never reached.
  const bool ran = RunWhenModal(
      form, [form, &result] { result = form->ShowModal(); }, std::move(work));
  EXPECT_TRUE(ran) << "the work did not run while the form was modal";
  return result;
}

}  // namespace testsupport
