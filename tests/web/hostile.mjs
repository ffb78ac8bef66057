// SPDX-License-Identifier: GPL-3.0-or-later
// kodrel.html under hostile and huge input, in Chromium or Firefox: a million pasted
// characters in each value box and in the mask box through every command; U+0000, CR, LF and
// lone surrogates, which reach the engine unit for unit and come back; and every one of the
// 256 Windows-1252 characters through hexadecimal, characters and hexadecimal again.
//   node hostile.mjs chromium|firefox PAGE

import { launch, fileUrl, openPage, values, paste, run, OUT_OF_RANGE, names } from './support.mjs';

const [browserName, pageFile] = process.argv.slice(2);
const url = fileUrl(pageFile);
const MILLION = 1000000;

async function choose(page, notation) {
  await page.click(`label[data-place="${names.option(notation)}"]`);
}


async function summary(page) {
  return page.evaluate((outOfRange) => Array.from(document.querySelectorAll('input[data-box]'))
    .map((box) => (box.value === outOfRange ? 'out of range' : `${box.value.length} units`)), OUT_OF_RANGE);
}

async function checkMillions(page, checks) {
  const fills = ['A', '9', 'F', '1'];
  for (let notation = 0; notation < 4; ++notation) {
    await choose(page, notation);
    const text = fills[notation].repeat(MILLION);
    await paste(page, names.box(notation), text);
    await paste(page, names.box(4), '0F');
    // The mask runs last: a value it cannot take leaves the out-of-range text in the mask box,
    // which a later mask command would refuse with the message.
    for (const button of [names.button('convert'), names.button('invert'), names.button('mask', 0)]) {
      await page.click('#' + button);
    }
    const [shown] = await page.evaluate((id) => [document.getElementById(id).value], names.box(notation));
    // NOT writes the binary box, even when it is the source.
    const kept = notation === 3 ? '0'.repeat(MILLION) : text;
    checks.ok(shown === kept, `a million units in box ${notation} stay as the commands left them (${shown.length} units)`);
    const open = await page.evaluate(() => document.getElementById('message').open);
    checks.ok(!open, `no message after the million units in box ${notation}`);
    const targets = (await values(page)).slice(0, 4).filter((_, i) => i !== notation);
    checks.ok(targets.every((t) => t === OUT_OF_RANGE || t.length <= 4 * 32766),
      `box ${notation}: the targets hold results or the out-of-range text (${await summary(page)})`);
    checks.equal((await values(page))[4], OUT_OF_RANGE, `box ${notation}: the mask cannot take the value`);
  }
  await choose(page, 0);
  await paste(page, names.box(0), 'AB');
  await paste(page, names.box(4), 'F'.repeat(MILLION));
  await page.click(`#${names.button('mask', 1)}`);
  checks.equal((await values(page))[4], OUT_OF_RANGE, 'a million-digit mask leaves the out-of-range text');
  await paste(page, names.box(4), 'G'.repeat(MILLION));
  await page.click(`#${names.button('mask', 1)}`);
  checks.ok(await page.evaluate(() => document.getElementById('message').open),
    'a million-unit invalid mask is refused with the message');
  await page.keyboard.press('Enter');
}

async function checkUnits(page, checks) {
  // CR, LF and U+0000 typed as hexadecimal come back as characters, shown as control pictures,
  // and convert back unchanged.
  await choose(page, 2);
  await paste(page, names.box(2), '410D0A0042');
  await page.keyboard.press('Enter');
  checks.equal((await values(page))[0], 'A\u240D\u240A\u2400B', 'CR, LF and U+0000 show as control pictures');
  await choose(page, 0);
  await page.keyboard.press('Enter');
  checks.equal((await values(page))[2], '410D0A0042', 'CR, LF and U+0000 reach the engine unchanged');

  // An edit beside them keeps them.
  await page.focus(`#${names.box(0)}`);
  await page.keyboard.press('End');
  await page.keyboard.type('C');
  await page.keyboard.press('Enter');
  checks.equal((await values(page))[2], '410D0A004243', 'typing beside them keeps them');

  // Lone surrogates are no Windows-1252 character: out of range, and the box keeps them.
  for (const lone of ['\uD800', '\uDFFF', 'a\uD83Db']) {
    await paste(page, names.box(0), lone);
    await page.keyboard.press('Enter');
    const [box, , hex] = await values(page);
    checks.equal([box, hex], [lone, OUT_OF_RANGE], `the lone surrogate in ${JSON.stringify(lone)} stays and is out of range`);
  }
  await paste(page, names.box(0), '\uD83D\uDE00');
  await page.keyboard.press('Enter');
  checks.equal((await values(page))[2], OUT_OF_RANGE, 'an emoji is out of range');
}

async function checkWindows1252(page, checks) {
  let hex = '';
  for (let code = 0; code < 256; ++code) hex += code.toString(16).toUpperCase().padStart(2, '0');
  await choose(page, 2);
  await paste(page, names.box(2), hex);
  await page.keyboard.press('Enter');
  const characters = (await values(page))[0];
  checks.equal(characters.length, 256, 'the 256 codes give 256 characters');
  await choose(page, 0);
  await page.keyboard.press('Enter');
  checks.equal((await values(page))[2], hex, 'all 256 Windows-1252 characters survive hexadecimal, characters, hexadecimal');
}

run(`web_hostile_${browserName}`, async (checks) => {
  const browser = await launch(browserName);
  try {
    const page = await openPage(browser, url);
    page.setDefaultTimeout(120000);
    await checkMillions(page, checks);
    await checkUnits(page, checks);
    await checkWindows1252(page, checks);
    checks.equal(page.errors, [], 'no script error');
  } finally {
    await browser.close();
  }
});
