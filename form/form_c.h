/* SPDX-License-Identifier: GPL-3.0-or-later */
#pragma once

/* The form's commands (form/form.h) for a C caller: the web page's script calls them in the
 * WebAssembly build. A KodrelForm holds the five texts, the source notation, the read-only
 * states, as the window's controls do, and the settings its conversions take (the character
 * set and the decimal separator). The caller writes a box's text straight into the form's
 * UTF-16 buffer (kodrel_form_prepare_text), runs a command, and reads back what it changed:
 * the written texts from their buffers, the read-only states and the source, the message, the
 * box to focus. Boxes: 0 to 3 the value boxes by notation, 4 the mask box. No function throws
 * or keeps a pointer of the caller's. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KodrelForm KodrelForm;

/* Commands of kodrel_form_run, with the meaning of its argument: the form's Command
 * (form/controls.h) by the same names and numbers, which form_c.cpp checks when it compiles.
 * KODREL_COMMANDS follows the last: it is the number of commands, those before the form's
 * Command::close, and so a new command takes its constant just before it. */
enum {
  KODREL_SELECT = 0, /* the option chosen, 0..3; any other changes nothing */
  KODREL_CONVERT = 1,
  KODREL_MASK = 2, /* 0 OR, 1 AND, 2 XOR; any other leaves "Hors de la plage" in the mask box
                      after the Convert, once the mask is valid */
  KODREL_INVERT = 3,
  KODREL_ABOUT = 4,
  KODREL_CHARACTER_SET = 5, /* the set, as below; any other changes nothing */
  KODREL_COMMANDS
};

/* The character sets of KODREL_CHARACTER_SET and kodrel_form_character_set: the engine's
 * CharacterSet (runtime/character_set.h) by number. */
enum {
  KODREL_WINDOWS_1252 = 0,
  KODREL_UTF_8 = 1,
  KODREL_UTF_16_BE = 2,
  KODREL_UTF_16_LE = 3,
  KODREL_CHARACTER_SETS
};

/* Bits of kodrel_form_run's result, besides bit N for box N written. */
enum {
  KODREL_CHANGED_SOURCE = 1 << 5, /* the source notation and the read-only states */
  KODREL_CHANGED_MESSAGE = 1 << 6,
  KODREL_CHANGED_FOCUS = 1 << 7,
  KODREL_CHANGED_CHARACTER_SET = 1 << 8 /* the character set: kodrel_form_character_set */
};

/* A form as the window opens (empty boxes, source 0, nothing read-only), or null when memory
 * runs out. */
KodrelForm* kodrel_form_create(void);
void kodrel_form_destroy(KodrelForm* form);

/* Makes the text of `box` `length` units long and returns where its units lie, for the caller
 * to fill; null for a box outside 0..4 or when memory runs out (the text is then unchanged).
 * The pointer holds until the next call on the form. */
uint16_t* kodrel_form_prepare_text(KodrelForm* form, int box, size_t length);

/* The text of `box` and its length in units; null and 0 for a box outside 0..4. The pointer
 * holds until the next call that changes the form. */
const uint16_t* kodrel_form_text(const KodrelForm* form, int box);
size_t kodrel_form_text_length(const KodrelForm* form, int box);

/* The source notation, 0..3. */
int kodrel_form_current_source(const KodrelForm* form);
/* Bit N set: value box N refuses typing. */
int kodrel_form_read_only(const KodrelForm* form);

/* Runs `command` with `argument` and keeps what it changed. Returns the bits of what changed
 * (box N written: bit N, and the KODREL_CHANGED_ bits), or -1 for a command outside
 * 0..KODREL_COMMANDS - 1 or when memory runs out, in which case the form is as before. */
int kodrel_form_run(KodrelForm* form, int command, int argument);

/* After kodrel_form_run: what to focus, a box 0..4 or 5 for the list of character sets
 * (form/form.h: kCharacterSetList), or -1 for none; -1 too before the first command (the window
 * opens with box 0 focused: that is the view's to give, form/form.h kStartFocus). */
int kodrel_form_focus(const KodrelForm* form);
/* After kodrel_form_run: the message's icon, 0 none and 1 information, or -1 for no message
 * (and before the first command); then its caption and text, with their lengths in units, the
 * text's lines broken by LF alone. */
int kodrel_form_message_icon(const KodrelForm* form);
const uint16_t* kodrel_form_message_caption(const KodrelForm* form);
size_t kodrel_form_message_caption_length(const KodrelForm* form);
const uint16_t* kodrel_form_message_text(const KodrelForm* form);
size_t kodrel_form_message_text_length(const KodrelForm* form);

/* Makes the form read decimal numbers with the separator of a locale whose separator is
 * `length` units long and starts with `first`: `first` when the length is 1, otherwise "." (the
 * form's rule, decimalSeparatorFor in form/form.h). The units come by value, so that a caller
 * needs no buffer of the form's. A form is created with ".". */
void kodrel_form_set_decimal_separator(KodrelForm* form, size_t length, uint16_t first);
/* The form's character set, 0..KODREL_CHARACTER_SETS - 1: Windows-1252 as it is created, then
 * the one the last KODREL_CHARACTER_SET chose. */
int kodrel_form_character_set(const KodrelForm* form);

#ifdef __cplusplus
}
#endif
