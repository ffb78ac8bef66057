#include "runtime/value_ops.h"

#include <cmath>

namespace kodrel {
namespace {

char16_t separatorSetting = u'.';

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Rounds to nearest, ties to even, and checks the result against [low, high].
double roundedWithin(double value, double low, double high) {
  if (std::isnan(value)) fail(FailureKind::overflow);
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole < low || whole > high) fail(FailureKind::overflow);
  return whole;
}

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

char16_t decimalSeparator() noexcept { return separatorSetting; }

void setDecimalSeparator(char16_t separator) noexcept { separatorSetting = separator; }

int hexDigitValue(char16_t digit) {
  if (digit >= u'0' && digit <= u'9') return digit - u'0';
  if (digit >= u'A' && digit <= u'F') return digit - u'A' + 10;
  if (digit >= u'a' && digit <= u'f') return digit - u'a' + 10;
  fail(FailureKind::typeMismatch);
}

std::int32_t hexByteValue(std::u16string_view digits) {
  if (digits.empty() || digits.size() > 2) fail(FailureKind::typeMismatch);
  std::int32_t value = 0;
  for (const char16_t digit : digits) value = value * 16 + hexDigitValue(digit);
  return value;
}

std::u16string formatHex(std::int32_t value) {
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  if (value < 0 && value >= -32768) bits &= 0xFFFFu;
  char16_t buffer[8];
  std::size_t start = 8;
  do {
    buffer[--start] = kHexDigits[bits & 0xFu];
    bits >>= 4;
  } while (bits != 0);
  return std::u16string(buffer + start, buffer + 8);
}

char16_t hexDigitChar(int value) {
  if (value < 0 || value > 15) fail(FailureKind::invalidArgument);
  return kHexDigits[value];
}

std::int16_t toInt16(double value) {
  return static_cast<std::int16_t>(roundedWithin(value, -32768.0, 32767.0));
}

std::int32_t toInt32(double value) {
  return static_cast<std::int32_t>(roundedWithin(value, -2147483648.0, 2147483647.0));
}

std::int16_t checkedLength(std::size_t length) {
  if (length > 32767) fail(FailureKind::overflow);
  return static_cast<std::int16_t>(length);
}

std::u16string reversed(std::u16string_view text) {
  return std::u16string(text.rbegin(), text.rend());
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
