#pragma once

// What the fuzz targets share: a check that, when it fails, prints what was
// expected and the text involved, then aborts so that libFuzzer keeps the
// input; and the reading of fuzz input bytes as UTF-16 text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kodrel::fuzz {

// Code units as hexadecimal, so that any text prints safely.
inline void printUnits(const char* label, std::u16string_view text) {
  std::fprintf(stderr, "  %s (%zu units):", label, text.size());
  const std::size_t shown = text.size() < 80 ? text.size() : 80;
  for (std::size_t i = 0; i < shown; ++i) std::fprintf(stderr, " %04X", unsigned{text[i]});
  std::fprintf(stderr, shown < text.size() ? " ...\n" : "\n");
}

[[noreturn]] inline void failCheck(const char* what) {
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

inline void require(bool ok, const char* what) {
  if (!ok) failCheck(what);
}

// Bytes as text: one code unit per byte (so that the fuzzer reaches digits
// and letters quickly), or little-endian byte pairs (any code unit, lone
// surrogates included).
inline std::u16string unitsFromBytes(const std::uint8_t* data, std::size_t size, bool wide) {
  std::u16string text;
  if (!wide) {
    text.assign(data, data + size);
    return text;
  }
  text.reserve(size / 2);
  for (std::size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  return text;
}

}  // namespace kodrel::fuzz
