// SPDX-License-Identifier: GPL-3.0-or-later
// A 96-bit value whole in every box: on screens 1366 and 1920 pixels wide, after "Kodrel 2027!"
// (twelve characters, the most the decimal number holds) is converted, no value box scrolls
// its text; on a phone 390 pixels wide the page does not scroll sideways.
//   node whole_value.mjs chromium|firefox|webkit PAGE

import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, fileUrl, openPage, startWebKit, run, names } from './support.mjs';

const [browserName, pageFile] = process.argv.slice(2);
const url = fileUrl(pageFile);
const TEXT = 'Kodrel 2027!';
const SCREENS = [[1366, 768], [1920, 1080], [390, 844]];

// What the page shows after the conversion: each value box's text length and whether it
// scrolls, and the page's own width against the window's.
function measure(boxes) {
  return {
    inner: window.innerWidth,
    page: document.documentElement.scrollWidth,
    boxes: boxes.map((id) => {
      const box = document.getElementById(id);
      return { id, length: box.value.length, scroll: box.scrollWidth, client: box.clientWidth };
    }),
  };
}

function check(checks, [width], found) {
  checks.equal(found.inner, width, `the window is ${width} pixels wide`);
  checks.ok(found.page <= found.inner,
    `at ${width} pixels the page does not scroll sideways (${found.page} > ${found.inner})`);
  checks.equal(found.boxes.map((box) => box.length), [12, 29, 24, 96], `at ${width} pixels the texts`);
  if (width < 480) return;
  for (const box of found.boxes) {
    checks.ok(box.scroll <= box.client,
      `at ${width} pixels ${box.id} shows its text whole (${box.scroll} > ${box.client})`);
  }
}

const valueBoxes = [0, 1, 2, 3].map((index) => names.box(index));

async function inPuppeteer(checks) {
  const browser = await launch(browserName);
  try {
    for (const [width, height] of SCREENS) {
      const page = await openPage(browser, url, { before: (p) => p.setViewport({ width, height }) });
      await page.focus(`#${names.box(0)}`);
      await page.keyboard.type(TEXT);
      await page.keyboard.press('Enter');
      check(checks, [width], await page.evaluate(measure, valueBoxes));
      await page.close();
    }
  } finally {
    await browser.close();
  }
}

// WebKit's browser window is never narrower than its toolbar, so the phone's width is a frame
// of that width in a page of the test's own, which the driver's script runs inside.
async function inWebKit(checks) {
  const webkit = await startWebKit('fr-FR');
  const { driver } = webkit;
  const folder = mkdtempSync(path.join(os.tmpdir(), 'kodrel-phone-'));
  try {
    for (const [width, height] of SCREENS) {
      const phone = width < 480;
      const size = phone ? { width: 1024, height: 1000 } : { width, height };
      // The window's own frame takes some of its size: it is made larger by as much.
      await driver.manage().window().setRect(size);
      const frame = size.width - await driver.executeScript('return window.innerWidth');
      await driver.manage().window().setRect({ ...size, width: size.width + frame });
      if (phone) {
        const holder = path.join(folder, 'phone.html');
        writeFileSync(holder, `<!DOCTYPE html><iframe src="${url}" style="border: 0; width: ` +
                              `${width}px; height: ${height}px"></iframe>`);
        await driver.get(fileUrl(holder));
        await driver.switchTo().frame(0);
      } else {
        await driver.get(url);
      }
      await webkit.ready();
      // Keys typed through the driver reach the top page only: the text is pasted and Enter
      // pressed from the frame's own script.
      await driver.executeScript(`const box = document.getElementById(arguments[0]);
        box.focus();
        box.value = arguments[1];
        box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
        box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));`,
      names.box(0), TEXT);
      check(checks, [width],
        await driver.executeScript(`return (${measure})(arguments[0])`, valueBoxes));
      await driver.switchTo().defaultContent();
    }
  } finally {
    await webkit.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

run(`web_whole_value_${browserName}`, (checks) =>
  (browserName === 'webkit' ? inWebKit(checks) : inPuppeteer(checks)));
