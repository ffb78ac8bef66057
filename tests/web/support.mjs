// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the browser tests: Debian's Chromium and Firefox ESR started by puppeteer-core,
// WebKit by WebKitWebDriver, the page opened in a given language, its boxes read, a paste, the
// About box's text, the site served over HTTP with its caches read, and a verdict at the end.
// Every test prints PASS or FAIL lines and exits non-zero on a failure. The controls' names come from the form's table as the build wrote it (form-table.json, which
// KODREL_FORM_TABLE names), so that no test writes them out.

import puppeteer from 'puppeteer-core';
import { Builder, By, until } from 'selenium-webdriver';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

let formTable = null;

// The form's table: its title, start state, page scale and controls (form/tools/form_table.cpp).
export function table() {
  if (!formTable) {
    const file = process.env.KODREL_FORM_TABLE;
    if (!file) throw new Error('KODREL_FORM_TABLE names no form-table.json');
    formTable = JSON.parse(readFileSync(file, 'utf8'));
  }
  return formTable;
}

// The controls' names: a box by the form's box index, an option by its notation, a
// label-button by its command and index.
export const names = {
  box: (index) => table().controls.find((c) => c.box === index).name,
  option: (index) => table().controls.find((c) => c.kind === 'option' && c.index === index).name,
  button: (command, index = 0) => table().controls
    .find((c) => c.kind === 'labelButton' && c.command === command && c.index === index).name,
  boxes: () => table().controls.filter((c) => c.box >= 0).sort((a, b) => a.box - b.box)
    .map((c) => c.name),
};
export const OUT_OF_RANGE = 'Hors de la plage';

const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-quic',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-default-apps', '--disable-extensions', '--metrics-recording-only',
  '--disable-features=Translate,OptimizationHints,MediaRouter'];

// Starts `name` ("chromium" or "firefox"), headless, in a fresh profile; `language` sets the
// language that Firefox reports (Chromium's is set per page, see openPage).
export async function launch(name, { language = 'fr-FR' } = {}) {
  const browser = name === 'firefox'
    ? await puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
      extraPrefsFirefox: { 'intl.accept_languages': language, 'intl.locale.requested': language },
    })
    : await puppeteer.launch({ browser: 'chrome', executablePath: '/usr/bin/chromium',
                               headless: true, args: CHROMIUM_ARGS });
  browser.kodrelName = name;
  return browser;
}

const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitForPort(port) {
  for (let i = 0; i < 100; ++i) {
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (open) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('WebKitWebDriver did not start');
}

// Starts WebKit (Debian's WebKitGTK MiniBrowser through WebKitWebDriver, driven by
// selenium-webdriver; it needs an X display), whose language comes from the driver's LANG:
// `locale` ("fr-FR") as fr_FR.UTF-8, or LANG as given with `{ lang }`. WebKitGTK reports
// "en-US" for a locale the system has not generated, so the locale is compiled for this run
// alone (localedef, from Debian's locales) into a folder of its own (LOCPATH). Returns the
// driver, ready() that waits for a page to start, and stop().
export async function startWebKit(locale, { lang } = {}) {
  const port = await freePort();
  const env = { ...process.env, LANG: lang ?? `${locale.replace('-', '_')}.UTF-8` };
  let locales = null;
  if (!lang) {
    locales = mkdtempSync(path.join(os.tmpdir(), 'kodrel-locale-'));
    const compiled = spawnSync('localedef', ['-c', '-i', locale.replace('-', '_'), '-f', 'UTF-8',
      path.join(locales, env.LANG)], { encoding: 'utf8' });
    if (compiled.status !== 0) {
      rmSync(locales, { recursive: true, force: true });
      throw new Error(`localedef could not compile ${locale}: ${compiled.stderr}`);
    }
    env.LOCPATH = locales;
  }
  const server = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env });
  const removeLocales = () => { if (locales) rmSync(locales, { recursive: true, force: true }); };
  try {
    await waitForPort(port);
    const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    }).build();
    return {
      driver,
      ready: () => driver.wait(until.elementLocated(By.css('html[data-ready]')), 20000),
      stop: async () => {
        await driver.quit();
        server.kill();
        removeLocales();
      },
    };
  } catch (error) {
    server.kill();
    removeLocales();
    throw error;
  }
}

