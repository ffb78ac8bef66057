// SPDX-License-Identifier: GPL-3.0-or-later
// The page's view of the form. The rules live in the engine's form (its C interface, compiled
// to WebAssembly): for each user action the view writes the boxes the user edited into the
// form's UTF-16 buffers, runs the command, and shows what the command says changed: the texts,
// the read-only states and the source box's colours, the message, the focus. The label-buttons
// are real buttons for the keyboard's shortcuts and for assistive technology, but never take
// the focus, as in the window. Uses shownText, editedText and decimalSeparatorOf (texts.js) and
// shortcutFor (keys.js).
'use strict';

const BOX_IDS = ['txtValeur0', 'txtValeur1', 'txtValeur2', 'txtValeur3', 'txtMasque'];
const VALUE_BOXES = 4;
const COMMAND = { select: 0, convert: 1, mask: 2, invert: 3, about: 4 };
const CHANGED_SOURCE = 1 << 5;
const CHANGED_MESSAGE = 1 << 6;
const CHANGED_FOCUS = 1 << 7;
// Units per String.fromCharCode call when reading a text from the engine.
const CHUNK = 8192;

class FormView {
  constructor(engine, doc) {
    this.engine = engine;
    this.doc = doc;
    this.form = engine._kodrel_form_create();
    this.boxes = BOX_IDS.map((id) => doc.getElementById(id));
    this.texts = this.boxes.map(() => '');
    this.shown = this.boxes.map(() => '');
    this.edited = this.boxes.map(() => false);
    this.options = [0, 1, 2, 3].map((i) => doc.getElementById('optChoix' + i));
    this.buttons = Array.from(doc.querySelectorAll('button[data-command]'));
    this.shortcuts = this.buttons.map((button) => ({ key: button.dataset.key, button }));
    this.dialog = doc.getElementById('message');
    this.focusAfterMessage = null;

    const separator = decimalSeparatorOf(doc.defaultView.navigator.language);
    engine._kodrel_set_decimal_separator(separator.charCodeAt(0));
    this.connect();
  }

  connect() {
    this.boxes.forEach((box, index) => box.addEventListener('input', () => this.takeEdit(index)));
    for (const option of this.options) {
      option.addEventListener('change', () => this.run(COMMAND.select, this.checkedOption()));
    }
    for (const button of this.buttons) {
      button.addEventListener('click', () => this.press(button));
      // A press starts no focus change, whether by mouse, pen or touch.
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('focus', (event) => this.giveFocusBack(event));
    }
    this.doc.addEventListener('keydown', (event) => this.onKey(event), true);
    this.doc.getElementById('messageOk').addEventListener('click', () => this.dialog.close());
    this.dialog.addEventListener('close', () => this.afterMessage());
  }

  checkedOption() {
    const index = this.options.findIndex((option) => option.checked);
    return index < 0 ? 0 : index;
  }

  press(button) {
    this.run(COMMAND[button.dataset.command], Number(button.dataset.index));
  }

  // A label-button that got the focus some other way hands it back.
  giveFocusBack(event) {
    const previous = event.relatedTarget;
    const target = previous && !this.buttons.includes(previous)
        ? previous : this.boxes[this.engine._kodrel_form_current_source(this.form)];
    target.focus();
  }

  onKey(event) {
    // A message takes its own keys: Enter and Escape close it, and nothing else runs.
    if (this.dialog.open || event.isComposing) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      this.run(COMMAND.convert, 0);
      return;
    }
    const shortcut = shortcutFor(event, this.shortcuts);
    if (shortcut) {
      event.preventDefault();
      this.press(shortcut.button);
    }
  }

  takeEdit(index) {
    const box = this.boxes[index];
    this.texts[index] = editedText(this.texts[index], this.shown[index], box.value);
    this.shown[index] = box.value;
    this.edited[index] = true;
  }

  run(command, argument) {
    if (this.dialog.open) return;
    this.boxes.forEach((box, index) => {
      if (this.edited[index]) this.writeText(index, this.texts[index]);
    });
    const changed = this.engine._kodrel_form_run(this.form, command, argument);
    if (changed < 0) return;
    this.show(changed);
  }

  show(changed) {
    this.boxes.forEach((box, index) => {
      if ((changed & (1 << index)) === 0) return;
      this.texts[index] = this.readText(index);
      this.shown[index] = shownText(this.texts[index]);
      box.value = this.shown[index];
      box.setSelectionRange(0, 0);
      box.scrollLeft = 0;
    });
    if (changed & CHANGED_SOURCE) {
      const readOnly = this.engine._kodrel_form_read_only(this.form);
      const source = this.engine._kodrel_form_current_source(this.form);
      for (let i = 0; i < VALUE_BOXES; ++i) {
        this.boxes[i].readOnly = (readOnly & (1 << i)) !== 0;
        this.boxes[i].classList.toggle('source', i === source);
      }
    }
    const focus = changed & CHANGED_FOCUS ? this.boxes[this.engine._kodrel_form_focus(this.form)] : null;
    if (changed & CHANGED_MESSAGE) {
      this.showMessage(focus);
    } else if (focus) {
      focus.focus();
    }
  }

  showMessage(focus) {
    const engine = this.engine;
    const caption = this.readUnits(engine._kodrel_form_message_caption(this.form),
                                   engine._kodrel_form_message_caption_length(this.form));
    const text = this.readUnits(engine._kodrel_form_message_text(this.form),
                                engine._kodrel_form_message_text_length(this.form));
    this.doc.getElementById('messageCaption').textContent = caption;
    this.doc.getElementById('messageText').textContent = text.replace(/\r\n/g, '\n');
    this.doc.getElementById('messageIcon').hidden = engine._kodrel_form_message_icon(this.form) !== 1;
    this.focusAfterMessage = focus || this.doc.activeElement;
    this.dialog.showModal();
    this.doc.getElementById('messageOk').focus();
  }

  afterMessage() {
    const target = this.focusAfterMessage;
    this.focusAfterMessage = null;
    if (target && target !== this.doc.body) target.focus();
  }

  readText(box) {
    return this.readUnits(this.engine._kodrel_form_text(this.form, box),
                          this.engine._kodrel_form_text_length(this.form, box));
  }

  readUnits(pointer, length) {
    const heap = this.engine.HEAPU16;
    const start = pointer >>> 1;
    const parts = [];
    for (let at = 0; at < length; at += CHUNK) {
      const end = Math.min(length, at + CHUNK);
      parts.push(String.fromCharCode.apply(null, heap.subarray(start + at, start + end)));
    }
    return parts.join('');
  }

  writeText(box, text) {
    const pointer = this.engine._kodrel_form_prepare_text(this.form, box, text.length);
    if (pointer === 0) return;
    const heap = this.engine.HEAPU16;
    const start = pointer >>> 1;
    for (let i = 0; i < text.length; ++i) heap[start + i] = text.charCodeAt(i);
    this.edited[box] = false;
  }
}

// Starts the page once its engine is ready; `wasm` is the engine's WebAssembly in base64.
function startKodrel(createEngine, wasm, doc) {
  const binary = atob(wasm);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return createEngine({ wasmBinary: bytes }).then((engine) => {
    const view = new FormView(engine, doc);
    doc.documentElement.dataset.ready = 'true';
    return view;
  });
}
