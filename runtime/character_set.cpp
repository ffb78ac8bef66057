// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/character_set.h"

#include <cstddef>

#include "runtime/failure.h"
#include "runtime/windows1252.h"

namespace kodrel {
namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

[[noreturn]] void refuse() { fail(FailureKind::invalidArgument); }

void appendUtf8(std::vector<std::uint8_t>& bytes, char32_t point) {
  if (point < 0x80) {
    bytes.push_back(static_cast<std::uint8_t>(point));
  } else if (point < 0x800) {
    bytes.push_back(static_cast<std::uint8_t>(0xC0 | (point >> 6)));
    bytes.push_back(static_cast<std::uint8_t>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    bytes.push_back(static_cast<std::uint8_t>(0xE0 | (point >> 12)));
    bytes.push_back(static_cast<std::uint8_t>(0x80 | ((point >> 6) & 0x3F)));
    bytes.push_back(static_cast<std::uint8_t>(0x80 | (point & 0x3F)));
  } else {
    bytes.push_back(static_cast<std::uint8_t>(0xF0 | (point >> 18)));
    bytes.push_back(static_cast<std::uint8_t>(0x80 | ((point >> 12) & 0x3F)));
    bytes.push_back(static_cast<std::uint8_t>(0x80 | ((point >> 6) & 0x3F)));
    bytes.push_back(static_cast<std::uint8_t>(0x80 | (point & 0x3F)));
  }
}

// The code points of `text`, each passed to `take`; a lone surrogate fails.
template <typename Take>
void forEachCodePoint(std::u16string_view text, Take take) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (isLowSurrogate(unit)) refuse();
    if (!isHighSurrogate(unit)) {
      take(unit);
      continue;
    }
    if (i + 1 == text.size() || !isLowSurrogate(text[i + 1])) refuse();
    take(0x10000 + ((unit - 0xD800) << 10) + (char32_t{text[++i]} - 0xDC00));
  }
}

void appendUtf16(std::u16string& text, char32_t point) {
  if (point < 0x10000) {
    text.push_back(static_cast<char16_t>(point));
  } else {
    text.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
  }
}

std::u16string textOfUtf8(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned lead = bytes[i];
    if (lead < 0x80) {
      text.push_back(static_cast<char16_t>(lead));
      ++i;
      continue;
    }
    // The sequence's length and the least code point it may write, so that
    // an overlong form fails.
    std::size_t length = 0;
    char32_t least = 0;
    char32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      least = 0x80;
      point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      least = 0x800;
      point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      least = 0x10000;
      point = lead & 0x07;
    } else {
      refuse();
    }
    if (bytes.size() - i < length) refuse();
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned next = bytes[i + k];
      if ((next & 0xC0) != 0x80) refuse();
      point = (point << 6) | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) refuse();
    appendUtf16(text, point);
    i += length;
  }
  return text;
}

std::u16string textOfUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
  std::u16string text;
  text.reserve((bytes.size() + 1) / 2);
  std::size_t i = 0;
  // An odd count reads as if a zero byte stood in front.
  if (bytes.size() % 2 != 0) {
    text.push_back(bigEndian ? char16_t{bytes[0]} : static_cast<char16_t>(bytes[0] << 8));
    i = 1;
  }
  for (; i < bytes.size(); i += 2) {
    const unsigned first = bytes[i];
    const unsigned second = bytes[i + 1];
    text.push_back(static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
  }
  forEachCodePoint(text, [](char32_t) {});
  return text;
}

}  // namespace

std::vector<std::uint8_t> bytesOfText(std::u16string_view text, CharacterSet set) {
  std::vector<std::uint8_t> bytes;
  switch (set) {
    case CharacterSet::windows1252:
      bytes.reserve(text.size());
      for (char16_t character : text) bytes.push_back(ansiCode(character));
      break;
    case CharacterSet::utf8:
      bytes.reserve(text.size());
      forEachCodePoint(text, [&](char32_t point) { appendUtf8(bytes, point); });
      break;
    case CharacterSet::utf16be:
    case CharacterSet::utf16le: {
      forEachCodePoint(text, [](char32_t) {});
      const bool bigEndian = set == CharacterSet::utf16be;
      bytes.reserve(2 * text.size());
      for (char16_t unit : text) {
        const auto high = static_cast<std::uint8_t>(unit >> 8);
        const auto low = static_cast<std::uint8_t>(unit & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
      }
      break;
    }
    default:
      refuse();
  }
  return bytes;
}

std::u16string textOfBytes(std::span<const std::uint8_t> bytes, CharacterSet set) {
  switch (set) {
    case CharacterSet::windows1252: {
      std::u16string text;
      text.reserve(bytes.size());
      for (std::uint8_t byte : bytes) text.push_back(ansiChar(byte));
      return text;
    }
    case CharacterSet::utf8:
      return textOfUtf8(bytes);
    case CharacterSet::utf16be:
      return textOfUtf16(bytes, true);
    case CharacterSet::utf16le:
      return textOfUtf16(bytes, false);
  }
  refuse();
}

}  // namespace kodrel
