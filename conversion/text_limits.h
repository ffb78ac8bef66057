#pragma once

// The length limits of the conversions. Lengths and positions are counted in
// signed 16-bit integers, so a text of 32,767 code units or more cannot be
// walked, and a binary text is padded to a multiple of four digits before it
// is grouped, which leaves room for 32,764 digits.

#include <cstddef>

#include "runtime/failure.h"

namespace kodrel::detail {

inline constexpr std::size_t maxTextLength = 32'766;
inline constexpr std::size_t maxBinaryDigits = 32'764;

// Fails with overflow when `length` exceeds `limit`.
inline void requireLengthAtMost(std::size_t length, std::size_t limit) {
  if (length > limit) fail(FailureKind::overflow);
}

}  // namespace kodrel::detail
