// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// DecimalValue is the number in which the decimal conversions accumulate and
// divide: a sign, a 96-bit unsigned coefficient (runtime/uint96.h) and a
// scale 0..28, worth coefficient / 10^scale. Its range is +-(2^96 - 1); a
// result beyond it fails with overflow, which a conversion shows as "Hors de
// la plage". Every operation either gives its result, exact or rounded to
// nearest, ties to even, where each says so below, or throws RuntimeFailure
// (runtime/failure.h); no operation leaves a partial result. Text goes in and
// out as UTF-16, the way the window's boxes hold it; reading it trims spaces
// with runtime/value_ops.h and takes the decimal separator its caller gives.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/failure.h"
#include "runtime/uint96.h"

namespace kodrel {

class DecimalValue {
 public:
  static constexpr int maxScale = 28;

  // Zero.
  constexpr DecimalValue() noexcept = default;

  // The exact value of an integer (any 64-bit value fits).
  static DecimalValue fromInteger(std::int64_t value) noexcept;

  // Builds coefficient / 10^scale with the given sign. Fails with
  // invalidArgument when scale lies outside 0..28. A zero coefficient gives
  // zero whatever the sign.
  static DecimalValue fromParts(bool negative, UInt96 coefficient, int scale);

  // Reads a number: spaces around it, an optional "+" or "-", decimal digits,
  // and an optional fraction after `separator` (at least one digit on one
  // side of the separator). Fraction digits beyond what 28 places or the
  // 96-bit coefficient hold are rounded to nearest, ties to even.
  // Fails with typeMismatch for empty text or text that is not such a number,
  // and with overflow when the magnitude exceeds 79228162514264337593543950335.
  static DecimalValue parse(std::u16string_view text, char16_t separator);

  // As parse, for a whole number: a fraction of zeros only is allowed, any
  // other fraction digit fails with typeMismatch, however far past what the
  // coefficient holds.
  static DecimalValue parseWhole(std::u16string_view text, char16_t separator);

  // Sum, difference and product: exact when the exact result fits in 96 bits
  // at a scale of at most 28; otherwise rounded to nearest, ties to even, at
  // the largest scale at which it fits. Fail with overflow when even the
  // result rounded to a whole number does not fit.
  friend DecimalValue operator+(const DecimalValue& a, const DecimalValue& b);
  friend DecimalValue operator-(const DecimalValue& a, const DecimalValue& b);
  friend DecimalValue operator*(const DecimalValue& a, const DecimalValue& b);

  // Quotient: exact when it fits in 96 bits at a scale of at most 28;
  // otherwise rounded to nearest, ties to even, at the largest scale at which
  // it fits. Fails with invalidArgument for a zero divisor and with overflow
  // when even the integer quotient does not fit.
  friend DecimalValue operator/(const DecimalValue& a, const DecimalValue& b);

  // Comparison by value (1.0 == 1, -0 == 0).
  friend bool operator==(const DecimalValue& a, const DecimalValue& b) noexcept;
  friend std::strong_ordering operator<=>(const DecimalValue& a, const DecimalValue& b) noexcept;

  // The greatest integer not above the value (floor), at scale 0.
  DecimalValue integerPart() const noexcept;

  bool isZero() const noexcept;
  bool isNegative() const noexcept;  // false for zero
  bool isInteger() const noexcept;   // no non-zero fractional digit

  // Rounds to nearest, ties to even. Fails with overflow outside -32768..32767.
  std::int16_t toInt16() const;

  // Decimal digits, "-" when negative, no separators, no exponent. A value
  // with a non-zero scale shows its fractional digits after ".", whatever
  // separator it was read with.
  std::u16string toText() const;

  bool negative() const noexcept { return negative_; }
  const UInt96& coefficient() const noexcept { return coefficient_; }
  int scale() const noexcept { return scale_; }

 private:
  static DecimalValue read(std::u16string_view text, char16_t separator, bool whole);

  UInt96 coefficient_{};
  int scale_ = 0;
  bool negative_ = false;
};

}  // namespace kodrel
