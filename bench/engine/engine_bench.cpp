// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of every conversion at its largest accepted input and at half that
// size, and of the largest power the decimal conversions ask for: 2^95, the
// weight of the top binary digit. The character routines run with the
// settings the form gives them, Windows-1252 and "." unless named: text to
// and from hexadecimal in UTF-8 and UTF-16 BE too.

#include <benchmark/benchmark.h>

#include <string>

#include "conversion/conversions.h"
#include "digits/digit_strings.h"

namespace kodrel {
namespace {

constexpr std::size_t longestText = 32'766;
constexpr std::size_t longestBinary = 32'764;

// Printable Windows-1252 characters in turn: ASCII, accented letters and the
// typographic marks of the 0x80..0x9F row.
std::u16string sampleText(std::size_t length) {
  const std::u16string_view alphabet =
      u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
      u"abcdefghijklmnopqrstuvwxyz{|}~€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"
      u"¡¢£¤¥¦§¨©ª«¬®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûü"
      u"ýþÿ";
  std::u16string text;
  for (std::size_t i = 0; i < length; ++i) text += alphabet[(i * 7) % alphabet.size()];
  return text;
}

std::u16string sampleDigits(std::size_t length, std::u16string_view digits) {
  std::u16string text;
  for (std::size_t i = 0; i < length; ++i) text += digits[(i * 5 + 1) % digits.size()];
  return text;
}

std::u16string repeated(std::u16string_view unit, std::size_t count) {
  std::u16string text;
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// A routine with the character set or the decimal separator it takes.
template <std::u16string (*routine)(std::u16string_view, CharacterSet), CharacterSet set>
std::u16string inSet(std::u16string_view text) {
  return routine(text, set);
}

template <std::u16string (*routine)(std::u16string_view, char16_t)>
std::u16string withPoint(std::u16string_view text) {
  return routine(text, u'.');
}

std::u16string decimalToTextInWindows1252(std::u16string_view text) {
  return decimalToText(text, CharacterSet::windows1252, u'.');
}

void run(benchmark::State& state, std::u16string (*routine)(std::u16string_view),
         const std::u16string& input) {
  for (auto _ : state) {
    std::u16string result = routine(input);
    benchmark::DoNotOptimize(result);
  }
  state.counters["units"] = static_cast<double>(input.size());
}

void registerRoutine(const char* name, std::u16string (*routine)(std::u16string_view),
                     const std::u16string& largest, const std::u16string& half) {
  benchmark::RegisterBenchmark((std::string(name) + "/largest").c_str(), run, routine, largest);
  benchmark::RegisterBenchmark((std::string(name) + "/half").c_str(), run, routine, half);
}

void powerOfTwo(benchmark::State& state) {
  for (auto _ : state) {
    std::u16string power = powerDigitString(u"2", 95, 10);
    benchmark::DoNotOptimize(power);
  }
}
BENCHMARK(powerOfTwo)->Name("powerDigitString/2^95");

const bool registered = [] {
  const std::u16string hexDigits = u"0123456789ABCDEFabcdef";
  const std::u16string binaryDigits = u"01";
  constexpr CharacterSet windows1252 = CharacterSet::windows1252;
  registerRoutine("textToHex", inSet<textToHex, windows1252>, sampleText(longestText),
                  sampleText(longestText / 2));
  registerRoutine("textToBinary", inSet<textToBinary, windows1252>, sampleText(longestText),
                  sampleText(longestText / 2));
  registerRoutine("hexToText", inSet<hexToText, windows1252>, sampleDigits(longestText, hexDigits),
                  sampleDigits(longestText / 2, hexDigits));
  registerRoutine("textToHex/utf8", inSet<textToHex, CharacterSet::utf8>, sampleText(longestText),
                  sampleText(longestText / 2));
  registerRoutine("textToHex/utf16be", inSet<textToHex, CharacterSet::utf16be>,
                  sampleText(longestText), sampleText(longestText / 2));
  // "é", two bytes in either set, as many times as the hexadecimal digits hold.
  registerRoutine("hexToText/utf8", inSet<hexToText, CharacterSet::utf8>,
                  repeated(u"C3A9", longestText / 4), repeated(u"C3A9", longestText / 8));
  registerRoutine("hexToText/utf16be", inSet<hexToText, CharacterSet::utf16be>,
                  repeated(u"00E9", longestText / 4), repeated(u"00E9", longestText / 8));
  registerRoutine("hexToBinary", hexToBinary, sampleDigits(longestText, hexDigits),
                  sampleDigits(longestText / 2, hexDigits));
  registerRoutine("binaryToHex", binaryToHex, sampleDigits(longestBinary, binaryDigits),
                  sampleDigits(longestBinary / 2, binaryDigits));
  registerRoutine("binaryToText", inSet<binaryToText, windows1252>,
                  sampleDigits(longestBinary, binaryDigits),
                  sampleDigits(longestBinary / 2, binaryDigits));
  // Towards decimal the value must fit in 96 bits: 12 characters, 96 binary
  // or 24 hexadecimal digits with the top one set.
  registerRoutine("textToDecimal", inSet<textToDecimal, windows1252>, u"Kodrel 96 b\u00FF",
                  u"Kodrel");
  registerRoutine("binaryToDecimal", binaryToDecimal, u"1" + sampleDigits(95, binaryDigits),
                  u"1" + sampleDigits(47, binaryDigits));
  registerRoutine("hexToDecimal", hexToDecimal, u"F" + sampleDigits(23, u"0123456789ABCDEF"),
                  u"F" + sampleDigits(11, u"0123456789ABCDEF"));
  const std::u16string largestDecimal = u"79228162514264337593543950335";
  const std::u16string halfDecimal = u"281474976710655";
  registerRoutine("decimalToHex", withPoint<decimalToHex>, largestDecimal, halfDecimal);
  registerRoutine("decimalToBinary", withPoint<decimalToBinary>, largestDecimal, halfDecimal);
  registerRoutine("decimalToText", decimalToTextInWindows1252, largestDecimal, halfDecimal);
  return true;
}();

}  // namespace
}  // namespace kodrel
