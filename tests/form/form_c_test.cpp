// SPDX-License-Identifier: GPL-3.0-or-later
// The form through its C interface, as the web page's script drives it: texts written into
// the form's own buffers, a command, and what it changed read back.

#include "form/form_c.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "form/about_text.h"
#include "form/form.h"
#include "tests/support/engine_test_support.h"

namespace {

using kodrel::test::printable;

struct FormDeleter {
  void operator()(KodrelForm* form) const { kodrel_form_destroy(form); }
};
using FormPointer = std::unique_ptr<KodrelForm, FormDeleter>;

class FormCTest : public testing::Test {
 protected:
  void setText(int box, std::u16string_view text) {
    std::uint16_t* units = kodrel_form_prepare_text(form_.get(), box, text.size());
    ASSERT_NE(units, nullptr);
    std::copy(text.begin(), text.end(), units);
  }

  std::u16string text(int box) const {
    const auto* units = kodrel_form_text(form_.get(), box);
    return {reinterpret_cast<const char16_t*>(units), kodrel_form_text_length(form_.get(), box)};
  }

  std::u16string caption() const {
    return {reinterpret_cast<const char16_t*>(kodrel_form_message_caption(form_.get())),
            kodrel_form_message_caption_length(form_.get())};
  }

  std::u16string message() const {
    return {reinterpret_cast<const char16_t*>(kodrel_form_message_text(form_.get())),
            kodrel_form_message_text_length(form_.get())};
  }

