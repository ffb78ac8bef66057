// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Kodrel window, a view of the form (form/form.h). It makes every control from the form's
// table (form/controls.h), with its kind, parent, caption, tool tip, key and
// place, and wires it to the Command the table gives it; it keeps currentSource, the notation
// the user types into, and the form's settings, whose decimal separator the form works out from
// the window's locale. A control or key the user acts on hands the boxes' texts and currentSource
// to the form's runCommand with the control's command and index, and the window shows what comes
// back: the texts, the read-only states and the source box's colours, the character set the
// list shows, the message, the focus.
// Message boxes go through one replaceable presenter so that the commands can be driven
// without a modal loop. The window opens at the table's size; as the person widens it, every
// control stands where the form's placeAt puts it. Colours are kept by app/control_colours.h,
// the font fitted by app/window_font.h; the label-buttons come from app/label_button.h, the
// list of character sets from app/entry_list.h, the mask frame from app/flat_frame.h.

#include <QMessageBox>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/control_colours.h"
#include "form/controls.h"
#include "form/form.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace kodrel {

class EntryList;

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
  // Places the controls again for the new width.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createWindow();
  // Makes every control of the table inside its parent and fits the window's font to their
  // captions; controls_ then lists them in the table's order, their tab order.
  void createControls();
  QWidget* createControl(const Control& control, QWidget* parent);
  // Runs the control's command when it is clicked or chosen, or its key pressed.
  void connectControl(const Control& control, QWidget* widget);
  void createTabOrder();
  // Puts every control where the form's placeAt says it stands at the window's width.
  void placeControls();
  // Each coloured control with the palette it takes: the source box its own.
  std::vector<std::pair<QWidget*, ControlPaint>> paints() const;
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
  // What takes the focus, by the form's focus index: the boxes, then the list of character sets.
  std::array<QWidget*, kFocusTargets> focusTargets_{};
  EntryList* characterSets_ = nullptr;
  QButtonGroup* optionGroup_ = nullptr;

  ControlColours colours_;
  // The width the controls were last placed for.
  int placedWidth_ = 0;

  std::uint8_t currentSource_ = kStartSource;
  ConversionSettings settings_ = kStartSettings;
  MessagePresenter presentMessage_;
};

}  // namespace kodrel
