// Loads the page's own WebAssembly module in node, through the page's own loader
// (decybel_module.js) and from the bytes of decybel.wasm: the tools and the tests run exactly
// what the browser runs. Node takes a .js file outside a package of ES modules for CommonJS, so
// the loader is imported from a copy named .mjs.
import { copyFile, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// `page`: the folder of the page's files as the build left them (build/web/page).
export async function loadPageModule(page) {
  const folder = await mkdtemp(join(tmpdir(), 'decybel-'));
  try {
    const copy = join(folder, 'decybel_module.mjs');
    await copyFile(join(page, 'decybel_module.js'), copy);
    const { loadDecybel } = await import(pathToFileURL(copy).href);
    return await loadDecybel(await readFile(join(page, 'decybel.wasm')));
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