export function fileUrl(file) {
  return pathToFileURL(path.resolve(file)).href;
}

// A new page showing `url`, in `language`, ready for commands. Requests and policy
// violations are counted from the start: `page.requests` and the page's own
// `window.kodrelViolations`.
export async function openPage(browser, url, { language = 'fr-FR', before } = {}) {
  const page = await browser.newPage();
  page.requests = [];
  page.on('request', (request) => page.requests.push(request.url()));
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  if (browser.kodrelName === 'chromium') {
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', { locale: language });
    await session.send('Network.setUserAgentOverride', {
      userAgent: await browser.userAgent(), acceptLanguage: language,
    });
  }
  await page.evaluateOnNewDocument(() => {
    window.kodrelViolations = [];
    document.addEventListener('securitypolicyviolation',
      (event) => window.kodrelViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  if (before) await before(page);
  await page.goto(url);
  await page.waitForSelector('html[data-ready]', { timeout: 15000 });
  return page;
}

export async function values(page) {
  return page.$$eval(names.boxes().map((id) => '#' + id).join(','), (boxes) => boxes.map((b) => b.value));
}

export async function activeId(page) {
  return page.evaluate(() => document.activeElement?.id ?? '');
}

// Replaces the text of the box `id` as a paste would: the box's value and one input event.
export async function paste(page, id, text) {
  await page.evaluate((boxId, value) => {
    const box = document.getElementById(boxId);
    box.focus();
    box.value = value;
    box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
  }, id, text);
}

// Converts "AB" typed into the character box; resolves to the decimal box's text.
export async function convertAB(page) {
  await page.focus(`#${names.box(0)}`);
  await page.keyboard.type('AB');
  await page.keyboard.press('Enter');
  return (await values(page))[1];
}

// Opens the About box from the keyboard (F1), resolves to its text, and closes it (Enter).
export async function aboutText(page) {
  await page.keyboard.press('F1');
  await page.waitForSelector('#message[open]');
  const text = await page.$eval('#messageText', (element) => element.textContent);
  await page.keyboard.press('Enter');
  await page.waitForSelector('#message:not([open])');
  return text;
}

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png',
                '.txt': 'text/plain; charset=utf-8', '': 'text/plain; charset=utf-8' };

// Serves `folder` under /kodrel/ on 127.0.0.1, at `port` or a free one; resolves to the server
// once it listens.
export function serve(folder, port = 0) {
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

export function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// The names of the caches of the page's origin.
export async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

// Waits until the page's origin holds exactly the caches `expected`.
export async function waitForCaches(page, expected) {
  for (let i = 0; i < 100; ++i) {
    if (JSON.stringify(await cacheNames(page)) === JSON.stringify(expected)) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

// Collects checks and prints the verdict.
export class Checks {
  constructor(name) {
    this.name = name;
    this.failures = [];
    this.count = 0;
  }

  equal(actual, expected, what) {
    this.count += 1;
    const same = JSON.stringify(actual) === JSON.stringify(expected);
    if (!same) {
      const show = (v) => { const s = JSON.stringify(v); return s.length > 300 ? s.slice(0, 300) + '…' : s; };
      this.failures.push(`${what}: got ${show(actual)}, expected ${show(expected)}`);
    }
    return same;
  }

  ok(condition, what) {
    this.count += 1;
    if (!condition) this.failures.push(what);
    return condition;
  }

  finish() {
    for (const failure of this.failures) console.log(`FAIL ${this.name}: ${failure}`);
    if (this.failures.length === 0) console.log(`PASS ${this.name}: ${this.count} checks`);
    return this.failures.length === 0;
  }
}

// Runs `body(checks)` and exits with the verdict; a thrown error fails the test.
export async function run(name, body) {
  const checks = new Checks(name);
  try {
    await body(checks);
  } catch (error) {
    checks.failures.push(`stopped: ${error?.stack ?? error}`);
  }
  process.exit(checks.finish() ? 0 : 1);
}
