// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/bitwise.h"

#include <algorithm>

#include "conversion/text_limits.h"
#include "runtime/failure.h"
#include "runtime/value_ops.h"

namespace kodrel {

namespace {

int combineDigits(int value, int mask, MaskOperation operation) {
  switch (operation) {
    case MaskOperation::orMask:
      return value | mask;
    case MaskOperation::andMask:
      return value & mask;
    case MaskOperation::xorMask:
      return value ^ mask;
  }
  fail(FailureKind::invalidArgument);
}

}  // namespace

bool isValidMask(std::u16string_view mask) {
  return !mask.empty() && !holdsNonHexDigit(upperCase(mask));
}

std::u16string combineWithMask(std::u16string_view hexValue, std::u16string_view mask,
                               MaskOperation operation) {
  const std::size_t length = std::max(hexValue.size(), mask.size());
  detail::requireLengthAtMost(length, detail::maxTextLength);

  const std::size_t valuePadding = length - hexValue.size();
  const std::size_t maskPadding = length - mask.size();
  std::u16string result;
  result.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const int value = i < valuePadding ? 0 : hexDigitValue(hexValue[i - valuePadding]);
    const int bits = i < maskPadding ? 0 : hexDigitValue(mask[i - maskPadding]);
    result.push_back(hexDigitChar(combineDigits(value, bits, operation)));
  }
  return result;
}

std::optional<std::u16string> invertBinaryDigits(std::u16string_view binary) {
  std::u16string result;
  result.reserve(binary.size());
  for (const char16_t digit : binary) {
    if (digit == u'0') {
      result.push_back(u'1');
    } else if (digit == u'1') {
      result.push_back(u'0');
    } else {
      return std::nullopt;
    }
  }
  return result;
}

}  // namespace kodrel
