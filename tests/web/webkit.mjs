// SPDX-License-Identifier: GPL-3.0-or-later
// A smoke run in WebKit, the engine of Safari and of every iPhone browser: Debian's
// WebKitGTK MiniBrowser, driven through WebKitWebDriver by selenium-webdriver, loads
// kodrel.html from file:// and converts "AB". Needs a display (run it under xvfb-run). The
// browser's language may be one that Intl refuses ("C" in a C locale): the page still starts.
//   node webkit.mjs PAGE

import { spawn } from 'node:child_process';
import net from 'node:net';
import { Builder, By, Key, until } from 'selenium-webdriver';
import { fileUrl, run } from './support.mjs';

const [pageFile] = process.argv.slice(2);
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitForDriver(port) {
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

run('web_webkit', async (checks) => {
  const port = await freePort();
  const driverProcess = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  let driver;
  try {
    await waitForDriver(port);
    driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    }).build();
    await driver.get(fileUrl(pageFile));
    await driver.wait(until.elementLocated(By.css('html[data-ready]')), 20000);
    const box = await driver.findElement(By.id('txtValeur0'));
    await box.sendKeys('AB', Key.ENTER);
    const results = [];
    for (const id of ['txtValeur1', 'txtValeur2', 'txtValeur3']) {
      results.push(await driver.findElement(By.id(id)).getAttribute('value'));
    }
    checks.equal(results, ['16706', '4142', '0100000101000010'], 'WebKit converts "AB"');
    const language = await driver.executeScript('return navigator.language');
    checks.ok(typeof language === 'string', `the page started with the language "${language}"`);
  } finally {
    if (driver) await driver.quit();
    driverProcess.kill();
  }
});
