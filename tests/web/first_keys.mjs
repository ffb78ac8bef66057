// SPDX-License-Identifier: GPL-3.0-or-later
// The first keys a person types as the page opens reach the character box, every time: over 30
// loads, each in a new tab (a new window in WebKit), the focus is in the start box when the
// load event fires, and "AB" typed at once, before the engine may be ready, is all in the box
// and in the form, so that Enter then converts it to 16706.
//   node first_keys.mjs chromium|firefox|webkit PAGE

import { By, Key } from 'selenium-webdriver';
import { launch, fileUrl, startWebKit, run, names, table } from './support.mjs';

const [browserName, pageFile] = process.argv.slice(2);
const url = fileUrl(pageFile);
const LOADS = 30;
const startBox = table().start.focus;

// What one load gave: where the focus was at the load event, the box's text and the form's
// after typing "AB" at once, and the decimal box after Enter.
function check(checks, load, found) {
  checks.equal(found.focusAtLoad, startBox, `load ${load}: the focus at the load event`);
  checks.equal([found.box, found.form], ['AB', 'AB'], `load ${load}: "AB" in the box and the form`);
  checks.equal(found.decimal, '16706', `load ${load}: Enter converted what was typed`);
}

async function inPuppeteer(checks) {
  const browser = await launch(browserName);
  try {
    for (let load = 1; load <= LOADS; ++load) {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        window.addEventListener('load', () => {
          window.kodrelFocusAtLoad = document.activeElement?.id ?? '';
        });
      });
      await page.goto(url);
      await page.keyboard.type('AB');
      await page.waitForSelector('html[data-ready]', { timeout: 15000 });
      const typed = await page.evaluate((box) => ({
        focusAtLoad: window.kodrelFocusAtLoad,
        box: document.getElementById(box).value,
        form: window.kodrelFormText(0),
      }), names.box(0));
      await page.keyboard.press('Enter');
      const decimal = await page.$eval(`#${names.box(1)}`, (box) => box.value);
      check(checks, load, { ...typed, decimal });
      await page.close();
    }
  } finally {
    await browser.close();
  }
}

async function inWebKit(checks) {
  const webkit = await startWebKit('fr-FR');
  const { driver } = webkit;
  try {
    for (let load = 1; load <= LOADS; ++load) {
      await driver.switchTo().newWindow('tab');
      // The driver returns once the load event has run.
      await driver.get(url);
      const focusAtLoad = await driver.executeScript('return document.activeElement?.id ?? ""');
      await driver.actions().sendKeys('AB').perform();
      await webkit.ready();
      const typed = await driver.executeScript(
        'return [document.getElementById(arguments[0]).value, window.kodrelFormText(0)]',
        names.box(0));
      await driver.actions().sendKeys(Key.ENTER).perform();
      const decimalBox = await driver.findElement(By.id(names.box(1)));
      const decimal = await decimalBox.getAttribute('value');
      check(checks, load, { focusAtLoad, box: typed[0], form: typed[1], decimal });
    }
  } finally {
    await webkit.stop();
  }
}

run(`web_first_keys_${browserName}`, (checks) =>
  (browserName === 'webkit' ? inWebKit(checks) : inPuppeteer(checks)));
