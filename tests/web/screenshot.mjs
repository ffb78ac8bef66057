// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the page in docs/browser.md (scripts/screenshot-web), in Chromium at a fixed
// scale and language: at 640 pixels "AB" converted, the window and a margin around it
// (screenshot-web.png); at 1366 pixels, in the light and the dark scheme, and on a phone 390
// pixels wide, "Kodrel 2027!" converted, the whole page (screenshot-web-wide.png,
// screenshot-web-wide-dark.png, screenshot-web-phone.png).
//   node screenshot.mjs PAGE FOLDER

import path from 'node:path';
import { launch, fileUrl, openPage } from './support.mjs';

const [pageFile, folder] = process.argv.slice(2);
const PICTURES = [
  { name: 'screenshot-web.png', width: 640, height: 400, text: 'AB', clip: true },
  { name: 'screenshot-web-wide.png', width: 1366, height: 420, text: 'Kodrel 2027!' },
  { name: 'screenshot-web-wide-dark.png', width: 1366, height: 420, text: 'Kodrel 2027!', dark: true },
  { name: 'screenshot-web-phone.png', width: 390, height: 700, text: 'Kodrel 2027!' },
];

const browser = await launch('chromium');
try {
  for (const picture of PICTURES) {
    const { width, height } = picture;
    const page = await openPage(browser, fileUrl(pageFile), {
      before: (p) => p.setViewport({ width, height, deviceScaleFactor: 1 }),
    });
    await page.emulateMediaFeatures([
      { name: 'prefers-color-scheme', value: picture.dark ? 'dark' : 'light' }]);
    await page.keyboard.type(picture.text);
    await page.keyboard.press('Enter');
    const output = path.join(folder, picture.name);
    if (picture.clip) {
      const box = await page.evaluate(() => {
        const r = document.getElementById('frmMain').getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
      });
      const margin = 12;
      await page.screenshot({ path: output, clip: { x: box.x - margin, y: box.y - margin,
        width: box.width + 2 * margin, height: box.height + 2 * margin } });
    } else {
      await page.screenshot({ path: output });
    }
    await page.close();
  }
} finally {
  await browser.close();
}
