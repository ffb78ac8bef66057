// SPDX-License-Identifier: GPL-3.0-or-later
// axe-core finds no violation of WCAG 2.2 level A or AA in kodrel.html, in Chromium: in the
// light and the dark scheme, at a phone's width with a touch screen, and with each message open.
//   node accessibility.mjs PAGE

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { launch, fileUrl, openPage, run, names } from './support.mjs';

const [pageFile] = process.argv.slice(2);
const url = fileUrl(pageFile);
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

async function audit(page, what, checks) {
  const result = await page.evaluate(async (tags) => {
    const outcome = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return { violations: outcome.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
             passes: outcome.passes.length };
  }, TAGS);
  checks.equal(result.violations, [], `${what}: no WCAG 2.2 A/AA violation`);
  checks.ok(result.passes > 10, `${what}: axe ran its rules (${result.passes} passed)`);
}

// The page with axe injected: the page's policy allows no other script, so it is bypassed for
// this test only.
async function openAudited(browser, viewport) {
  return openPage(browser, url, {
    before: async (page) => {
      await page.setBypassCSP(true);
      if (viewport) await page.setViewport(viewport);
      await page.evaluateOnNewDocument(axeSource);
    },
  });
}

run('web_accessibility', async (checks) => {
  const browser = await launch('chromium');
  try {
    const page = await openAudited(browser);
    await page.keyboard.type('Kodrel');
    await page.keyboard.press('Enter');
    await audit(page, 'light', checks);
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    await audit(page, 'dark', checks);
    await page.click(`#${names.button('mask', 0)}`);
    await audit(page, 'dark, mask message open', checks);
    await page.keyboard.press('Enter');
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
    await page.keyboard.press('F1');
    await audit(page, 'light, About open', checks);
    await page.close();

    const phone = await openAudited(browser, { width: 375, height: 740, isMobile: true, hasTouch: true });
    await phone.keyboard.type('Kodrel');
    await phone.keyboard.press('Enter');
    await audit(phone, 'phone', checks);
    await phone.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    await audit(phone, 'phone, dark', checks);
  } finally {
    await browser.close();
  }
});
