// SPDX-License-Identifier: GPL-3.0-or-later
// The page's layout in Chromium. On a wide screen each control stands where the form's table
// puts it, at the page's scale, at the table's width and as the form widens, and every box and
// button is at least 24 pixels high; at 320
// pixels wide the controls stand in one column with no sideways scrolling, at least 24 pixels
// high (44 with a touch screen), each notation's option directly above its own box and no
// box's caption shown beside it; in forced colours (Windows' high contrast) the source
// box still stands apart and the label-buttons keep their borders; captions fit their
// controls.
//   node layout.mjs PAGE

import { launch, fileUrl, openPage, run, table as formTable, names } from './support.mjs';

const [pageFile] = process.argv.slice(2);
const url = fileUrl(pageFile);
const table = formTable();
const TWIPS_PER_PIXEL = table.page.twipsPerPixel;

// Each control's box relative to the inside of its parent (the window or the frame).
async function places(page) {
  return page.evaluate(() => {
    const found = {};
    for (const element of document.querySelectorAll('[data-place]')) {
      const parent = element.parentElement.closest('[data-place], #frmMain');
      const outer = parent.getBoundingClientRect();
      const box = element.getBoundingClientRect();
      found[element.dataset.place] = {
        left: box.left - outer.left - parent.clientLeft, top: box.top - outer.top - parent.clientTop,
        width: box.width, height: box.height,
        overflows: element.scrollWidth > element.clientWidth + 1,
      };
    }
    return found;
  });
}

// At `width` pixels, each control stands where the form's table puts it as the form grows past
// the table's width (its growth shares); with `atTableWidth`, the form is made exactly the
// table's width, where every control stands at its table place.
async function checkWide(page, checks, width, { atTableWidth = false } = {}) {
  await page.setViewport({ width, height: 768 });
  const tableWidth = table.client.width / TWIPS_PER_PIXEL;
  const formWidth = await page.evaluate((forced) => {
    const form = document.getElementById('frmMain');
    form.style.width = forced;
    return form.clientWidth;
  }, atTableWidth ? `${tableWidth}px` : '');
  const growth = formWidth - tableWidth;
  const what = atTableWidth ? `at the table's width` : `at ${width} pixels`;
  if (atTableWidth) checks.equal(growth, 0, `${what} the form is as wide as the table`);
  else checks.ok(growth > 0, `${what} the form is wider than the table (${formWidth} pixels)`);
  const found = await places(page);
  for (const control of table.controls) {
    const place = found[control.name];
    if (!checks.ok(place, `${control.name} is placed`)) continue;
    const expected = Object.fromEntries(['left', 'top', 'width', 'height']
      .map((side) => [side, control.place[side] / TWIPS_PER_PIXEL]));
    expected.left += growth * control.growth.left;
    expected.width += growth * control.growth.width;
    const off = Object.keys(expected).filter((side) => Math.abs(place[side] - expected[side]) > 0.51);
    checks.equal(off, [], `${what} ${control.name} stands at ${JSON.stringify(expected)} (found ${JSON.stringify(place)})`);
    if (['valueBox', 'maskBox', 'labelButton'].includes(control.kind)) {
      checks.ok(place.height >= 24, `${control.name} is at least 24 pixels high (${place.height})`);
    }
    checks.ok(!place.overflows, `${what} the caption of ${control.name} fits`);
  }
  await page.evaluate(() => { document.getElementById('frmMain').style.width = ''; });
}

async function checkNarrow(page, checks, minimum, what) {
  const sizes = await page.evaluate(() => ({
    scroll: document.documentElement.scrollWidth,
    width: window.innerWidth,
    controls: Array.from(document.querySelectorAll(
      'input[data-box], .option, .label-button')).map((element) => {
      const box = element.getBoundingClientRect();
      return { id: element.id || element.dataset.place, height: box.height, left: box.left, right: box.right };
    }),
  }));
  checks.ok(sizes.scroll <= sizes.width, `${what}: no sideways scrolling (${sizes.scroll} > ${sizes.width})`);
  for (const control of sizes.controls) {
    checks.ok(control.height >= minimum, `${what}: ${control.id} is ${control.height} pixels high, at least ${minimum}`);
    checks.ok(control.left >= 0 && control.right <= sizes.width, `${what}: ${control.id} lies within the screen`);
  }
  const boxes = sizes.controls.filter((c) => /^txt/.test(c.id));
  checks.ok(boxes.every((box, i) => i === 0 || Math.abs(box.left - boxes[0].left) < 1 || box.id === names.box(4)),
    `${what}: the value boxes stand in one column`);
  // Each option is the control just above its own box, and the only name the box shows.
  const rows = await page.evaluate(() => Array.from(document.querySelectorAll(
    '.value-box, .option, .box-caption')).map((element) => {
    const box = element.getBoundingClientRect();
    return { name: element.id || element.dataset.place, top: box.top, bottom: box.bottom, shown: box.width > 1 };
  }));
  const at = (name) => rows.find((row) => row.name === name);
  for (const option of table.controls.filter((control) => control.kind === 'option')) {
    const box = table.controls.find((control) => control.kind === 'valueBox' && control.index === option.index);
    const above = rows.filter((row) => row.name !== box.name && row.shown && row.bottom <= at(box.name).top + 0.5)
      .sort((a, b) => b.bottom - a.bottom)[0];
    checks.equal(above ? above.name || 'a caption' : 'nothing', option.name, `${what}: ${option.name} stands directly above ${box.name}`);
  }
  checks.ok(rows.filter((row) => row.name === undefined || row.name === '').every((row) => !row.shown),
    `${what}: no box shows a caption of its own`);
}

async function checkForcedColours(page, checks) {
  await page.setViewport({ width: 1024, height: 768 });
  // Puppeteer's own call knows no forced colours; DevTools does.
  const session = await page.createCDPSession();
  await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  const looks = await page.evaluate(() => {
    const look = (element) => {
      const style = getComputedStyle(element);
      return { width: style.borderTopWidth, style: style.borderTopStyle, colour: style.borderTopColor,
               background: style.backgroundColor };
    };
    return {
      forced: matchMedia('(forced-colors: active)').matches,
      boxes: Array.from(document.querySelectorAll('.value-box')).map(look),
      buttons: Array.from(document.querySelectorAll('.label-button')).map(look),
    };
  });
  checks.ok(looks.forced, 'forced colours are on');
  const [source, ...others] = looks.boxes;
  checks.ok(others.every((other) => other.width !== source.width && other.colour !== source.colour),
    `in forced colours the source box stands apart (${JSON.stringify(looks.boxes)})`);
  checks.ok(looks.buttons.every((b) => b.style !== 'none' && parseFloat(b.width) >= 1 && b.colour !== b.background),
    `in forced colours the label-buttons keep their borders (${JSON.stringify(looks.buttons[0])})`);
  await session.send('Emulation.setEmulatedMedia', { features: [] });
}

run('web_layout', async (checks) => {
  const browser = await launch('chromium');
  try {
    const page = await openPage(browser, url);
    await checkWide(page, checks, table.page.narrowBelow, { atTableWidth: true });
    for (const width of [table.page.narrowBelow, 1024, 1920]) await checkWide(page, checks, width);
    await page.setViewport({ width: 320, height: 640 });
    await checkNarrow(page, checks, 24, '320 pixels, mouse');
    await page.setViewport({ width: 320, height: 640, isMobile: true, hasTouch: true });
    checks.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'a touch screen is coarse');
    await checkNarrow(page, checks, 44, '320 pixels, touch');
    await checkForcedColours(page, checks);
  } finally {
    await browser.close();
  }
});
