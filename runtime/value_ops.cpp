// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/value_ops.h"

namespace kodrel {

// The conversions' reader of a digit: it checks every unit it reads, as their texts come
// straight from the boxes. digits/digit_strings.cpp reads only digits the engine wrote or checked,
// and DecimalValue reads decimal digits alone.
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
  for (auto& unit : result) {
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - (u'a' - u'A'));
  }
  return result;
}

bool holdsNonHexDigit(std::u16string_view text) noexcept {
  for (const char16_t unit : text) {
    if (!((unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F'))) return true;
  }
  return false;
}

}  // namespace kodrel
