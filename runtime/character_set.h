// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The character sets in which character text and bytes meet. Windows-1252
// takes one byte per character (runtime/windows1252.h); UTF-8 writes each
// code point, a surrogate pair being one, as its one to four bytes; UTF-16
// writes each code unit as two bytes, high byte first (BE) or low byte first
// (LE). No byte-order mark is written, and one that is read is the ordinary
// character U+FEFF. Both directions fail by throwing RuntimeFailure
// (runtime/failure.h) with invalidArgument and give no partial result; a
// value outside the four sets fails in both.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kodrel {

enum class CharacterSet : std::uint8_t { windows1252, utf8, utf16be, utf16le };

// The number of character sets: CharacterSet's values are 0 to this less one.
inline constexpr int kCharacterSets = 4;

// The bytes of `text` in `set`. A character Windows-1252 does not hold fails,
// and so does a lone surrogate in UTF-8 and UTF-16.
std::vector<std::uint8_t> bytesOfText(std::u16string_view text, CharacterSet set);

// The text of `bytes` in `set`. Windows-1252 never fails. UTF-8 is read
// strictly: an overlong form, a surrogate code point, a code point above
// U+10FFFF, a truncated sequence or a stray continuation byte fails. In
// UTF-16 an odd number of bytes reads as if a zero byte stood in front, and
// a lone surrogate fails.
std::u16string textOfBytes(std::span<const std::uint8_t> bytes, CharacterSet set);

}  // namespace kodrel
