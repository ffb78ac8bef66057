// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the form through its C interface (form/form_c.h), the boundary that the web page's
// script crosses with lengths and indexes of its own: random sequences of texts prepared for
// any box at any length, from empty to about a million units, of commands with any argument,
// and of reads of any box. A shadow of the form follows the calls: the texts as prepared and
// filled, the source notation, whether an option was chosen, and the focus and message of the
// last command. After every call the form must read back as the shadow: each text unchanged
// until a command writes its box, the source, the read-only states ("every value box but the
// source" once an option was chosen, none before), the focus and the message. A command must
// report exactly the boxes it wrote and write what its rule gives: the conversions of the
// source text (by convertValue, which convert_fuzz checks), the value combined with the mask
// digit by digit, the binary digits turned over, a new character set converted in at once. A
// refusal must give its documented code and leave the form as it was.
//
// Input: byte 0 sets the decimal separator ("." when even, "," when odd) and, by its value / 2
// modulo 4, the character set chosen first (0 Windows-1252, the form's own at start, as in
// every seed, then UTF-8, UTF-16 BE and UTF-16 LE, each chosen by its command), which the
// shadow's conversions take too; a command may choose another set later. Then come up to 32
// steps, until the commands have read about four million units, each an operation byte (its
// value modulo 3) and the operation's bytes:
//   0 prepare a text: a box, a length class, a length byte d, then the seed units;
//   1 run: a command, then its argument;
//   2 read: a box.
// A box, a command or an argument is one byte: below 0xF0 its value modulo 5, from 0xF0 one of
// sixteen values outside the documented ranges. Bits 0-3 of the length class choose the
// length, with a byte d: d units for 0 to 7; around 2,048, 4,096, the 32,766-unit limit, half
// of it, eight times it for 8 to 12; d x 4,096 plus 16 times one more byte (up to about a
// million) for 13; a length that no string can have for 14; a quarter of the limit for 15.
// Bits 4-5 give the number of seed units, 1 to 4. The text is the first seed unit followed by
// the others over and over ("1" then "0"s), so that a long text costs a few bytes. A seed byte
// is that unit, except 0x80 to 0x9F which pick units at the edges of Windows-1252 and UTF-16.

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/conversions.h"
#include "form/about_text.h"
#include "form/form.h"
#include "form/form_c.h"
#include "fuzz/fuzz_support.h"

