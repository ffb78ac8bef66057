// SPDX-License-Identifier: GPL-3.0-or-later
// The page's view of the form. The rules live in the engine's form (its C interface, compiled
// to WebAssembly): the view writes each edit of a box into the form's UTF-16 buffer as it
// happens, and for each command runs it and shows what the command says changed: the texts,
// the read-only states and the source box's colours, the character set its list shows, the
// message, the focus. The label-buttons are real buttons for the keyboard's shortcuts and for
// assistive technology, but never take the focus, as in the window. The markup names each box's index in the form (data-box), each
// focusable control's focus index (data-focus), each label-button's command and argument
// (data-command, data-index) and the list's command (data-command), and the window's keys
// (WINDOW_KEYS) and the form's constants (KODREL) come with the script: all are generated from
// the form at build time. Uses shownText, editedText and decimalSeparatorOf (texts.js) and
// shortcutFor (keys.js).
'use strict';

// Units per String.fromCharCode call when reading a text from the engine.
const CHUNK = 8192;

class FormView {
  constructor(engine, doc) {
    this.engine = engine;
    this.doc = doc;
    this.form = engine._kodrel_form_create();
    this.boxes = Array.from(doc.querySelectorAll('input[data-box]'))
      .sort((a, b) => Number(a.dataset.box) - Number(b.dataset.box));
    this.valueBoxes = this.boxes.filter((box) => box.classList.contains('value-box'));
    this.texts = this.boxes.map(() => '');
    this.shown = this.boxes.map(() => '');
    this.edited = this.boxes.map(() => false);
    this.options = Array.from(doc.querySelectorAll('input[type="radio"][name="source"]'))
      .sort((a, b) => Number(a.value) - Number(b.value));
    this.buttons = Array.from(doc.querySelectorAll('button[data-command]'));
    this.lists = Array.from(doc.querySelectorAll('select[data-command]'));
    // What takes the focus, by the form's focus index: the boxes, then the list.
    this.focusTargets = [];
    for (const target of doc.querySelectorAll('[data-focus]')) this.focusTargets[Number(target.dataset.focus)] = target;
    // A label-button's key runs its command, a list's puts the focus in it.
    this.shortcuts = this.buttons.map((button) => ({
      key: button.dataset.key, command: Number(button.dataset.command), index: Number(button.dataset.index),
    })).concat(this.lists.map((list) => ({ key: list.dataset.key, focus: list })),
               WINDOW_KEYS.map((key) => ({ ...key, anyModifiers: true })));
    this.dialog = doc.getElementById('message');
    this.focusAfterMessage = null;

    const separator = decimalSeparatorOf(doc.defaultView.navigator.language);
    engine._kodrel_form_set_decimal_separator(this.form, separator.length, separator.charCodeAt(0) || 0);
    this.connect();
    // What the person typed while the engine was starting is the form's too.
    this.boxes.forEach((box, index) => {
      if (box.value !== '') this.takeEdit(index);
    });
  }

