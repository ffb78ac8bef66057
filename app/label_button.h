// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A bordered label used as a button: it reacts to a mouse click and to its
// window-wide shortcut key, and never takes the focus. Assistive technology
// sees it as a push button named by its caption, whose press action clicks it
// once control is back in the event loop, so that the action returns before
// any message box the command opens.

#include <QKeySequence>
#include <QLabel>

class QShortcut;

namespace kodrel {

class LabelButton : public QLabel {
  Q_OBJECT

 public:
  LabelButton(const QString& caption, QWidget* parent);

  // Emits clicked(), as a mouse click on the label does.
  void click();

  // Makes `key` click the button while its window is active, whichever
  // control has the focus.
  void setShortcut(const QKeySequence& key);
  QKeySequence shortcut() const;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
  QShortcut* shortcut_ = nullptr;
};

}  // namespace kodrel
