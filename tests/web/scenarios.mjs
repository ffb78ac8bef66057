// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario table (tests/scenarios) in the page from file://, in Chromium or Firefox
// (puppeteer-core) or in WebKit (WebKitWebDriver and selenium-webdriver, in an X server): each
// scenario on a fresh page in its locale,
// every step taken as a person takes it (mouse clicks, keys, a paste as support.mjs pastes).
// A box is compared through the page's own rule (CR, LF and U+0000 shown as control pictures,
// texts.js), and the form's text behind it is read back and compared as the table states it.
// A step marked as one the page cannot take is reported and ends its scenario; a step or an
// expectation this runner does not know fails. The boxes' names come from the form's table as
// the build wrote it (support.mjs); the scenario table is checked against its schema
// by the form's runner (form_tests), which the web suite runs under node as well.
//   node scenarios.mjs chromium|firefox|webkit PAGE TABLE.json

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { By, Key, Origin } from 'selenium-webdriver';
import { launch, fileUrl, openPage, startWebKit, run, names, table } from './support.mjs';

const require = createRequire(import.meta.url);
const { shownText } = require('../../web/texts.js');

const [browserName, pageFile, tableFile] = process.argv.slice(2);
const url = fileUrl(pageFile);
// The boxes' names by the form's box index.
const BOXES = names.boxes();

// The text a table text stands for: a string, or pieces put end to end.
function textOf(text) {
  if (typeof text === 'string') return text;
  return text.map((piece) => {
    if (typeof piece === 'string') return piece;
    if ('unit' in piece) return String.fromCharCode(piece.unit);
    if ('version' in piece) return table().versionLine;
    return piece.repeat.repeat(piece.times);
  }).join('');
}

function readable(text) {
  let out = '';
  for (let i = 0; i < text.length && out.length < 300;) {
    let run = 1;
    while (i + run < text.length && text[i + run] === text[i]) ++run;
    const code = text.charCodeAt(i);
    const shown = code >= 0x20 && code < 0x7f && text[i] !== '"' && text[i] !== '\\'
      ? text[i] : `\\u${code.toString(16).toUpperCase().padStart(4, '0')}`;
    out += run > 8 ? `(${shown} x${run})` : shown.repeat(run);
    i += run;
  }
  return `"${out}${out.length >= 300 ? '...' : ''}" (${text.length} units)`;
}

function describeStep(step) {
  switch (step.do) {
    case 'type': case 'paste': return `${step.do} ${readable(textOf(step.text))} into ${step.box}`;
    case 'click': return `click ${step.control}`;
    case 'press': return `press ${step.key}`;
    case 'choose': return `choose ${step.entry} in ${step.control}`;
    default: return step.do;
  }
}

// What the page shows and what its form holds, read in the page in one go: the boxes by the
// form's index of each (data-box), the options by their notation.
function readPage() {
  const boxes = Array.from(document.querySelectorAll('input[data-box]'))
    .sort((a, b) => Number(a.dataset.box) - Number(b.dataset.box));
  const options = Array.from(document.querySelectorAll('input[type="radio"][name="source"]'))
    .sort((a, b) => Number(a.value) - Number(b.value));
  const dialog = document.getElementById('message');
  const list = document.querySelector('select[data-command]');
  return {
    shown: boxes.map((box) => box.value),
    form: boxes.map((box) => window.kodrelFormText(Number(box.dataset.box))),
    readOnly: boxes.slice(0, 4).map((box) => box.readOnly),
    drawnAsSource: boxes.slice(0, 4).map((box) => box.classList.contains('source')),
    checked: options.map((option) => option.checked),
    characterSet: list.options[list.selectedIndex].textContent,
    message: dialog.open ? {
      caption: document.getElementById('messageCaption').textContent,
      text: document.getElementById('messageText').textContent,
      information: !document.getElementById('messageIcon').hidden,
    } : null,
    focus: document.activeElement ? document.activeElement.id : '',
  };
}

// A paste as support.mjs pastes, into the box that has the focus, unless it refuses typing.
function pasteUnits(units) {
  const box = document.activeElement;
  if (!box || box.tagName !== 'INPUT' || box.type !== 'text' || box.readOnly) return;
  let text = '';
  for (let i = 0; i < units.length; i += 8192) text += String.fromCharCode(...units.slice(i, i + 8192));
  box.value = text;
  box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
}

function unitsOf(text) {
  return Array.from({ length: text.length }, (_, i) => text.charCodeAt(i));
}

// The page in Chromium or Firefox, through puppeteer-core.
class PuppeteerPage {
  constructor(page) { this.page = page; }

  async click(id, atEnd) {
    const element = await this.page.$('#' + id);
    if (!element) throw new Error(`the page has no control ${id}`);
    const box = await element.boundingBox();
    if (!box) throw new Error(`${id} is not shown`);
    await this.page.mouse.click(atEnd ? box.x + box.width - 4 : box.x + box.width / 2, box.y + box.height / 2);
  }

