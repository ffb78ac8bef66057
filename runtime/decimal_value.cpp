// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/decimal_value.h"

#include <array>
#include <cstddef>

#include "runtime/failure.h"
#include "runtime/value_ops.h"

namespace kodrel {
namespace {

using Wide = UInt96::Wide;

constexpr Wide kLimit = Wide{1} << 96;

constexpr std::array<UInt96, DecimalValue::maxScale + 1> kPowersOfTen = [] {
  std::array<UInt96, DecimalValue::maxScale + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// An unsigned integer of up to 192 bits in 32-bit limbs, least significant
// first: wide enough for the product of two coefficients and for a
// coefficient scaled up by 10^28. Used only where the 96-bit fast paths do not
// give the exact result.
class Wide192 {
 public:
  explicit Wide192(const UInt96& value) noexcept
      : limbs_{static_cast<std::uint32_t>(value.low()),
               static_cast<std::uint32_t>(value.low() >> 32),
               value.high(),
               0,
               0,
               0} {}

  static Wide192 product(const UInt96& a, const UInt96& b) noexcept {
    const Wide192 x(a);
    const Wide192 y(b);
    Wide192 result(UInt96{});
    for (std::size_t i = 0; i < 3; ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < 3; ++j) {
        const std::uint64_t sum =
            std::uint64_t{x.limbs_[i]} * y.limbs_[j] + result.limbs_[i + j] + carry;
        result.limbs_[i + j] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
      }
      result.limbs_[i + 3] = static_cast<std::uint32_t>(carry);
    }
    return result;
  }

  // Multiplies by 10^exponent; the caller keeps the result within 192 bits.
  void scaleUp(int exponent) noexcept {
    while (exponent > 0) {
      const int step = exponent < 9 ? exponent : 9;
      multiply(static_cast<std::uint32_t>(kPowersOfTen[static_cast<std::size_t>(step)].low()));
      exponent -= step;
    }
  }

  void multiply(std::uint32_t factor) noexcept {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
  }

  // Divides in place and returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) noexcept {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t part = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    return static_cast<std::uint32_t>(remainder);
  }

  void add(const Wide192& other) noexcept {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + other.limbs_[i] + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
  }

  // Subtracts a value not above this one.
  void subtract(const Wide192& other) noexcept {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - other.limbs_[i] - borrow;
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
  }

  void increment() noexcept {
    for (auto& limb : limbs_) {
      if (++limb != 0) break;
    }
  }

  bool isOdd() const noexcept { return (limbs_[0] & 1) != 0; }

  std::optional<UInt96> toUInt96() const noexcept {
    if ((limbs_[3] | limbs_[4] | limbs_[5]) != 0) return std::nullopt;
    return UInt96(limbs_[2], std::uint64_t{limbs_[1]} << 32 | limbs_[0]);
  }