  FormPointer form_{kodrel_form_create()};
};

TEST_F(FormCTest, OpensAsTheWindowDoes) {
  ASSERT_NE(form_, nullptr);
  EXPECT_EQ(kodrel_form_current_source(form_.get()), 0);
  EXPECT_EQ(kodrel_form_read_only(form_.get()), 0);
  for (int box = 0; box < 5; ++box) EXPECT_EQ(text(box), u"") << box;
}

TEST_F(FormCTest, ConvertWritesTheTargetsAndSaysSo) {
  setText(0, std::u16string(u"A\r\nB\0\xD800", 6));
  const int changed = kodrel_form_run(form_.get(), KODREL_CONVERT, 0);
  EXPECT_EQ(changed, 0b1110 | KODREL_CHANGED_FOCUS);
  // A lone surrogate is no Windows-1252 character.
  EXPECT_EQ(text(2), u"Hors de la plage");
  setText(0, std::u16string(u"A\r\nB\0", 5));
  kodrel_form_run(form_.get(), KODREL_CONVERT, 0);
  EXPECT_EQ(printable(text(2)), "410D0A4200");
  EXPECT_EQ(kodrel_form_focus(form_.get()), 0);
  EXPECT_EQ(kodrel_form_message_icon(form_.get()), -1);
}

TEST_F(FormCTest, SelectingASourceSetsReadOnlyBitsAndEmptiesTheOthers) {
  setText(0, u"AB");
  kodrel_form_run(form_.get(), KODREL_CONVERT, 0);
  const int changed = kodrel_form_run(form_.get(), KODREL_SELECT, 2);
  EXPECT_EQ(changed, 0b1011 | KODREL_CHANGED_SOURCE | KODREL_CHANGED_FOCUS);
  EXPECT_EQ(kodrel_form_current_source(form_.get()), 2);
  EXPECT_EQ(kodrel_form_read_only(form_.get()), 0b1011);
  EXPECT_EQ(text(2), u"4142");
  EXPECT_EQ(text(0), u"");
}

TEST_F(FormCTest, MessagesComeWithIconCaptionAndText) {
  EXPECT_EQ(kodrel_form_run(form_.get(), KODREL_MASK, 0),
            KODREL_CHANGED_MESSAGE | KODREL_CHANGED_FOCUS);
  EXPECT_EQ(kodrel_form_message_icon(form_.get()), 0);
  EXPECT_EQ(caption(), u"Kodrel");
  EXPECT_EQ(message(), u"Entrez un masque binaire valide");
  EXPECT_EQ(kodrel_form_focus(form_.get()), 4);

  EXPECT_EQ(kodrel_form_run(form_.get(), KODREL_ABOUT, 0), KODREL_CHANGED_MESSAGE);
  EXPECT_EQ(kodrel_form_message_icon(form_.get()), 1);
  EXPECT_EQ(caption(), u"A propos de ...");
  EXPECT_NE(message().find(kodrel::versionLine(kodrel::buildVersion()) + u"\n"),
            std::u16string::npos);
  EXPECT_EQ(kodrel_form_focus(form_.get()), -1);

  // The next command's outcome replaces the message.
  kodrel_form_run(form_.get(), KODREL_CONVERT, 0);
  EXPECT_EQ(kodrel_form_message_icon(form_.get()), -1);
  EXPECT_EQ(kodrel_form_message_text_length(form_.get()), 0u);
}

TEST_F(FormCTest, RefusesWhatItCannotDoAndStaysAsItWas) {
  setText(0, u"AB");
  EXPECT_EQ(kodrel_form_run(form_.get(), -1, 0), -1);
  // Every command from close on is the view's, and a new command before close is run.
  EXPECT_EQ(kodrel_form_run(form_.get(), KODREL_COMMANDS, 0), -1);
  EXPECT_EQ(kodrel_form_run(form_.get(), KODREL_COMMANDS + 1, 0), -1);
  // A set outside the four is a command that changes nothing.
  EXPECT_EQ(kodrel_form_run(form_.get(), KODREL_CHARACTER_SET, -1), 0);
  EXPECT_EQ(kodrel_form_run(form_.get(), KODREL_CHARACTER_SET, KODREL_CHARACTER_SETS), 0);
  EXPECT_EQ(kodrel_form_character_set(form_.get()), KODREL_WINDOWS_1252);
  EXPECT_EQ(kodrel_form_prepare_text(form_.get(), 5, 1), nullptr);
  EXPECT_EQ(kodrel_form_prepare_text(form_.get(), -1, 1), nullptr);
  EXPECT_EQ(kodrel_form_text(form_.get(), 5), nullptr);
  EXPECT_EQ(kodrel_form_text_length(form_.get(), 5), 0u);
  EXPECT_EQ(kodrel_form_prepare_text(form_.get(), 0, std::numeric_limits<std::size_t>::max()),
            nullptr);
  EXPECT_EQ(text(0), u"AB");
}

TEST_F(FormCTest, TheDecimalSeparatorIsTheLocalesWhenItIsOneUnit) {
  kodrel_form_run(form_.get(), KODREL_SELECT, 1);
  setText(1, u"5,0");
  kodrel_form_run(form_.get(), KODREL_CONVERT, 0);
  EXPECT_EQ(text(2), u"Hors de la plage");
  kodrel_form_set_decimal_separator(form_.get(), 1, u',');
  kodrel_form_run(form_.get(), KODREL_CONVERT, 0);
  EXPECT_EQ(text(2), u"5");
  // A separator of two units, or none, is ".".
  for (const std::size_t length : {std::size_t{2}, std::size_t{0}}) {
    kodrel_form_set_decimal_separator(form_.get(), 1, u',');
    kodrel_form_set_decimal_separator(form_.get(), length, u',');
    kodrel_form_run(form_.get(), KODREL_CONVERT, 0);
    EXPECT_EQ(text(2), u"Hors de la plage") << length;
  }
}

TEST_F(FormCTest, EachFormHasItsOwnSettings) {
  const FormPointer other(kodrel_form_create());
  kodrel_form_set_decimal_separator(form_.get(), 1, u',');
  kodrel_form_run(form_.get(), KODREL_CHARACTER_SET, KODREL_UTF_8);
  EXPECT_EQ(kodrel_form_character_set(other.get()), KODREL_WINDOWS_1252);
  kodrel_form_run(other.get(), KODREL_SELECT, 1);
  std::copy_n(u"5,0", 3, kodrel_form_prepare_text(other.get(), 1, 3));
  kodrel_form_run(other.get(), KODREL_CONVERT, 0);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(kodrel_form_text(other.get(), 2)),
                           kodrel_form_text_length(other.get(), 2)),
            u"Hors de la plage");
  setText(0, u"\u00E9");
  kodrel_form_run(form_.get(), KODREL_CONVERT, 0);
  EXPECT_EQ(text(2), u"C3A9");
}

// Choosing a set converts from the source at once and sends the focus to the list.
TEST_F(FormCTest, ChoosingACharacterSetConvertsAtOnce) {
  setText(0, u"A");
  kodrel_form_run(form_.get(), KODREL_CONVERT, 0);
  EXPECT_EQ(text(2), u"41");
  const int changed = kodrel_form_run(form_.get(), KODREL_CHARACTER_SET, KODREL_UTF_16_LE);
  EXPECT_EQ(changed, 0b1110 | KODREL_CHANGED_CHARACTER_SET | KODREL_CHANGED_FOCUS);
  EXPECT_EQ(kodrel_form_character_set(form_.get()), KODREL_UTF_16_LE);
  EXPECT_EQ(kodrel_form_focus(form_.get()), kodrel::kCharacterSetList);
  EXPECT_EQ(text(2), u"4100");
  EXPECT_EQ(text(1), u"16640");
}

}  // namespace
