#include "digits/digit_strings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "digits/small_vector.h"

namespace kodrel {
namespace {

// A digit string as its value and its digit count. The value is held in
// limbs of Radix^digitsPerLimb, least significant first, without zero limbs
// at the top (zero has none); the digit count is the length of the text,
// leading zeros included, so it is never below the significant digits.
struct Number {
  detail::SmallVector<std::uint32_t, 8> limbs;
  std::size_t length = 0;
};

// The most digits a limb holds while a limb product plus two limbs still fits
// in 64 bits: limbs stay below 2^31.
constexpr unsigned digitsPerLimbFor(unsigned radix) {
  unsigned digits = 0;
  for (std::uint64_t power = radix; power < (std::uint64_t{1} << 31); power *= radix) ++digits;
  return digits;
}

constexpr std::uint32_t limbBaseFor(unsigned radix) {
  std::uint64_t base = 1;
  for (unsigned i = 0; i < digitsPerLimbFor(radix); ++i) base *= radix;
  return static_cast<std::uint32_t>(base);
}

constexpr std::array<char16_t, 16> digitChars = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',
                                                 u'8', u'9', u'A', u'B', u'C', u'D', u'E', u'F'};

// A digit's value comes from the low eight bits of its code unit.
unsigned digitValue(char16_t c) noexcept {
  const unsigned low = c & 0xFFu;
  return low - (low <= u'9' ? 48u : 55u);
}

template <unsigned Radix>
struct Arithmetic {
  static constexpr unsigned digitsPerLimb = digitsPerLimbFor(Radix);
  static constexpr std::uint64_t limbBase = limbBaseFor(Radix);

  static void trim(Number& n) {
    std::size_t size = n.limbs.size();
    while (size > 0 && n.limbs[size - 1] == 0) --size;
    n.limbs.resizeUninitialized(size);
  }

  static void read(std::u16string_view text, Number& n) {
    const std::size_t length = text.size();
    n.length = length;
    n.limbs.resizeUninitialized((length + digitsPerLimb - 1) / digitsPerLimb);
    std::size_t end = length;
    for (std::size_t i = 0; end > 0; ++i) {
      const std::size_t begin = end > digitsPerLimb ? end - digitsPerLimb : 0;
      std::uint32_t limb = 0;
      for (std::size_t p = begin; p < end; ++p) limb = limb * Radix + digitValue(text[p]);
      n.limbs[i] = limb;
      end = begin;
    }
    trim(n);
  }

  static std::u16string write(const Number& n) {
    std::u16string text(n.length, u'0');
    for (std::size_t i = 0; i < n.limbs.size(); ++i) {
      std::size_t position = n.length - i * digitsPerLimb;
      for (std::uint32_t limb = n.limbs[i]; limb != 0; limb /= Radix) {
        text[--position] = digitChars[limb % Radix];
      }
    }
    return text;
  }

  // Radix^1 .. Radix^digitsPerLimb: a limb below powers[d - 1] has at most d
  // significant digits.
  static constexpr auto powers = [] {
    std::array<std::uint64_t, digitsPerLimb> table{};
    std::uint64_t power = 1;
    for (unsigned d = 0; d < digitsPerLimb; ++d) table[d] = power *= Radix;
    return table;
  }();

  static std::size_t significantDigits(const Number& n) {
    const std::size_t size = n.limbs.size();
    if (size == 0) return 0;
    const std::uint32_t top = n.limbs[size - 1];
    unsigned digits = 1;
    while (top >= powers[digits - 1]) ++digits;
    return (size - 1) * digitsPerLimb + digits;
  }

  // out = a + b. Digit by digit, the sum is as long as the longer operand,
  // one digit longer when a carry leaves its top. `out` is neither a nor b.
  static void add(const Number& a, const Number& b, Number& out) {
    const Number& longer = a.limbs.size() < b.limbs.size() ? b : a;
    const Number& shorter = a.limbs.size() < b.limbs.size() ? a : b;
    const std::size_t size = longer.limbs.size();
    out.limbs.resizeUninitialized(size + 1);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
      std::uint32_t sum = longer.limbs[i] + carry;
      if (i < shorter.limbs.size()) sum += shorter.limbs[i];
      carry = sum >= limbBase ? 1 : 0;
      out.limbs[i] = static_cast<std::uint32_t>(sum - carry * limbBase);
    }
    out.limbs[size] = carry;
    trim(out);
    out.length = std::max({a.length, b.length, significantDigits(out)});
  }

