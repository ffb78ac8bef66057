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
#include <optional>
#include <string_view>
#include <utility>

#include "app/about_text.h"
#include "app/flat_frame.h"
#include "app/label_button.h"
#include "app/system_colours.h"
#include "conversion/conversions.h"
#include "kodrel_icon_pixels.h"
#include "runtime/failure.h"

namespace kodrel {

namespace {

// The layout is drawn in twips, 15 to a logical pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int kClientWidthTwips = 4530;
constexpr int kClientHeightTwips = 2970;

// The window font is the largest pixel size in this range at which every
// caption fits its control; the layout was drawn for a font of 11 pixels.
constexpr int kLargestFontPixels = 11;
constexpr int kSmallestFontPixels = 8;

// A command on texts longer than this shows the wait cursor while it runs.
constexpr qsizetype kLargeText = 2048;

constexpr int kNotations = 4;

QRect fromTwips(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
               height / kTwipsPerPixel);
}

struct ValueRow {
  QString caption;
  QString toolTip;
  QRect option;
  QRect box;
};

std::array<ValueRow, kNotations> valueRows() {
  return {{
      {QStringLiteral("Caractère"), QStringLiteral("Ascii"), fromTwips(120, 240, 1095, 195),
       fromTwips(1440, 120, 3015, 285)},
      {QStringLiteral("Code Ascii"), QStringLiteral("Decimal"), fromTwips(120, 600, 1095, 195),
       fromTwips(1440, 480, 3015, 285)},
      {QStringLiteral("Hexadécimal"), QStringLiteral("Hexadécimal"), fromTwips(120, 960, 1335, 195),
       fromTwips(1440, 840, 3015, 285)},
      {QStringLiteral("Binaire"), QStringLiteral("Binaire"), fromTwips(120, 1320, 1095, 195),
       fromTwips(1440, 1200, 3015, 285)},
  }};
}

std::u16string_view view(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString toQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QLineEdit* createTextBox(QWidget* parent, const QRect& geometry, const QString& name,
                         const QString& toolTip, const QString& accessibleName) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  box->setMaxLength(std::numeric_limits<int>::max());
  box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  box->setToolTip(toolTip);
  box->setAccessibleName(accessibleName);
  return box;
}

LabelButton* createLabelButton(QWidget* parent, const QString& caption, const QRect& geometry,
                               const QString& name) {
  auto* button = new LabelButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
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
  QString text = request.text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(request.icon, request.caption, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  presentMessage_ = [this](const MessageRequest& request) { showMessageBox(this, request); };
  createWindow();
  createValueRows();
  createCommandButtons();
  createMaskFrame();
  createShortcuts();
  createTabOrder();
  connectHandlers();
  computeColours();
  applyColours();
  chooseFont();
  centreOnScreen();
  txtValeur_[characterText]->setFocus();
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
  setFixedSize(kClientWidthTwips / kTwipsPerPixel, kClientHeightTwips / kTwipsPerPixel);
  // The controls are made in the largest font; chooseFont shrinks it until
  // every caption fits.
  QFont windowFont = QApplication::font();
  windowFont.setPixelSize(kLargestFontPixels);
  setFont(windowFont);

  setWindowIcon(applicationIcon());
}

void MainWindow::createValueRows() {
  optionGroup_ = new QButtonGroup(this);
  const std::array<ValueRow, kNotations> rows = valueRows();
  for (int i = 0; i < kNotations; ++i) {
    const ValueRow& row = rows[static_cast<std::size_t>(i)];
    txtValeur_[i] = createTextBox(this, row.box, QStringLiteral("txtValeur%1").arg(i), row.toolTip,
                                  row.caption);

    optChoix_[i] = new QRadioButton(row.caption, this);
    optChoix_[i]->setObjectName(QStringLiteral("optChoix%1").arg(i));
    optChoix_[i]->setGeometry(row.option);
    optionGroup_->addButton(optChoix_[i], i);
  }
  optChoix_[characterText]->setChecked(true);
}

void MainWindow::createCommandButtons() {
  lblAbout_ = createLabelButton(this, QStringLiteral("About"), fromTwips(3480, 2640, 975, 255),
                                QStringLiteral("lblAbout"));
  lblNot_ = createLabelButton(this, QStringLiteral("NOT"), fromTwips(480, 1800, 735, 255),
                              QStringLiteral("lblNot"));
  lblClick_ = createLabelButton(this, QStringLiteral("Convertir"), fromTwips(120, 2640, 975, 255),
                                QStringLiteral("lblClick"));
}

void MainWindow::createMaskFrame() {
  frmMasque_ = new FlatFrame(QStringLiteral("Masque binaire"), this);
  frmMasque_->setObjectName(QStringLiteral("frmMasque"));
  frmMasque_->setGeometry(fromTwips(1320, 1560, 3135, 975));

  const std::array<QString, 3> captions{QStringLiteral("OR"), QStringLiteral("AND"),
                                        QStringLiteral("XOR")};
  const std::array<QRect, 3> places{fromTwips(1200, 240, 735, 255), fromTwips(120, 240, 735, 255),
                                    fromTwips(2280, 240, 735, 255)};
  for (std::size_t i = 0; i < lblMasque_.size(); ++i) {
    lblMasque_[i] =
        createLabelButton(frmMasque_, captions[i], places[i], QStringLiteral("lblMasque%1").arg(i));
  }
  txtMasque_ =
      createTextBox(frmMasque_, fromTwips(120, 600, 2895, 285), QStringLiteral("txtMasque"),
                    QStringLiteral("Entrez ici le masque binaire en hexadécimal"),
                    QStringLiteral("Masque binaire"));
}

void MainWindow::createShortcuts() {
  const std::array<std::pair<LabelButton*, QKeySequence>, 6> shortcuts{{
      {lblClick_, QKeySequence(Qt::ALT | Qt::Key_C)},
      {lblNot_, QKeySequence(Qt::ALT | Qt::Key_N)},
      {lblMasque_[0], QKeySequence(Qt::ALT | Qt::Key_O)},
      {lblMasque_[1], QKeySequence(Qt::ALT | Qt::Key_A)},
      {lblMasque_[2], QKeySequence(Qt::ALT | Qt::Key_X)},
      {lblAbout_, QKeySequence(Qt::Key_F1)},
  }};
  for (const auto& [button, key] : shortcuts) {
    button->setShortcut(key);
    button->setToolTip(
        QStringLiteral("Raccourci : %1").arg(key.toString(QKeySequence::NativeText)));
  }
}

void MainWindow::createTabOrder() {
  QWidget* previous = txtValeur_[characterText];
  for (QWidget* next : {static_cast<QWidget*>(optChoix_[0]), static_cast<QWidget*>(optChoix_[1]),
                        static_cast<QWidget*>(optChoix_[2]), static_cast<QWidget*>(optChoix_[3]),
                        static_cast<QWidget*>(txtValeur_[1]), static_cast<QWidget*>(txtValeur_[2]),
                        static_cast<QWidget*>(txtValeur_[3]), static_cast<QWidget*>(txtMasque_)}) {
    setTabOrder(previous, next);
    previous = next;
  }
}

void MainWindow::connectHandlers() {
  connect(optionGroup_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
    if (checked) selectSource(index);
  });
  connect(lblClick_, &LabelButton::clicked, this, &MainWindow::convertFromSource);
  connect(lblNot_, &LabelButton::clicked, this, &MainWindow::invertBinary);
  connect(lblAbout_, &LabelButton::clicked, this, &MainWindow::showAbout);
  for (std::size_t i = 0; i < lblMasque_.size(); ++i) {
    connect(lblMasque_[i], &LabelButton::clicked, this,
            [this, i] { applyMask(static_cast<int>(i)); });
  }

  for (QWidget* control : std::initializer_list<QWidget*>{
           txtValeur_[0], txtValeur_[1], txtValeur_[2], txtValeur_[3], optChoix_[0], optChoix_[1],
           optChoix_[2], optChoix_[3], txtMasque_}) {
    control->installEventFilter(this);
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
  for (const QRadioButton* option : optChoix_) {
    QStyleOptionButton styleOption;
    styleOption.initFrom(option);
    styleOption.text = option->text();
    const QRect contents =
        option->style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
    if (!fitsIn(option->fontMetrics(), option->text(), contents)) return false;
  }
  for (const LabelButton* button :
       {lblMasque_[0], lblMasque_[1], lblMasque_[2], lblNot_, lblClick_, lblAbout_}) {
    if (!fitsIn(button->fontMetrics(), button->text(), button->contentsRect())) return false;
  }
  return frmMasque_->rect().contains(frmMasque_->captionRect());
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
  std::vector<std::pair<QWidget*, const QPalette*>> controls;
  for (QRadioButton* option : optChoix_) controls.emplace_back(option, &palettes_.caption);
  controls.emplace_back(frmMasque_, &palettes_.caption);
  for (LabelButton* button :
       {lblMasque_[0], lblMasque_[1], lblMasque_[2], lblNot_, lblClick_, lblAbout_}) {
    controls.emplace_back(button, &palettes_.labelButton);
  }
  for (int i = 0; i < kNotations; ++i) {
    controls.emplace_back(txtValeur_[i],
                          i == currentSource_ ? &palettes_.sourceBox : &palettes_.otherBox);
  }
  controls.emplace_back(txtMasque_, &palettes_.sourceBox);
  return controls;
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

// The application palette reaches the window last, after any theme change
// has re-polished the controls (which may drop the colours they were given).
// The colours are worked out again only when the application palette is
// another, and given again only when a control has lost them.
bool MainWindow::event(QEvent* event) {
  // The controls are made after the window, which may already see changes.
  const bool built = txtMasque_ != nullptr;
  switch (built ? event->type() : QEvent::None) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      if (QApplication::palette() != coloursFrom_) {
        computeColours();
        applyColours();
      } else if (!controlsHoldTheirColours()) {
        applyColours();
      }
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
    if (optionGroup_->checkedButton() != selected) txtValeur_[currentSource_]->setFocus();
    return true;
  }
  return false;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(*event)) QWidget::keyPressEvent(event);
}

bool MainWindow::handleKey(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      convertFromSource();
      return true;
    case Qt::Key_Escape:
      close();
      return true;
    default:
      return false;
  }
}