namespace {

using kodrel::kBoxes;
using kodrel::kMaskBox;
using kodrel::kValueBoxes;
using kodrel::fuzz::printUnits;

constexpr int kMaxSteps = 32;
// The commands of one input read at most about this many units between them (the form's
// texts at each command, summed), so that no input runs for more than a few seconds.
constexpr std::size_t kWorkBudget = 4'000'000;
constexpr std::size_t kLongestText = 32766;
constexpr int kValueBoxBits = (1 << kValueBoxes) - 1;

// The input bytes in order; 0 once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return next_ == size_; }
  std::uint8_t next() { return next_ < size_ ? data_[next_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

// A box, command or argument: mostly within the documented ranges, sometimes far outside.
int pickIndex(Bytes& in) {
  static constexpr std::array<int, 16> kOutside = {
      -1,  5,    6,     7,      8,       -2,      16,          255,
      256, -256, 65536, -65536, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
  const std::uint8_t byte = in.next();
  return byte < 0xF0 ? byte % 5 : kOutside[byte - 0xF0];
}

// Units at the edges: Windows-1252's upper half and the five units its undefined bytes stand
// for, units outside it (letters whose upper case is a Latin letter, digits of other scripts),
// lone surrogates and the last units of the plane.
constexpr std::array<char16_t, 32> kEdgeUnits = {
    0x20AC, 0x201A, 0x0192, 0x2026, 0x0152, 0x017D, 0x2122, 0x0178, 0x0081, 0x008D, 0x008F,
    0x0090, 0x009D, 0x0080, 0x0131, 0x017F, 0x0101, 0x0100, 0x0660, 0xFF10, 0xFF21, 0x2028,
    0x3000, 0x4E2D, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFEFF, 0xFFFD, 0xFFFE, 0xFFFF};

char16_t unitOf(std::uint8_t byte) {
  return byte >= 0x80 && byte < 0xA0 ? kEdgeUnits[byte - 0x80] : char16_t{byte};
}

// Short texts half the time, so that most commands run fast; otherwise lengths around the
// limits, up to about a million units, or one that no string can have.
std::size_t pickLength(std::uint8_t lengthClass, Bytes& in) {
  const std::size_t d = in.next();
  switch (lengthClass & 15) {
    case 8:
      return 2040 + d % 16;
    case 9:
      return 4088 + d % 16;
    case 10:
      return kLongestText - 8 + d % 16;
    case 11:
      return kLongestText / 2 - 8 + d % 16;
    case 12:
      return 8 * kLongestText - 8 + d % 16;
    case 13:
      return d * 4096 + std::size_t{in.next()} * 16;
    case 14:
      return d % 2 ? SIZE_MAX - d / 2 : std::u16string().max_size() + 1 + d / 2;
    case 15:
      return kLongestText / 4 - 8 + d % 16;
    default:
      return d;
  }
}

// The first seed unit, then the others over and over. Copied by blocks, not by units, so that
// a million units cost little against the commands.
std::u16string patternText(std::size_t length, std::u16string_view seed) {
  std::u16string text(seed.substr(0, std::min<std::size_t>(length, 1)));
  std::u16string block(seed.size() > 1 ? seed.substr(1) : seed);
  while (block.size() < 4096) block += block;
  text.reserve(length);
  while (text.size() < length) text.append(block, 0, length - text.size());
  return text;
}

std::u16string_view viewOf(const std::uint16_t* units, std::size_t length) {
  return {reinterpret_cast<const char16_t*>(units), length};
}

// Compared as memory, which costs little at a million units.
bool sameUnits(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

void fail(const char* what, int box, std::u16string_view got, std::u16string_view expected) {
  std::fprintf(stderr, "box %d\n", box);
  printUnits("read back", got);
  printUnits("expected", expected);
  kodrel::fuzz::failCheck(what);
}

struct Message {
  int icon = -1;
  std::u16string caption;
  std::u16string text;
};

// What a command does to the form, as its rule says.
struct Outcome {
  int changed = 0;
  std::array<std::optional<std::u16string>, kBoxes> texts;
  std::optional<int> source;
  std::optional<Message> message;
  std::optional<kodrel::CharacterSet> characterSet;
  int focus = -1;
};

// The value combined with a mask of hexadecimal digits by OR (0), AND (1) or XOR (2), after
// padding the shorter one with leading zeros; nothing for another operation, for a digit that
// is not hexadecimal or for more than 32,766 digits.
std::optional<std::u16string> combined(std::u16string_view value, std::u16string_view mask,
                                       int operation) {
  const std::size_t length = std::max(value.size(), mask.size());
  if (length > kLongestText || operation < 0 || operation > 2) return std::nullopt;
  std::u16string result;
  for (std::size_t i = 0; i < length; ++i) {
    const std::size_t v = i + value.size(), m = i + mask.size();
    const int a = v < length ? 0 : kodrel::fuzz::hexValue(value[v - length]);
    const int b = m < length ? 0 : kodrel::fuzz::hexValue(mask[m - length]);
    if (a < 0 || b < 0) return std::nullopt;
    const int digit = operation == 0 ? a | b : operation == 1 ? a & b : a ^ b;
    result.push_back(u"0123456789ABCDEF"[digit]);
  }
  return result;
}

std::optional<std::u16string> turnedOver(std::u16string_view binary) {
  std::u16string result;
  for (char16_t digit : binary) {
    if (digit != u'0' && digit != u'1') return std::nullopt;
    result.push_back(digit == u'0' ? u'1' : u'0');
  }
  return result;
}

// A form made through the C interface, and its shadow.
class Session {
 public:
  Session(KodrelForm* form, kodrel::ConversionSettings settings)
      : form_(form), settings_(settings) {}

  void prepareText(Bytes& in) {
    const int box = pickIndex(in);
    const std::uint8_t lengthClass = in.next();
    const std::size_t length = pickLength(lengthClass, in);
    std::u16string seed;
    for (int i = 0, count = 1 + (lengthClass >> 4) % 4; i < count; ++i) seed += unitOf(in.next());

    std::uint16_t* units = kodrel_form_prepare_text(form_, box, length);
    if (!isBox(box) || length > std::u16string().max_size()) {
      // Refused: the text must read back unchanged, which check() sees.
      kodrel::fuzz::require(units == nullptr, "prepare_text: null for a bad box or length");
      return;
    }
    kodrel::fuzz::require(units != nullptr, "prepare_text: a buffer for a box of 0..4");
    std::u16string text = patternText(length, seed);
    std::memcpy(units, text.data(), length * sizeof(char16_t));
    texts_[static_cast<std::size_t>(box)] = std::move(text);
  }

  void run(Bytes& in) {
    const int command = pickIndex(in);
    run(command, pickIndex(in));
  }

  void run(int command, int argument) {
    for (const auto& text : texts_) work_ += text.size();
    const int changed = kodrel_form_run(form_, command, argument);
    if (command < 0 || command >= static_cast<int>(kodrel::Command::close)) {
      // Refused: focus, message and everything else as before.
      if (changed != -1) {
        std::fprintf(stderr, "command %d gave %d\n", command, changed);
        kodrel::fuzz::failCheck("run: -1 for an unknown command");
      }
      return;
    }
    Outcome outcome = outcomeOf(command, argument);
    if (changed != outcome.changed) {
      std::fprintf(stderr, "command %d (%d), source %d: changed %d, expected %d\n", command,
                   argument, source_, changed, outcome.changed);
      kodrel::fuzz::failCheck("run: the bits of what changed");
    }
    for (int box = 0; box < kBoxes; ++box) {
      auto& text = outcome.texts[static_cast<std::size_t>(box)];
      if (text) texts_[static_cast<std::size_t>(box)] = std::move(*text);
    }
    if (outcome.source) {
      source_ = *outcome.source;
      optionChosen_ = true;
    }
    if (outcome.characterSet) settings_.characterSet = *outcome.characterSet;
    message_ = std::move(outcome.message);
    focus_ = outcome.focus;
  }

  // The units the commands have had to read so far.
  std::size_t work() const { return work_; }

  void read(Bytes& in) {
    const int box = pickIndex(in);
    if (isBox(box)) return;  // check() reads every box after each step
    kodrel::fuzz::require(kodrel_form_text(form_, box) == nullptr, "text: null for a bad box");
    kodrel::fuzz::require(kodrel_form_text_length(form_, box) == 0, "text_length: 0 for a bad box");
  }

  // The form against the shadow. The texts' pointers are taken first: they must hold across
  // the calls that read the form.
  void check() const {
    std::array<const std::uint16_t*, kBoxes> units{};
    std::array<std::size_t, kBoxes> lengths{};
    for (int box = 0; box < kBoxes; ++box) {
      units[static_cast<std::size_t>(box)] = kodrel_form_text(form_, box);
      lengths[static_cast<std::size_t>(box)] = kodrel_form_text_length(form_, box);
    }
    if (kodrel_form_current_source(form_) != source_)
      kodrel::fuzz::failCheck("current_source: the option last chosen");
    if (kodrel_form_character_set(form_) != static_cast<int>(settings_.characterSet))
      kodrel::fuzz::failCheck("character_set: the set last chosen");
    const int readOnly = optionChosen_ ? kValueBoxBits & ~(1 << source_) : 0;
    if (kodrel_form_read_only(form_) != readOnly) {
      std::fprintf(stderr, "read_only %d, expected %d\n", kodrel_form_read_only(form_), readOnly);
      kodrel::fuzz::failCheck("read_only: every value box but the source, once chosen");
    }
    if (focus_) {
      checkMessage();
      if (kodrel_form_focus(form_) != *focus_) {
        std::fprintf(stderr, "focus %d, expected %d\n", kodrel_form_focus(form_), *focus_);
        kodrel::fuzz::failCheck("focus: the box the last command focused");
      }
    }
    for (int box = 0; box < kBoxes; ++box) {
      const auto index = static_cast<std::size_t>(box);
      kodrel::fuzz::require(units[index] != nullptr, "text: a pointer for a box of 0..4");
      const std::u16string_view got = viewOf(units[index], lengths[index]);
      if (!sameUnits(got, texts_[index]))
        fail("text: what was prepared or written", box, got, texts_[index]);
    }
  }

 private:
  static bool isBox(int box) { return box >= 0 && box < kBoxes; }

  const std::u16string& text(const Outcome& outcome, int box) const {
    const auto& written = outcome.texts[static_cast<std::size_t>(box)];
    return written ? *written : texts_[static_cast<std::size_t>(box)];
  }

  static void write(Outcome& outcome, int box, std::u16string text) {
    outcome.texts[static_cast<std::size_t>(box)] = std::move(text);
    outcome.changed |= 1 << box;
  }

  // Converts the text of `from` into the three other value boxes, with the form's settings or
  // those given.
  void convertFrom(Outcome& outcome, int from) const { convertFrom(outcome, from, settings_); }
  void convertFrom(Outcome& outcome, int from, const kodrel::ConversionSettings& settings) const {
    for (int to = 0; to < kValueBoxes; ++to) {
      if (to != from)
        write(outcome, to, kodrel::convertValue(text(outcome, from), from, to, settings));
    }
  }

  Outcome outcomeOf(int command, int argument) const {
    Outcome outcome;
    switch (command) {
      case KODREL_SELECT:
        if (argument < 0 || argument >= kValueBoxes) break;
        for (int box = 0; box < kValueBoxes; ++box) {
          if (box != argument) write(outcome, box, std::u16string());
        }
        outcome.source = argument;
        outcome.focus = argument;
        break;
      case KODREL_CONVERT:
        convertFrom(outcome, source_);
        outcome.focus = source_;
        break;
      case KODREL_MASK:
        applyMask(outcome, argument);
        break;
      case KODREL_INVERT:
        convertFrom(outcome, source_);
        if (auto inverted = turnedOver(text(outcome, kodrel::binary))) {
          write(outcome, kodrel::binary, std::move(*inverted));
          convertFrom(outcome, kodrel::binary);
        }
        outcome.focus = source_;
        break;
      case KODREL_ABOUT:
        outcome.message = Message{1, u"A propos de ...", kodrel::aboutText(kodrel::buildVersion())};
        break;
      default: {
        // KODREL_CHARACTER_SET: a set of the four becomes the form's and converts at once.
        if (argument < 0 || argument >= KODREL_CHARACTER_SETS) break;
        kodrel::ConversionSettings chosen = settings_;
        chosen.characterSet = static_cast<kodrel::CharacterSet>(argument);
        convertFrom(outcome, source_, chosen);
        outcome.characterSet = chosen.characterSet;
        outcome.changed |= KODREL_CHANGED_CHARACTER_SET;
        outcome.focus = kodrel::kCharacterSetList;
        break;
      }
    }
    if (outcome.source) outcome.changed |= KODREL_CHANGED_SOURCE;
    if (outcome.message) outcome.changed |= KODREL_CHANGED_MESSAGE;
    if (outcome.focus >= 0) outcome.changed |= KODREL_CHANGED_FOCUS;
    return outcome;
  }

  void applyMask(Outcome& outcome, int operation) const {
    const std::u16string& mask = texts_[kMaskBox];
    const bool valid = !mask.empty() && std::all_of(mask.begin(), mask.end(), [](char16_t unit) {
      return kodrel::fuzz::hexValue(unit) >= 0;
    });
    if (!valid) {
      outcome.message =
          Message{0, kodrel::buildVersion().title, u"Entrez un masque binaire valide"};
      outcome.focus = kMaskBox;
      return;
    }
    convertFrom(outcome, source_);
    outcome.focus = source_;
    auto result = combined(text(outcome, kodrel::hexadecimal), mask, operation);
    if (!result) {
      write(outcome, kMaskBox, std::u16string(kodrel::OUT_OF_RANGE_TEXT));
      return;
    }
    write(outcome, kodrel::hexadecimal, std::move(*result));
    convertFrom(outcome, kodrel::hexadecimal);
  }

  void checkMessage() const {
    const int icon = kodrel_form_message_icon(form_);
    const std::u16string_view caption =
        viewOf(kodrel_form_message_caption(form_), kodrel_form_message_caption_length(form_));
    const std::u16string_view text =
        viewOf(kodrel_form_message_text(form_), kodrel_form_message_text_length(form_));
    if (!message_) {
      if (icon != -1 || !caption.empty() || !text.empty())
        kodrel::fuzz::failCheck("message: none after this command");
      return;
    }
    if (icon != message_->icon) kodrel::fuzz::failCheck("message_icon: the command's icon");
    if (caption != message_->caption) fail("message_caption", -1, caption, message_->caption);
    if (text != message_->text) fail("message_text", -1, text, message_->text);
  }

  KodrelForm* form_;
  kodrel::ConversionSettings settings_;
  std::array<std::u16string, kBoxes> texts_;
  int source_ = 0;
  bool optionChosen_ = false;
  // The last command's message and focus (-1 for none), once a command has run.
  std::optional<Message> message_;
  std::optional<int> focus_;
  std::size_t work_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Bytes in(data, size);
  const std::uint8_t first = in.next();
  kodrel::ConversionSettings settings;
  settings.decimalSeparator = first % 2 ? u',' : u'.';
  KodrelForm* form = kodrel_form_create();
  kodrel::fuzz::require(form != nullptr, "create: a form");
  kodrel_form_set_decimal_separator(form, 1, settings.decimalSeparator);
  Session session(form, settings);
  session.check();
  // Another set than the one the form starts with is chosen first, as a person would.
  if (const int set = first / 2 % KODREL_CHARACTER_SETS; set != 0) {
    session.run(KODREL_CHARACTER_SET, set);
    session.check();
  }
  for (int step = 0; step < kMaxSteps && !in.empty() && session.work() < kWorkBudget; ++step) {
    switch (in.next() % 3) {
      case 0:
        session.prepareText(in);
        break;
      case 1:
        session.run(in);
        break;
      default:
        session.read(in);
        break;
    }
    session.check();
  }
  kodrel_form_destroy(form);
  return 0;
}
