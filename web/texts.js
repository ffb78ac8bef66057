// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes' texts between the form and the page. An HTML text box drops the characters it
// cannot hold on one line (CR and LF) and may drop U+0000, so the form's texts are the truth
// and a box shows each such unit as its control picture (U+240D, U+240A, U+2400), one unit for
// one. When the user edits a box, the part that did not change keeps the form's own units and
// only what was typed or pasted is taken from the box.
'use strict';

const SHOWN_AS = { '\r': '\u240D', '\n': '\u240A', '\0': '\u2400' };

// `text` as a box shows it: as long as `text`, unit for unit.
function shownText(text) {
  return /[\r\n\0]/.test(text) ? text.replace(/[\r\n\0]/g, (unit) => SHOWN_AS[unit]) : text;
}

// The form's text after the user turned a box showing `shown` (for the form's `text`) into
// `edited`.
function editedText(text, shown, edited) {
  const shortest = Math.min(shown.length, edited.length);
  let head = 0;
  while (head < shortest && shown.charCodeAt(head) === edited.charCodeAt(head)) ++head;
  let tail = 0;
  while (tail < shortest - head &&
         shown.charCodeAt(shown.length - 1 - tail) === edited.charCodeAt(edited.length - 1 - tail)) {
    ++tail;
  }
  return text.slice(0, head) + edited.slice(head, edited.length - tail) +
         text.slice(text.length - tail);
}

// The decimal separator of `language`'s numbers as Intl writes it, or '' when Intl knows none;
// the form decides what a number is read with. Some browsers report languages (such as "C")
// that Intl refuses.
function decimalSeparatorOf(language) {
  try {
    const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
    if (part) return part.value;
  } catch (error) {
    // The browser's language is unknown to Intl: no separator.
  }
  return '';
}

if (typeof module !== 'undefined') module.exports = { shownText, editedText, decimalSeparatorOf };
