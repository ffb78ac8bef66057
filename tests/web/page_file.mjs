// SPDX-License-Identifier: GPL-3.0-or-later
// kodrel.html as a file: at most 256 KB; Kodrel's licence and the notices of what it embeds
// inside; a policy that allows nothing but the page's own script and style, by their hashes,
// and WebAssembly; one inline script and no eval or new Function; nothing that loads a file.
//   node page_file.mjs PAGE

import { readFileSync, statSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { run } from './support.mjs';

const [pageFile] = process.argv.slice(2);

run('web_page_file', async (checks) => {
  const size = statSync(pageFile).size;
  checks.ok(size <= 256 * 1024, `kodrel.html takes ${size} bytes, at most 256 KB`);
  const html = readFileSync(pageFile, 'utf8');
  const licences = html.match(/<script type="text\/plain" id="licences">([\s\S]*?)<\/script>/)?.[1] ?? '';
  for (const mark of ['GNU GENERAL PUBLIC LICENSE', 'Version 3, 29 June 2007', 'Third-party notices',
    'Emscripten run-time', 'libc++ (', 'musl libc', 'LLVM Exceptions']) {
    checks.ok(licences.includes(mark), `the page carries "${mark}"`);
  }
  const policy = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)?.[1] ?? '';
  const script = html.match(/<script>([\s\S]*?)<\/script>/)[1];
  const style = html.match(/<style>([\s\S]*?)<\/style>/)[1];
  const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
  checks.equal(policy, `default-src 'none'; script-src ${hash(script)} 'wasm-unsafe-eval'; ` +
    `style-src ${hash(style)}`, 'the policy allows the inline script and style by hash, and WebAssembly');
  checks.equal((html.match(/<script>/g) || []).length, 1, 'one script to run');
  checks.ok(!/\beval\s*\(|new\s+Function\b/.test(html), 'no eval or new Function');
  checks.ok(!/\s(src|href|action|poster|data)\s*=/.test(html.replace(licences, '')),
    'no attribute that loads a file');
});
