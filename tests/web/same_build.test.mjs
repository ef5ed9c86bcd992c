// The page's module is built from the same core as the wasm tests run under node (preset wasm):
// the same sources with the same compiler flags, -Werror aside (a diagnostic, no code). Compared
// through the compile commands of build/web and of a fresh configuration of the wasm preset.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { SITE } from './browser.mjs';

const ROOT = fileURLToPath(new URL('../..', import.meta.url));

async function coreFlags(build) {
  const commands = JSON.parse(await readFile(join(build, 'compile_commands.json'), 'utf8'));
  const flags = new Map();
  for (const { file, command } of commands) {
    const source = relative(ROOT, file);
    if (!source.startsWith('core/')) continue;
    const words = command.split(/\s+/).filter((word) => /^-[^oMc]/.test(word) && word !== '-Werror');
    flags.set(source, words.join(' '));
  }
  return flags;
}

test('the core of the page is compiled as the wasm tests compile it', async () => {
  const wasm = await mkdtemp(join(tmpdir(), 'decybel-wasm-'));
  try {
    await promisify(execFile)('cmake', ['--preset', 'wasm', '-B', wasm], {
      cwd: ROOT,
      env: { ...process.env, NODE_PATH: '/usr/share/nodejs' },
    });
    const page = await coreFlags(join(SITE, '..'));
    const tests = await coreFlags(wasm);
    assert.ok(page.size >= 6, [...page.keys()].join());
    assert.deepEqual(page, tests);
  } finally {
    await rm(wasm, { recursive: true, force: true });
  }
});