  async press(key, alt) {
    if (alt) await this.page.keyboard.down('Alt');
    await this.page.keyboard.press(key);
    if (alt) await this.page.keyboard.up('Alt');
  }

  // Chooses the entry as a click in the open list does: the list takes the focus, and the entry
  // is chosen.
  async choose(id, entry) {
    const element = await this.page.$('#' + id);
    if (!element) throw new Error(`the page has no list ${id}`);
    const value = await element.evaluate((list, text) =>
      Array.from(list.options).find((option) => option.textContent === text)?.value, entry);
    if (value === undefined) throw new Error(`${id} has no entry ${entry}`);
    await element.focus();
    await this.page.select('#' + id, value);
  }

  async type(text) { await this.page.keyboard.type(text); }
  async paste(units) { await this.page.evaluate(pasteUnits, units); }
  async read() { return this.page.evaluate(readPage); }
  async close() { await this.page.close(); }
}

// The page in WebKit, through WebKitWebDriver.
class WebDriverPage {
  constructor(driver) { this.driver = driver; }

  async click(id, atEnd) {
    // Read in the page: WebKitWebDriver tells no place of what an open message makes inert.
    const rect = await this.driver.executeScript(
      'const e = document.getElementById(arguments[0]); return e && e.getBoundingClientRect().toJSON();', id);
    if (!rect) throw new Error(`the page has no control ${id}`);
    // A pointer action at a point of the page, as a person clicks: whatever lies on top there
    // (the open message's backdrop) takes it.
    const x = Math.round(rect.x + (atEnd ? rect.width - 4 : rect.width / 2));
    const y = Math.round(rect.y + rect.height / 2);
    try {
      await this.driver.actions().move({ origin: Origin.VIEWPORT, x, y }).click().perform();
    } catch (error) {
      // WebKitWebDriver refuses a click on what an open modal message makes inert, where a
      // person's click reaches nothing.
      const blocked = error.name === 'ElementNotInteractableError' &&
        await this.driver.executeScript("return document.getElementById('message').open");
      if (!blocked) throw error;
    }
  }

  async press(key, alt) {
    const name = { Enter: Key.RETURN, Escape: Key.ESCAPE, F1: Key.F1, End: Key.END,
      ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN }[key] ?? key.replace(/^Key/, '').toLowerCase();
    let actions = this.driver.actions();
    if (alt) actions = actions.keyDown(Key.ALT);
    actions = actions.keyDown(name).keyUp(name);
    if (alt) actions = actions.keyUp(Key.ALT);
    await actions.perform();
  }

  // A click on the entry: the driver opens the list, chooses the entry and focuses the list.
  async choose(id, entry) {
    const options = await this.driver.findElements(By.css(`#${id} option`));
    for (const option of options) {
      if (await option.getText() === entry) return option.click();
    }
    throw new Error(`${id} has no entry ${entry}`);
  }

  async type(text) { await this.driver.actions().sendKeys(text).perform(); }
  async paste(units) { await this.driver.executeScript(`(${pasteUnits})(arguments[0]);`, units); }
  async read() { return this.driver.executeScript(`return (${readPage})();`); }
  async close() {}
}

// The keys of the table as the page's drivers name them, and whether Alt is held.
function keyOf(name) {
  const alt = /^Alt\+([A-Z])$/.exec(name);
  if (alt) return { key: 'Key' + alt[1], alt: true };
  const plain = { Enter: 'Enter', Escape: 'Escape', F1: 'F1', Up: 'ArrowUp', Down: 'ArrowDown' }[name];
  if (!plain) throw new Error(`the key ${name} is not implemented by the page's runner`);
  return { key: plain, alt: false };
}

async function take(view, step) {
  switch (step.do) {
    case 'type':
      await view.click(step.box, true);
      await view.press('End', false);
      await view.type(textOf(step.text));
      return;
    case 'paste':
      await view.click(step.box, true);
      await view.paste(unitsOf(textOf(step.text)));
      return;
    case 'click':
      await view.click(step.control, BOXES.includes(step.control));
      return;
    case 'press': {
      const { key, alt } = keyOf(step.key);
      await view.press(key, alt);
      return;
    }
    case 'choose':
      await view.choose(step.control, step.entry);
      return;
    default:
      throw new Error(`the step "${step.do}" is not implemented by the page's runner`);
  }
}

