// The web edition side by side with its floor (floor.mjs: a bare page with the same 32 controls
// and a few lines of script), in headless Chromium on localhost, both served alike (gzip, as the
// README's hosting notes set a server up). In interleaved rounds, the order of the two pages
// alternating from round to round, each round gives one ratio of each figure:
//   navigation to the first usable result: the page's 'decybel-ready' mark (the window built, the
//     controller running, the first key computing), the median of LOADS fresh loads of each page
//     (no HTTP cache, no service worker); and the same with the CPU slowed 4 times;
//   a keystroke to the result text: from the input event's time stamp to the result written,
//     the median of KEYS real keys into the first field of each page.
// The figure is the median of the rounds' ratios, with their range. Bytes on a first visit are
// counted once: everything the server sent until the service worker has its copy, against the
// bytes of the files it sent (one copy).
// Usage: node figures.mjs [ROUNDS] [--json FILE]
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, SITE } from '../../tests/web/browser.mjs';
import { startServer } from '../../tests/web/static_server.mjs';
import { writeFloorSite, writeStyledFloorSite } from './floor.mjs';

const args = process.argv.slice(2);
const jsonAt = args.indexOf('--json');
const jsonFile = jsonAt >= 0 ? args.splice(jsonAt, 2)[1] : null;
const ROUNDS = Number(args[0] ?? 11);
const LOADS = 3;
const KEYS = 200;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const floorSite = await mkdtemp(join(tmpdir(), 'decybel-floor-'));
const design = join(SITE, '..', 'page', 'form_design.json');
await writeFloorSite(design, join(floorSite, 'bare'));
await writeFloorSite(design, join(floorSite, 'platform'), { wasm: join(SITE, '..', 'page', 'decybel.wasm') });
await writeStyledFloorSite(SITE, join(SITE, '..', 'page'), join(floorSite, 'styled'));
await writeStyledFloorSite(SITE, join(SITE, '..', 'page'), join(floorSite, 'both'), {
  wasm: join(SITE, '..', 'page', 'decybel.wasm'),
});
// Both cross-origin isolated, so that the browser's clock reads to 5 microseconds (else 100) and
// a keystroke's fraction of a millisecond can be told.
const isolated = { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' };
const servers = {
  decybel: await startServer(SITE, { compress: true, headers: isolated }),
  floor: await startServer(join(floorSite, 'bare'), { compress: true, headers: isolated }),
  platform: await startServer(join(floorSite, 'platform'), { compress: true, headers: isolated }),
  styled: await startServer(join(floorSite, 'styled'), { compress: true, headers: isolated }),
  both: await startServer(join(floorSite, 'both'), { compress: true, headers: isolated }),
};
const browser = await launchBrowser();
const loadBefore = loadavg();

async function navigation(which, slowdown) {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  if (slowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  }
  await page.goto(servers[which].url);
  await page.waitForSelector('html[data-ready="true"]');
  const ready = await page.evaluate(() => performance.getEntriesByName('decybel-ready')[0].startTime);
  await context.close();
  return ready;
}

async function loads(which, slowdown) {
  const times = [];
  for (let i = 0; i < LOADS; ++i) times.push(await navigation(which, slowdown));
  return median(times);
}

async function keystroke(which) {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(servers[which].url);
  await page.waitForSelector('html[data-ready="true"]');
  await page.keyboard.type('6');
  await page.evaluate(() => {
    window.keyTimes = [];
    const field = document.getElementById('Edit1');
    const result = document.getElementById('Edit5');
    // Added after the page's own listener, so it runs once the result has been written.
    field.addEventListener('input', (event) => {
      window.keyTimes.push(performance.now() - event.timeStamp);
      if (result.value.trim() === '') window.keyTimes.push(NaN);
    });
  });
  for (let i = 0; i < KEYS / 2; ++i) {
    await page.keyboard.press('5');
    await page.keyboard.press('Backspace');
  }
  const times = await page.evaluate(() => window.keyTimes);
  await context.close();
  if (times.length !== KEYS || times.some(Number.isNaN)) throw new Error(`${which}: not every key computed`);
  return median(times);
}

// Everything the server sent on a first visit, the service worker's copy included.
async function firstVisit(which) {
  const server = servers[which];
  const context = await browser.newContext({ serviceWorkers: 'allow' });
  const page = await context.newPage();
  server.requests.length = 0;
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready="true"]');
  if (which === 'decybel') {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.evaluate(() => new Promise((resolve) => (navigator.serviceWorker.controller ? resolve() : navigator.serviceWorker.addEventListener('controllerchange', resolve))));
  }
  await page.waitForTimeout(500);
  await context.close();
  const sent = server.requests.reduce((sum, { bytes }) => sum + bytes, 0);
  const files = new Map();
  for (const { path, bytes } of server.requests) files.set(path, Math.max(files.get(path) ?? 0, bytes));
  const once = [...files.values()].reduce((a, b) => a + b, 0);
  const twice = [...files.keys()].filter((path) => server.requests.filter((r) => r.path === path && r.bytes > 0).length > 1);
  return { sent, once, requests: server.requests.length, twice };
}

