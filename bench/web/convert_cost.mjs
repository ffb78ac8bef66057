// SPDX-License-Identifier: GPL-3.0-or-later
// Convert in Chromium against writing its three results into the boxes (bench/web-convert-cost).
//   node convert_cost.mjs PAGE LIMIT

import { launch, fileUrl, openPage, paste } from '../../tests/web/support.mjs';

const [pageFile, limit] = process.argv.slice(2);
const RUNS = 15;

const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];

const browser = await launch('chromium');
let ratio;
try {
  const page = await openPage(browser, fileUrl(pageFile));
  await paste(page, 'txtValeur0', '\u00FF'.repeat(32766));
  const timings = await page.evaluate((runs) => {
    const targets = ['txtValeur1', 'txtValeur2', 'txtValeur3'].map((id) => document.getElementById(id));
    const button = document.getElementById('lblClick');
    const empty = () => {
      for (const box of targets) box.value = '';
      document.body.getBoundingClientRect();
    };
    // One Convert first, for the results the writing runs write.
    button.click();
    const results = targets.map((box) => box.value);
    const convert = [];
    const write = [];
    for (let i = 0; i < runs; ++i) {
      empty();
      let start = performance.now();
      button.click();
      document.body.getBoundingClientRect();
      convert.push(performance.now() - start);

      empty();
      start = performance.now();
      targets.forEach((box, index) => { box.value = results[index]; });
      document.body.getBoundingClientRect();
      write.push(performance.now() - start);
    }
    return { convert, write, lengths: results.map((r) => r.length) };
  }, RUNS);
  const convert = median(timings.convert);
  const write = median(timings.write);
  ratio = convert / write;
  console.log(`results: ${timings.lengths.join(', ')} units`);
  console.log(`Convert, command to boxes laid out: ${convert.toFixed(2)} ms (median of ${RUNS})`);
  console.log(`writing the same results into the boxes: ${write.toFixed(2)} ms (median of ${RUNS})`);
  console.log(`ratio: ${ratio.toFixed(2)} (at most ${limit})`);
} finally {
  await browser.close();
}
process.exit(ratio <= Number(limit) ? 0 : 1);
