// Writes the site that a static web server serves, anew, from the page's files as the build left
// them in <page> (the module decybel.wasm and its loader, the page's ES modules, the style, the
// fonts, the form's tables as form_design.js):
//   - the page's script as one file: its ES modules and the module's loader concatenated in the
//     order of their imports (a browser opens six connections to a host, so seven modules came
//     one after another; one file comes at once);
//   - every file that the page loads named by its contents (decybel.<hash>.js), so that a browser
//     may keep it as long as it likes and the service worker takes it from the HTTP cache
//     instead of asking the network a second time;
//   - the window's caption and controls written into index.html, and the design's rules into the
//     style, by the page's own rules (form_dom.js, from the form's tables form_design.json): the
//     browser parses and styles them before the script runs, which then only finds them;
//   - index.html naming those files, and sw.js listing them with a version made of them all.
// Usage: node write_site.mjs <page> <site>
import { createHash } from 'node:crypto';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [page, site] = process.argv.slice(2);
const { designStyle, formMarkup } = await import(pathToFileURL(resolve(page, 'form_dom.js')).href);
const design = JSON.parse(await readFile(join(page, 'form_design.json'), 'utf8'));

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const contentNamed = (name, bytes) => name.replace(/(\.[a-z0-9]+)$/, `.${hashOf(bytes)}$1`);
const written = new Map();  // site path -> bytes
function put(path, bytes) {
  written.set(path, typeof bytes === 'string' ? Buffer.from(bytes, 'utf8') : bytes);
  return path;
}
function fail(message) {
  console.error(`write_site: ${message}`);
  process.exit(1);
}

// The page's ES modules as one. Each module's imports of its neighbours ('./x.js') go, its own
// `export` words go, and it follows the modules it imports; the modules share one scope, so the
// names of their top-level declarations must differ, which is checked here. `virtual` gives the
// text of modules that the build makes up (the content names of the site).
async function bundle(entry, virtual) {
  const order = [];
  const seen = new Set();
  const declared = new Map();
  async function visit(name, importer) {
    if (seen.has(name)) return;
    seen.add(name);
    const source = virtual[name] ?? (await readFile(join(page, name), 'utf8').catch(() => fail(`${name}, imported by ${importer}, is missing`)));
    const lines = source.split('\n');
    const kept = [];
    for (const line of lines) {
      const imported = /^import\s+(?:(\w+)|\{([^}]*)\})\s+from\s+'\.\/([\w.]+)';\s*$/.exec(line);
      if (imported) {
        const [, defaultName, names, file] = imported;
        await visit(file, name);
        if (defaultName && defaultName !== defaultExport.get(file)) {
          fail(`${name} imports the default of ${file} as ${defaultName}, which declares ${defaultExport.get(file)}`);
        }
        for (const part of (names ?? '').split(',').map((text) => text.trim()).filter(Boolean)) {
          const [exported, local] = part.split(/\s+as\s+/);
          if (local) kept.push(`const ${local} = ${exported};`);
        }
        continue;
      }
      if (/^import\b/.test(line)) fail(`${name}: an import this tool does not join: ${line}`);
      const exportDefault = /^export default (\w+);\s*$/.exec(line);
      if (exportDefault) {
        defaultExport.set(name, exportDefault[1]);
        continue;
      }
      const declaration = /^(?:export\s+)?(?:async\s+)?(?:function\*?|class|const|let|var)\s+(\w+)/.exec(line);
      if (declaration) {
        const other = declared.get(declaration[1]);
        if (other && other !== name) fail(`${declaration[1]} is declared by both ${other} and ${name}`);
        declared.set(declaration[1], name);
      }
      kept.push(line.replace(/^export\s+(?=(?:async\s+)?(?:function|class|const|let|var)\b)/, ''));
    }
    order.push(`// ${name}\n${kept.join('\n')}`);
  }
  const defaultExport = new Map();
  await visit(entry, 'the page');
  return order.join('\n');
}

// The module and its fonts, named by their contents.
const wasm = put(contentNamed('decybel.wasm', await readFile(join(page, 'decybel.wasm'))), await readFile(join(page, 'decybel.wasm')));
let css = await readFile(join(page, 'decybel.css'), 'utf8');
const look = designStyle(design);
for (const [from, to] of [
  ['/* @DESIGN@ */', look.window],
  ['/* @DESIGN-ON-A-PHONE@ */', look.phone],
  ['var(--design-pixel)', look.designPixel],
]) {
  if (!css.includes(from)) fail(`decybel.css has no ${from}`);
  css = css.split(from).join(to);
}
for (const font of ['fonts/sans-regular.woff2', 'fonts/sans-bold.woff2']) {
  const bytes = await readFile(join(page, font));
  if (!css.includes(`url("${font}")`)) fail(`decybel.css does not load ${font}`);
  css = css.split(`url("${font}")`).join(`url("${put(contentNamed(font, bytes), bytes)}")`);
}
const style = put(contentNamed('decybel.css', css), css);
const separatorScript = await bundle('separator_worker.js', {});
const separatorWorker = put(contentNamed('separator.js', separatorScript), separatorScript);
const siteFiles =
  '// The content-named files of the site, written by the build (tools/write_site.mjs).\n' +
  `export const WASM_FILE = ${JSON.stringify(wasm)};\nexport const SEPARATOR_WORKER = ${JSON.stringify(separatorWorker)};\n`;
const script = await bundle('page.js', { 'site_files.js': siteFiles });
const bundled = put(contentNamed('decybel.js', script), script);

let html = await readFile(join(page, 'index.html'), 'utf8');
const markup = formMarkup(design);
for (const [from, to] of [
  ['<h1 id="caption" class="caption"></h1>', `<h1 id="caption" class="caption">${markup.caption}</h1>`],
  ['<div id="client" class="client"></div>', `<div id="client" class="client">${markup.client}</div>`],
  ['href="decybel.css"', `href="${style}"`],
  ['src="page.js"', `src="${bundled}"`],
  ['href="decybel.wasm"', `href="${wasm}"`],
]) {
  if (!html.includes(from)) fail(`index.html has no ${from}`);
  // The texts are the design's: a "$&" in one is no pattern of replace.
  html = html.replace(from, () => to);
}
put('index.html', html);
for (const file of ['manifest.webmanifest', 'decybel.svg']) put(file, await readFile(join(page, file)));

// The service worker: the content-named files, which never change under their names, and the
// others, which it asks the server whether they changed.
const named = [...written.keys()].filter((path) => /\.[0-9a-f]{12}\.[a-z0-9]+$/.test(path)).sort();
const others = ['./', ...[...written.keys()].filter((path) => !named.includes(path) && path !== 'index.html').sort()];
const version = createHash('sha256');
for (const path of [...written.keys()].sort()) version.update(path).update(written.get(path));
const worker = (await readFile(join(page, 'sw.js'), 'utf8'))
  .replace("'@VERSION@'", JSON.stringify(version.digest('hex').slice(0, 16)))
  .replace("['@CONTENT_NAMED@']", JSON.stringify(named))
  .replace("['@ASKED_AGAIN@']", JSON.stringify(others));
put('sw.js', worker);

await rm(site, { recursive: true, force: true });
for (const [path, bytes] of written) {
  await mkdir(dirname(join(site, path)), { recursive: true });
  await writeFile(join(site, path), bytes);
}
