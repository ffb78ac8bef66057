// SPDX-License-Identifier: GPL-3.0-or-later
// The site as a web app, in Chromium, served over HTTP from 127.0.0.1 in a sub-folder: the
// browser reports no installability error, the service worker caches the app so that it
// reloads and converts with the server stopped, and a new deployment is served from the next
// load while the old cache is deleted. The site's policy lets the page reach only its own
// folder.
//   node site.mjs SITE-FOLDER

import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, openPage, run, serve, stop, cacheNames, waitForCaches, convertAB } from './support.mjs';

const [siteFolder] = process.argv.slice(2);

run('web_site', async (checks) => {
  const policy = readFileSync(path.join(siteFolder, 'index.html'), 'utf8')
    .match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];
  checks.ok(policy.startsWith("default-src 'none'; script-src 'sha256-") &&
            policy.endsWith("; img-src 'self'; manifest-src 'self'; worker-src 'self'; connect-src 'self'"),
  `the site's policy adds only 'self' for the icons, the manifest, the worker and its fetches: ${policy}`);
  const manifest = JSON.parse(readFileSync(path.join(siteFolder, 'manifest.webmanifest'), 'utf8'));
  checks.equal([manifest.name, manifest.lang, manifest.display, manifest.icons.map((i) => i.sizes)],
    ['Kodrel', 'fr', 'standalone', ['192x192', '512x512']], 'the manifest');

  let server = await serve(siteFolder);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/kodrel/`;
  const browser = await launch('chromium');
  const deployment = mkdtempSync(path.join(os.tmpdir(), 'kodrel-site-'));
  try {
    const page = await openPage(browser, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    checks.equal(installabilityErrors, [], 'no installability error');
    const firstCaches = await cacheNames(page);
    checks.ok(firstCaches.length === 1 && /^kodrel-[0-9a-f]{16}$/.test(firstCaches[0]),
      `one cache, named after the content (${firstCaches})`);
    checks.equal(await page.evaluate(() => window.kodrelViolations), [], 'no policy violation');
    checks.equal(page.requests.filter((r) => !r.startsWith(url)), [], 'no request outside the site');

    await stop(server);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    checks.equal(await convertAB(page), '16706', 'with the server stopped, the app reloads and converts');

    // A new deployment: other content, so another cache name.
    cpSync(siteFolder, deployment, { recursive: true });
    const index = path.join(deployment, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<!-- deployment 2 -->\n</body>'));
    const worker = path.join(deployment, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(firstCaches[0], 'kodrel-0000000000000002'));
    server = await serve(deployment, port);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    checks.ok(await waitForCaches(page, ['kodrel-0000000000000002']),
      `the new deployment's cache replaces the old one (${await cacheNames(page)})`);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    checks.ok((await page.content()).includes('deployment 2'), 'the next load shows the new deployment');
    checks.equal(page.errors, [], 'no script error');
  } finally {
    await browser.close();
    await stop(server);
    rmSync(deployment, { recursive: true, force: true });
  }
});
