// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "app/entry_list.h"
#include "app/flat_frame.h"
#include "app/label_button.h"
#include "app/window_font.h"
#include "form/about_text.h"
#include "form/controls.h"
#include "kodrel_icon_pixels.h"

namespace kodrel {

namespace {

// A place in twips, in the window's pixels.
QRect inPixels(const ControlPlace& place) {
  return QRect(place.left / kWindowTwipsPerPixel, place.top / kWindowTwipsPerPixel,
               place.width / kWindowTwipsPerPixel, place.height / kWindowTwipsPerPixel);
}

// The window's size as the table draws it, in pixels: the size it opens at, and the least.
QSize tableSize() {
  return QSize(kClientWidthTwips / kWindowTwipsPerPixel, kClientHeightTwips / kWindowTwipsPerPixel);
}

QString toQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QString nameOf(const Control& control) {
  return QString::fromLatin1(control.name.data(), static_cast<qsizetype>(control.name.size()));
}

QLineEdit* createTextBox(QWidget* parent, const Control& control) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(nameOf(control));
  box->setMaxLength(std::numeric_limits<int>::max());
  box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  box->setToolTip(toQString(toolTipOf(control)));
  box->setAccessibleName(toQString(control.accessibleName));
  return box;
}

// A key as the form's tables write it ("Alt+C", "F1", "Enter").
QKeySequence keySequenceOf(std::string_view key) {
  return QKeySequence::fromString(
      QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())),
      QKeySequence::PortableText);
}

// A label-button that runs its command on a click or its key, which its tool tip names.
LabelButton* createLabelButton(QWidget* parent, const Control& control) {
  auto* button = new LabelButton(toQString(control.caption), parent);
  button->setShortcut(keySequenceOf(control.key));
  button->setToolTip(toQString(toolTipOf(control)));
  return button;
}

// A drop-down list of the control's entries, showing `chosen`; its key puts the focus in it.
EntryList* createList(QWidget* parent, const Control& control, int chosen) {
  QStringList entries;
  for (const std::u16string_view entry : control.entries) entries.append(toQString(entry));
  auto* list = new EntryList(entries, parent);
  list->setCurrentIndex(chosen);
  list->setAccessibleName(toQString(control.accessibleName));
  list->setToolTip(toQString(toolTipOf(control)));
  list->setShortcut(keySequenceOf(control.key));
  return list;
}

QIcon applicationIcon() {
  QIcon icon;
  for (const icon_pixels::Image& image : icon_pixels::images) {
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.argb),
                                             image.width, image.height, QImage::Format_ARGB32)));
  }
  return icon;
}

bool isArrowKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_Left ||
         key.key() == Qt::Key_Right;
}

