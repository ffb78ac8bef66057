// SPDX-License-Identifier: GPL-3.0-or-later
// kodrel.html makes no request and stores nothing: a whole session from file:// in Chromium or
// Firefox, every command and message, sees no request but the page itself, no violation of the
// page's policy (a blocked request would show as one), and leaves no cookie, storage, database
// or cache.
//   node privacy.mjs chromium|firefox PAGE

import { launch, fileUrl, openPage, run, paste, names } from './support.mjs';

const [browserName, pageFile] = process.argv.slice(2);
const url = fileUrl(pageFile);

run(`web_privacy_${browserName}`, async (checks) => {
  const browser = await launch(browserName);
  try {
    const page = await openPage(browser, url);
    await page.keyboard.type('Kodrel');
    await page.keyboard.press('Enter');
    await page.click(`#${names.button('invert')}`);
    await page.click(`label[data-place="${names.option(2)}"]`);
    await page.focus(`#${names.box(4)}`);
    await page.keyboard.type('FF');
    for (const id of [0, 1, 2].map((i) => names.button('mask', i)).concat(names.button('convert'))) {
      await page.click('#' + id);
    }
    await paste(page, names.box(4), 'not a mask');
    await page.click(`#${names.button('mask', 0)}`);
    await page.keyboard.press('Enter');
    await page.click(`#${names.button('about')}`);
    await page.keyboard.press('Escape');
    await page.reload();
    await page.waitForSelector('html[data-ready]');

    const others = page.requests.filter((request) => request !== url);
    checks.equal(others, [], 'no request but the page itself');
    checks.equal(await page.evaluate(() => window.kodrelViolations), [], 'no policy violation');
    checks.equal(page.errors, [], 'no script error');
    const stored = await page.evaluate(async () => ({
      cookie: document.cookie,
      local: localStorage.length,
      session: sessionStorage.length,
      databases: indexedDB.databases ? (await indexedDB.databases()).length : 0,
      caches: typeof caches === 'undefined' ? 0 : (await caches.keys()).length,
      // A page from file:// may not even ask for service workers.
      workers: await (navigator.serviceWorker?.getRegistrations() ?? Promise.resolve([]))
        .then((registrations) => registrations.length, () => 0),
    }));
    checks.equal(stored, { cookie: '', local: 0, session: 0, databases: 0, caches: 0, workers: 0 },
      'nothing stored');
  } finally {
    await browser.close();
  }
});
