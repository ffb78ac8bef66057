// SPDX-License-Identifier: GPL-3.0-or-later
// The site as a web app, in Chromium, served over HTTP from 127.0.0.1 in a sub-folder: the
// browser reports no installability error, the service worker caches the app so that it
// reloads and converts with the server stopped, and a new deployment is served from the next
// load while the old cache is deleted. The site's policy lets the page reach only its own
// folder.
//   node site.mjs SITE-FOLDER

import http from 'node:http';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, openPage, values, run, names } from './support.mjs';

const [siteFolder] = process.argv.slice(2);
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png',
                '.txt': 'text/plain; charset=utf-8', '': 'text/plain; charset=utf-8' };

// Serves `folder` under /kodrel/ on 127.0.0.1; resolves to the server once it listens.
function serve(folder, port = 0) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (!name.startsWith('/kodrel/')) {
      response.writeHead(404).end();
      return;
    }
    const file = path.join(folder, name.slice('/kodrel/'.length) || 'index.html');
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
                                'Cache-Control': 'no-cache' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

// Waits until the page's origin holds exactly the caches `names`.
async function waitForCaches(page, names) {
  for (let i = 0; i < 100; ++i) {
    if (JSON.stringify(await cacheNames(page)) === JSON.stringify(names)) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

async function convertAB(page) {
  await page.focus(`#${names.box(0)}`);
  await page.keyboard.type('AB');
  await page.keyboard.press('Enter');
  return (await values(page))[1];
}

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
