#pragma once

// A bordered label used as a button: it reacts to a mouse click only, never
// takes the focus and no key activates it. Assistive technology sees it as a
// push button named by its caption, whose press action clicks it.

#include <QLabel>

namespace kodrel {

class LabelButton : public QLabel {
  Q_OBJECT

 public:
  LabelButton(const QString& caption, QWidget* parent);

  // Emits clicked(), as a mouse click on the label does.
  void click();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace kodrel
