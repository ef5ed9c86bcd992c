// The committed golden cases (tests/data/golden_cases.txt, from the MPFR reference model) run in
// node against the page's own WebAssembly module, its loader and decybel.wasm as the browser loads
// them: every routine of the level arithmetic gives the same outcome and the same bits as on the
// desktop. The file's format is told in its header.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { loadPageModule } from '../../web/tools/load_module.mjs';
import { SITE } from './browser.mjs';

const MASK = (1n << 64n) - 1n;
const view = new DataView(new ArrayBuffer(8));
function bitsOf(x) {
  view.setFloat64(0, x);
  return view.getBigUint64(0);
}
const hex = (bits) => bits.toString(16).padStart(16, '0');

async function goldenRuns() {
  const text = await readFile(new URL('../data/golden_cases.txt', import.meta.url), 'utf8');
  const runs = [];
  let current = null;
  for (const line of text.split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    if (line[0] >= 'A' && line[0] <= 'Z') {
      const words = line.split(/\s+/).filter(Boolean);
      current = {
        routine: words[0],
        inputs: words.slice(1, -3).map((word) => bitsOf(Number(word))),
        moving: Number(words.at(-3)),
        step: BigInt(words.at(-2)),
        cases: [],
      };
      runs.push(current);
    } else {
      current.cases.push(line);
    }
  }
  return runs;
}

test('the golden cases give the same outcome and bits through the page module', async () => {
  // The build's module, whose WebAssembly the site serves under its content name.
  const decybel = await loadPageModule(join(SITE, '..', 'page'));
  const served = (await readdir(SITE)).find((name) => /^decybel\.[0-9a-f]{12}\.wasm$/.test(name));
  assert.ok(served, 'the site serves the module');
  assert.ok((await readFile(join(SITE, served))).equals(await readFile(join(SITE, '..', 'page', 'decybel.wasm'))));
  const runs = await goldenRuns();
  const mismatches = [];
  const routines = new Map();
  for (const run of runs) {
    const inputs = [...run.inputs];
    while (inputs.length < 4) inputs.push(0n);
    const start = inputs[run.moving];
    let last = null;
    run.cases.forEach((line, i) => {
      inputs[run.moving] = (start + run.step * BigInt(i)) & MASK;
      const words = line.split(' ');
      if (!last) last = new Array(words.length - 1).fill(0n);
      let expected = words[0];
      for (let k = 1; k < words.length; ++k) {
        const word = words[k];
        if (word === '-') {
          expected += ' -';
          continue;
        }
        const difference = BigInt(`0x${word.replace('-', '')}`);
        last[k - 1] = (last[k - 1] + (word.startsWith('-') ? -difference : difference)) & MASK;
        expected += ` ${hex(last[k - 1])}`;
      }
      const actual = decybel.runLevelRoutine(run.routine, ...inputs.map(hex));
      routines.set(run.routine, (routines.get(run.routine) ?? 0) + 1);
      if (actual !== expected && mismatches.length < 5) {
        mismatches.push(`${run.routine}(${inputs.map(hex).join(', ')}): expected ${expected}, got ${actual}`);
      }
    });
  }
  assert.deepEqual(mismatches, []);
  // Every routine of the file, with all its cases.
  assert.deepEqual([...routines.keys()].sort(), [
    'AverageLevels', 'EmissionLevel', 'Lg', 'Pow10', 'PropagatedLevel', 'SumLevels',
  ]);
  assert.ok([...routines.values()].reduce((a, b) => a + b) >= 600_000);
});