const rounds = {
  navigation: [],
  slowed: [],
  keystroke: [],
  platform: [],
  styledNavigation: [],
  bothNavigation: [],
  styledKeystroke: [],
};
const raw = {
  navigation: { decybel: [], floor: [] },
  slowed: { decybel: [], floor: [] },
  keystroke: { decybel: [], floor: [] },
  platform: { decybel: [], floor: [] },
  styledNavigation: { decybel: [], floor: [] },
  bothNavigation: { decybel: [], floor: [] },
  styledKeystroke: { decybel: [], floor: [] },
};
try {
  // A warm-up of each page, unmeasured.
  await navigation('floor', 1);
  await navigation('decybel', 1);
  await navigation('platform', 1);
  await navigation('styled', 1);
  await navigation('both', 1);
  for (let round = 0; round < ROUNDS; ++round) {
    const order = round % 2 ? ['decybel', 'floor'] : ['floor', 'decybel'];
    for (const [figure, measure] of [
      ['navigation', (which) => loads(which, 1)],
      ['slowed', (which) => loads(which, 4)],
      ['keystroke', keystroke],
    ]) {
      const value = {};
      for (const which of order) value[which] = await measure(which);
      raw[figure].decybel.push(value.decybel);
      raw[figure].floor.push(value.floor);
      rounds[figure].push(value.decybel / value.floor);
      if (figure === 'navigation') {
        // The second floor in the same round, against the same loads of the page.
        const platform = await loads('platform', 1);
        raw.platform.decybel.push(value.decybel);
        raw.platform.floor.push(platform);
        rounds.platform.push(value.decybel / platform);
        const styled = await loads('styled', 1);
        raw.styledNavigation.decybel.push(value.decybel);
        raw.styledNavigation.floor.push(styled);
        rounds.styledNavigation.push(value.decybel / styled);
        const both = await loads('both', 1);
        raw.bothNavigation.decybel.push(value.decybel);
        raw.bothNavigation.floor.push(both);
        rounds.bothNavigation.push(value.decybel / both);
      }
      if (figure === 'keystroke') {
        const styled = await keystroke('styled');
        raw.styledKeystroke.decybel.push(value.decybel);
        raw.styledKeystroke.floor.push(styled);
        rounds.styledKeystroke.push(value.decybel / styled);
      }
    }
  }
  const bytes = { decybel: await firstVisit('decybel'), floor: await firstVisit('floor') };
  const loadAfter = loadavg();
  const summary = (figure) => ({
    ratio: median(rounds[figure]),
    low: Math.min(...rounds[figure]),
    high: Math.max(...rounds[figure]),
    decybel: median(raw[figure].decybel),
    floor: median(raw[figure].floor),
  });
  const result = {
    rounds: ROUNDS,
    load: [loadBefore[0], loadAfter[0]],
    navigation: summary('navigation'),
    platform: summary('platform'),
    styledNavigation: summary('styledNavigation'),
    bothNavigation: summary('bothNavigation'),
    styledKeystroke: summary('styledKeystroke'),
    slowed: summary('slowed'),
    keystroke: summary('keystroke'),
    bytes,
  };
  const f = (x, digits = 2) => x.toFixed(digits);
  const line = (name, s, unit, digits) =>
    `${name.padEnd(44)} ${f(s.ratio)} (${f(s.low)}–${f(s.high)})   decybel ${f(s.decybel, digits)} ${unit}, floor ${f(s.floor, digits)} ${unit}`;
  console.log(`The web edition against its floor, ${ROUNDS} interleaved rounds in headless Chromium; load ${f(loadBefore[0], 1)} before, ${f(loadAfter[0], 1)} after`);
  console.log(line('navigation to the first usable result', result.navigation, 'ms', 1));
  console.log(line('the same against a floor that also compiles', result.platform, 'ms', 1));
  console.log('  and instantiates the same WebAssembly');
  console.log(line('the same against the page\'s look without its', result.styledNavigation, 'ms', 1));
  console.log('  program (its skeleton, style, fonts, controls and menu)');
  console.log(line('the same against that look with the WebAssembly', result.bothNavigation, 'ms', 1));
  console.log(line('the same, CPU slowed 4x', result.slowed, 'ms', 1));
  console.log(line('keystroke to the result text', result.keystroke, 'ms', 3));
  console.log(line('the same against the page\'s look alone', result.styledKeystroke, 'ms', 3));
  const d = bytes.decybel;
  console.log(
    `${'bytes on a first visit'.padEnd(44)} ${d.sent} B sent for ${d.once} B of files (${f(d.sent / d.once)} copies; ${d.requests} requests${d.twice.length ? `; sent twice: ${d.twice.join(', ')}` : ''}); floor ${bytes.floor.sent} B`,
  );
  if (jsonFile) await writeFile(jsonFile, JSON.stringify(result, null, 1));
} finally {
  await browser.close();
  await servers.decybel.close();
  await servers.floor.close();
  await servers.platform.close();
  await servers.styled.close();
  await servers.both.close();
  await rm(floorSite, { recursive: true, force: true });
}
