// Writes the characters that the page's font must hold: every character of the form's captions,
// texts, menu and layouts, and the printable ASCII of typed numbers and of the error messages.
// Usage: node used_characters.mjs <form_design.json> <out.txt>
import { readFile, writeFile } from 'node:fs/promises';

const [designPath, out] = process.argv.slice(2);
const design = JSON.parse(await readFile(designPath, 'utf8'));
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
