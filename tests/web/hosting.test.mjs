// The page as hosts serve it: under a strict security policy, with a wrong content type, under
// Trusted Types, and when a new version reaches a page that a service worker keeps.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SITE } from './browser.mjs';
import { startServer } from './static_server.mjs';
import { usePage, value } from './page_fixture.mjs';

const site = usePage();

// Opens the page from a server of its own, started with `serverOptions`; `run(page)` acts on it.
async function withHost(serverOptions, run, { folder = SITE, contextOptions = {} } = {}) {
  const server = await startServer(folder, serverOptions);
  const context = await site.browser.newContext({ serviceWorkers: 'block', ...contextOptions });
  try {
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(server.url);
    await run(page, server);
  } finally {
    await context.close();
    await server.close();
  }
}

describe('headers of the host', () => {
  test("under a policy with 'wasm-unsafe-eval' and without 'unsafe-eval' the page computes", async () => {
    await withHost({ headers: { 'content-security-policy': "script-src 'self' 'wasm-unsafe-eval'" } }, async (page) => {
      await page.waitForSelector('html[data-ready="true"]');
      await page.keyboard.type('60');
      assert.equal(await value(page, 5), ' 60.0');
      assert.equal(await page.isVisible('#start-failure'), false);
      assert.deepEqual(page.errors, []);
    });
  });

  // Where the module cannot start, the page says why, in place of an empty page.
  const refusals = [
    ["a policy without 'wasm-unsafe-eval'", { headers: { 'content-security-policy': "script-src 'self'" } }],
    ['.js sent as text/plain', { types: { '.js': 'text/plain' } }],
  ];
  for (const [host, options] of refusals) {
    test(`with ${host} the page says what the host must send`, async () => {
      await withHost(options, async (page) => {
        await page.waitForSelector('#start-failure', { state: 'visible', timeout: 15_000 });
        const text = await page.textContent('#start-failure');
        assert.match(text, /'wasm-unsafe-eval'/);
        if (options.types) assert.match(text, /text\/javascript/);
        assert.equal(await page.isVisible('#Edit1'), false);
      });
    });
  }

  test("under Trusted Types the service worker still keeps the page", async () => {
    await withHost(
      { headers: { 'content-security-policy': "require-trusted-types-for 'script'" } },
      async (page) => {
        await page.waitForSelector('html[data-ready="true"]');
        const kept = await page.evaluate(() =>
          Promise.race([
            navigator.serviceWorker.ready.then(() => true),
            new Promise((resolve) => setTimeout(() => resolve(false), 10_000)),
          ]),
        );
        assert.equal(kept, true);
        assert.deepEqual(page.errors, []);
      },
      { contextOptions: { serviceWorkers: 'allow' } },
    );
  });
});

describe('a new version', () => {
  test('is offered once ready, and taken only when the user asks', async () => {
    const folder = await mkdtemp(join(tmpdir(), 'decybel-site-'));
    try {
      await cp(SITE, folder, { recursive: true });
      await withHost(
        {},
        async (page) => {
          await page.waitForSelector('html[data-ready="true"]');
          await page.evaluate(() => navigator.serviceWorker.ready);
          await page.reload();
          await page.waitForSelector('html[data-ready="true"]');
          assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true);

          // The host gets a new version: another page and another worker.
          const index = await readFile(join(folder, 'index.html'), 'utf8');
          await writeFile(join(folder, 'index.html'), index.replace('<head>', '<head>\n<meta name="version" content="2">'));
          const worker = await readFile(join(folder, 'sw.js'), 'utf8');
          await writeFile(join(folder, 'sw.js'), worker.replace(/const VERSION = '[^']*'|const VERSION = "[^"]*"/, 'const VERSION = "2"'));

          // The next visit shows the version the worker keeps, and says that a new one is ready.
          await page.reload();
          await page.waitForSelector('html[data-ready="true"]');
          await page.evaluate(() => (window.typedInto = true));
          await page.keyboard.type('60');
          await page.waitForSelector('#new-version', { state: 'visible', timeout: 15_000 });
          assert.match(await page.textContent('#new-version'), /nowa wersja/);
          // Nothing replaces the page under the user's typing.
          await page.keyboard.type('5');
          await page.waitForTimeout(500);
          assert.deepEqual(
            [await page.evaluate(() => window.typedInto), await value(page, 1), await value(page, 5)],
            [true, '605', '605.0'],
          );
          assert.equal(await page.$('meta[name="version"]'), null);

          // The user takes it: the page loads anew, in the new version.
          await Promise.all([page.waitForEvent('load'), page.click('#new-version-take')]);
          await page.waitForSelector('html[data-ready="true"]');
          assert.notEqual(await page.$('meta[name="version"]'), null);
          assert.equal(await page.isVisible('#new-version'), false);
        },
        { folder, contextOptions: { serviceWorkers: 'allow' } },
      );
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  });
});
