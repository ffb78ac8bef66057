// SPDX-License-Identifier: GPL-3.0-or-later
// What only the page has, in Chromium or Firefox, beside the scenario table that every view runs
// (tests/scenarios, scenarios.mjs): its controls' markup (captions, tool tips, keys, roles), its
// tab order, Escape doing nothing without a message (a page cannot close its tab), a click
// right after a message closes, a tap on a label-button, and no script error. What the markup
// must show comes from the form's table as the build wrote it (support.mjs).
//   node session.mjs chromium|firefox PAGE

import { launch, fileUrl, openPage, values, activeId, run, table } from './support.mjs';

const [browserName, pageFile] = process.argv.slice(2);
const url = fileUrl(pageFile);
const TABLE = table();
const ofKind = (kind) => TABLE.controls.filter((control) => control.kind === kind);
const OPTIONS = ofKind('option');
const BOXES = TABLE.controls.filter((control) => control.box >= 0);
const BUTTONS = ofKind('labelButton');
const FRAME = ofKind('frame')[0];
// A box by the form's index, an option by its notation, a label-button by its command.
const box = (index) => BOXES.find((c) => c.box === index).name;
const option = (index) => OPTIONS.find((c) => c.index === index).name;
const button = (command) => BUTTONS.find((c) => c.command === command).name;
const BINARY = 3;

async function checkControls(page, checks) {
  const found = await page.evaluate((ids) => {
    const text = (id) => document.getElementById(id)?.textContent.trim();
    const attribute = (id, name) => document.getElementById(id)?.getAttribute(name);
    return {
      lang: document.documentElement.lang,
      title: document.title,
      radios: ids.options.map((id) => document.getElementById(id)?.type),
      options: ids.options.map((id) => document.getElementById(id)?.parentElement.textContent.trim()),
      tips: ids.boxes.map((id) => attribute(id, 'title')),
      buttons: ids.buttons.map((id) => [
        text(id), attribute(id, 'aria-keyshortcuts'), attribute(id, 'title'),
        document.getElementById(id)?.tabIndex]),
      frame: text(`${ids.frame}-caption`),
      frameRole: attribute(ids.frame, 'role'),
      typing: ids.boxes.map((id) => ['autocapitalize', 'autocorrect', 'spellcheck']
        .map((name) => attribute(id, name))),
      maskOrder: Array.from(document.querySelectorAll(`#${ids.frame} button`)).map((b) => b.textContent.trim()),
    };
  }, { options: OPTIONS.map((c) => c.name), boxes: BOXES.map((c) => c.name),
    buttons: BUTTONS.map((c) => c.name), frame: FRAME.name });
  checks.equal(found.lang, 'fr', 'the page is in French');
  checks.equal(found.title, TABLE.title, 'title');
  checks.equal(found.radios, OPTIONS.map(() => 'radio'), 'options are radio inputs');
  checks.equal(found.options, OPTIONS.map((c) => c.caption), 'option captions');
  checks.equal(found.tips, BOXES.map((c) => c.toolTip), 'tool tips of the boxes');
  checks.equal(found.buttons, BUTTONS.map((c) => [c.caption, c.key, c.toolTip, -1]),
    'label-buttons: captions, keys, tool tips, out of the tab order');
  checks.ok(BUTTONS.every((c) => c.toolTip === `Raccourci : ${c.key}`), 'each tool tip names its key');
  checks.equal(found.frame, FRAME.caption, 'frame caption');
  checks.equal(found.frameRole, 'group', 'the frame is a group');
  checks.equal(found.typing, BOXES.map(() => ['off', 'off', 'false']),
    'no autocapitalisation, autocorrection or spell checking');
  checks.equal(found.maskOrder, ['AND', 'OR', 'XOR'], 'mask buttons in screen order: AND, OR, XOR');
}

async function checkTabOrder(page, checks) {
  await page.focus(`#${box(TABLE.start.source)}`);
  const order = [await activeId(page)];
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.press('Tab');
    order.push(await activeId(page));
  }
  // The table's order of what takes the focus, the option group one stop at its checked option.
  const stops = TABLE.controls.filter((c) => c.box >= 0 || (c.kind === 'option' && c.index === TABLE.start.source))
    .map((c) => c.name);
  checks.equal(order, stops, 'tab order: the first box, the option group as one stop, the other boxes, the mask');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  checks.equal(await activeId(page), stops[stops.length - 2], 'Shift+Tab goes back');
}

// Escape closes the window in the desktop view; a page cannot close its tab, and Escape with no
// message open changes nothing.
async function checkEscape(page, checks) {
  await page.focus(`#${box(0)}`);
  await page.keyboard.type('AB');
  const before = await values(page);
  await page.keyboard.press('Escape');
  checks.equal(await values(page), before, 'Escape does nothing without a message');
  checks.equal(await activeId(page), box(0), 'Escape leaves the focus');
}

// A click made at once after a message closes keeps what it does: the focus the message hands
// back is given when it closes, not later when the browser's close event runs. Both closings
// and the click run in one task here, so that event comes only after the click.
async function checkClickAfterMessage(browser, checks) {
  for (const closing of ['OK', 'Escape']) {
    const page = await openPage(browser, url);
    await page.keyboard.type('AB');
    await page.click(`#${button('about')}`);
    const focus = await page.evaluate((how, binary) => {
      const ok = document.getElementById('messageOk');
      if (how === 'OK') ok.click();
      else ok.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', code: 'Escape', bubbles: true }));
      document.getElementById(binary).click();
      return new Promise((done) => setTimeout(() => done(document.activeElement.id), 100));
    }, closing, option(BINARY));
    checks.equal(focus, box(BINARY), `a click on Binaire right after ${closing} closes the message`);
    await page.close();
  }
}

// A tap on a label-button runs its command and leaves the focus where it was.
async function checkTouch(browser, checks) {
  const page = await openPage(browser, url, {
    before: (p) => p.setViewport({ width: 800, height: 600, hasTouch: true }),
  });
  await page.keyboard.type('AB');
  await page.tap(`#${button('convert')}`);
  checks.equal((await values(page))[1], '16706', 'a tap on Convertir converts');
  checks.equal(await activeId(page), box(0), 'a tapped label-button takes no focus');
  await page.close();
}

run(`web_session_${browserName}`, async (checks) => {
  const browser = await launch(browserName, { language: 'fr-FR' });
  try {
    const page = await openPage(browser, url);
    await checkControls(page, checks);
    await checkTabOrder(page, checks);
    await checkEscape(page, checks);
    checks.equal(page.errors, [], 'no script error');
    await checkClickAfterMessage(browser, checks);
    if (browserName === 'chromium') await checkTouch(browser, checks);
  } finally {
    await browser.close();
  }
});
