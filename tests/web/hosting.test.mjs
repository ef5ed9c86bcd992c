// The page as hosts serve it: under a strict security policy, with a wrong content type, under
// Trusted Types, and when a new version reaches a page that a service worker keeps.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SITE } from './browser.mjs';
import { onlyIn } from './engines.mjs';
import { startServer } from './static_server.mjs';
import { usePage, value } from './page_fixture.mjs';

const site = usePage();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// The service worker runs in Chromium's runs; the other engines' drivers start their browsers
// without one.
const workerSkip = onlyIn(['chromium'], 'the service worker is switched off in this engine\'s runs');

// Until `fn` in the page answers true, across the page's own reloads.
async function until(page, fn, timeout = 15_000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(fn).catch(() => false)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
    await sleep(50);
  }
}
const ready = () => document.documentElement.dataset.ready === 'true';

// Opens the page from a server of its own, started with `serverOptions`; `run(page)` acts on it.
async function withHost(serverOptions, run, { folder = SITE, pageOptions = {} } = {}) {
  const server = await startServer(folder, serverOptions);
  const page = await site.browser.newPage({ viewport: { width: 640, height: 480 }, ...pageOptions });
  try {
    await page.goto(server.url);
    await run(page, server);
  } finally {
    await page.close();
    await server.close();
  }
}

describe('headers of the host', () => {
  // Hosts that the page works with as they are.
  const accepted = [
    ["a policy with 'wasm-unsafe-eval' and without 'unsafe-eval'", { headers: { 'content-security-policy': "script-src 'self' 'wasm-unsafe-eval'" } }],
    ['.wasm sent as application/octet-stream', { types: { '.wasm': 'application/octet-stream' } }],
  ];
  for (const [host, options] of accepted) {
    test(`with ${host} the page computes`, async () => {
      await withHost(options, async (page) => {
        await until(page, ready);
        await page.keyboard.type('60');
        assert.equal(await value(page, 5), ' 60.0');
        assert.equal(await page.isVisible('#start-failure'), false);
      });
    });
  }

  // Where the module cannot start, the page says why, in place of an empty page.
  const refusals = [
    ["a policy without 'wasm-unsafe-eval'", { headers: { 'content-security-policy': "script-src 'self'" } }],
    ['.js sent as text/plain', { types: { '.js': 'text/plain' } }],
  ];
  for (const [host, options] of refusals) {
    test(`with ${host} the page says what the host must send`, async () => {
      await withHost(options, async (page) => {
        await until(page, () => {
          const line = document.getElementById('start-failure');
          return line !== null && !line.hidden && getComputedStyle(line).visibility === 'visible';
        });
        const text = await page.textContent('#start-failure');
        assert.match(text, /'wasm-unsafe-eval'/);
        if (options.types) assert.match(text, /text\/javascript/);
        assert.equal(await page.isVisible('#Edit1'), false);
      });
    });
  }

  test('under Trusted Types the service worker still keeps the page', { skip: workerSkip }, async () => {
    await withHost(
      { headers: { 'content-security-policy': "require-trusted-types-for 'script'" } },
      async (page) => {
        await until(page, ready);
        const kept = await page.evaluate(() =>
          Promise.race([
            navigator.serviceWorker.ready.then(() => true),
            new Promise((resolve) => setTimeout(() => resolve(false), 10_000)),
          ]),
        );
        assert.equal(kept, true);
      },
      { pageOptions: { serviceWorkers: 'allow' } },
    );
  });
});

describe('a new version', () => {
  test('is offered once ready, and taken only when the user asks', { skip: workerSkip }, async () => {
    const folder = await mkdtemp(join(tmpdir(), 'decybel-site-'));
    const version = () => document.querySelector('meta[name="version"]')?.content ?? '1';
    try {
      await cp(SITE, folder, { recursive: true });
      await withHost(
        {},
        async (page, server) => {
          await until(page, ready);
          await page.evaluate(() => navigator.serviceWorker.ready);
          await page.goto(server.url);
          await until(page, () => document.documentElement.dataset.ready === 'true' && Boolean(navigator.serviceWorker.controller));

          // The host gets a new version: another page and another worker.
          const index = await readFile(join(folder, 'index.html'), 'utf8');
          await writeFile(join(folder, 'index.html'), index.replace('<head>', '<head>\n<meta name="version" content="2">'));
          const worker = await readFile(join(folder, 'sw.js'), 'utf8');
          await writeFile(join(folder, 'sw.js'), worker.replace(/const VERSION = (['"])[^'"]*\1/, 'const VERSION = "2"'));

          // The next visit shows the version the worker keeps, and says that a new one is ready.
          await page.goto(server.url);
          await until(page, ready);
          await page.evaluate(() => (window.typedInto = true));
          await page.keyboard.type('60');
          await until(page, () => !document.getElementById('new-version').hidden);
          assert.match(await page.textContent('#new-version'), /nowa wersja/);
          // Nothing replaces the page under the user's typing.
          await page.keyboard.type('5');
          await sleep(500);
          assert.deepEqual(
            [await page.evaluate(() => window.typedInto), await value(page, 1), await value(page, 5), await page.evaluate(version)],
            [true, '605', '605.0', '1'],
          );

          // The user takes it: the page loads anew, in the new version.
          await page.click('#new-version-take');
          await until(page, () => document.documentElement.dataset.ready === 'true' && window.typedInto === undefined);
          assert.equal(await page.evaluate(version), '2');
          assert.equal(await page.isVisible('#new-version'), false);
        },
        { folder, pageOptions: { serviceWorkers: 'allow' } },
      );
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  });
});
