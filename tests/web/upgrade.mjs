// SPDX-License-Identifier: GPL-3.0-or-later
// The web app upgraded from Kodrel N to N+1 at the same address, as a visitor's browser takes a
// new deployment: N's site served from 127.0.0.1 is loaded and its service worker installed;
// with the server stopped, a reload still shows N and converts; N+1's site served at the same
// address, the page shows N+1 within two loads (the first reload is answered by N's worker from
// N's cache while the browser fetches the new worker, which takes over as soon as it has the
// site; the second by N+1's), only N+1's cache remains, and with the server stopped again a
// reload shows N+1. A page left open on N across the upgrade keeps converting. Each version is
// read in the About box, by the version line its build's form wrote (form-table.json's
// versionLine).
//   node upgrade.mjs BROWSER SITE VERSION VERSION_LINE NEXT_SITE NEXT_VERSION NEXT_VERSION_LINE

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launch, openPage, run, serve, stop, cacheNames, waitForCaches, convertAB, aboutText } from './support.mjs';

const [browserName, site, version, versionLine, nextSite, nextVersion, nextVersionLine] =
  process.argv.slice(2);

// Which of the two versions the About box of `page` shows. (A page in a background tab draws
// no frame, and a click would wait for one: the page comes to the front first.)
async function shown(page) {
  await page.bringToFront();
  const text = await aboutText(page);
  if (text.includes(nextVersionLine)) return nextVersion;
  if (text.includes(versionLine)) return version;
  return `neither (${text})`;
}

// The cache a site's service worker fills, by the name it has in its worker.
function cacheOf(folder) {
  return readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/const CACHE = '([^']+)'/)[1];
}

async function reload(page) {
  await page.reload();
  await page.waitForSelector('html[data-ready]');
}

run(`web_upgrade_${browserName}`, async (checks) => {
  let server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/kodrel/`;
  const browser = await launch(browserName);
  try {
    const page = await openPage(browser, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    checks.equal(await cacheNames(page), [cacheOf(site)], `${version}: its worker keeps the site in its cache`);
    checks.equal(await shown(page), version, `the first load shows ${version}`);
    const kept = await openPage(browser, url);

    await stop(server);
    await reload(page);
    checks.equal(await shown(page), version, `offline, a reload shows ${version}`);
    checks.equal(await convertAB(page), '16706', `offline, ${version} converts`);

    server = await serve(nextSite, Number(new URL(url).port));
    // A visitor's reloads come seconds apart: between two, the new worker has had the time to
    // fetch the site and take over, which replaces the cache.
    let loads = 0;
    let now = version;
    while (now !== nextVersion && loads < 3) {
      if (loads > 0) await waitForCaches(page, [cacheOf(nextSite)]);
      await reload(page);
      loads += 1;
      now = await shown(page);
    }
    checks.ok(now === nextVersion && loads <= 2, `${nextVersion} shown within two loads (after ${loads}: ${now})`);
    console.log(`web_upgrade_${browserName}: ${nextVersion} shown after ${loads} load(s)`);
    checks.ok(await waitForCaches(page, [cacheOf(nextSite)]),
      `only ${nextVersion}'s cache remains (${await cacheNames(page)})`);
    await kept.bringToFront();
    checks.equal(await convertAB(kept), '16706', `a page left open on ${version} keeps converting`);

    await stop(server);
    await reload(page);
    checks.equal(await shown(page), nextVersion, `offline again, a reload shows ${nextVersion}`);
    checks.equal(await convertAB(page), '16706', `offline, ${nextVersion} converts`);
    checks.equal([...page.errors, ...kept.errors], [], 'no script error');
  } finally {
    await browser.close();
    server.listening && await stop(server);
  }
});
