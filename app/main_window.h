// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Kodrel window, a view of the form (form/form.h). It makes every control in one loop
// over the form's table (form/controls.h), with its kind, parent, caption, tool tip, key and
// place, and wires it to the Command the table gives it; it keeps currentSource, the notation
// the user types into, and the form's settings, whose decimal separator the form works out from
// the window's locale. A control or key the user acts on hands the boxes' texts and currentSource
// to the form's runCommand with the control's command and index, and the window shows what comes
// back: the texts, the read-only states and the source box's colours, the message, the focus.
// Message boxes go through one replaceable presenter so that the commands can be driven
// without a modal loop. Colours come from app/system_colours.h, the label-buttons from
// app/label_button.h, the mask frame from app/flat_frame.h.

#include <QMessageBox>
#include <QPalette>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "form/controls.h"
#include "form/form.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace kodrel {

// One message box to show: icon, caption and text; the only button is OK.
struct MessageRequest {
  QMessageBox::Icon icon;
  QString caption;
  QString text;
};

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  using MessagePresenter = std::function<void(const MessageRequest&)>;

  explicit MainWindow(QWidget* parent = nullptr);

  // The notation of the source box, 0..3 (see Representation).
  std::uint8_t currentSource() const { return currentSource_; }

  // Replaces the function that shows message boxes (a modal QMessageBox by
  // default).
  void setMessagePresenter(MessagePresenter presenter);

  // Runs `command` with `index` as the control or key of the table that names it does:
  // select makes the option `index`'s box the source, convert, mask (by OR 0, AND 1, XOR 2),
  // invert and about run the form's command, close closes the window.
  void runCommand(Command command, int index = 0);

 protected:
  // Repaints the window in the desktop's colours when they change.
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void createWindow();
  // Makes every control of the table, in its order (its tab order), inside its parent.
  void createControls();
  QWidget* createControl(const Control& control, QWidget* parent);
  // Runs the control's command when it is clicked or chosen, or its key pressed.
  void connectControl(const Control& control, QWidget* widget);
  void createTabOrder();
  void chooseFont();
  // Works out the controls' palettes from the application's palette (see
  // windowColours) and remembers which palette that was.
  void computeColours();
  // Each coloured control with the palette it is given: the source box its
  // own.
  std::vector<std::pair<QWidget*, const QPalette*>> colouredControls() const;
  // Gives every coloured control its palette.
  void applyColours();
  // Whether every coloured control still shows its palette's colours.
  bool controlsHoldTheirColours() const;
  // Works the colours out again when the application palette is another, and
  // gives them again when a control has lost them.
  void keepColours();
  bool captionsFit() const;
  void centreOnScreen();

  // Runs the window's key (form/controls.h: Enter, Escape) that `key` presses,
  // whichever control has the focus; true when it was one of them.
  bool handleKey(const QKeyEvent& key);
  // The boxes' texts, currentSource and the settings, as the form's commands take them.
  FormState formState() const;
  // Every control of the table, in its order, with the widget made for it.
  std::vector<std::pair<const Control*, QWidget*>> controls_;
  // The boxes by the form's box index, which a FormChange names them by.
  std::array<QLineEdit*, kBoxes> boxes_{};
  QButtonGroup* optionGroup_ = nullptr;

  // What the controls are painted with, each palette setting only its own
  // roles, and the application palette they were worked out from.
  struct ControlPalettes {
    QPalette caption;      // option buttons and the frame's caption
    QPalette labelButton;  // face and caption of the label-buttons
    QPalette sourceBox;    // the source value box and the mask box
    QPalette otherBox;     // the three other value boxes
  };
  ControlPalettes palettes_;
  QPalette coloursFrom_;
  bool colourCheckQueued_ = false;

  std::uint8_t currentSource_ = 0;
  ConversionSettings settings_ = kStartSettings;
  MessagePresenter presentMessage_;
};

}  // namespace kodrel
