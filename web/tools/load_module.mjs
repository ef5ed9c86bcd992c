// Loads the page's own WebAssembly module in node, from the bytes of its decybel.wasm beside it:
// the tools and the tests run exactly what the browser runs.
import { readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

export async function loadPageModule(modulePath) {
  const { default: loadDecybel } = await import(pathToFileURL(modulePath).href);
  const wasmBinary = await readFile(join(dirname(modulePath), 'decybel.wasm'));
  return loadDecybel({ wasmBinary });
}