  connect() {
    this.boxes.forEach((box, index) => box.addEventListener('input', () => this.takeEdit(index)));
    for (const option of this.options) {
      option.addEventListener('change', () => this.run(KODREL.SELECT, Number(option.value)));
    }
    for (const list of this.lists) {
      list.addEventListener('change', () => this.run(Number(list.dataset.command), list.selectedIndex));
    }
    for (const button of this.buttons) {
      button.addEventListener('click', () => this.press(button));
      // A press starts no focus change, whether by mouse, pen or touch.
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('focus', (event) => this.giveFocusBack(event));
    }
    this.doc.addEventListener('keydown', (event) => this.onKey(event), true);
    this.doc.getElementById('messageOk').addEventListener('click', () => this.closeMessage());
    // OK, Escape (onKey) and any other request to close the message (a back gesture: cancel)
    // close it at once, not through the close event the browser queues: a click that lands
    // before that event runs would otherwise lose its focus to it.
    this.dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      this.closeMessage();
    });
    // A press outside the open message lands on the dialog itself: it leaves the focus on OK,
    // where Enter closes the message.
    this.dialog.addEventListener('mousedown', (event) => {
      if (event.target === this.dialog) event.preventDefault();
    });
    // A browser may close the message without a cancel event it lets the page refuse. The close
    // event is queued, and Chromium may deliver it once the next message is open: it then
    // belongs to the message before, whose focus was given back already.
    this.dialog.addEventListener('close', () => {
      if (!this.dialog.open) this.afterMessage();
    });
  }

  press(button) {
    this.run(Number(button.dataset.command), Number(button.dataset.index));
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
    if (this.dialog.open) {
      if (event.key === 'Escape') {
        event.preventDefault();
        this.closeMessage();
      }
      return;
    }
    if (event.isComposing) return;
    const shortcut = shortcutFor(event, this.shortcuts);
    if (shortcut) {
      event.preventDefault();
      if (shortcut.focus) shortcut.focus.focus();
      else this.run(shortcut.command, shortcut.index);
    }
  }

  // Takes what the user typed or pasted into the box `index` into the form; a CR, LF or U+0000
  // pasted shows as its control picture at once, the caret staying where it was.
  takeEdit(index) {
    const box = this.boxes[index];
    this.texts[index] = editedText(this.texts[index], this.shown[index], box.value);
    this.shown[index] = shownText(this.texts[index]);
    if (box.value !== this.shown[index]) {
      const { selectionStart, selectionEnd } = box;
      box.value = this.shown[index];
      box.setSelectionRange(selectionStart, selectionEnd);
    }
    this.edited[index] = true;
    this.writeText(index, this.texts[index]);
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
    if (changed & KODREL.CHANGED_SOURCE) {
      const readOnly = this.engine._kodrel_form_read_only(this.form);
      const source = this.engine._kodrel_form_current_source(this.form);
      this.valueBoxes.forEach((box, i) => {
        box.readOnly = (readOnly & (1 << i)) !== 0;
        box.classList.toggle('source', i === source);
      });
    }
    if (changed & KODREL.CHANGED_CHARACTER_SET) {
      const set = this.engine._kodrel_form_character_set(this.form);
      for (const list of this.lists) list.selectedIndex = set;
    }
    const focus = changed & KODREL.CHANGED_FOCUS ? this.focusTargets[this.engine._kodrel_form_focus(this.form)] : null;
    if (changed & KODREL.CHANGED_MESSAGE) {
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
    this.doc.getElementById('messageText').textContent = text;
    this.doc.getElementById('messageIcon').hidden = engine._kodrel_form_message_icon(this.form) !== 1;
    this.focusAfterMessage = focus || this.doc.activeElement;
    this.dialog.showModal();
    this.doc.getElementById('messageOk').focus();
  }

  closeMessage() {
    if (!this.dialog.open) return;
    this.dialog.close();
    this.afterMessage();
  }

  // Gives the focus to where the command that showed the message sent it; runs once a message.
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

// Starts the page: focuses the start box at once, then the form once its engine is ready; `wasm`
// is the engine's WebAssembly in base64. The
// form's texts can then be read, not changed, through the window's kodrelFormText(box), for a
// test that checks what the form holds against what the boxes show.
function startKodrel(createEngine, wasm, doc) {
  // The box the window opens with the focus in takes it now, while the page is still loading,
  // so that the first keys typed reach it; the browser's own autofocus may come later.
  doc.querySelector('[autofocus]')?.focus();
  const binary = atob(wasm);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return createEngine({ wasmBinary: bytes }).then((engine) => {
    const view = new FormView(engine, doc);
    doc.defaultView.kodrelFormText = (box) => view.readText(box);
    doc.documentElement.dataset.ready = 'true';
    return view;
  });
}
