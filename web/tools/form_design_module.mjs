// Writes form_design.json as the ES module form_design.js that window.js imports.
// Usage: node form_design_module.mjs <form_design.json> <form_design.js>
import { readFile, writeFile } from 'node:fs/promises';

const [json, module] = process.argv.slice(2);
const design = JSON.parse(await readFile(json, 'utf8'));
await writeFile(module, `// The form's tables, written by the build (tools/form_design.cpp).\nexport const FORM_DESIGN = ${JSON.stringify(design)};\n`);
