// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the browser tests: Debian's Chromium and Firefox ESR started by puppeteer-core,
// the page opened in a given language, its boxes read, the About text's indent worked out, and
// a verdict at the end. Every test prints PASS or FAIL lines and exits non-zero on a failure.

import puppeteer from 'puppeteer-core';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

export const BOX_IDS = ['txtValeur0', 'txtValeur1', 'txtValeur2', 'txtValeur3', 'txtMasque'];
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
  return page.$$eval(BOX_IDS.map((id) => '#' + id).join(','), (boxes) => boxes.map((b) => b.value));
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

// Empties the box `id` as the user would, with the keyboard.
export async function clear(page, id) {
  await page.focus('#' + id);
  await page.evaluate((boxId) => document.getElementById(boxId).select(), id);
  await page.keyboard.press('Backspace');
}

// Spaces in front of an About line `shortfall` characters shorter than the longest:
// R(H(R(d + 0.5)) * 1.5), R rounding half to even, H halving without remainder.
export function aboutIndent(shortfall) {
  const roundHalfEven = (x) => {
    const floor = Math.floor(x);
    const diff = x - floor;
    if (diff !== 0.5) return Math.round(x);
    return floor % 2 === 0 ? floor : floor + 1;
  };
  return roundHalfEven(Math.floor(roundHalfEven(shortfall + 0.5) / 2) * 1.5);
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
