// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A 96-bit unsigned integer: the coefficient of DecimalValue.
//
// The value is held as a low 64-bit limb and a high 32-bit limb. Arithmetic
// goes through a 128-bit integer (WideUInt, runtime/uint128.h: the compiler's
// own where it has one), which holds every 96-bit value with room for a carry
// or a digit: the plain
// operators wrap modulo 2^96 like the built-in unsigned types, and the
// checked operations report a result beyond 2^96 - 1 (or below 0) as an
// empty optional instead. Division by a small divisor also gives its
// remainder, which is how the decimal digits are produced.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/uint128.h"

namespace kodrel {

class UInt96 {
 public:
  using Wide = WideUInt;

  constexpr UInt96() noexcept = default;
  constexpr UInt96(std::uint64_t value) noexcept  // NOLINT: implicit by design
      : low_(value) {}
  constexpr UInt96(std::uint32_t high, std::uint64_t low) noexcept : low_(low), high_(high) {}

  // 2^96 - 1, the largest value.
  static constexpr UInt96 max() noexcept { return UInt96(0xFFFFFFFFu, ~std::uint64_t{0}); }

  // The low 96 bits of a 128-bit value (the rest is dropped).
  static constexpr UInt96 truncate(Wide value) noexcept {
    return UInt96(static_cast<std::uint32_t>(value >> 64), static_cast<std::uint64_t>(value));
  }

  // The value of a 128-bit integer when it is at most 2^96 - 1, else empty.
  static constexpr std::optional<UInt96> fromWide(Wide value) noexcept {
    if (value >> 96 != 0) return std::nullopt;
    return truncate(value);
  }

  // The value as a 128-bit integer (always below 2^96).
  constexpr Wide wide() const noexcept { return (Wide{high_} << 64) | low_; }

  constexpr std::uint64_t low() const noexcept { return low_; }
  constexpr std::uint32_t high() const noexcept { return high_; }
  constexpr bool isZero() const noexcept { return (low_ | high_) == 0; }
  constexpr bool isOdd() const noexcept { return (low_ & 1) != 0; }

  friend constexpr bool operator==(const UInt96&, const UInt96&) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const UInt96& a, const UInt96& b) noexcept {
    if (a.high_ != b.high_) return a.high_ <=> b.high_;
    return a.low_ <=> b.low_;
  }

  // Arithmetic modulo 2^96. Division and remainder by zero are undefined, as
  // for the built-in types.
  friend constexpr UInt96 operator+(const UInt96& a, const UInt96& b) noexcept {
    return truncate(a.wide() + b.wide());
  }
  friend constexpr UInt96 operator-(const UInt96& a, const UInt96& b) noexcept {
    return truncate(a.wide() - b.wide());
  }
  friend constexpr UInt96 operator*(const UInt96& a, const UInt96& b) noexcept {
    return truncate(a.wide() * b.wide());
  }
  friend constexpr UInt96 operator/(const UInt96& a, const UInt96& b) noexcept {
    return truncate(a.wide() / b.wide());
  }
  friend constexpr UInt96 operator%(const UInt96& a, const UInt96& b) noexcept {
    return truncate(a.wide() % b.wide());
  }

  // Shifts by 0..95 bits; a shift of 96 or more gives zero.
  friend constexpr UInt96 operator<<(const UInt96& a, int bits) noexcept {
    return bits >= 96 ? UInt96() : truncate(a.wide() << bits);
  }
  friend constexpr UInt96 operator>>(const UInt96& a, int bits) noexcept {
    return bits >= 96 ? UInt96() : truncate(a.wide() >> bits);
  }

  friend constexpr UInt96 operator&(const UInt96& a, const UInt96& b) noexcept {
    return UInt96(a.high_ & b.high_, a.low_ & b.low_);
  }
  friend constexpr UInt96 operator|(const UInt96& a, const UInt96& b) noexcept {
    return UInt96(a.high_ | b.high_, a.low_ | b.low_);
  }
  friend constexpr UInt96 operator^(const UInt96& a, const UInt96& b) noexcept {
    return UInt96(a.high_ ^ b.high_, a.low_ ^ b.low_);
  }
  friend constexpr UInt96 operator~(const UInt96& a) noexcept { return UInt96(~a.high_, ~a.low_); }

  constexpr UInt96& operator+=(const UInt96& b) noexcept { return *this = *this + b; }
  constexpr UInt96& operator-=(const UInt96& b) noexcept { return *this = *this - b; }
  constexpr UInt96& operator*=(const UInt96& b) noexcept { return *this = *this * b; }
  constexpr UInt96& operator/=(const UInt96& b) noexcept { return *this = *this / b; }
  constexpr UInt96& operator%=(const UInt96& b) noexcept { return *this = *this % b; }
  constexpr UInt96& operator<<=(int bits) noexcept { return *this = *this << bits; }
  constexpr UInt96& operator>>=(int bits) noexcept { return *this = *this >> bits; }

  // Exact sum, difference and product; empty when the exact result lies
  // outside 0..2^96 - 1.
  friend constexpr std::optional<UInt96> checkedAdd(const UInt96& a, const UInt96& b) noexcept {
    return fromWide(a.wide() + b.wide());
  }
  friend constexpr std::optional<UInt96> checkedSub(const UInt96& a, const UInt96& b) noexcept {
    if (a < b) return std::nullopt;
    return truncate(a.wide() - b.wide());
  }
  friend constexpr std::optional<UInt96> checkedMul(const UInt96& a, const UInt96& b) noexcept {
    // a = a1 * 2^64 + a0 and b = b1 * 2^64 + b0 with a1, b1 below 2^32.
    if (a.high_ != 0 && b.high_ != 0) return std::nullopt;
    const Wide low = Wide{a.low_} * b.low_;
    const Wide cross = Wide{a.low_} * b.high_ + Wide{a.high_} * b.low_;
    if (low >> 96 != 0 || cross >> 32 != 0) return std::nullopt;
    return fromWide(low + (cross << 64));
  }

  struct SmallDivision;

  // Quotient and remainder by a non-zero 32-bit divisor.
  friend constexpr SmallDivision divMod(const UInt96& a, std::uint32_t divisor) noexcept;

  // The decimal digits, without leading zeros ("0" for zero).
  std::string toString() const;

 private:
  std::uint64_t low_ = 0;
  std::uint32_t high_ = 0;
};

struct UInt96::SmallDivision {
  UInt96 quotient;
  std::uint32_t remainder;
};

constexpr UInt96::SmallDivision divMod(const UInt96& a, std::uint32_t divisor) noexcept {
  // Three 64-by-32-bit steps, from the high limb down: each partial dividend
  // is the previous remainder followed by the next 32 bits.
  const std::uint64_t d = divisor;
  const std::uint64_t top = a.high_;
  const std::uint64_t mid = (top % d) << 32 | (a.low_ >> 32);
  const std::uint64_t bottom = (mid % d) << 32 | (a.low_ & 0xFFFFFFFFu);
  const std::uint64_t lowQuotient = (mid / d) << 32 | (bottom / d);
  return {UInt96(static_cast<std::uint32_t>(top / d), lowQuotient),
          static_cast<std::uint32_t>(bottom % d)};
}

inline std::string UInt96::toString() const {
  char digits[29];
  int start = 29;
  UInt96 rest = *this;
  do {
    auto [quotient, remainder] = divMod(rest, 10);
    digits[--start] = static_cast<char>('0' + remainder);
    rest = quotient;
  } while (!rest.isZero());
  return std::string(digits + start, digits + 29);
}

}  // namespace kodrel