bool MainWindow::holdsLargeText() const {
  if (txtMasque_->text().size() > kLargeText) return true;
  for (const QLineEdit* box : txtValeur_) {
    if (box->text().size() > kLargeText) return true;
  }
  return false;
}

void MainWindow::selectSource(int) {
  for (int i = 0; i < kNotations; ++i) {
    if (optChoix_[i]->isChecked()) {
      currentSource_ = static_cast<std::uint8_t>(i);
      break;
    }
  }
  for (int i = 0; i < kNotations; ++i) {
    const bool selected = optChoix_[i]->isChecked();
    txtValeur_[i]->setReadOnly(!selected);
    if (!selected) txtValeur_[i]->clear();
  }
  applyColours();
  txtValeur_[currentSource_]->setFocus();
}

void MainWindow::convertFromSource() {
  const WaitCursor waitCursor(holdsLargeText());
  const int source = currentSource_;
  if (source >= kNotations) return;
  for (int target = 0; target < kNotations; ++target) {
    if (target == source) continue;
    const std::u16string result = convertValue(view(txtValeur_[source]->text()), source, target);
    txtValeur_[target]->setText(toQString(result));
    txtValeur_[target]->setCursorPosition(0);
  }
  txtValeur_[currentSource_]->setFocus();
}

void MainWindow::applyMask(int index) {
  const QString mask = txtMasque_->text();
  if (!isValidMask(view(mask))) {
    presentMessage_(
        {QMessageBox::NoIcon, windowTitle(), QStringLiteral("Entrez un masque binaire valide")});
    txtMasque_->setFocus();
    return;
  }
  // Only the work shows the wait cursor, never the message box.
  const WaitCursor waitCursor(holdsLargeText());
  convertFromSource();
  std::u16string result;
  try {
    result = combineWithMask(view(txtValeur_[hexadecimal]->text()), view(mask),
                             static_cast<MaskOperation>(index));
  } catch (const RuntimeFailure&) {
    txtMasque_->setText(toQString(OUT_OF_RANGE_TEXT));
    return;
  }
  convertFromWritten(hexadecimal, result);
}

void MainWindow::invertBinary() {
  const WaitCursor waitCursor(holdsLargeText());
  convertFromSource();
  const std::optional<std::u16string> inverted =
      invertBinaryDigits(view(txtValeur_[binary]->text()));
  if (inverted) convertFromWritten(binary, *inverted);
}

void MainWindow::convertFromWritten(int notation, const std::u16string& value) {
  const std::uint8_t userSource = currentSource_;
  currentSource_ = static_cast<std::uint8_t>(notation);
  txtValeur_[notation]->setText(toQString(value));
  txtValeur_[notation]->setCursorPosition(0);
  convertFromSource();
  currentSource_ = userSource;
  txtValeur_[currentSource_]->setFocus();
}

void MainWindow::showAbout() {
  presentMessage_({QMessageBox::Information, QStringLiteral("A propos de ..."),
                   toQString(aboutText(buildVersion()))});
}

}  // namespace kodrel
