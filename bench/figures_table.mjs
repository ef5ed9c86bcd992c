// Writes the side-by-side table of scripts/bench figures into docs/figures.md, between its two
// marker lines (the rest of the file, the figures measured otherwise, stays as it is), and prints
// it. Reads what scripts/lib/bench_figures.sh left in its folder: load (the load average at the
// start and the end), web.json (bench/web/figures.mjs), linux.txt and windows.txt
// (scripts/lib/bench_startup.sh); an edition whose file is missing was left out.
// Usage: node figures_table.mjs <folder> <docs/figures.md> <commit>
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

const [folder, document, commit] = process.argv.slice(2);
const BEGIN = '<!-- scripts/bench figures writes from here -->';
const END = '<!-- to here -->';
const read = (name) => readFile(join(folder, name), 'utf8').catch(() => null);

const loads = ((await read('load')) ?? '').match(/load [\d.]+/g)?.map((text) => text.slice(5)) ?? [];
const rows = [];
const f = (x, digits = 2) => Number(x).toFixed(digits);

// The start-up lines of bench_startup.sh: the medians of each program and of the pairs' ratios.
function startup(text) {
  const number = '([\\d.]+)x?';
  const floor = new RegExp(`^floor\\s+${number}\\s+${number}\\s+${number}`, 'm').exec(text);
  const program = new RegExp(`^decybel(?:\\.exe)?\\s+${number}\\s+${number}\\s+${number}`, 'm').exec(text);
  const pairs = new RegExp(`^median of pair ratios\\s+${number}\\s+${number}\\s+${number}`, 'm').exec(text);
  const runs = /(\d+) runs of each program/.exec(text);
  if (!floor || !program || !pairs) return null;
  return {
    time: { floor: Number(floor[1]), program: Number(program[1]), ratio: Number(pairs[1]) },
    memory: { floor: Number(floor[3]), program: Number(program[3]), ratio: Number(pairs[2]) },
    runs: runs ? Number(runs[1]) : 0,
  };
}

const windows = startup((await read('windows.txt')) ?? '');
if (windows) {
  rows.push([
    'Windows (Wine)',
    'start-up to the mapped window / a plain Windows API window with the same fields and resources',
    `${f(windows.time.ratio)} (${f(windows.time.program, 0)} / ${f(windows.time.floor, 0)} ms)`,
    '≤ 1.05',
  ]);
  rows.push([
    'Windows (Wine)',
    'memory after start (peak resident) / the same floor',
    `${f(windows.memory.ratio)} (${f(windows.memory.program - windows.memory.floor, 1)} MB more)`,
    '≤ 1.05',
  ]);
}
// The keystroke lines of bench/startup/keystroke.sh.
const keystroke = async (file) =>
  /^floor\s+([\d.]+)[\s\S]*^decybel(?:\.exe)?\s+([\d.]+)[\s\S]*^median of round ratios\s+([\d.]+)/m.exec(
    (await read(file)) ?? '',
  );
