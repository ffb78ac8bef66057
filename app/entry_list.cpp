// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/entry_list.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QShortcut>
#include <vector>

namespace kodrel {

namespace {

// One entry of the list, for assistive technology.
class EntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  EntryAccessible(EntryList* list, QAccessibleInterface* parent, int entry)
      : list_(list), parent_(parent), entry_(entry) {}

  bool isValid() const override { return !list_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent_->window(); }
  QAccessibleInterface* parent() const override { return parent_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QRect rect() const override { return parent_->rect(); }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && list_ ? list_->itemText(entry_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::State state() const override {
    QAccessible::State state;
    state.selectable = true;
    state.selected = list_ && list_->currentIndex() == entry_;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  // The choice waits for the event loop, so that the request returns before the command runs.
  void doAction(const QString& action) override {
    if (action != pressAction() || !list_) return;
    QMetaObject::invokeMethod(
        list_, [list = list_, entry = entry_] { list->setCurrentIndex(entry); },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<EntryList> list_;
  QAccessibleInterface* parent_;
  int entry_;
};

class EntryListAccessible : public QAccessibleWidget {
 public:
  explicit EntryListAccessible(EntryList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {
    for (int entry = 0; entry < list->count(); ++entry) {
      auto* item = new EntryAccessible(list, this, entry);
      QAccessible::registerAccessibleInterface(item);
      entries_.push_back(item);
    }
  }

  ~EntryListAccessible() override {
    for (QAccessibleInterface* item : entries_) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
    }
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return list()->currentText();
    return QAccessibleWidget::text(kind);
  }

  int childCount() const override { return static_cast<int>(entries_.size()); }
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? entries_[static_cast<std::size_t>(index)] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i] == child) return static_cast<int>(i);
    }
    return -1;
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    const QKeySequence key = list()->shortcut();
    if (action == setFocusAction() && !key.isEmpty()) return {key.toString()};
    return QAccessibleWidget::keyBindingsForAction(action);
  }

 private:
  EntryList* list() const { return static_cast<EntryList*>(widget()); }

  std::vector<QAccessibleInterface*> entries_;
};

QAccessibleInterface* createEntryListAccessible(const QString&, QObject* object) {
  if (auto* list = qobject_cast<EntryList*>(object)) return new EntryListAccessible(list);
  return nullptr;
}

}  // namespace

EntryList::EntryList(const QStringList& entries, QWidget* parent) : QComboBox(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(createEntryListAccessible);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  addItems(entries);
}

void EntryList::setShortcut(const QKeySequence& key) {
  if (!shortcut_) {
    shortcut_ = new QShortcut(this);
    connect(shortcut_, &QShortcut::activated, this, [this] { setFocus(Qt::ShortcutFocusReason); });
  }
  shortcut_->setKey(key);
}

QKeySequence EntryList::shortcut() const { return shortcut_ ? shortcut_->key() : QKeySequence(); }

}  // namespace kodrel