  friend std::strong_ordering operator<=>(const Wide192& a, const Wide192& b) noexcept {
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  std::array<std::uint32_t, 6> limbs_;
};

// Whether a truncated coefficient, followed by the dropped digit `dropped`
// and (when `sticky`) further non-zero digits, rounds up to nearest, ties to
// even.
bool roundsUp(std::uint32_t dropped, bool sticky, bool truncatedIsOdd) noexcept {
  return dropped > 5 || (dropped == 5 && (sticky || truncatedIsOdd));
}

// `coefficient` / 10^scale with the sign, one unit up in its last place when
// `up`. Only 2^96 - 1 rounds out of range; one place fewer then holds the
// value, its last digit (a 5, followed by the non-zero rest that made it
// round up) rounded away in turn. Fails with overflow at scale 0.
DecimalValue roundedUp(bool negative, Wide coefficient, int scale, bool up) {
  if (up && ++coefficient == kLimit) {
    if (scale == 0) fail(FailureKind::overflow);
    const Wide largest = kLimit - 1;
    const Wide kept = largest / 10;
    const auto lastDigit = static_cast<std::uint32_t>(largest % 10);
    coefficient = kept + (roundsUp(lastDigit, true, (kept & 1) != 0) ? 1 : 0);
    --scale;
  }
  return DecimalValue::fromParts(negative, UInt96::truncate(coefficient), scale);
}

// The value `magnitude` / 10^scale, with the sign, brought into range: the
// scale drops to 28 if above, then further while the coefficient does not fit
// in 96 bits, each time rounding the exact value to nearest, ties to even.
// Fails with overflow when even the integer does not fit.
DecimalValue fitted(Wide192 magnitude, int scale, bool negative) {
  std::uint32_t dropped = 0;
  bool sticky = false;
  auto dropDigit = [&] {
    sticky = sticky || dropped != 0;
    dropped = magnitude.divide(10);
    --scale;
  };
  while (scale > DecimalValue::maxScale) dropDigit();
  for (;;) {
    Wide192 rounded = magnitude;
    if (roundsUp(dropped, sticky, magnitude.isOdd())) rounded.increment();
    if (auto coefficient = rounded.toUInt96()) {
      return DecimalValue::fromParts(negative, *coefficient, scale);
    }
    if (scale == 0) fail(FailureKind::overflow);
    dropDigit();
  }
}

// The coefficient of `value` brought to `scale`, not below its own, exactly.
Wide192 alignedTo(const DecimalValue& value, int scale) noexcept {
  Wide192 result(value.coefficient());
  result.scaleUp(scale - value.scale());
  return result;
}

// The signed sum of two values, `b` counted with the sign `bNegative`.
DecimalValue sum(const DecimalValue& a, const DecimalValue& b, bool bNegative) {
  const bool aNegative = a.isNegative();
  if (a.scale() == b.scale()) {
    if (aNegative == bNegative) {
      if (auto total = checkedAdd(a.coefficient(), b.coefficient())) {
        return DecimalValue::fromParts(aNegative, *total, a.scale());
      }
    } else if (a.coefficient() >= b.coefficient()) {
      return DecimalValue::fromParts(aNegative, a.coefficient() - b.coefficient(), a.scale());
    } else {
      return DecimalValue::fromParts(bNegative, b.coefficient() - a.coefficient(), a.scale());
    }
  }
  const int scale = a.scale() > b.scale() ? a.scale() : b.scale();
  Wide192 x = alignedTo(a, scale);
  const Wide192 y = alignedTo(b, scale);
  if (aNegative == bNegative) {
    x.add(y);
    return fitted(x, scale, aNegative);
  }
  if (x >= y) {
    x.subtract(y);
    return fitted(x, scale, aNegative);
  }
  Wide192 difference = y;
  difference.subtract(x);
  return fitted(difference, scale, bNegative);
}

// Magnitude comparison, by value.
std::strong_ordering compareMagnitudes(const DecimalValue& a, const DecimalValue& b) noexcept {
  if (a.scale() == b.scale()) return a.coefficient() <=> b.coefficient();
  const int scale = a.scale() > b.scale() ? a.scale() : b.scale();
  return alignedTo(a, scale) <=> alignedTo(b, scale);
}

// A decimal number's digits, "0".."9" only: hexDigitValue (runtime/value_ops.h) would take
// "A".."F" too.
bool isDigit(char16_t unit) noexcept { return unit >= u'0' && unit <= u'9'; }

std::uint64_t smallDigitsValue(std::u16string_view digits) noexcept {
  std::uint64_t value = 0;
  for (const char16_t digit : digits) value = value * 10 + static_cast<std::uint64_t>(digit - u'0');
  return value;
}

// The value of up to 29 decimal digits: the last 19 are read in 64 bits, and
// so are those before them.
Wide digitsValue(std::u16string_view digits) noexcept {
  if (digits.size() <= 19) return smallDigitsValue(digits);
  const std::size_t split = digits.size() - 19;
  return Wide{smallDigitsValue(digits.substr(0, split))} * 10'000'000'000'000'000'000u +
         smallDigitsValue(digits.substr(split));
}

}  // namespace

DecimalValue DecimalValue::fromInteger(std::int64_t value) noexcept {
  DecimalValue result;
  result.negative_ = value < 0;
  const std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  result.coefficient_ = magnitude;
  return result;
}

DecimalValue DecimalValue::fromParts(bool negative, UInt96 coefficient, int scale) {
  if (scale < 0 || scale > maxScale) fail(FailureKind::invalidArgument);
  DecimalValue result;
  result.coefficient_ = coefficient;
  result.scale_ = scale;
  result.negative_ = negative && !coefficient.isZero();
  return result;
}

DecimalValue DecimalValue::parse(std::u16string_view text, char16_t separator) {
  return read(text, separator, false);
}

DecimalValue DecimalValue::parseWhole(std::u16string_view text, char16_t separator) {
  return read(text, separator, true);
}

DecimalValue DecimalValue::read(std::u16string_view text, char16_t separator, bool whole) {
  text = trimSpaces(text);
  std::size_t at = 0;
  const std::size_t end = text.size();
  bool negative = false;
  if (at < end && (text[at] == u'+' || text[at] == u'-')) {
    negative = text[at] == u'-';
    ++at;
  }

  // The coefficient so far, kept below 2^96 by stopping at the first digit
  // that does not fit. Fraction digits past that point only decide the
  // rounding.
  Wide coefficient = 0;
  int scale = 0;
  bool anyDigit = false;
  bool tooLarge = false;
  bool full = false;
  std::uint32_t dropped = 0;
  bool sticky = false;

  // Leading zeros do not count; 29 significant digits at most can fit.
  for (; at < end && text[at] == u'0'; ++at) anyDigit = true;
  const std::size_t first = at;
  while (at < end && isDigit(text[at])) ++at;
  if (at > first) {
    anyDigit = true;
    if (at - first > 29) {
      tooLarge = true;
    } else {
      coefficient = digitsValue(text.substr(first, at - first));
      tooLarge = coefficient >= kLimit;
    }
  }
  if (at < end && text[at] == separator) {
    for (++at; at < end && isDigit(text[at]); ++at) {
      anyDigit = true;
      const auto digit = static_cast<std::uint32_t>(text[at] - u'0');
      if (whole && digit != 0) fail(FailureKind::typeMismatch);
      if (full) {
        sticky = sticky || digit != 0;
        continue;
      }
      const Wide next = coefficient * 10 + digit;
      if (scale == maxScale || next >= kLimit) {
        full = true;
        dropped = digit;
        continue;
      }
      coefficient = next;
      ++scale;
    }
  }
  if (!anyDigit || at != end) fail(FailureKind::typeMismatch);
  if (tooLarge) fail(FailureKind::overflow);

  return roundedUp(negative, coefficient, scale, roundsUp(dropped, sticky, (coefficient & 1) != 0));
}

DecimalValue operator+(const DecimalValue& a, const DecimalValue& b) {
  return sum(a, b, b.isNegative());
}

DecimalValue operator-(const DecimalValue& a, const DecimalValue& b) {
  return sum(a, b, !b.isNegative());
}

DecimalValue operator*(const DecimalValue& a, const DecimalValue& b) {
  const bool negative = a.isNegative() != b.isNegative();
  const int scale = a.scale() + b.scale();
  if (scale <= DecimalValue::maxScale) {
    if (auto product = checkedMul(a.coefficient(), b.coefficient())) {
      return DecimalValue::fromParts(negative, *product, scale);
    }
  }
  return fitted(Wide192::product(a.coefficient(), b.coefficient()), scale, negative);
}

DecimalValue operator/(const DecimalValue& a, const DecimalValue& b) {
  if (b.isZero()) fail(FailureKind::invalidArgument);
  const bool negative = a.isNegative() != b.isNegative();
  const Wide divisor = b.coefficient().wide();
  const Wide dividend = a.coefficient().wide();

  // quotient = floor(a.coefficient * 10^(scale - a.scale + b.scale) / b.coefficient),
  // extended one decimal place at a time from the integer quotient.
  Wide quotient = dividend / divisor;
  Wide remainder = dividend % divisor;
  int scale = a.scale() - b.scale();
  while (scale < 0) {
    remainder *= 10;
    quotient = quotient * 10 + remainder / divisor;
    remainder %= divisor;
    if (quotient >= kLimit) fail(FailureKind::overflow);
    ++scale;
  }
  while (remainder != 0 && scale < DecimalValue::maxScale) {
    const Wide shifted = remainder * 10;
    const Wide next = quotient * 10 + shifted / divisor;
    if (next >= kLimit) break;
    quotient = next;
    remainder = shifted % divisor;
    ++scale;
  }

  if (remainder == 0) {
    while (scale > 0 && quotient % 10 == 0) {
      quotient /= 10;
      --scale;
    }
  }
  const Wide twice = remainder * 2;
  return roundedUp(negative, quotient, scale,
                   twice > divisor || (twice == divisor && (quotient & 1) != 0));
}

bool operator==(const DecimalValue& a, const DecimalValue& b) noexcept { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const DecimalValue& a, const DecimalValue& b) noexcept {
  const bool aNegative = a.isNegative();
  const bool bNegative = b.isNegative();
  if (aNegative != bNegative) {
    return aNegative ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  const auto magnitudes = compareMagnitudes(a, b);
  return aNegative ? 0 <=> magnitudes : magnitudes;
}

DecimalValue DecimalValue::integerPart() const noexcept {
  const UInt96& unit = kPowersOfTen[static_cast<std::size_t>(scale_)];
  UInt96 whole = coefficient_ / unit;
  if (negative_ && !(coefficient_ % unit).isZero()) whole += 1;
  DecimalValue result;
  result.coefficient_ = whole;
  result.negative_ = negative_ && !whole.isZero();
  return result;
}

bool DecimalValue::isZero() const noexcept { return coefficient_.isZero(); }

bool DecimalValue::isNegative() const noexcept { return negative_ && !coefficient_.isZero(); }

bool DecimalValue::isInteger() const noexcept {
  return (coefficient_ % kPowersOfTen[static_cast<std::size_t>(scale_)]).isZero();
}

std::int16_t DecimalValue::toInt16() const {
  const UInt96& unit = kPowersOfTen[static_cast<std::size_t>(scale_)];
  UInt96 whole = coefficient_ / unit;
  const UInt96 twice = (coefficient_ % unit) * 2;
  if (twice > unit || (twice == unit && whole.isOdd())) whole += 1;
  const UInt96 limit = negative_ ? 32768u : 32767u;
  if (whole > limit) fail(FailureKind::overflow);
  const auto magnitude = static_cast<std::int32_t>(whole.low());
  return static_cast<std::int16_t>(negative_ ? -magnitude : magnitude);
}

std::u16string DecimalValue::toText() const {
  // Digits from the right; at least one before the point.
  char16_t buffer[32];
  std::size_t start = sizeof buffer / sizeof buffer[0];
  UInt96 rest = coefficient_;
  int written = 0;
  while (!rest.isZero() || written <= scale_) {
    if (written == scale_ && scale_ > 0) buffer[--start] = u'.';
    auto [quotient, remainder] = divMod(rest, 10);
    buffer[--start] = static_cast<char16_t>(u'0' + remainder);
    rest = quotient;
    ++written;
  }
  if (isNegative()) buffer[--start] = u'-';
  return std::u16string(buffer + start, buffer + sizeof buffer / sizeof buffer[0]);
}

}  // namespace kodrel
