// SPDX-License-Identifier: GPL-3.0-or-later
// The controls' table, which both views lay out from: every control inside the window or its
// frame, after it, each name once, a key for each label-button, a command for each control a
// person acts on.

#include "form/controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kodrel {
namespace {

bool inside(const ControlPlace& place, int width, int height) {
  return place.left >= 0 && place.top >= 0 && place.left + place.width <= width &&
         place.top + place.height <= height;
}

TEST(ControlsTest, EachControlLiesInsideItsParent) {
  for (const Control& control : kControls) {
    if (control.parent.empty()) {
      EXPECT_TRUE(inside(control.place, kClientWidthTwips, kClientHeightTwips)) << control.name;
    } else {
      const Control* parent = findControl(control.parent);
      ASSERT_NE(parent, nullptr) << control.name;
      EXPECT_EQ(parent->kind, ControlKind::frame);
      EXPECT_TRUE(inside(control.place, parent->place.width, parent->place.height)) << control.name;
    }
  }
}

// A view makes the controls in the table's order, each inside the parent it has already made.
TEST(ControlsTest, EachFrameComesBeforeTheControlsInIt) {
  std::set<std::string> made;
  for (const Control& control : kControls) {
    EXPECT_TRUE(control.parent.empty() || made.count(std::string(control.parent)) == 1)
        << control.name;
    made.insert(std::string(control.name));
  }
}

TEST(ControlsTest, NamesAreUniqueAndLabelButtonsHaveKeys) {
  std::set<std::string> names;
  for (const Control& control : kControls) {
    EXPECT_TRUE(names.insert(std::string(control.name)).second) << control.name;
    EXPECT_EQ(control.kind == ControlKind::labelButton, !control.key.empty()) << control.name;
    const bool runsACommand =
        control.kind == ControlKind::labelButton || control.kind == ControlKind::option;
    EXPECT_EQ(runsACommand, control.command != Command::none) << control.name;
    EXPECT_EQ(control.kind == ControlKind::option, control.command == Command::select)
        << control.name;
  }
  EXPECT_EQ(&control(Command::mask, 1), findControl("lblMasque1"));
  EXPECT_EQ(&control(ControlKind::option, 2), findControl("optChoix2"));
  EXPECT_THROW(control(Command::mask, 3), std::out_of_range);
}

}  // namespace
}  // namespace kodrel
