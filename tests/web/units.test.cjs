// SPDX-License-Identifier: GPL-3.0-or-later
// The page's helpers without a browser (node --test): the key matcher on US, AZERTY and macOS
// keyboards, the boxes' control pictures and edits, and the decimal separator of a language.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');

const web = path.join(__dirname, '..', '..', 'web');
const { keyMatches, shortcutFor } = require(path.join(web, 'keys.js'));
const { shownText, editedText, decimalSeparatorOf } = require(path.join(web, 'texts.js'));

// A keydown event as a browser reports it.
function press(key, code, modifiers = {}) {
  return {
    key, code, altKey: false, ctrlKey: false, metaKey: false, shiftKey: false, ...modifiers,
    getModifierState: (name) => name === 'AltGraph' && Boolean(modifiers.altGraph),
  };
}

const SHORTCUTS = ['Alt+C', 'Alt+N', 'Alt+O', 'Alt+A', 'Alt+X', 'F1'].map((key) => ({ key }))
  .concat([{ key: 'Enter', anyModifiers: true }]);
const keyOf = (event) => shortcutFor(event, SHORTCUTS)?.key ?? null;

test('keys match by the letter typed, on every layout', () => {
  const cases = [
    ['US Alt+C', press('c', 'KeyC', { altKey: true }), 'Alt+C'],
    ['US Alt+N', press('n', 'KeyN', { altKey: true }), 'Alt+N'],
    ['US Alt+X', press('x', 'KeyX', { altKey: true }), 'Alt+X'],
    ['caps lock Alt+C', press('C', 'KeyC', { altKey: true }), 'Alt+C'],
    ['F1', press('F1', 'F1'), 'F1'],
    ['Enter', press('Enter', 'Enter'), 'Enter'],
    ['keypad Enter', press('Enter', 'NumpadEnter'), 'Enter'],
    // The window's own key runs whatever modifiers are held with it.
    ['Shift+Enter', press('Enter', 'Enter', { shiftKey: true }), 'Enter'],
    ['Ctrl+Enter', press('Enter', 'Enter', { ctrlKey: true }), 'Enter'],
    // AZERTY: the A key lies where QWERTY has Q, and Q where it has A.
    ['AZERTY Alt+A', press('a', 'KeyQ', { altKey: true }), 'Alt+A'],
    ['AZERTY Alt+Q is nothing', press('q', 'KeyA', { altKey: true }), null],
    ['AZERTY Alt+O', press('o', 'KeyO', { altKey: true }), 'Alt+O'],
    // macOS: Option turns the letter into another character; the physical key counts.
    ['macOS Option+C', press('ç', 'KeyC', { altKey: true }), 'Alt+C'],
    ['macOS Option+A', press('å', 'KeyA', { altKey: true }), 'Alt+A'],
    ['macOS Option+O', press('ø', 'KeyO', { altKey: true }), 'Alt+O'],
    ['macOS Option+X', press('≈', 'KeyX', { altKey: true }), 'Alt+X'],
    ['macOS Option+N, a dead key', press('Dead', 'KeyN', { altKey: true }), 'Alt+N'],
  ];
  for (const [name, event, expected] of cases) assert.equal(keyOf(event), expected, name);
});

test('keys with other modifiers, or without Alt, match nothing', () => {
  const cases = [
    ['C alone', press('c', 'KeyC')],
    ['Ctrl+C', press('c', 'KeyC', { ctrlKey: true })],
    ['Ctrl+Alt+C', press('c', 'KeyC', { altKey: true, ctrlKey: true })],
    ['AltGr+E on Windows (Ctrl+Alt)', press('€', 'KeyE', { altKey: true, ctrlKey: true })],
    ['AltGr on Linux', press('€', 'KeyE', { altKey: true, altGraph: true })],
    ['Alt+Shift+C', press('C', 'KeyC', { altKey: true, shiftKey: true })],
    ['Cmd+C', press('c', 'KeyC', { metaKey: true })],
    ['Alt+F1', press('F1', 'F1', { altKey: true })],
    ['Alt+B', press('b', 'KeyB', { altKey: true })],
  ];
  for (const [name, event] of cases) assert.equal(keyOf(event), null, name);
  assert.equal(keyMatches(press('c', 'KeyC', { altKey: true }), 'Alt+N'), false);
});

test('a box shows CR, LF and U+0000 as control pictures, unit for unit', () => {
  assert.equal(shownText('A\r\nB\0C'), 'A\u240D\u240AB\u2400C');
  assert.equal(shownText('plain'), 'plain');
  const lone = 'x\uD800y';
  assert.equal(shownText(lone), lone);
  assert.equal(shownText('\r'.repeat(5)).length, 5);
});

test('an edit keeps the form\'s units where the box did not change', () => {
  const text = 'A\r\nB';
  const shown = shownText(text);
  const cases = [
    ['typed at the end', shown + 'C', 'A\r\nBC'],
    ['typed at the start', 'Z' + shown, 'ZA\r\nB'],
    ['typed in the middle', 'A\u240DX\u240AB', 'A\rX\nB'],
    ['deleted the CR', 'A\u240AB', 'A\nB'],
    ['a control picture typed by the user stays one', shown + '\u240D', 'A\r\nB\u240D'],
    ['everything replaced', 'new', 'new'],
    ['everything deleted', '', ''],
    ['a repeated unit typed after its twin', 'A\u240D\u240D\u240AB', 'A\r\u240D\nB'],
  ];
  for (const [name, edited, expected] of cases) {
    assert.equal(editedText(text, shown, edited), expected, name);
  }
});

test('the decimal separator is the language\'s own, "" when Intl knows none', () => {
  assert.equal(decimalSeparatorOf('fr-FR'), ',');
  assert.equal(decimalSeparatorOf('de'), ',');
  assert.equal(decimalSeparatorOf('en-US'), '.');
  // WebKitGTK reports "C" in a C locale, which Intl refuses.
  assert.equal(decimalSeparatorOf('C'), '');
  assert.equal(decimalSeparatorOf(undefined), decimalSeparatorOf(new Intl.NumberFormat().resolvedOptions().locale));
});
