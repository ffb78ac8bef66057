// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers shared by the engine tests. The engine works on UTF-16 texts
// and reports refusals by throwing RuntimeFailure; these helpers turn such a
// text into something GoogleTest can print, build long texts for the length
// limits, and catch a failure to compare its kind.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/failure.h"

namespace kodrel::test {

// `text` for a test's message or parameter description: printable ASCII as
// it is, every other code unit as \uXXXX; a text longer than 48 units is cut
// there and ends with its length.
inline std::string printable(std::u16string_view text) {
  constexpr std::size_t kShown = 48;
  std::string out;
  for (const char16_t unit : text.substr(0, kShown)) {
    if (unit >= 0x20 && unit < 0x7F) {
      out += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
      out += escaped;
    }
  }
  if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " units)";
  return out;
}

// `unit` written `count` times in a row.
inline std::u16string repeat(std::u16string_view unit, std::size_t count) {
  std::u16string text;
  text.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// The kind of the RuntimeFailure `action` throws, or nothing when it returns.
// Any other exception goes through to the test.
inline std::optional<FailureKind> failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeFailure& failure) {
    return failure.kind();
  }
  return std::nullopt;
}

}  // namespace kodrel::test
