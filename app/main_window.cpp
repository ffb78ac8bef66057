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
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

#include "app/flat_frame.h"
#include "app/label_button.h"
#include "app/system_colours.h"
#include "form/about_text.h"
#include "form/controls.h"
#include "kodrel_icon_pixels.h"

namespace kodrel {

namespace {

// The window font is the largest pixel size in this range at which every
// caption fits its control; the layout was drawn for a font of 11 pixels.
constexpr int kLargestFontPixels = 11;
constexpr int kSmallestFontPixels = 8;

QRect placeOf(const Control& control) {
  const ControlPlace& place = control.place;
  return QRect(place.left / kWindowTwipsPerPixel, place.top / kWindowTwipsPerPixel,
               place.width / kWindowTwipsPerPixel, place.height / kWindowTwipsPerPixel);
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
  box->setGeometry(placeOf(control));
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

bool fitsIn(const QFontMetrics& metrics, const QString& caption, const QRect& area) {
  return metrics.horizontalAdvance(caption) <= area.width() && metrics.height() <= area.height();
}

// The colour groups the window is painted for, and its colours in each.
constexpr std::array<QPalette::ColorGroup, 3> kColourGroups{QPalette::Active, QPalette::Inactive,
                                                            QPalette::Disabled};
using GroupColours = std::array<WindowColours, kColourGroups.size()>;
using Pick = QColor (*)(const WindowColours&);

// A palette that sets only the roles of `picks`, each in every colour group
// to the colour its pick takes from that group's colours; a control given it
// keeps its other roles from its parent.
QPalette paletteOf(const GroupColours& colours,
                   std::initializer_list<std::pair<QPalette::ColorRole, Pick>> picks) {
  QPalette palette;
  for (const auto& [role, pick] : picks) {
    for (std::size_t i = 0; i < kColourGroups.size(); ++i) {
      palette.setColor(kColourGroups[i], role, pick(colours[i]));
    }
  }
  return palette;
}

// Whether `widget` shows every role `given` sets as `given` sets it.
bool holds(const QWidget& widget, const QPalette& given) {
  return given.resolve(widget.palette()) == widget.palette();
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

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  settings_.decimalSeparator = decimalSeparatorFor(locale().decimalPoint().toStdU16String());
  presentMessage_ = [this](const MessageRequest& request) { showMessageBox(this, request); };
  createWindow();
  createControls();
  createTabOrder();
  computeColours();
  applyColours();
  chooseFont();
  centreOnScreen();
  boxes_[kStartFocus]->setFocus();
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
#ifdef Q_OS_WIN
  // A thin border: Windows then offers no resizing edge for a window of fixed size.
  flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
  setWindowFlags(flags);
  setFixedSize(kClientWidthTwips / kWindowTwipsPerPixel, kClientHeightTwips / kWindowTwipsPerPixel);
  // The controls are made in the largest font; chooseFont shrinks it until
  // every caption fits.
  QFont windowFont = QApplication::font();
  windowFont.setPixelSize(kLargestFontPixels);
  setFont(windowFont);

  setWindowIcon(applicationIcon());
}

void MainWindow::createControls() {
  optionGroup_ = new QButtonGroup(this);
  for (const Control& control : kControls) {
    QWidget* parent = this;
    for (const auto& [made, widget] : controls_) {
      if (made->name == control.parent) parent = widget;
    }
    QWidget* widget = createControl(control, parent);
    widget->setObjectName(nameOf(control));
    widget->setGeometry(placeOf(control));
    controls_.emplace_back(&control, widget);
    connectControl(control, widget);
  }
}

QWidget* MainWindow::createControl(const Control& control, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::valueBox:
    case ControlKind::maskBox: {
      QLineEdit* box = createTextBox(parent, control);
      boxes_[static_cast<std::size_t>(boxOf(control))] = box;
      box->installEventFilter(this);
      return box;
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

void MainWindow::chooseFont() {
  QFont windowFont = font();
  for (int pixels = kLargestFontPixels - 1; pixels >= kSmallestFontPixels && !captionsFit();
       --pixels) {
    windowFont.setPixelSize(pixels);
    setFont(windowFont);
  }
}

bool MainWindow::captionsFit() const {
  for (const auto& [control, widget] : controls_) {
    if (const auto* option = qobject_cast<const QRadioButton*>(widget)) {
      QStyleOptionButton styleOption;
      styleOption.initFrom(option);
      styleOption.text = option->text();
      const QRect contents =
          option->style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
      if (!fitsIn(option->fontMetrics(), option->text(), contents)) return false;
    } else if (const auto* button = qobject_cast<const LabelButton*>(widget)) {
      if (!fitsIn(button->fontMetrics(), button->text(), button->contentsRect())) return false;
    } else if (const auto* frame = qobject_cast<const FlatFrame*>(widget)) {
      if (!frame->rect().contains(frame->captionRect())) return false;
    }
  }
  return true;
}

void MainWindow::centreOnScreen() {
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void MainWindow::computeColours() {
  coloursFrom_ = QApplication::palette();
  GroupColours colours;
  for (std::size_t i = 0; i < kColourGroups.size(); ++i) {
    colours[i] = windowColours(coloursFrom_, kColourGroups[i]);
  }
  const Pick caption = [](const WindowColours& c) { return c.caption; };
  const Pick buttonFace = [](const WindowColours& c) { return c.labelButton.background; };
  const Pick buttonText = [](const WindowColours& c) { return c.labelButton.text; };
  const Pick sourceBase = [](const WindowColours& c) { return c.sourceBox.background; };
  const Pick sourceText = [](const WindowColours& c) { return c.sourceBox.text; };
  const Pick otherBase = [](const WindowColours& c) { return c.otherBox.background; };
  const Pick otherText = [](const WindowColours& c) { return c.otherBox.text; };
  palettes_.caption = paletteOf(colours, {{QPalette::WindowText, caption}});
  palettes_.labelButton =
      paletteOf(colours, {{QPalette::Window, buttonFace}, {QPalette::WindowText, buttonText}});
  palettes_.sourceBox =
      paletteOf(colours, {{QPalette::Base, sourceBase}, {QPalette::Text, sourceText}});
  palettes_.otherBox =
      paletteOf(colours, {{QPalette::Base, otherBase}, {QPalette::Text, otherText}});
}

std::vector<std::pair<QWidget*, const QPalette*>> MainWindow::colouredControls() const {
  std::vector<std::pair<QWidget*, const QPalette*>> coloured;
  for (const auto& [control, widget] : controls_) {
    switch (control->kind) {
      case ControlKind::option:
      case ControlKind::frame:
        coloured.emplace_back(widget, &palettes_.caption);
        break;
      case ControlKind::labelButton:
        coloured.emplace_back(widget, &palettes_.labelButton);
        break;
      case ControlKind::valueBox:
        coloured.emplace_back(
            widget, control->index == currentSource_ ? &palettes_.sourceBox : &palettes_.otherBox);
        break;
      case ControlKind::maskBox:
        coloured.emplace_back(widget, &palettes_.sourceBox);
        break;
    }
  }
  return coloured;
}

void MainWindow::applyColours() {
  for (const auto& [control, palette] : colouredControls()) control->setPalette(*palette);
}

bool MainWindow::controlsHoldTheirColours() const {
  for (const auto& [control, palette] : colouredControls()) {
    if (!holds(*control, *palette)) return false;
  }
  return true;
}

// A theme change re-polishes every widget, in no set order, and a control
// re-polished after the window has seen the change may drop the colours it
// was given. So the window keeps its colours at once and again when the
// events already posted have run.
bool MainWindow::event(QEvent* event) {
  // The controls are made after the window, which may already see changes.
  const bool built = controls_.size() == kControls.size();
  switch (built ? event->type() : QEvent::None) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      keepColours();
      if (!colourCheckQueued_) {
        colourCheckQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
              colourCheckQueued_ = false;
              keepColours();
            },
            Qt::QueuedConnection);
      }
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void MainWindow::keepColours() {
  if (QApplication::palette() != coloursFrom_) {
    computeColours();
    applyColours();
  } else if (!controlsHoldTheirColours()) {
    applyColours();
  }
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
      applyColours();
    }
  }
  if (change.message) {
    const FormMessage& message = *change.message;
    presentMessage_(
        {message.icon == MessageIcon::information ? QMessageBox::Information : QMessageBox::NoIcon,
         toQString(message.caption), toQString(message.text)});
  }
  if (change.focus) boxes_[static_cast<std::size_t>(*change.focus)]->setFocus();
}

}  // namespace kodrel
