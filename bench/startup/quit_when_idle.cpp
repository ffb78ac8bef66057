// SPDX-License-Identifier: GPL-3.0-or-later
// Ends a Qt program by SIGTERM once its first window has been painted and its
// event loop has nothing left to do, so that a profiler sees exactly its
// start-up. Loaded with LD_PRELOAD into the program measured, it needs no
// change to that program.
//
// "Nothing left to do" is decided without a clock: after the first paint of a
// window, a call is queued behind every event already waiting; when it runs
// and no other event has been delivered since it was queued, the loop is idle.
// Otherwise the call is queued again. A running timer (a text box's blinking
// cursor) does not count until it fires, and the first one fires long after.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <csignal>

namespace {

class IdleWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == this) return false;
    if (!armed_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      armed_ = true;
      queueCheck();
    }
    ++delivered_;
    return false;
  }

 private:
  void queueCheck() {
    delivered_ = 0;
    QMetaObject::invokeMethod(this, &IdleWatcher::check, Qt::QueuedConnection);
  }

  void check() {
    if (delivered_ == 0) std::raise(SIGTERM);
    queueCheck();
  }

  bool armed_ = false;
  int delivered_ = 0;
};

void watchForIdle() { QCoreApplication::instance()->installEventFilter(new IdleWatcher); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForIdle)
