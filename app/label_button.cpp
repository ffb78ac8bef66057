// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/label_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QShortcut>

namespace kodrel {

namespace {

class LabelButtonAccessible : public QAccessibleWidget {
 public:
  explicit LabelButtonAccessible(LabelButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  // The click waits for the event loop: a command that opens a modal box
  // would otherwise hold the assistive client's request until the box closes.
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      QMetaObject::invokeMethod(button(), &LabelButton::click, Qt::QueuedConnection);
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    const QKeySequence key = button()->shortcut();
    if (action == pressAction() && !key.isEmpty()) return {key.toString()};
    return QAccessibleWidget::keyBindingsForAction(action);
  }

 private:
  LabelButton* button() const { return static_cast<LabelButton*>(widget()); }
};

QAccessibleInterface* createLabelButtonAccessible(const QString&, QObject* object) {
  if (auto* button = qobject_cast<LabelButton*>(object)) return new LabelButtonAccessible(button);
  return nullptr;
}

}  // namespace

LabelButton::LabelButton(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(createLabelButtonAccessible);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  setAlignment(Qt::AlignCenter);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setAccessibleName(caption);
}

void LabelButton::click() { emit clicked(); }

void LabelButton::setShortcut(const QKeySequence& key) {
  if (!shortcut_) {
    shortcut_ = new QShortcut(this);
    connect(shortcut_, &QShortcut::activated, this, &LabelButton::click);
  }
  shortcut_->setKey(key);
}

QKeySequence LabelButton::shortcut() const { return shortcut_ ? shortcut_->key() : QKeySequence(); }

void LabelButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  event->accept();
  if (wasPressed && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    click();
  }
}

}  // namespace kodrel
