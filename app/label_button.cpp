#include "app/label_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace kodrel {

namespace {

class LabelButtonAccessible : public QAccessibleWidget {
 public:
  explicit LabelButtonAccessible(LabelButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const LabelButton*>(widget())->text();
    }
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == pressAction()) {
      static_cast<LabelButton*>(widget())->click();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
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
