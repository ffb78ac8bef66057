#include <array>
#include <cstdint>

#include "runtime/value_ops.h"

namespace kodrel {
namespace {

// Characters of the bytes 0x80..0x9F. The five bytes the code page leaves
// undefined stand for the control character of the same number.
constexpr std::array<char16_t, 32> kHighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

}  // namespace

std::uint8_t ansiCode(char16_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<std::uint8_t>(character);
  }
  switch (character) {
    case u'\u20AC':
      return 0x80;
    case u'\u0081':
      return 0x81;
    case u'\u201A':
      return 0x82;
    case u'\u0192':
      return 0x83;
    case u'\u201E':
      return 0x84;
    case u'\u2026':
      return 0x85;
    case u'\u2020':
      return 0x86;
    case u'\u2021':
      return 0x87;
    case u'\u02C6':
      return 0x88;
    case u'\u2030':
      return 0x89;
    case u'\u0160':
      return 0x8A;
    case u'\u2039':
      return 0x8B;
    case u'\u0152':
      return 0x8C;
    case u'\u008D':
      return 0x8D;
    case u'\u017D':
      return 0x8E;
    case u'\u008F':
      return 0x8F;
    case u'\u0090':
      return 0x90;
    case u'\u2018':
      return 0x91;
    case u'\u2019':
      return 0x92;
    case u'\u201C':
      return 0x93;
    case u'\u201D':
      return 0x94;
    case u'\u2022':
      return 0x95;
    case u'\u2013':
      return 0x96;
    case u'\u2014':
      return 0x97;
    case u'\u02DC':
      return 0x98;
    case u'\u2122':
      return 0x99;
    case u'\u0161':
      return 0x9A;
    case u'\u203A':
      return 0x9B;
    case u'\u0153':
      return 0x9C;
    case u'\u009D':
      return 0x9D;
    case u'\u017E':
      return 0x9E;
    case u'\u0178':
      return 0x9F;
    default:
      fail(FailureKind::invalidArgument);
  }
}

char16_t ansiChar(std::int32_t code) {
  if (code < 0 || code > 0xFF) fail(FailureKind::invalidArgument);
  if (code >= 0x80 && code <= 0x9F) return kHighControlRange[static_cast<std::size_t>(code - 0x80)];
  return static_cast<char16_t>(code);
}

}  // namespace kodrel