  // out = a * b, as long as the sum of partial products gives it: the
  // multiplier is the shorter operand (the second at equal lengths). A zero
  // multiplier gives one "0" per multiplier digit. Otherwise the partial
  // product of the multiplier's top non-zero digit, at position k, has at
  // least as many digits as the multiplicand and comes k places up; the
  // others reach no higher, and the additions only lengthen the result where
  // the value needs it. `out` is neither a nor b.
  static void multiply(const Number& a, const Number& b, Number& out) {
    const Number& multiplicand = a.length < b.length ? b : a;
    const Number& multiplier = a.length < b.length ? a : b;
    if (multiplier.limbs.size() == 0) {
      out.limbs.resizeUninitialized(0);
      out.length = multiplier.length;
      return;
    }
    const std::size_t sizeL = multiplicand.limbs.size();
    const std::size_t sizeS = multiplier.limbs.size();
    out.limbs.assign(sizeL + sizeS, 0);
    std::uint32_t* product = out.limbs.data();
    for (std::size_t i = 0; i < sizeS; ++i) {
      const std::uint64_t factor = multiplier.limbs[i];
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < sizeL; ++j) {
        const std::uint64_t t = product[i + j] + factor * multiplicand.limbs[j] + carry;
        carry = t / limbBase;
        product[i + j] = static_cast<std::uint32_t>(t - carry * limbBase);
      }
      product[i + sizeL] = static_cast<std::uint32_t>(carry);
    }
    trim(out);
    out.length =
        std::max(multiplicand.length + significantDigits(multiplier) - 1, significantDigits(out));
  }

  // out = base^exponent for exponent >= 2, by the same products as the
  // table method: the base squared again and again up to base^(2^(n-1)), the
  // top square base^(2^n), then one product per set bit of exponent - 2^n,
  // highest bit first, the running result as first operand.
  static void power(const Number& base, int exponent, Number& out) {
    int n = 0;
    for (int x = exponent; x > 1; x /= 2) ++n;
    std::array<Number, 31> squares;
    squares[0] = base;
    for (int j = 1; j < n; ++j) multiply(squares[j - 1], squares[j - 1], squares[j]);

    const unsigned remainder = static_cast<unsigned>(exponent) - (1u << n);
    Number spare;
    Number* result = &out;
    Number* next = &spare;
    multiply(squares[n - 1], squares[n - 1], *result);
    for (int k = n - 1; k >= 0; --k) {
      if (((remainder >> k) & 1u) == 0) continue;
      multiply(*result, squares[k], *next);
      std::swap(result, next);
    }
    if (result != &out) out = *result;
  }
};

// Runs `operation.template operator()<Radix>()` with the radix as a constant,
// so that the limb arithmetic divides by a known number.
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
  return withRadix(radix, [&]<unsigned Radix>() {
    using Digits = Arithmetic<Radix>;
    Number x, y, sum;
    Digits::read(a, x);
    Digits::read(b, y);
    Digits::add(x, y, sum);
    return Digits::write(sum);
  });
}

std::u16string multiplyDigitStrings(std::u16string_view a, std::u16string_view b, int radix) {
  return withRadix(radix, [&]<unsigned Radix>() {
    using Digits = Arithmetic<Radix>;
    Number x, y, product;
    Digits::read(a, x);
    Digits::read(b, y);
    Digits::multiply(x, y, product);
    return Digits::write(product);
  });
}

std::u16string powerDigitString(std::u16string_view base, int exponent, int radix) {
  if (exponent <= 0) return u"1";
  if (exponent == 1) return std::u16string(base);
  return withRadix(radix, [&]<unsigned Radix>() {
    using Digits = Arithmetic<Radix>;
    Number x, power;
    Digits::read(base, x);
    Digits::power(x, exponent, power);
    return Digits::write(power);
  });
}

}  // namespace kodrel
