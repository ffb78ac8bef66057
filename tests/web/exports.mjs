// SPDX-License-Identifier: GPL-3.0-or-later
// The page reaches the engine only through the form's C interface: the engine's script offers
// the form's functions and Emscripten's own run-time helpers, and none of the engine's
// commands; the view scripts call nothing of the engine but the form's functions and its
// memory.
//   node exports.mjs ENGINE.js VIEW.js...

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { run } from './support.mjs';

const [engineFile, ...viewFiles] = process.argv.slice(2);
// What Emscripten's run-time exports for itself: memory management, exceptions, constructors.
const RUNTIME = new Set(['_malloc', '_free', '_setThrew', '___wasm_call_ctors', '___cxa_can_catch',
  '___cxa_is_pointer_type']);
const FORM = /^_kodrel_(form_[a-z_]+|set_decimal_separator)$/;

run('web_uses_the_form', async (checks) => {
  const engine = readFileSync(engineFile, 'utf8');
  const exported = [...new Set([...engine.matchAll(/Module\["(_[A-Za-z0-9_]+)"\]\s*=/g)].map((m) => m[1]))];
  checks.ok(exported.includes('_kodrel_form_run'), `the engine offers the form's commands (${exported.length} exports)`);
  checks.equal(exported.filter((name) => !FORM.test(name) && !RUNTIME.has(name)), [],
    'the engine offers nothing but the form and its run-time helpers');

  for (const file of viewFiles) {
    const source = readFileSync(file, 'utf8');
    const used = [...new Set([...source.matchAll(/engine\.([A-Za-z0-9_]+)/g)].map((m) => m[1]))];
    checks.equal(used.filter((name) => !FORM.test(name) && name !== 'HEAPU16'), [],
      `${path.basename(file)} calls nothing of the engine but the form`);
  }
});
