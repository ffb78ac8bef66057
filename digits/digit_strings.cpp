// SPDX-License-Identifier: GPL-3.0-or-later
#include "digits/digit_strings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "digits/small_vector.h"
#include "runtime/value_ops.h"

namespace kodrel {
namespace {

// Digit values, least significant first. Leading zeros of a text are kept as
// the top entries, so a digit run has exactly as many entries as its text
// has characters.
using Digits = detail::SmallVector<std::uint8_t, 64>;

// A digit's value comes from the low eight bits of its code unit, unchecked, unlike
// hexDigitValue (runtime/value_ops.h), which reads the boxes' texts: the header's preconditions
// put every digit below the radix, and the conversions pass only the bases "2" and "16".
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

std::u16string writeDigits(const std::uint8_t* digits, std::size_t length) {
  std::u16string text(length, u'0');
  for (std::size_t i = 0; i < length; ++i) text[length - 1 - i] = hexDigitChars[digits[i]];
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
    const unsigned sum = carry + l[k] + (k < lengthS ? s[k] : 0u);
    carry = sum >= Radix ? 1u : 0u;
    o[k] = static_cast<std::uint8_t>(sum - carry * Radix);
  }
  if (carry != 0) {
    o[lengthL] = 1;
  } else {
    out.resizeUninitialized(lengthL);
  }
}

// Working room of one multiplication, kept across the products of a power.
struct ProductScratch {
  detail::SmallVector<std::uint32_t, 512> memo;
  detail::SmallVector<std::size_t, 32> shifted;
};

// Quotient and remainder by Radix of 0..255, which holds every digit times a
// digit plus a carry.
template <unsigned Radix>
struct SmallDivision {
  static constexpr auto table = [] {
    std::array<std::array<std::uint8_t, 256>, 2> t{};
    for (unsigned v = 0; v < 256; ++v) {
      t[0][v] = static_cast<std::uint8_t>(v / Radix);
      t[1][v] = static_cast<std::uint8_t>(v % Radix);
    }
    return t;
  }();
};

// Forms the partial products values[w] * l, digit by digit with a carry, for
// Ways digit values at once: row w goes to rows[w] and its length (that of
// l, one more when a carry leaves the top) to lengths[w]. The carry chains of
// the rows are independent, so the processor runs them side by side.
template <unsigned Radix, std::size_t Ways>
void formPartialProducts(const std::uint8_t* l, std::size_t lengthL, const std::uint8_t* values,
                         std::uint32_t* const* rows, std::size_t* lengths) {
  const auto& quotient = SmallDivision<Radix>::table[0];
  const auto& remainder = SmallDivision<Radix>::table[1];
  std::array<unsigned, Ways> factor;
  std::array<unsigned, Ways> carry{};
  for (std::size_t w = 0; w < Ways; ++w) factor[w] = values[w];
  for (std::size_t j = 0; j < lengthL; ++j) {
    const unsigned x = l[j];
    for (std::size_t w = 0; w < Ways; ++w) {
      const unsigned p = factor[w] * x + carry[w];
      carry[w] = quotient[p];
      rows[w][j] = remainder[p];
    }
  }
  for (std::size_t w = 0; w < Ways; ++w) {
    lengths[w] = lengthL;
    if (carry[w] != 0) rows[w][lengths[w]++] = carry[w];
  }
}

// out = a * b, as the sum of one partial product per digit of the multiplier,
// each shifted by its position. The multiplier is the shorter operand (the
// second at equal lengths). The memo holds d * multiplicand as digits for each
// distinct non-zero digit value d of the multiplier, formed once however
// often d occurs; a zero digit's partial product is the one digit "0" and
// adds nothing. The shifted memo rows are summed column by column without
// carrying (a column stays below 15 * length of the multiplier), and each
// column sum is carried into its digit once, from the lowest column up.
// Adding partial products one by one, as on paper, never drops a digit, so
// the product has the greater of the longest shifted partial product and its
// significant digits. `out` has room for the lengths of a and b together and
// is neither of them; returns the product's length.
template <unsigned Radix>
std::size_t multiplyInto(const std::uint8_t* a, std::size_t lengthA, const std::uint8_t* b,
                         std::size_t lengthB, std::uint8_t* out, ProductScratch& scratch) {
  const bool swapped = lengthA < lengthB;
  const std::uint8_t* l = swapped ? b : a;
  const std::uint8_t* s = swapped ? a : b;
  const std::size_t lengthL = swapped ? lengthB : lengthA;
  const std::size_t lengthS = swapped ? lengthA : lengthB;
  if (lengthS == 0) return 0;
  constexpr std::size_t block = 8;

  // The memo rows lie in one zeroed buffer, in increasing order of digit
  // value, with enough zeros around each that a block of columns can read a
  // row at any shift.
  unsigned present = 0;
  for (std::size_t k = 0; k < lengthS; ++k) present |= 1u << s[k];
  const std::size_t gap = lengthS + block;
  const std::size_t slot = lengthL + 1 + gap;
  std::array<std::size_t, 16> rowStart;
  std::array<std::uint8_t, 16> values;
  std::size_t rows = 0;
  for (unsigned d = 1; d < Radix; ++d) {
    if ((present >> d) & 1u) {
      rowStart[d] = gap + rows * slot;
      values[rows++] = static_cast<std::uint8_t>(d);
    }
  }
  scratch.memo.assign(gap + rows * slot, 0);
  std::uint32_t* memo = scratch.memo.data();
  std::array<std::uint32_t*, 16> rowData;
  for (std::size_t r = 0; r < rows; ++r) rowData[r] = memo + rowStart[values[r]];
  std::array<std::size_t, 16> rowLength;
  std::size_t formed = 0;
  for (; formed + 4 <= rows; formed += 4) {
    formPartialProducts<Radix, 4>(l, lengthL, &values[formed], &rowData[formed],
                                  &rowLength[formed]);
  }
  switch (rows - formed) {
    case 3:
      formPartialProducts<Radix, 3>(l, lengthL, &values[formed], &rowData[formed],
                                    &rowLength[formed]);
      break;
    case 2:
      formPartialProducts<Radix, 2>(l, lengthL, &values[formed], &rowData[formed],
                                    &rowLength[formed]);
      break;
    case 1:
      formPartialProducts<Radix, 1>(l, lengthL, &values[formed], &rowData[formed],
                                    &rowLength[formed]);
      break;
    default:
      break;
  }
  std::array<std::size_t, 16> lengthOf;
  lengthOf[0] = 1;
  for (std::size_t r = 0; r < rows; ++r) lengthOf[values[r]] = rowLength[r];

  // Where the memo row of each non-zero multiplier digit, shifted by the
  // digit's position, starts: column i of the sum reads shifted[t] + i.
  scratch.shifted.resizeUninitialized(lengthS);
  std::size_t* shifted = scratch.shifted.data();
  std::size_t terms = 0;
  std::size_t length = 0;
  for (std::size_t k = 0; k < lengthS; ++k) {
    const unsigned d = s[k];
    length = std::max(length, lengthOf[d] + k);
    if (d != 0) shifted[terms++] = rowStart[d] - k;
  }

  const std::size_t width = lengthL + lengthS;
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < width; i += block) {
    std::array<std::uint32_t, block> sum{};
    for (std::size_t t = 0; t < terms; ++t) {
      const std::uint32_t* row = memo + shifted[t] + i;
      for (std::size_t c = 0; c < block; ++c) sum[c] += row[c];
    }
    const std::size_t end = std::min(block, width - i);
    for (std::size_t c = 0; c < end; ++c) {
      const std::uint32_t v = sum[c] + carry;
      carry = v / Radix;
      out[i + c] = static_cast<std::uint8_t>(v - carry * Radix);
    }
  }
  std::size_t significant = width;
  while (significant > length && out[significant - 1] == 0) --significant;
  return significant;
}