// Shows the wait cursor from construction to destruction when `needed`.
class WaitCursor {
 public:
  explicit WaitCursor(bool needed) : active_(needed) {
    if (active_) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (active_) QApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool active_;
};

void showMessageBox(QWidget* parent, const MessageRequest& request) {
  QMessageBox box(request.icon, request.caption, request.text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), colours_([this] { return paints(); }) {
  settings_.decimalSeparator = decimalSeparatorFor(locale().decimalPoint().toStdU16String());
  presentMessage_ = [this](const MessageRequest& request) { showMessageBox(this, request); };
  createWindow();
  createControls();
  createTabOrder();
  colours_.apply();
  centreOnScreen();
  focusTargets_[kStartFocus]->setFocus();
}

void MainWindow::setMessagePresenter(MessagePresenter presenter) {
  presentMessage_ = std::move(presenter);
}

void MainWindow::createWindow() {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(toQString(buildVersion().title));
  // A normal top-level window, so that the taskbar, the overview and Alt+Tab
  // list it and the window manager focuses it when it appears; the close box
  // is its only button.
  Qt::WindowFlags flags =
      Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
  // The person may widen the window to read a long value whole, never make it smaller than the
  // table, and not make it taller, which would only add empty space: without a maximise button,
  // since a window as wide as the screen and as high as the table helps nobody.
  resize(tableSize());
  setMinimumSize(tableSize());
  setMaximumSize(QWIDGETSIZE_MAX, tableSize().height());
  // The controls are made in the layout's font; createControls shrinks it until every caption
  // fits.
  setLayoutFont(*this);

  setWindowIcon(applicationIcon());
}

// The lists are made last, once the font is fitted to the captions: a drop-down list whose font
// changes makes its pop-up then and there, which start-up otherwise never needs.
void MainWindow::createControls() {
  optionGroup_ = new QButtonGroup(this);
  for (const bool lists : {false, true}) {
    if (lists) fitFontToCaptions(*this);
    for (const Control& control : kControls) {
      if ((control.kind == ControlKind::list) != lists) continue;
      QWidget* parent = this;
      for (const auto& [made, widget] : controls_) {
        if (made->name == control.parent) parent = widget;
      }
      QWidget* widget = createControl(control, parent);
      widget->setObjectName(nameOf(control));
      controls_.emplace_back(&control, widget);
      connectControl(control, widget);
    }
    placeControls();
  }
  // Back in the table's order, which is the tab order.
  std::sort(controls_.begin(), controls_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

void MainWindow::placeControls() {
  placedWidth_ = width();
  const int clientWidthTwips = placedWidth_ * kWindowTwipsPerPixel;
  for (const auto& [control, widget] : controls_) {
    widget->setGeometry(inPixels(placeAt(*control, clientWidthTwips)));
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (width() != placedWidth_) placeControls();
}

QWidget* MainWindow::createControl(const Control& control, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::valueBox:
    case ControlKind::maskBox: {
      QLineEdit* box = createTextBox(parent, control);
      boxes_.at(static_cast<std::size_t>(boxOf(control))) = box;
      focusTargets_.at(static_cast<std::size_t>(focusOf(control))) = box;
      box->installEventFilter(this);
      return box;
    }
    case ControlKind::list: {
      characterSets_ = createList(parent, control, static_cast<int>(settings_.characterSet));
      focusTargets_.at(static_cast<std::size_t>(focusOf(control))) = characterSets_;
      characterSets_->installEventFilter(this);
      return characterSets_;
    }
    case ControlKind::option: {
      auto* option = new QRadioButton(toQString(control.caption), parent);
      option->setChecked(control.index == kStartSource);
      optionGroup_->addButton(option, control.index);
      option->installEventFilter(this);
      return option;
    }
    case ControlKind::labelButton:
      return createLabelButton(parent, control);
    case ControlKind::frame:
      return new FlatFrame(toQString(control.caption), parent);
  }
  return new QWidget(parent);
}

void MainWindow::connectControl(const Control& control, QWidget* widget) {
  const Command command = control.command;
  const int index = control.index;
  if (auto* button = qobject_cast<LabelButton*>(widget)) {
    connect(button, &LabelButton::clicked, this,
            [this, command, index] { runCommand(command, index); });
  } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
    connect(option, &QRadioButton::toggled, this, [this, command, index](bool checked) {
      if (checked) runCommand(command, index);
    });
  } else if (auto* list = qobject_cast<EntryList*>(widget)) {
    // Whichever way the person chose the entry: the mouse, the arrow keys, assistive technology.
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, command](int entry) { runCommand(command, entry); });
  }
}

// The table lists the controls in tab order; labels and the frame take no focus.
void MainWindow::createTabOrder() {
  QWidget* previous = nullptr;
  for (const auto& [control, widget] : controls_) {
    if (control->kind == ControlKind::labelButton || control->kind == ControlKind::frame) continue;
    if (previous != nullptr) setTabOrder(previous, widget);
    previous = widget;
  }
}

void MainWindow::centreOnScreen() {
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

std::vector<std::pair<QWidget*, ControlPaint>> MainWindow::paints() const {
  std::vector<std::pair<QWidget*, ControlPaint>> paints;
  for (const auto& [control, widget] : controls_) {
    switch (control->kind) {
      case ControlKind::option:
      case ControlKind::frame:
        paints.emplace_back(widget, ControlPaint::caption);
        break;
      case ControlKind::labelButton:
        paints.emplace_back(widget, ControlPaint::labelButton);
        break;
      case ControlKind::valueBox:
        paints.emplace_back(widget, control->index == currentSource_ ? ControlPaint::sourceBox
                                                                     : ControlPaint::otherBox);
        break;
      case ControlKind::maskBox:
      case ControlKind::list:
        paints.emplace_back(widget, ControlPaint::sourceBox);
        break;
    }
  }
  return paints;
}

// A theme change: the colours are kept (app/control_colours.h).
bool MainWindow::event(QEvent* event) {
  // The controls are made after the window, which may already see changes.
  const bool built = controls_.size() == kControls.size();
  switch (built ? event->type() : QEvent::None) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      colours_.keepNowAndLater(this);
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (handleKey(key)) return true;
  auto* option = qobject_cast<QAbstractButton*>(watched);
  if (isArrowKey(key) && option && optionGroup_->buttons().contains(option)) {
    // An arrow key selects the next option and then focuses it; the focus
    // belongs in the box of the newly selected source instead.
    const QAbstractButton* selected = optionGroup_->checkedButton();
    static_cast<QObject*>(option)->event(event);
    if (optionGroup_->checkedButton() != selected) boxes_[currentSource_]->setFocus();
    return true;
  }
  return false;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(*event)) QWidget::keyPressEvent(event);
}

bool MainWindow::handleKey(const QKeyEvent& key) {
  // The keypad's Enter and the main keyboard's (Return) are one key to the user. A window key
  // runs whatever modifiers are held with it.
  const Qt::Key pressed = key.key() == Qt::Key_Return ? Qt::Key_Enter : Qt::Key(key.key());
  for (const WindowKey& windowKey : kWindowKeys) {
    if (pressed != keySequenceOf(windowKey.key)[0].key()) continue;
    runCommand(windowKey.command);
    return true;
  }
  return false;
}

FormState MainWindow::formState() const {
  FormState form;
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    form.texts[i] = boxes_[i]->text().toStdU16String();
  form.currentSource = currentSource_;
  form.settings = settings_;
  return form;
}

void MainWindow::runCommand(Command command, int index) {
  if (command == Command::close) {
    close();
    return;
  }
  FormChange change;
  {
    // Only the work shows the wait cursor, never the message box.
    const FormState form = formState();
    const WaitCursor waitCursor(isLongCommand(form));
    change = kodrel::runCommand(form, command, index);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      if (const auto& text = change.texts[i]) {
        boxes_[i]->setText(toQString(*text));
        boxes_[i]->setCursorPosition(0);
      }
    }
    if (change.readOnly) {
      for (std::size_t i = 0; i < change.readOnly->size(); ++i) {
        boxes_[i]->setReadOnly((*change.readOnly)[i]);
      }
    }
    if (change.currentSource) {
      currentSource_ = *change.currentSource;
      colours_.apply();
    }
    if (change.characterSet) {
      settings_.characterSet = *change.characterSet;
      const QSignalBlocker shownOnly(characterSets_);
      characterSets_->setCurrentIndex(static_cast<int>(settings_.characterSet));
    }
  }
  if (change.message) {
    const FormMessage& message = *change.message;
    presentMessage_(
        {message.icon == MessageIcon::information ? QMessageBox::Information : QMessageBox::NoIcon,
         toQString(message.caption), toQString(message.text)});
  }
  if (change.focus) focusTargets_[static_cast<std::size_t>(*change.focus)]->setFocus();
}

}  // namespace kodrel
