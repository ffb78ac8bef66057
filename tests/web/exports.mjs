// SPDX-License-Identifier: GPL-3.0-or-later
// The page reaches the engine only through the form's C interface: the engine's script offers
// exactly the functions of the compiled C interface (EXPORTS.json, listed at build time) and
// Emscripten's own run-time helpers, and no page script uses any function of the engine but
// those, however it reaches the engine: every Emscripten export it names ("._name" or
// "['_name']") must be the form's. The check first shows that it sees such a use.
//   node exports.mjs ENGINE.js EXPORTS.json SCRIPT...

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { run } from './support.mjs';

const [engineFile, exportsFile, ...scriptFiles] = process.argv.slice(2);
// What Emscripten's run-time exports for itself: memory management, exceptions, constructors.
const RUNTIME = new Set(['_malloc', '_free', '_setThrew', '___wasm_call_ctors', '___cxa_can_catch',
  '___cxa_is_pointer_type']);

// The engine's functions that `source` names, other than the form's.
function othersUsed(source, form) {
  const named = [...source.matchAll(/(?:\.|\[\s*['"])(_[A-Za-z][A-Za-z0-9_]*)/g)].map((m) => m[1]);
  return [...new Set(named)].filter((name) => !form.has(name));
}

run('web_uses_the_form', async (checks) => {
  const form = new Set(JSON.parse(readFileSync(exportsFile, 'utf8')));
  checks.ok(form.has('_kodrel_form_run'), `the form's C interface holds its commands (${form.size} functions)`);
  const engine = readFileSync(engineFile, 'utf8');
  const exported = [...new Set([...engine.matchAll(/Module\["(_[A-Za-z0-9_]+)"\]\s*=/g)].map((m) => m[1]))];
  checks.equal(exported.filter((name) => !RUNTIME.has(name)).sort(), [...form].sort(),
    'the engine offers the form\'s functions, and besides them only its run-time helpers');

  checks.equal(othersUsed('const e = view.engine; e._kodrel_form_run(f, 1, 0); e[\'_convertValue\'](t);', form),
    ['_convertValue'], 'the check sees a use of the engine past the form');

  for (const file of scriptFiles) {
    checks.equal(othersUsed(readFileSync(file, 'utf8'), form), [],
      `${path.basename(file)} uses nothing of the engine but the form`);
  }
});
