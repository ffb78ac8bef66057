#include "digits/digit_strings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "digits/small_vector.h"

namespace kodrel {
namespace {

// Digit values, least significant first. Leading zeros of a text are kept as
// the top entries, so a buffer always has exactly as many digits as its text.
using Digits = detail::SmallVector<std::uint8_t, 64>;

constexpr std::array<char16_t, 16> digitChars = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',
                                                 u'8', u'9', u'A', u'B', u'C', u'D', u'E', u'F'};

// A digit's value comes from the low eight bits of its code unit.
std::uint8_t digitValue(char16_t c) noexcept {
  const unsigned low = c & 0xFFu;
  return static_cast<std::uint8_t>(low - (low <= u'9' ? 48u : 55u));
}

void readDigits(std::u16string_view text, Digits& out) {
  const std::size_t length = text.size();
  out.resizeUninitialized(length);
  std::uint8_t* d = out.data();
  for (std::size_t i = 0; i < length; ++i) d[i] = digitValue(text[length - 1 - i]);
}

std::u16string writeDigits(const Digits& digits) {
  const std::size_t length = digits.size();
  std::u16string text(length, u'0');
  const std::uint8_t* d = digits.data();
  for (std::size_t i = 0; i < length; ++i) text[length - 1 - i] = digitChars[d[i]];
  return text;
}

// out = a + b. The longer operand (the first at equal lengths) sets the
// length; a carry out of its top adds one digit. `out` must not be a or b.
template <unsigned Radix>
void addInto(const Digits& a, const Digits& b, Digits& out) {
  const Digits& longer = a.size() < b.size() ? b : a;
  const Digits& shorter = a.size() < b.size() ? a : b;
  const std::size_t lengthL = longer.size();
  const std::size_t lengthS = shorter.size();
  out.resizeUninitialized(lengthL + 1);
  const std::uint8_t* l = longer.data();
  const std::uint8_t* s = shorter.data();
  std::uint8_t* o = out.data();
  unsigned carry = 0;
  for (std::size_t k = 0; k < lengthL; ++k) {
    unsigned sum = carry + l[k] + (k < lengthS ? s[k] : 0u);
    carry = sum >= Radix ? 1u : 0u;
    o[k] = static_cast<std::uint8_t>(sum - carry * Radix);
  }
  if (carry != 0) {
    o[lengthL] = 1;
  } else {
    out.resizeUninitialized(lengthL);
  }
}

// out = a * b, with the digit count of the schoolbook sum of partial
// products: the multiplier is the shorter operand (the second at equal
// lengths); each non-zero multiplier digit d contributes d * multiplicand,
// formed once per digit value and as long as the multiplicand (one digit more
// when it carries out of the top), shifted by its position; a zero digit
// contributes the single digit "0". Adding these one by one never drops a
// digit, so the result has the greater of the longest shifted partial
// product and the product's significant digits. `out` must not be a or b.
template <unsigned Radix>
void multiplyInto(const Digits& a, const Digits& b, Digits& out) {
  const Digits& multiplicand = a.size() < b.size() ? b : a;
  const Digits& multiplier = a.size() < b.size() ? a : b;
  const std::size_t lengthL = multiplicand.size();
  const std::size_t lengthS = multiplier.size();
  if (lengthS == 0) {
    out.resizeUninitialized(0);
    return;
  }
  const std::size_t stride = lengthL + 1;
  detail::SmallVector<std::uint8_t, 16 * 65> memo;
  memo.resizeUninitialized(Radix * stride);
  std::array<std::size_t, Radix> memoLength{};
  // Column sums stay below (Radix - 1) * lengthS until the final carry pass.
  detail::SmallVector<std::uint32_t, 128> columns;
  columns.assign(lengthL + lengthS, 0);

  const std::uint8_t* l = multiplicand.data();
  const std::uint8_t* s = multiplier.data();
  std::size_t length = 0;
  for (std::size_t k = 0; k < lengthS; ++k) {
    const unsigned d = s[k];
    if (d == 0) {
      length = std::max(length, k + 1);
      continue;
    }
    std::uint8_t* partial = memo.data() + d * stride;
    if (memoLength[d] == 0) {
      unsigned carry = 0;
      for (std::size_t j = 0; j < lengthL; ++j) {
        const unsigned p = d * l[j] + carry;
        carry = p / Radix;
        partial[j] = static_cast<std::uint8_t>(p - carry * Radix);
      }
      std::size_t partialLength = lengthL;
      if (carry != 0) partial[partialLength++] = static_cast<std::uint8_t>(carry);
      memoLength[d] = partialLength;
    }
    const std::size_t partialLength = memoLength[d];
    std::uint32_t* column = columns.data() + k;
    for (std::size_t j = 0; j < partialLength; ++j) column[j] += partial[j];
    length = std::max(length, partialLength + k);
  }

  std::uint32_t* c = columns.data();
  std::size_t significant = 0;
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < lengthL + lengthS; ++i) {
    const std::uint32_t v = c[i] + carry;
    carry = v / Radix;
    c[i] = v - carry * Radix;
    if (c[i] != 0) significant = i + 1;
  }
  length = std::max(length, significant);
  out.resizeUninitialized(length);
  std::uint8_t* o = out.data();
  for (std::size_t i = 0; i < length; ++i) o[i] = static_cast<std::uint8_t>(c[i]);
}

