// Writes the characters that the page's font must hold: every character of the form's captions,
// texts, menu and layouts, and the printable ASCII of typed numbers and of the error messages.
// Usage: node used_characters.mjs <site>/decybel.js <out.txt>
import { writeFile } from 'node:fs/promises';
import { loadPageModule } from './load_module.mjs';

const [modulePath, out] = process.argv.slice(2);
const decybel = await loadPageModule(modulePath);
const design = JSON.parse(decybel.formDesignJson());
const texts = [
  design.window.caption,
  ...design.controls.map((control) => control.text),
  ...design.menu.map((item) => item.caption),
  ...design.layoutTexts,
];
const characters = new Set();
for (let code = 0x20; code < 0x7f; ++code) characters.add(String.fromCharCode(code));
for (const text of texts) for (const character of text) characters.add(character);
await writeFile(out, [...characters].sort().join(''), 'utf8');
