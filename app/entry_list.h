// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A drop-down list of entries whose key puts the focus in it. Assistive technology sees a combo
// box named by its accessible name (where Qt's own would be named by the entry it shows, and
// offer no way to choose another) whose value is the chosen entry, and one list item per entry,
// whose press action chooses it once control is back in the event loop.

#include <QComboBox>
#include <QKeySequence>
#include <QStringList>

class QShortcut;

namespace kodrel {

class EntryList : public QComboBox {
  Q_OBJECT

 public:
  EntryList(const QStringList& entries, QWidget* parent);

  // Makes `key` put the focus in the list while its window is active.
  void setShortcut(const QKeySequence& key);
  QKeySequence shortcut() const;

 private:
  QShortcut* shortcut_ = nullptr;
};

}  // namespace kodrel