// What differs between the page and `expect`.
function differences(state, expect) {
  const found = [];
  for (const [what, expected] of Object.entries(expect)) {
    switch (what) {
      case 'texts':
        expected.forEach((text, i) => {
          if (text === null) return;
          const wanted = textOf(text);
          if (state.shown[i] !== shownText(wanted)) {
            found.push(`${BOXES[i]} shows ${readable(state.shown[i])}, expected ${readable(shownText(wanted))}`);
          }
          if (state.form[i] !== wanted) {
            found.push(`the form holds ${readable(state.form[i])} for ${BOXES[i]}, expected ${readable(wanted)}`);
          }
        });
        break;
      case 'readOnly':
        if (JSON.stringify(state.readOnly) !== JSON.stringify(expected)) {
          found.push(`read-only ${JSON.stringify(state.readOnly)}, expected ${JSON.stringify(expected)}`);
        }
        break;
      case 'source':
        for (let i = 0; i < 4; ++i) {
          if (state.drawnAsSource[i] !== (i === expected) || state.checked[i] !== (i === expected)) {
            found.push(`notation ${i} ${state.drawnAsSource[i] ? 'is' : 'is not'} drawn as the source ` +
              `and ${state.checked[i] ? 'is' : 'is not'} checked, expected ${expected}`);
          }
        }
        break;
      case 'message':
        if (expected === null) {
          if (state.message) found.push(`a message is open (${state.message.text}), expected none`);
        } else if (!state.message) {
          found.push('no message is open, expected one');
        } else {
          // The message shows each line break of the form's text as a new line.
          const text = textOf(expected.text);
          if (state.message.caption !== textOf(expected.caption)) {
            found.push(`message caption "${state.message.caption}", expected "${textOf(expected.caption)}"`);
          }
          if (state.message.information !== (expected.icon === 'information')) {
            found.push(`message icon ${state.message.information ? 'information' : 'none'}, expected ${expected.icon}`);
          }
          if (state.message.text !== text) {
            found.push(`message text ${readable(state.message.text)}, expected ${readable(text)}`);
          }
        }
        break;
      case 'focus':
        if (state.focus !== expected) found.push(`focus in ${state.focus || 'nothing'}, expected ${expected}`);
        break;
      case 'characterSet':
        if (state.characterSet !== expected) found.push(`the list shows ${state.characterSet}, expected ${expected}`);
        break;
      default:
        throw new Error(`the expectation "${what}" is not implemented by the page's runner`);
    }
  }
  return found;
}

// Checks `expect`, giving the page a little time to settle (a dialog opening, the focus).
async function check(view, expect) {
  let found = [];
  for (let attempt = 0; attempt < 20; ++attempt) {
    found = differences(await view.read(), expect);
    if (found.length === 0) break;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  return found;
}

async function play(view, scenario, checks) {
  const where = (step) => `scenario ${scenario.name}, ` +
    (step === 0 ? 'at start' : `step ${step} (${describeStep(scenario.steps[step - 1])})`);
  if (scenario.start) {
    for (const difference of await check(view, scenario.start)) checks.ok(false, `${where(0)}: ${difference}`);
  }
  for (let i = 0; i < scenario.steps.length; ++i) {
    const step = scenario.steps[i];
    if (step.cannot?.page) {
      console.log(`NOT TAKEN ${where(i + 1)}, nor any step after it: ${step.cannot.page}`);
      checks.notTaken += 1;
      return;
    }
    try {
      await take(view, step);
      if (step.expect) {
        const found = await check(view, step.expect);
        for (const difference of found) checks.ok(false, `${where(i + 1)}: ${difference}`);
        if (found.length === 0) checks.ok(true, '');
      }
    } catch (error) {
      checks.ok(false, `${where(i + 1)}: ${error.name ?? ''} ${error.message ?? error}`);
      return;
    }
  }
}

// The scenarios by locale, in the table's order.
function byLocale(table) {
  const groups = new Map(Object.keys(table.locales).map((locale) => [locale, []]));
  for (const scenario of table.scenarios) {
    groups.get(scenario.locale ?? Object.keys(table.locales)[0]).push(scenario);
  }
  return groups;
}

run(`web_scenarios_${browserName}`, async (checks) => {
  const table = JSON.parse(readFileSync(tableFile, 'utf8'));
  checks.notTaken = 0;
  if (browserName === 'webkit') {
    // In a C locale WebKitGTK reports the language "C", which Intl refuses: the page starts all
    // the same.
    const webkit = await startWebKit('C', { lang: 'C.UTF-8' });
    try {
      await webkit.driver.get(url);
      await webkit.ready();
      const language = await webkit.driver.executeScript('return navigator.language');
      checks.ok(true, `the page starts where the language is "${language}"`);
    } finally {
      await webkit.stop();
    }
  }
  for (const [locale, scenarios] of byLocale(table)) {
    if (browserName === 'webkit') {
      const webkit = await startWebKit(locale);
      try {
        for (const scenario of scenarios) {
          await webkit.driver.get(url);
          await webkit.ready();
          await play(new WebDriverPage(webkit.driver), scenario, checks);
        }
      } finally {
        await webkit.stop();
      }
    } else {
      const browser = await launch(browserName, { language: locale });
      try {
        for (const scenario of scenarios) {
          const page = await openPage(browser, url, { language: locale });
          await play(new PuppeteerPage(page), scenario, checks);
          checks.equal(page.errors, [], `scenario ${scenario.name}: no script error`);
          await page.close();
        }
      } finally {
        await browser.close();
      }
    }
  }
  console.log(`${table.scenarios.length} scenarios, ${checks.notTaken} ended at a step the page cannot take`);
});
