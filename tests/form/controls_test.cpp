// SPDX-License-Identifier: GPL-3.0-or-later
// The controls' table, which both views lay out from: every control inside the window or its
// frame, after it, each name once, a key for each label-button and list, entries for each list,
// a command for each control a person acts on; and where each control stands as the window
// widens (placeAt).

#include "form/controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

TEST(ControlsTest, NamesAreUniqueAndLabelButtonsAndListsHaveKeys) {
  std::set<std::string> names;
  for (const Control& control : kControls) {
    EXPECT_TRUE(names.insert(std::string(control.name)).second) << control.name;
    const bool hasAKey =
        control.kind == ControlKind::labelButton || control.kind == ControlKind::list;
    EXPECT_EQ(hasAKey, !control.key.empty()) << control.name;
    EXPECT_EQ(control.kind == ControlKind::list, !control.entries.empty()) << control.name;
    const bool runsACommand = hasAKey || control.kind == ControlKind::option;
    EXPECT_EQ(runsACommand, control.command != Command::none) << control.name;
    EXPECT_EQ(control.kind == ControlKind::option, control.command == Command::select)
        << control.name;
  }
  EXPECT_EQ(&control(Command::mask, 1), findControl("lblMasque1"));
  EXPECT_EQ(&control(ControlKind::option, 2), findControl("optChoix2"));
  EXPECT_THROW(control(Command::mask, 3), std::out_of_range);
}

// The width of what holds `control` when the client area is `clientWidth` wide.
int parentWidthAt(const Control& control, int clientWidth) {
  const Control* parent = findControl(control.parent);
  return parent ? placeAt(*parent, clientWidth).width : clientWidth;
}

bool overlap(const ControlPlace& a, const ControlPlace& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The window opens at the table's size, and never becomes narrower: there every control stands
// at its table place, whatever its anchor.
TEST(PlaceAtTest, UpToTheTableWidthEveryControlStandsAtItsTablePlace) {
  for (const int width : {0, kClientWidthTwips / 2, kClientWidthTwips - 1, kClientWidthTwips}) {
    for (const Control& control : kControls) {
      EXPECT_EQ(placeAt(control, width), control.place) << control.name << " at " << width;
    }
  }
}

class WiderWindowTest : public testing::TestWithParam<int> {
 protected:
  int width() const { return GetParam() * kClientWidthTwips / 2; }
};

// Each anchor keeps what it promises, measured against what holds the control: the distances to
// both edges (stretch), to the left edge (left) or to the right edge (right), the centre in the
// middle (centre); nothing changes height or top.
TEST_P(WiderWindowTest, EachControlKeepsItsAnchorsMargins) {
  for (const Control& control : kControls) {
    const ControlPlace table = control.place;
    const ControlPlace wide = placeAt(control, width());
    const int tableRoom = parentWidthAt(control, kClientWidthTwips);
    const int room = parentWidthAt(control, width());
    const int tableRightMargin = tableRoom - table.left - table.width;
    const int rightMargin = room - wide.left - wide.width;
    EXPECT_EQ(wide.top, table.top) << control.name;
    EXPECT_EQ(wide.height, table.height) << control.name;
    switch (control.anchor) {
      case Anchor::left:
        EXPECT_EQ(wide, table) << control.name;
        break;
      case Anchor::stretch:
        EXPECT_EQ(wide.left, table.left) << control.name;
        EXPECT_EQ(rightMargin, tableRightMargin) << control.name;
        EXPECT_GT(wide.width, table.width) << control.name;
        break;
      case Anchor::right:
        EXPECT_EQ(wide.width, table.width) << control.name;
        EXPECT_EQ(rightMargin, tableRightMargin) << control.name;
        break;
      case Anchor::centre:
        EXPECT_EQ(wide.width, table.width) << control.name;
        EXPECT_NEAR(2 * wide.left + wide.width - room, 2 * table.left + table.width - tableRoom, 1)
            << control.name;
        break;
    }
  }
}

// Widening makes no two controls overlap that the table keeps apart (as drawn, the option
// « Hexadécimal » reaches one pixel into its box).
TEST_P(WiderWindowTest, NoTwoControlsOverlapAndEachStaysInsideWhatHoldsIt) {
  std::vector<const Control*> shown;
  for (const Control& control : kControls) {
    const ControlPlace place = placeAt(control, width());
    EXPECT_GE(place.left, 0) << control.name;
    EXPECT_LE(place.left + place.width, parentWidthAt(control, width())) << control.name;
    for (const Control* other : shown) {
      if (other->parent != control.parent || overlap(control.place, other->place)) continue;
      EXPECT_FALSE(overlap(place, placeAt(*other, width())))
          << control.name << " and " << other->name;
    }
    shown.push_back(&control);
  }
}

// AND, OR and XOR keep their order across the frame, and the two gaps between them grow alike.
TEST_P(WiderWindowTest, TheMaskButtonsSpreadEvenlyInTheirOrder) {
  const ControlPlace andButton = placeAt(control("lblMasque1"), width());
  const ControlPlace orButton = placeAt(control("lblMasque0"), width());
  const ControlPlace xorButton = placeAt(control("lblMasque2"), width());
  const int firstGap = orButton.left - (andButton.left + andButton.width);
  const int secondGap = xorButton.left - (orButton.left + orButton.width);
  EXPECT_GT(firstGap, 0);
  EXPECT_NEAR(firstGap, secondGap, 1);
  EXPECT_GT(firstGap, control("lblMasque0").place.left -
                          (control("lblMasque1").place.left + control("lblMasque1").place.width));
}

// One and a half and three times the table's width.
INSTANTIATE_TEST_SUITE_P(Widths, WiderWindowTest, testing::Values(3, 6));

}  // namespace
}  // namespace kodrel