// base^exponent for exponent >= 2: a table of the base squared again and
// again up to base^(2^(n-1)), the top square base^(2^n), then one product per
// set bit of exponent - 2^n, highest bit first, the running result as first
// operand.
template <unsigned Radix>
std::u16string power(const Digits& base, int exponent) {
  int n = 0;
  for (int x = exponent; x > 1; x /= 2) ++n;
  // A product is never longer than its operands together, so base^e has at
  // most e * length(base) digits: the table entries j >= 1 fit in
  // (2^n - 2) * length(base), each running result in exponent * length(base).
  const std::size_t lengthB = base.size();
  const std::size_t resultRoom = static_cast<std::size_t>(exponent) * lengthB;
  detail::SmallVector<std::uint8_t, 512> room;
  room.resizeUninitialized(((std::size_t{1} << n) - 2) * lengthB + 2 * resultRoom);
  std::array<const std::uint8_t*, 32> entry;
  std::array<std::size_t, 32> entryLength;
  entry[0] = base.data();
  entryLength[0] = lengthB;
  ProductScratch scratch;
  std::uint8_t* free = room.data();
  for (int j = 1; j < n; ++j) {
    entryLength[j] = multiplyInto<Radix>(entry[j - 1], entryLength[j - 1], entry[j - 1],
                                         entryLength[j - 1], free, scratch);
    entry[j] = free;
    free += (std::size_t{1} << j) * lengthB;
  }

  std::uint8_t* result = free;
  std::uint8_t* next = free + resultRoom;
  std::size_t resultLength = multiplyInto<Radix>(entry[n - 1], entryLength[n - 1], entry[n - 1],
                                                 entryLength[n - 1], result, scratch);
  const unsigned remainder = static_cast<unsigned>(exponent) - (1u << n);
  for (int k = n - 1; k >= 0; --k) {
    if (((remainder >> k) & 1u) == 0) continue;
    resultLength =
        multiplyInto<Radix>(result, resultLength, entry[k], entryLength[k], next, scratch);
    std::swap(result, next);
  }
  return writeDigits(result, resultLength);
}

// Runs `operation.template operator()<Radix>()` with the radix as a constant,
// so the digit loops divide by a known number.
template <typename Operation>
auto withRadix(int radix, Operation&& operation) {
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
  return writeDigits(sum.data(), sum.size());
}

std::u16string multiplyDigitStrings(std::u16string_view a, std::u16string_view b, int radix) {
  Digits x, y;
  readDigits(a, x);
  readDigits(b, y);
  detail::SmallVector<std::uint8_t, 128> product;
  product.resizeUninitialized(x.size() + y.size());
  ProductScratch scratch;
  const std::size_t length = withRadix(radix, [&]<unsigned Radix>() {
    return multiplyInto<Radix>(x.data(), x.size(), y.data(), y.size(), product.data(), scratch);
  });
  return writeDigits(product.data(), length);
}

std::u16string powerDigitString(std::u16string_view base, int exponent, int radix) {
  if (exponent <= 0) return u"1";
  if (exponent == 1) return std::u16string(base);
  Digits x;
  readDigits(base, x);
  return withRadix(radix, [&]<unsigned Radix>() { return power<Radix>(x, exponent); });
}

}  // namespace kodrel
