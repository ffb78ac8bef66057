// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/value_ops.h"

namespace kodrel {
namespace {

// The one-unit upper case of a Latin letter, or the unit itself.
char16_t upperCaseUnit(char16_t unit) noexcept {
  if (unit < 0x80) return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
  if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) return static_cast<char16_t>(unit - 0x20);
  if (unit == 0xFF) return 0x178;
  // Latin Extended-A: capital and small letters in pairs, the small one
  // after the capital, except for the few letters handled first.
  if (unit == 0x131) return u'I';
  if (unit == 0x17F) return u'S';
  if (unit == 0x138 || unit == 0x149) return unit;
  if ((unit >= 0x100 && unit <= 0x137) || (unit >= 0x14A && unit <= 0x177)) {
    return static_cast<char16_t>(unit & ~1u);
  }
  if ((unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E)) {
    return (unit & 1u) == 0 ? static_cast<char16_t>(unit - 1) : unit;
  }
  if (unit == 0x192) return 0x191;
  return unit;
}

}  // namespace

int hexDigitValue(char16_t digit) {
  if (digit >= u'0' && digit <= u'9') return digit - u'0';
  if (digit >= u'A' && digit <= u'F') return digit - u'A' + 10;
  if (digit >= u'a' && digit <= u'f') return digit - u'a' + 10;
  fail(FailureKind::typeMismatch);
}

char16_t hexDigitChar(int value) {
  if (value < 0 || value > 15) fail(FailureKind::invalidArgument);
  return hexDigitChars[static_cast<std::size_t>(value)];
}

std::u16string_view trimLeadingSpaces(std::u16string_view text) noexcept {
  std::size_t first = 0;
  while (first < text.size() && text[first] == u' ') ++first;
  return text.substr(first);
}

std::u16string_view trimSpaces(std::u16string_view text) noexcept {
  text = trimLeadingSpaces(text);
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.substr(0, end);
}

std::u16string upperCase(std::u16string_view text) {
  std::u16string result(text);
  for (auto& unit : result) unit = upperCaseUnit(unit);
  return result;
}

bool holdsNonHexDigit(std::u16string_view text) noexcept {
  for (const char16_t unit : text) {
    if (!((unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F'))) return true;
  }
  return false;
}

}  // namespace kodrel
