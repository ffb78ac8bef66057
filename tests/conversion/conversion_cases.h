#pragma once

// Small helpers shared by the conversion tests: building long texts and
// printing UTF-16 texts readably in failure messages.

#include <cstdio>
#include <string>
#include <string_view>

namespace kodrel::testing_support {

inline std::u16string repeat(std::u16string_view unit, std::size_t count) {
  std::u16string text;
  text.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// ASCII as it is, everything else as \uXXXX; long texts are cut short.
inline std::string printable(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < 48; ++i) {
    const char16_t c = text[i];
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      out += escaped;
    }
  }
  if (text.size() > 48) out += "... (" + std::to_string(text.size()) + " units)";
  return out;
}

}  // namespace kodrel::testing_support