// base^exponent for exponent >= 2: a table of the base squared again and
// again up to base^(2^(n-1)), the top square base^(2^n), then one product per
// set bit of exponent - 2^n, highest bit first.
template <unsigned Radix>
void powerInto(const Digits& base, int exponent, Digits& out) {
  int n = 0;
  for (int x = exponent; x > 1; x /= 2) ++n;
  std::array<Digits, 32> squares;
  squares[0] = base;
  for (int j = 1; j < n; ++j) multiplyInto<Radix>(squares[j - 1], squares[j - 1], squares[j]);

  const unsigned remainder = static_cast<unsigned>(exponent) - (1u << n);
  int bits = 0;
  while ((remainder >> bits) != 0) ++bits;

  Digits spare;
  Digits* result = &out;
  Digits* next = &spare;
  multiplyInto<Radix>(squares[n - 1], squares[n - 1], *result);
  for (int k = bits - 1; k >= 0; --k) {
    if (((remainder >> k) & 1u) == 0) continue;
    multiplyInto<Radix>(*result, squares[k], *next);
    std::swap(result, next);
  }
  if (result != &out) out = *result;
}

// Runs `operation.template operator()<Radix>()` with the radix as a constant,
// so the digit loops divide by a known number.
template <typename Operation>
void withRadix(int radix, Operation&& operation) {
  switch (radix) {
    case 2:
      return operation.template operator()<2>();
    case 3:
      return operation.template operator()<3>();
    case 4:
      return operation.template operator()<4>();
    case 5:
      return operation.template operator()<5>();
    case 6:
      return operation.template operator()<6>();
    case 7:
      return operation.template operator()<7>();
    case 8:
      return operation.template operator()<8>();
    case 9:
      return operation.template operator()<9>();
    case 10:
      return operation.template operator()<10>();
    case 11:
      return operation.template operator()<11>();
    case 12:
      return operation.template operator()<12>();
    case 13:
      return operation.template operator()<13>();
    case 14:
      return operation.template operator()<14>();
    case 15:
      return operation.template operator()<15>();
    default:
      return operation.template operator()<16>();
  }
}

}  // namespace

std::u16string addDigitStrings(std::u16string_view a, std::u16string_view b, int radix) {
  Digits x, y, sum;
  readDigits(a, x);
  readDigits(b, y);
  withRadix(radix, [&]<unsigned Radix>() { addInto<Radix>(x, y, sum); });
  return writeDigits(sum);
}

std::u16string multiplyDigitStrings(std::u16string_view a, std::u16string_view b, int radix) {
  Digits x, y, product;
  readDigits(a, x);
  readDigits(b, y);
  withRadix(radix, [&]<unsigned Radix>() { multiplyInto<Radix>(x, y, product); });
  return writeDigits(product);
}

std::u16string powerDigitString(std::u16string_view base, int exponent, int radix) {
  if (exponent <= 0) return u"1";
  if (exponent == 1) return std::u16string(base);
  Digits x, power;
  readDigits(base, x);
  withRadix(radix, [&]<unsigned Radix>() { powerInto<Radix>(x, exponent, power); });
  return writeDigits(power);
}

}  // namespace kodrel
