// One browser and one static server for a file of tests, and a fresh page of the calculator for
// each test, its requests recorded.
import { after, afterEach, before } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, SITE } from './browser.mjs';
import { startServer } from './static_server.mjs';

export function usePage() {
  const shared = { browser: null, server: null, contexts: [], pages: [] };
  before(async () => {
    shared.server = await startServer(SITE);
    shared.browser = await launchBrowser();
  });
  // No page of a test logged an error or threw one: a script failure or a resource the page's
  // security policy refused fails the test that met it.
  afterEach(() => {
    const errors = shared.pages.flatMap((page) => page.errors);
    shared.pages = [];
    assert.deepEqual(errors, []);
  });
  after(async () => {
    for (const context of shared.contexts) await context.close().catch(() => {});
    await shared.browser?.close();
    await shared.server?.close();
  });

  // Opens the calculator in a context of its own; `options` go to the context (viewport, locale,
  // touch). Errors of the page's script fail the test through `page.errors`.
  async function open(options = {}) {
    const context = await shared.browser.newContext({
      viewport: { width: 640, height: 480 },
      serviceWorkers: 'block',
      ...options,
    });
    shared.contexts.push(context);
    const page = await context.newPage();
    page.errors = [];
    page.requests = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') page.errors.push(message.text());
    });
    context.on('request', (request) => page.requests.push(request.url()));
    shared.pages.push(page);
    await page.goto(shared.server.url);
    await page.waitForSelector('html[data-ready="true"]');
    return page;
  }

  return {
    open,
    get url() {
      return shared.server.url;
    },
    get server() {
      return shared.server;
    },
    get browser() {
      return shared.browser;
    },
  };
}

// The texts of fields by number: value(page, 5) is Edit5's.
export const value = (page, n) => page.inputValue(`#Edit${n}`);
export const values = (page, ...ns) => Promise.all(ns.map((n) => value(page, n)));
export const caption = (page, n) => page.textContent(`#Label${n}`);
export const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');
export const errorShown = (page) => page.evaluate(() => document.getElementById('error-box').open);
// The box's text without the isolate marks around a quoted typed text (one test reads them).
export const errorText = async (page) => (await page.textContent('#error-text')).replace(/[\u2068\u2069]/g, '');

// Closes the error box with its OK button.
export async function closeErrorBox(page) {
  await page.click('#error-ok');
}
