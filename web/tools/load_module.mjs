// Loads the page's own WebAssembly module in node, from the bytes of decybel.js and decybel.wasm:
// the tools and the tests run exactly what the browser runs. Node takes a .js file outside a
// package of ES modules for CommonJS, so the module is imported from a copy named .mjs.
import { copyFile, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

export async function loadPageModule(modulePath) {
  const folder = await mkdtemp(join(tmpdir(), 'decybel-'));
  try {
    const copy = join(folder, 'decybel.mjs');
    await copyFile(modulePath, copy);
    const { default: loadDecybel } = await import(pathToFileURL(copy).href);
    const wasmBinary = await readFile(join(dirname(modulePath), 'decybel.wasm'));
    return await loadDecybel({ wasmBinary });
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
