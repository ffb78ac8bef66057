// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The value operations behind the window's OR/AND/XOR mask and NOT commands.

#include <optional>
#include <string>
#include <string_view>

namespace kodrel {

enum class MaskOperation { orMask = 0, andMask = 1, xorMask = 2 };

// True when the mask may be applied: not empty and, once upper-cased, made
// of "0".."9" and "A".."F" only.
bool isValidMask(std::u16string_view mask);

// The hexadecimal value combined digit by digit with the mask, after padding
// the shorter of the two with leading "0"; upper-case, as long as the longer.
// Fails (RuntimeFailure) when a digit of either is not hexadecimal or when
// the common length reaches 32,767.
std::u16string combineWithMask(std::u16string_view hexValue, std::u16string_view mask,
                               MaskOperation operation);

// Every binary digit turned over. Returns nothing when the text holds
// anything but "0" and "1" (an empty text gives the empty text).
std::optional<std::u16string> invertBinaryDigits(std::u16string_view binary);

}  // namespace kodrel
