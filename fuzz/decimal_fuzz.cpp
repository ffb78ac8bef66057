// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes DecimalValue against a reference on unsigned 128-bit integers:
// parsing text, the four operations, integer part, comparison, conversion to
// a 16-bit integer and to text. Where the reference can hold the exact result
// it must match to the last digit (rounding to nearest, ties to even, at the
// largest scale that fits); elsewhere the operation may only give a value or
// throw RuntimeFailure.

#include <fuzzer/FuzzedDataProvider.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "runtime/decimal_value.h"
#include "runtime/failure.h"
#include "runtime/uint96.h"

namespace {

using kodrel::DecimalValue;
using kodrel::FailureKind;
using kodrel::RuntimeFailure;
using kodrel::fuzz::kLargest96;
using kodrel::fuzz::require;
using kodrel::fuzz::u128;

constexpr int kMaxScale = 28;

// A DecimalValue as the reference holds it: sign, coefficient, scale.
struct Number {
  bool negative = false;
  u128 coefficient = 0;
  int scale = 0;
};

std::optional<u128> powerOfTen(int exponent) {
  u128 power = 1;
  for (int i = 0; i < exponent; ++i)
    if (__builtin_mul_overflow(power, static_cast<u128>(10), &power)) return std::nullopt;
  return power;
}

std::optional<u128> scaledUp(u128 value, int places) {
  const auto power = powerOfTen(places);
  u128 scaled = 0;
  if (!power || __builtin_mul_overflow(value, *power, &scaled)) return std::nullopt;
  return scaled;
}

// quotient + remainder / divisor, rounded to nearest, ties to even
// (remainder < divisor).
u128 roundedQuotient(u128 quotient, u128 remainder, u128 divisor) {
  const u128 rest = divisor - remainder;
  if (remainder > rest || (remainder == rest && (quotient & 1))) return quotient + 1;
  return quotient;
}

// value / 10^places, rounded to nearest, ties to even.
u128 droppedPlaces(u128 value, int places) {
  const auto divisor = powerOfTen(places);
  if (!divisor) return 0;
  return roundedQuotient(value / *divisor, value % *divisor, *divisor);
}

// coefficient / 10^scale at the largest scale of at most 28 whose rounded
// coefficient fits in 96 bits; nothing when even the integer does not fit.
std::optional<Number> fitted(bool negative, u128 coefficient, int scale) {
  for (int target = scale < kMaxScale ? scale : kMaxScale; target >= 0; --target) {
    const u128 rounded = droppedPlaces(coefficient, scale - target);
    if (rounded <= kLargest96) return Number{negative && rounded != 0, rounded, target};
  }
  return std::nullopt;
}

Number normalized(Number n) {
  while (n.scale > 0 && n.coefficient % 10 == 0) {
    n.coefficient /= 10;
    --n.scale;
  }
  if (n.coefficient == 0) n.negative = false;
  return n;
}

Number numberOf(const DecimalValue& value) {
  const auto& c = value.coefficient();
  return Number{value.negative(), (static_cast<u128>(c.high()) << 64) | c.low(), value.scale()};
}

void requireEqual(const DecimalValue& result, const Number& expected, const char* what) {
  const Number got = normalized(numberOf(result));
  const Number want = normalized(expected);
  if (got.negative != want.negative || got.coefficient != want.coefficient ||
      got.scale != want.scale) {
    std::fprintf(stderr, "%s: got scale %d, expected scale %d\n", what, got.scale, want.scale);
    kodrel::fuzz::failCheck(what);
  }
}

template <typename Operation>
auto attempt(Operation operation, FailureKind& kind) -> std::optional<decltype(operation())> {
  try {
    return operation();
  } catch (const RuntimeFailure& failure) {
    kind = failure.kind();
    return std::nullopt;
  }
}

// Checks the result of an operation (or, when it has none, the kind of its
// failure) whose exact value the reference holds as `exact` (sign,
// coefficient, scale, any size the reference allows). `mayOverflow`: an
// exact magnitude above the range may also be refused.
void checkResult(const std::optional<DecimalValue>& result, FailureKind kind, const Number& exact,
                 bool mayOverflow, const char* what) {
  const auto expected = fitted(exact.negative, exact.coefficient, exact.scale);
  if (!expected) {
    require(!result && kind == FailureKind::overflow, what);
    return;
  }
  if (!result) {
    require(mayOverflow && kind == FailureKind::overflow, what);
    return;
  }
  requireEqual(*result, *expected, what);
}

// True when |exact| is above the largest value.
bool aboveRange(const Number& exact) {
  const auto limit = scaledUp(kLargest96, exact.scale);
  return limit && exact.coefficient > *limit;
}

// a + b (subtract: a - b) exactly, when the reference holds it.
std::optional<Number> exactSum(const Number& a, const Number& b, bool subtract) {
  const int scale = a.scale > b.scale ? a.scale : b.scale;
  const auto x = scaledUp(a.coefficient, scale - a.scale);
  const auto y = scaledUp(b.coefficient, scale - b.scale);
  if (!x || !y) return std::nullopt;
  const bool yNegative = b.negative != subtract;
  if (a.negative == yNegative) {
    u128 sum = 0;
    if (__builtin_add_overflow(*x, *y, &sum)) return std::nullopt;
    return Number{a.negative, sum, scale};
  }
  if (*x >= *y) return Number{a.negative, *x - *y, scale};
  return Number{yNegative, *y - *x, scale};
}

// round(x * 10^exponent / y), or nothing when above the largest value.
std::optional<u128> scaledQuotient(u128 x, u128 y, int exponent) {
  if (exponent < 0) {
    const auto divisor = scaledUp(y, -exponent);
    if (!divisor) return 0;  // y * 10^-exponent > 2^127 > 2x: rounds to zero
    return roundedQuotient(x / *divisor, x % *divisor, *divisor);
  }
  u128 quotient = x / y;
  u128 remainder = x % y;
  for (int i = 0; i < exponent; ++i) {
    quotient = quotient * 10 + remainder * 10 / y;
    remainder = remainder * 10 % y;
    if (quotient > kLargest96) return std::nullopt;
  }
  const u128 rounded = roundedQuotient(quotient, remainder, y);
  if (rounded > kLargest96) return std::nullopt;
  return rounded;
}

void checkDivide(const DecimalValue& a, const DecimalValue& b, const Number& x, const Number& y) {
  FailureKind kind{};
  const auto result = attempt([&] { return a / b; }, kind);
  if (y.coefficient == 0) {
    require(!result && kind == FailureKind::invalidArgument, "division by zero: invalidArgument");
    return;
  }
  for (int scale = kMaxScale; scale >= 0; --scale) {
    const auto quotient = scaledQuotient(x.coefficient, y.coefficient, y.scale - x.scale + scale);
    if (!quotient) continue;
    require(result.has_value(), "division: a quotient that fits");
    requireEqual(*result, Number{x.negative != y.negative, *quotient, scale}, "division: quotient");
    return;
  }
  require(!result && kind == FailureKind::overflow, "division: overflow");
}

void checkSingle(const DecimalValue& a, const Number& x) {
  const auto power = *powerOfTen(x.scale);
  u128 floor = x.coefficient / power;
  if (x.negative && x.coefficient % power != 0) ++floor;
  requireEqual(a.integerPart(), Number{x.negative, floor, 0}, "integerPart: floor");
  require(a.isInteger() == (x.coefficient % power == 0), "isInteger");

  const u128 nearest = droppedPlaces(x.coefficient, x.scale);
  FailureKind kind{};
  const auto narrowed = attempt([&] { return a.toInt16(); }, kind);
  const bool fits16 = x.negative ? nearest <= 32768 : nearest <= 32767;
  if (!fits16) {
    require(!narrowed && kind == FailureKind::overflow, "toInt16: overflow outside 16 bits");
  } else {
    const int expected = x.negative ? -static_cast<int>(nearest) : static_cast<int>(nearest);
    require(narrowed && *narrowed == expected, "toInt16: nearest, ties to even");
  }

  const auto text = a.toText();
  FailureKind parseKind{};
  const auto back = attempt([&] { return DecimalValue::parse(text, u'.'); }, parseKind);
  require(back.has_value(), "toText gives text that parses");
  requireEqual(*back, x, "toText and parse give the value back");
}

void checkCompare(const DecimalValue& a, const DecimalValue& b, const Number& x, const Number& y) {
  const auto difference = exactSum(x, y, true);
  if (!difference) return;
  const bool zero = difference->coefficient == 0;
  const auto expected = zero                   ? std::strong_ordering::equal
                        : difference->negative ? std::strong_ordering::less
                                               : std::strong_ordering::greater;
  require((a <=> b) == expected, "comparison by value");
  require((a == b) == zero, "equality by value");
}

Number consumeNumber(FuzzedDataProvider& input) {
  Number n;
  n.negative = input.ConsumeBool();
  const int bytes = input.ConsumeIntegralInRange(0, 12);
  for (int i = 0; i < bytes; ++i)
    n.coefficient = (n.coefficient << 8) | input.ConsumeIntegral<std::uint8_t>();
  n.scale = input.ConsumeIntegralInRange(0, kMaxScale);
  if (n.coefficient == 0) n.negative = false;
  return n;
}

DecimalValue toDecimal(const Number& n) {
  const auto low = static_cast<std::uint64_t>(n.coefficient);
  const auto high = static_cast<std::uint32_t>(n.coefficient >> 64);
  return DecimalValue::fromParts(n.negative, kodrel::UInt96(high, low), n.scale);
}

void checkOperations(FuzzedDataProvider& input) {
  const Number x = consumeNumber(input);
  const Number y = consumeNumber(input);
  const DecimalValue a = toDecimal(x);
  const DecimalValue b = toDecimal(y);
  requireEqual(a, x, "fromParts keeps the value");

  for (bool subtract : {false, true}) {
    FailureKind kind{};
    const auto result = attempt([&] { return subtract ? a - b : a + b; }, kind);
    if (const auto exact = exactSum(x, y, subtract))
      checkResult(result, kind, *exact, aboveRange(*exact), subtract ? "subtraction" : "addition");
  }
  FailureKind kind{};
  const auto result = attempt([&] { return a * b; }, kind);
  u128 product = 0;
  if (!__builtin_mul_overflow(x.coefficient, y.coefficient, &product)) {
    const Number exact{x.negative != y.negative, product, x.scale + y.scale};
    checkResult(result, kind, exact, aboveRange(exact), "multiplication");
  }
  checkDivide(a, b, x, y);
  checkCompare(a, b, x, y);
  checkSingle(a, x);
}

// Reads text the way DecimalValue::parse reads it: spaces around, an
// optional sign, digits with an optional fraction after `separator`. Nothing
// when the text is not such a number; `tooLong` when its digits pass 128 bits.
std::optional<Number> parsedReference(std::u16string_view text, char16_t separator, bool& tooLong) {
  const auto parts = kodrel::fuzz::plainDecimal(text, separator);
  if (!parts) return std::nullopt;
  std::u16string_view fraction = parts->fraction;
  while (!fraction.empty() && fraction.back() == u'0') fraction.remove_suffix(1);
  const auto coefficient =
      kodrel::fuzz::digitsValue(std::u16string(parts->whole) + std::u16string(fraction), 10);
  tooLong = !coefficient;
  return Number{parts->negative && coefficient != u128{0}, coefficient.value_or(0),
                static_cast<int>(fraction.size())};
}

void checkParse(FuzzedDataProvider& input) {
  const char16_t separator = input.ConsumeBool() ? u',' : u'.';
  const char16_t alphabet[] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6',
                               u'7', u'8', u'9', u' ', u'+', u'-', separator};
  std::u16string text;
  const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 64);
  bool syntaxAlphabetOnly = true;
  for (std::size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
    const auto byte = input.ConsumeIntegral<std::uint8_t>();
    if (byte < 0xC0) {
      text.push_back(alphabet[byte % 14]);
    } else {
      text.push_back(static_cast<char16_t>(byte - 0xC0 + 0x20));
      syntaxAlphabetOnly = false;
    }
  }
  FailureKind kind{};
  const auto result = attempt([&] { return DecimalValue::parse(text, separator); }, kind);
  bool tooLong = false;
  const auto reference = parsedReference(text, separator, tooLong);
  if (!reference) {
    // Further forms are allowed (group separators, exponents...); text made
    // of digits, signs and points only is not a number when the reference
    // refuses it.
    // A sign after the first character may be a trailing sign.
    const auto inner = kodrel::fuzz::trimmed(text);
    if (syntaxAlphabetOnly && inner.find(u' ') == std::u16string_view::npos &&
        (inner.size() < 2 || inner.find_first_of(u"+-", 1) == std::u16string_view::npos))
      require(!result && kind == FailureKind::typeMismatch, "parse: not a number");
    return;
  }
  if (result)
    requireEqual(DecimalValue::parse(result->toText(), u'.'), numberOf(*result),
                 "parse: toText of the result parses back");
  if (tooLong) {
    require(result.has_value() || kind == FailureKind::overflow, "parse: long number");
    return;
  }
  checkResult(result, kind, *reference, false, "parse");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool())
    checkParse(input);
  else
    checkOperations(input);
  return 0;
}