const keys = await keystroke('windows-keys.txt');
if (keys) {
  rows.unshift([
    'Windows (Wine)',
    'keystroke to pixels / the same plain Windows API window',
    `${f(keys[3])} (${f(keys[2])} / ${f(keys[1])} ms)`,
    '≤ 1.05',
  ]);
}
const linux = startup((await read('linux.txt')) ?? '');
if (linux) {
  rows.push([
    'Linux',
    'start-up to the mapped window / a bare Qt window with as many controls',
    `${f(linux.time.ratio)} (${f(linux.time.program, 1)} / ${f(linux.time.floor, 1)} ms)`,
    'hold (1.00–1.07)',
  ]);
  rows.push(['Linux', 'memory after start (peak resident) / the same floor', f(linux.memory.ratio), 'hold (1.02)']);
}
const linuxKeys = await keystroke('linux-keys.txt');
if (linuxKeys) {
  rows.push([
    'Linux',
    'keystroke to pixels / the same bare Qt window',
    `${f(linuxKeys[3])} (${f(linuxKeys[2])} / ${f(linuxKeys[1])} ms)`,
    'hold (1.03–1.06)',
  ]);
}
const webText = await read('web.json');
if (webText) {
  const web = JSON.parse(webText);
  const ratio = (s, unit, digits) =>
    `${f(s.ratio)} (${f(s.low)}–${f(s.high)}; ${f(s.decybel, digits)} / ${f(s.floor, digits)} ${unit})`;
  rows.push(['web', 'navigation to the first usable result / a bare page with the same 32 controls and a few lines of script', ratio(web.navigation, 'ms', 1), '≤ 1.3']);
  rows.push([
    'web',
    'the same / a floor that also compiles and instantiates the same WebAssembly (what the browser charges for it)',
    ratio(web.platform, 'ms', 1),
    '—',
  ]);
  if (web.styledNavigation) {
    rows.push([
      'web',
      'the same / the page’s look without its program: its skeleton with the controls the build writes into it, its style and fonts, its menu built by its own script, the same few lines computing',
      ratio(web.styledNavigation, 'ms', 1),
      '—',
    ]);
  }
  if (web.bothNavigation) {
    rows.push([
      'web',
      'the same / that look with the same WebAssembly compiled and instantiated: all that the browser charges, none of the program',
      ratio(web.bothNavigation, 'ms', 1),
      '—',
    ]);
  }
  rows.push(['web', 'the same with the CPU slowed 4 × / the bare page', ratio(web.slowed, 'ms', 1), '—']);
  const d = web.bytes.decybel;
  rows.push([
    'web',
    'bytes on a first visit, the service worker’s copy included (gzip)',
    `${d.sent.toLocaleString('en')} B sent for ${d.once.toLocaleString('en')} B of files: ${f(d.sent / d.once)} copies`,
    'one copy',
  ]);
  rows.push(['web', 'keystroke to the result text / the bare page', ratio(web.keystroke, 'ms', 3), '≤ 1.1']);
  if (web.styledKeystroke) {
    rows.push(['web', 'the same / the page’s look without its program', ratio(web.styledKeystroke, 'ms', 3), '—']);
  }
}

// An edition left out of this run (DECYBEL_BENCH_SKIP) keeps its rows of the run before, each
// saying which run measured it.
const old = await readFile(document, 'utf8');
const section = old.includes(BEGIN) && old.includes(END) ? old.slice(old.indexOf(BEGIN), old.indexOf(END)) : '';
const before = /\(commit (\w+)\)/.exec(section)?.[1] ?? /kept from commit (\w+)/.exec(section)?.[1];
const measured = new Set(rows.map((row) => row[0]));
const kept = section
  .split('\n')
  .filter((line) => /^\| (Windows|Linux|web)/.test(line))
  .map((line) => line.split(' | ').map((cell) => cell.replace(/^\| | \|$/g, '')))
  .filter((row) => !measured.has(row[0]))
  .map((row) => {
    if (!/kept from commit/.test(row[2]) && before) row[2] += ` (kept from commit ${before})`;
    return row;
  });
const order = ['Windows (Wine)', 'Linux', 'web'];
rows.push(...kept);
rows.sort((a, b) => order.indexOf(a[0]) - order.indexOf(b[0]));

const date = new Date().toISOString().slice(0, 10);
const load = loads.length ? `load average ${loads.join(' at the start, ')} at the end` : 'load not read';
const table = [
  '## Every edition against its floor',
  '',
  `Measured by \`scripts/bench figures\` on ${date} (commit ${commit}), ${load},`,
  'on the machine described above. Each figure is a ratio against a floor that pays what any',
  'program of its kind pays, measured in the same run with the two in turn: the median of the',
  'ratios (interleaved rounds for the web and the keystrokes, pairs of runs for start-up), with',
  'the range of the rounds for the web, and the two medians it came from. A row "kept from" an',
  'earlier commit is of an edition that this run left out.',
  '',
  '| edition | measure | figure | goal |',
  '|---|---|---|---|',
  ...rows.map((row) => `| ${row.join(' | ')} |`),
].join('\n');

let text;
if (old.includes(BEGIN) && old.includes(END)) {
  text = old.slice(0, old.indexOf(BEGIN) + BEGIN.length) + '\n' + table + '\n' + old.slice(old.indexOf(END));
} else {
  // The first time: after the opening paragraphs, before the first table.
  const at = old.indexOf('\n|');
  const head = old.slice(0, at + 1);
  text = `${head}${BEGIN}\n${table}\n${END}\n\n## Figures measured otherwise\n\n${old.slice(at + 1)}`;
}
await writeFile(document, text);
console.log(`\n${table}`);
