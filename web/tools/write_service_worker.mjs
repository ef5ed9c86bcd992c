// Writes <site>/sw.js from its template: the list of the site's files and a version made of their
// contents, so that a changed file makes a new cache and an unchanged site is never fetched again.
// Usage: node write_service_worker.mjs <template sw.js> <site>
import { createHash } from 'node:crypto';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join, relative } from 'node:path';

const [template, site] = process.argv.slice(2);

async function filesUnder(folder) {
  const found = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...(await filesUnder(path)));
    else found.push(path);
  }
  return found;
}

const files = (await filesUnder(site))
  .map((path) => relative(site, path).split('\\').join('/'))
  .filter((path) => path !== 'sw.js')
  .sort();
const hash = createHash('sha256');
for (const file of files) {
  hash.update(file);
  hash.update(await readFile(join(site, file)));
}
const version = hash.digest('hex').slice(0, 16);
// The page itself is asked for as the folder's address ("./"), not as index.html.
const urls = ['./', ...files.filter((file) => file !== 'index.html')];
const source = (await readFile(template, 'utf8'))
  .replace("'@VERSION@'", JSON.stringify(version))
  .replace("['@FILES@']", JSON.stringify(urls));
await writeFile(join(site, 'sw.js'), source, 'utf8');
