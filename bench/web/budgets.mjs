// The web edition's budgets, measured in headless Chromium on localhost (scripts/bench web, or
// `node bench/web/budgets.mjs` after scripts/web has built the site):
//   everything the page loads, compressed (gzip -9, as a web server set up for it sends it),
//   service worker's copy of the site included: at most 200 kB;
//   navigation to the first result ready (the window built, the controller running, the first
//   keystroke computing): at most 150 ms, the median of fresh loads without any cache;
//   one keystroke to the new result text: under 1 ms, the median over 1,000 keys.
// It reports and checks the figures; it is no test (nothing in the suite is timed).
import { launchBrowser, SITE } from '../../tests/web/browser.mjs';
import { startServer } from '../../tests/web/static_server.mjs';

const LOADS = 21;
const KEYS = 1000;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const server = await startServer(SITE, { compress: true });
const browser = await launchBrowser();
const report = [];
let withinBudgets = true;
function figure(what, value, unit, budget, within) {
  report.push(`${what}: ${value} ${unit} (budget ${budget})${within ? '' : '  OVER BUDGET'}`);
  withinBudgets &&= within;
}

try {
  // 1. Bytes: a first visit, with the service worker fetching its copy of the site; the fonts are
  // asked for as a system without Arial would (they are in the worker's copy anyway).
  {
    const context = await browser.newContext({ serviceWorkers: 'allow' });
    const page = await context.newPage();
    server.requests.length = 0;
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(500);
    const byPath = new Map();
    for (const { path, bytes } of server.requests) byPath.set(path, Math.max(byPath.get(path) ?? 0, bytes));
    const total = [...byPath.values()].reduce((a, b) => a + b, 0);
    const files = [...byPath.entries()].sort((a, b) => b[1] - a[1]).map(([path, bytes]) => `${path} ${(bytes / 1000).toFixed(1)}`);
    figure('everything loaded, compressed', (total / 1000).toFixed(1), 'kB', '200 kB', total <= 200_000);
    report.push(`  ${files.join(', ')}`);
    await context.close();
  }

  // 2. Navigation to the first result ready, each load in a fresh context: no HTTP cache, no
  // service worker, the module compiled afresh.
  {
    const times = [];
    for (let i = 0; i < LOADS; ++i) {
      const context = await browser.newContext({ serviceWorkers: 'block' });
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForSelector('html[data-ready="true"]');
      times.push(await page.evaluate(() => performance.getEntriesByName('decybel-ready')[0].startTime));
      await context.close();
    }
    const value = median(times);
    figure('navigation to first result ready, median of ' + LOADS, value.toFixed(1), 'ms', '150 ms', value <= 150);
    report.push(`  fastest ${Math.min(...times).toFixed(1)} ms, slowest ${Math.max(...times).toFixed(1)} ms`);
  }

  // 3. A keystroke to the new result text: from the key's input event (its time stamp, when the
  // browser made the event) to the result field showing the new result, for 1,000 real keys
  // typed into Edit1 ("5" then Backspace, so that each one computes a new sum).
  {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.keyboard.type('6');
    await page.evaluate(() => {
      window.keyTimes = [];
      const field = document.getElementById('Edit1');
      const result = document.getElementById('Edit5');
      let last = result.value;
      // Added after the page's own listener, so it runs once the result has been written.
      field.addEventListener('input', (event) => {
        const now = performance.now();
        if (result.value !== last) window.keyTimes.push(now - event.timeStamp);
        last = result.value;
      });
    });
    for (let i = 0; i < KEYS / 2; ++i) {
      await page.keyboard.press('5');
      await page.keyboard.press('Backspace');
    }
    const times = await page.evaluate(() => window.keyTimes);
    if (times.length !== KEYS) {
      report.push(`keystrokes: only ${times.length} of ${KEYS} keys changed the result`);
      withinBudgets = false;
    }
    const value = times.length ? median(times) : NaN;
    figure(`keystroke to new result text, median of ${KEYS}`, value.toFixed(3), 'ms', '< 1 ms', value < 1);
    if (times.length) report.push(`  90th percentile ${[...times].sort((a, b) => a - b)[Math.floor(times.length * 0.9)].toFixed(3)} ms`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(report.join('\n'));
process.exitCode = withinBudgets ? 0 : 1;
