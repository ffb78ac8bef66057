#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/conversion/character_set_cases.inc, the reference of the character set tests
(tests/conversion/character_sets_test.cpp) for UTF-8, UTF-16 BE and UTF-16 LE, computed with
Python's own codecs ("utf-8", "utf-16-be", "utf-16-le"), apart from the engine. Run it once
after changing the cases below, and commit what it writes:

  tests/conversion/make_character_set_cases.py

Each text case gives a text's code units, lone surrogates included, and what it converts to in
each set: its bytes' hexadecimal and binary digits and their decimal number, or "Hors de la
plage" when the codec refuses the text. Each byte case gives bytes as hexadecimal digits, and
the text the codec reads from them, then the decimal number of the bytes and the text that
decimal gives back: a decimal number carries no leading zero byte, and in UTF-16 an odd number
of bytes is read as if a zero byte stood in front, which is the converter's rule and not the
codec's, and so is applied here before the codec reads the bytes.
"""
import pathlib

SETS = [("utf8", "utf-8"), ("utf16be", "utf-16-be"), ("utf16le", "utf-16-le")]
LARGEST = 2**96 - 1
OUT_OF_RANGE = None

# (name, code units)
TEXTS = [
    ("U+007F", [0x7F]),
    ("U+0080", [0x80]),
    ("U+07FF", [0x7FF]),
    ("U+0800", [0x800]),
    ("U+FFFF", [0xFFFF]),
    ("U+10000", [0xD800, 0xDC00]),
    ("U+10FFFF", [0xDBFF, 0xDFFF]),
    ("a lone high surrogate", [0xD800]),
    ("a lone high surrogate before a letter", [0xDBFF, 0x41]),
    ("a lone low surrogate", [0xDC00]),
    ("a lone low surrogate after a letter", [0x41, 0xDFFF]),
    ("a pair the wrong way round", [0xDC00, 0xD800]),
    ("the byte-order mark", [0xFEFF, 0x41]),
    ("a leading NUL", [0x00, 0x41]),
    ("mixed widths", [0x41, 0xE9, 0x20AC, 0xD83D, 0xDE00]),
]

# (name, bytes as hexadecimal digits)
BYTES = [
    ("overlong C0 80", "C080"),
    ("overlong E0 80 80", "E08080"),
    ("overlong F0 80 80 80", "F0808080"),
    ("the surrogate ED A0 80", "EDA080"),
    ("above U+10FFFF: F4 90 80 80", "F4908080"),
    ("a truncated sequence", "E282"),
    ("a truncated sequence before a letter", "E28241"),
    ("a stray continuation byte", "80"),
    ("a stray continuation byte after a letter", "4180"),
    ("the UTF-8 byte-order mark", "EFBBBF41"),
    ("the UTF-16 BE byte-order mark", "FEFF0041"),
    ("the UTF-16 LE byte-order mark", "FFFE4100"),
    ("an odd byte count", "410042"),
    ("one byte", "41"),
    ("a high surrogate's bytes, big-endian first", "D800"),
    ("a low surrogate's bytes, big-endian first", "00DC"),
    ("a pair's bytes, big-endian", "D83DDE00"),
    ("a pair's bytes, little-endian", "3DD800DE"),
    ("the largest code point, UTF-8", "F48FBFBF"),
    ("three bytes, UTF-8", "E282AC"),
]


def text_of_units(units):
    return b"".join(u.to_bytes(2, "little") for u in units).decode("utf-16-le", "surrogatepass")


def units_of_text(text):
    data = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def encoded(units, codec):
    try:
        return text_of_units(units).encode(codec)
    except UnicodeEncodeError:
        return OUT_OF_RANGE


def decoded(data, codec):
    if codec.startswith("utf-16") and len(data) % 2:
        data = b"\0" + data
    try:
        return units_of_text(data.decode(codec))
    except UnicodeDecodeError:
        return OUT_OF_RANGE


def decimal_of(data):
    value = int.from_bytes(data, "big")
    return str(value) if value <= LARGEST else OUT_OF_RANGE


def bytes_of_decimal(number):
    value = int(number)
    return value.to_bytes(max(1, (value.bit_length() + 7) // 8), "big")


def cpp_units(units):
    if units is OUT_OF_RANGE:
        return "outOfRange"
    return "units({" + ", ".join(f"0x{u:04X}" for u in units) + "})"


def cpp_text(text):
    return "outOfRange" if text is OUT_OF_RANGE else f'u"{text}"'


def main():
    lines = [
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "// Written by tests/conversion/make_character_set_cases.py from Python's codecs; do not edit.",
        "",
        "// {set, name, text, hexadecimal, binary, decimal}",
        "const TextCase textCases[] = {",
    ]
    for set_name, codec in SETS:
        for name, units in TEXTS:
            data = encoded(units, codec)
            if data is OUT_OF_RANGE:
                hex_digits = binary = decimal = OUT_OF_RANGE
            else:
                hex_digits = data.hex().upper() or "0"
                binary = "".join(f"{b:08b}" for b in data) or "0"
                decimal = decimal_of(data)
            lines.append(f'    {{CharacterSet::{set_name}, "{name}", {cpp_units(units)}, '
                         f"{cpp_text(hex_digits)}, {cpp_text(binary)}, {cpp_text(decimal)}}},")
    lines += ["};", "",
              "// {set, name, hexadecimal, binary, text, decimal, text of the decimal}",
              "const ByteCase byteCases[] = {"]
    for set_name, codec in SETS:
        for name, hex_digits in BYTES:
            data = bytes.fromhex(hex_digits)
            binary = "".join(f"{b:08b}" for b in data)
            decimal = decimal_of(data)
            back = decoded(bytes_of_decimal(decimal), codec)
            lines.append(f'    {{CharacterSet::{set_name}, "{name}", u"{hex_digits}", u"{binary}", '
                         f"{cpp_units(decoded(data, codec))}, {cpp_text(decimal)}, "
                         f"{cpp_units(back)}}},")
    lines += ["};", ""]
    out = pathlib.Path(__file__).with_name("character_set_cases.inc")
    out.write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
