// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 128-bit unsigned integer that UInt96 computes in.
//
// Where the compiler has a built-in unsigned 128-bit integer (GCC and Clang on
// 64-bit targets), WideUInt is that type. Elsewhere (MSVC) it is
// PortableUInt128, written here on two 64-bit halves with the same
// arithmetic modulo 2^128. KODREL_USE_INT128 chooses: 1 takes the built-in
// type, 0 the portable one; left undefined, it is 1 exactly where the
// compiler offers the type. PortableUInt128 is compiled either way, so that
// its tests compare it with the built-in type where there is one.

#include <bit>
#include <compare>
#include <cstdint>

#ifndef KODREL_USE_INT128
#ifdef __SIZEOF_INT128__
#define KODREL_USE_INT128 1
#else
#define KODREL_USE_INT128 0
#endif
#endif

namespace kodrel {

class PortableUInt128 {
 public:
  constexpr PortableUInt128() noexcept = default;
  constexpr PortableUInt128(std::uint64_t value) noexcept  // NOLINT: implicit like a built-in
      : low_(value) {}
  constexpr PortableUInt128(std::uint64_t high, std::uint64_t low) noexcept
      : low_(low), high_(high) {}

  constexpr std::uint64_t low() const noexcept { return low_; }
  constexpr std::uint64_t high() const noexcept { return high_; }

  // The low 64 or 32 bits, as a cast of a built-in integer gives them.
  explicit constexpr operator std::uint64_t() const noexcept { return low_; }
  explicit constexpr operator std::uint32_t() const noexcept {
    return static_cast<std::uint32_t>(low_);
  }

  // The exact 128-bit product of two 64-bit values.
  static constexpr PortableUInt128 product(std::uint64_t a, std::uint64_t b) noexcept {
    const std::uint64_t a0 = a & kLow32, a1 = a >> 32;
    const std::uint64_t b0 = b & kLow32, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // The middle column: at most three 32-bit parts, which fit in 64 bits.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return PortableUInt128(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                           (middle << 32) | (p00 & kLow32));
  }

  friend constexpr bool operator==(const PortableUInt128&,
                                   const PortableUInt128&) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const PortableUInt128& a,
                                                    const PortableUInt128& b) noexcept {
    if (a.high_ != b.high_) return a.high_ <=> b.high_;
    return a.low_ <=> b.low_;
  }

  // Arithmetic modulo 2^128. Division and remainder by zero are undefined, as
  // for the built-in types.
  friend constexpr PortableUInt128 operator+(const PortableUInt128& a,
                                             const PortableUInt128& b) noexcept {
    const std::uint64_t low = a.low_ + b.low_;
    return PortableUInt128(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr PortableUInt128 operator-(const PortableUInt128& a,
                                             const PortableUInt128& b) noexcept {
    return PortableUInt128(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  friend constexpr PortableUInt128 operator*(const PortableUInt128& a,
                                             const PortableUInt128& b) noexcept {
    const PortableUInt128 low = product(a.low_, b.low_);
    return PortableUInt128(low.high_ + a.low_ * b.high_ + a.high_ * b.low_, low.low_);
  }
  friend constexpr PortableUInt128 operator/(const PortableUInt128& a,
                                             const PortableUInt128& b) noexcept {
    PortableUInt128 rest = a;
    return divide(rest, b);
  }
  friend constexpr PortableUInt128 operator%(const PortableUInt128& a,
                                             const PortableUInt128& b) noexcept {
    PortableUInt128 rest = a;
    divide(rest, b);
    return rest;
  }

  // Shifts by 0..127 bits, as for the built-in types.
  friend constexpr PortableUInt128 operator<<(const PortableUInt128& a, int bits) noexcept {
    if (bits == 0) return a;
    if (bits >= 64) return PortableUInt128(a.low_ << (bits - 64), 0);
    return PortableUInt128((a.high_ << bits) | (a.low_ >> (64 - bits)), a.low_ << bits);
  }
  friend constexpr PortableUInt128 operator>>(const PortableUInt128& a, int bits) noexcept {
    if (bits == 0) return a;
    if (bits >= 64) return PortableUInt128(0, a.high_ >> (bits - 64));
    return PortableUInt128(a.high_ >> bits, (a.low_ >> bits) | (a.high_ << (64 - bits)));
  }

  friend constexpr PortableUInt128 operator&(const PortableUInt128& a,
                                             const PortableUInt128& b) noexcept {
    return PortableUInt128(a.high_ & b.high_, a.low_ & b.low_);
  }
  friend constexpr PortableUInt128 operator|(const PortableUInt128& a,
                                             const PortableUInt128& b) noexcept {
    return PortableUInt128(a.high_ | b.high_, a.low_ | b.low_);
  }

  constexpr PortableUInt128& operator+=(const PortableUInt128& b) noexcept {
    return *this = *this + b;
  }
  constexpr PortableUInt128& operator-=(const PortableUInt128& b) noexcept {
    return *this = *this - b;
  }
  constexpr PortableUInt128& operator*=(const PortableUInt128& b) noexcept {
    return *this = *this * b;
  }
  constexpr PortableUInt128& operator/=(const PortableUInt128& b) noexcept {
    return *this = *this / b;
  }
  constexpr PortableUInt128& operator%=(const PortableUInt128& b) noexcept {
    return *this = *this % b;
  }
  constexpr PortableUInt128& operator++() noexcept { return *this = *this + 1; }

 private:
  static constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;

  // The quotient of `rest` by `divisor`, leaving the remainder in `rest`.
  static constexpr PortableUInt128 divide(PortableUInt128& rest,
                                          const PortableUInt128& divisor) noexcept;

  static constexpr int leadingZeros(const PortableUInt128& value) noexcept {
    return value.high_ != 0 ? std::countl_zero(value.high_) : 64 + std::countl_zero(value.low_);
  }

  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
};

constexpr PortableUInt128 PortableUInt128::divide(PortableUInt128& rest,
                                                  const PortableUInt128& divisor) noexcept {
  if (divisor.high_ == 0 && divisor.low_ <= kLow32) {
    // Long division by 32-bit digits: each partial dividend is the previous
    // remainder (below the divisor) followed by the next 32 bits.
    const std::uint64_t d = divisor.low_;
    const std::uint64_t digits[4] = {rest.high_ >> 32, rest.high_ & kLow32, rest.low_ >> 32,
                                     rest.low_ & kLow32};
    std::uint64_t quotient[4] = {};
    std::uint64_t remainder = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint64_t part = remainder << 32 | digits[i];
      quotient[i] = part / d;
      remainder = part % d;
    }
    rest = remainder;
    return PortableUInt128(quotient[0] << 32 | quotient[1], quotient[2] << 32 | quotient[3]);
  }
  // A divisor of 33 bits or more leaves a quotient of at most 96 bits: shift and subtract,
  // one quotient bit for each bit the dividend is longer than the divisor.
  if (rest < divisor) return 0;
  const int shift = leadingZeros(divisor) - leadingZeros(rest);
  PortableUInt128 shifted = divisor << shift;
  PortableUInt128 quotient;
  for (int i = 0; i <= shift; ++i) {
    quotient = quotient << 1;
    if (rest >= shifted) {
      rest -= shifted;
      quotient.low_ |= 1;
    }
    shifted = shifted >> 1;
  }
  return quotient;
}

#if KODREL_USE_INT128
__extension__ typedef unsigned __int128 WideUInt;
#else
using WideUInt = PortableUInt128;
#endif

}  // namespace kodrel
