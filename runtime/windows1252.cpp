// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/windows1252.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/failure.h"

namespace kodrel {
namespace {

// Characters of the bytes 0x80..0x9F. The five bytes the set leaves undefined
// stand for the control character of the same number.
constexpr std::array<char16_t, 32> kBytes80To9F = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char16_t characterOf(std::size_t byte) noexcept {
  return byte >= 0x80 && byte <= 0x9F ? kBytes80To9F[byte - 0x80] : static_cast<char16_t>(byte);
}

// The high bytes of the code units that are characters of the set, in the
// order of their tables, which follow the refusing table 0.
constexpr std::array<std::uint8_t, 5> kHighBytesUsed = {0x00, 0x01, 0x02, 0x20, 0x21};

constexpr std::array<std::uint8_t, 256> makeTableOfHighByte() noexcept {
  std::array<std::uint8_t, 256> tables{};
  for (std::size_t i = 0; i < kHighBytesUsed.size(); ++i) {
    tables[kHighBytesUsed[i]] = static_cast<std::uint8_t>(i + 1);
  }
  return tables;
}

constexpr std::array<std::array<std::int16_t, 256>, 6> makeBytesOfCodeUnit() noexcept {
  constexpr auto tableOf = makeTableOfHighByte();
  std::array<std::array<std::int16_t, 256>, 6> tables{};
  for (auto& table : tables) table.fill(-1);
  for (std::size_t byte = 0; byte < 256; ++byte) {
    const char16_t character = characterOf(byte);
    tables[tableOf[character >> 8]][character & 0xFFu] = static_cast<std::int16_t>(byte);
  }
  return tables;
}

}  // namespace

namespace detail {

constinit const std::array<std::uint8_t, 256> tableOfHighByte = makeTableOfHighByte();
constinit const std::array<std::array<std::int16_t, 256>, 6> bytesOfCodeUnit =
    makeBytesOfCodeUnit();

void refuseCharacter() { fail(FailureKind::invalidArgument); }

char16_t upperHalfCharacter(std::int32_t code) {
  if (code < 0 || code > 0xFF) fail(FailureKind::invalidArgument);
  return characterOf(static_cast<std::size_t>(code));
}

}  // namespace detail

}  // namespace kodrel
