// The web edition's floor: a bare page with the same 32 controls at their designed places (from
// the form's tables as the build wrote them) and a few lines of script that compute the sum of
// the four levels with their shares on every input. It pays what any page with these controls
// pays (the HTML, the layout, an ES module, the browser's input events) and nothing of decybel's:
// a figure of the page against it is what the page adds.
//
// The second floor pays, on top, what the browser itself charges any page that computes in
// WebAssembly: it compiles and instantiates the same module (asked for in its head and compiled
// as it streams in, as the page does; its imports stubbed, nothing of it run). The page against it is what is decybel's own beyond the
// browser's.
import { copyFile, cp, mkdir, readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

const SCRIPT = `// The floor's script: the sum of four levels and their shares, written on every input.
const inputs = [1, 2, 3, 4].map((n) => document.getElementById('Edit' + n));
const sum = document.getElementById('Edit5');
const shares = [6, 7, 8, 9].map((n) => document.getElementById('Edit' + n));
function compute() {
  const powers = inputs.map((field) => 10 ** (Number(field.value.replace(',', '.')) / 10));
  const total = powers.reduce((a, b) => a + b, 0);
  sum.value = (10 * Math.log10(total)).toFixed(1).padStart(5);
  shares.forEach((field, i) => (field.value = String(Math.round((100 * powers[i]) / total)).padStart(3)));
}
for (const field of inputs) field.addEventListener('input', compute);
// @PLATFORM@
inputs[0].focus();
inputs[0].select();
performance.mark('decybel-ready');
document.documentElement.dataset.ready = 'true';
`;

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');

const PLATFORM = `const module = await WebAssembly.compileStreaming(fetch('decybel.wasm'));
const imports = {};
for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
  imports[from] ??= {};
  imports[from][name] =
    kind === 'function' ? () => 0
    : kind === 'memory' ? new WebAssembly.Memory({ initial: 16, maximum: 32768 })
    : kind === 'table' ? new WebAssembly.Table({ initial: 1024, element: 'anyfunc' })
    : new WebAssembly.Global({ value: 'i32', mutable: true }, 0);
}
await WebAssembly.instantiate(module, imports).catch(() => null);`;

// Writes the floor's site into `folder` from <build>/page/form_design.json; with `wasm` (the
// module's file), the second floor.
export async function writeFloorSite(designPath, folder, { wasm } = {}) {
  const design = JSON.parse(await readFile(designPath, 'utf8'));
  const controls = design.controls.map((control) => {
    const font = design.fonts[control.font];
    const style =
      `left:${control.left}px;top:${control.top}px;width:${control.width}px;height:${control.height}px;` +
      `font:${font.bold ? 700 : 400} ${font.characterHeight}px Arial`;
    if (control.kind === 'edit') return `<input id="${control.name}" style="${style}" value="${escape(control.text)}">`;
    if (control.kind === 'button') return `<button id="${control.name}" type="button" style="${style}">${escape(control.text)}</button>`;
    return `<span id="${control.name}" style="${style}">${escape(control.text)}</span>`;
  });
  const html = `<!doctype html>
<html lang="pl">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>floor</title>
<style>#client{position:relative;width:${design.window.clientWidth}px;height:${design.window.clientHeight}px;background:#ffff00}#client>*{position:absolute;box-sizing:border-box;margin:0}</style>
<script type="module" src="floor.js"></script>
${wasm ? '<link rel="preload" href="decybel.wasm" as="fetch" type="application/wasm" crossorigin>\n' : ''}</head>
<body>
<div id="client">
${controls.join('\n')}
</div>
</body>
</html>
`;
  await mkdir(folder, { recursive: true });
  await writeFile(join(folder, 'index.html'), html);
  await writeFile(join(folder, 'floor.js'), SCRIPT.replace('// @PLATFORM@', wasm ? PLATFORM : ''));
  if (wasm) await copyFile(wasm, join(folder, 'decybel.wasm'));
}

// The third floor: the page's own look without its program. The site's skeleton with the window's
// controls as the build wrote them into it, its style and fonts, the menu built by the page's own
// script (menu.js, from the form's tables), and the same few lines that compute: what the browser
// charges for drawing the design's window as the page draws it.
// With `wasm`, it also compiles and instantiates the module as the second floor does: the floor
// that pays both of what the browser charges.
export async function writeStyledFloorSite(site, page, folder, { wasm } = {}) {
  await mkdir(folder, { recursive: true });
  await cp(join(site, 'fonts'), join(folder, 'fonts'), { recursive: true });
  const names = await readdir(site);
  const css = names.find((name) => /^decybel\.[0-9a-f]{12}\.css$/.test(name));
  await copyFile(join(site, css), join(folder, css));
  let html = await readFile(join(site, 'index.html'), 'utf8');
  html = html.replace(/<script type="module" src="[^"]*"><\/script>/, '<script type="module" src="floor.js"></script>');
  html = html.replace(/<link rel="preload"[^>]*>\n?/, '');
  // The page's own modules as one, as the page has them: their imports and exports taken out.
  const strip = (text) => text.replace(/^import .*$/gm, '').replace(/^export /gm, '');
  const modules = await Promise.all(['form_design.js', 'menu.js'].map((file) => readFile(join(page, file), 'utf8')));
  const build = `document.getElementById('start-failure').hidden = true;
document.getElementById('window').hidden = false;
new Menu(document.getElementById('menu-bar'), FORM_DESIGN.menu, () => {});
document.getElementById('window').classList.add('ready');
`;
  await writeFile(join(folder, 'index.html'), html);
  await writeFile(join(folder, 'floor.js'), [...modules.map(strip), build, SCRIPT.replace('// @PLATFORM@', wasm ? PLATFORM : '')].join('\n'));
  if (wasm) await copyFile(wasm, join(folder, 'decybel.wasm'));
}
