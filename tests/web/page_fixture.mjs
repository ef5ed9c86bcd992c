// One browser of the run's engine (engines.mjs) and one static server for a file of tests, and a
// fresh page of the calculator for each test.
import { after, afterEach, before } from 'node:test';
import assert from 'node:assert/strict';
import { SITE } from './browser.mjs';
import { ENGINE, launchEngine, VIEWPORT_FRAME } from './engines.mjs';
import { startServer } from './static_server.mjs';

export function usePage() {
  const shared = { browser: null, server: null, pages: [] };
  before(async () => {
    // Every page is fresh from the server, its service worker kept out (the offline tests run in
    // Chromium): Chromium's contexts block workers and Firefox's preferences turn them off, but
    // WebKitGTK has no such switch, and its worker now and then offered a new version on a first
    // visit (a notice whose contrast the audit then checked); here it finds no worker to register.
    const webkit = ENGINE === 'webkit';
    shared.server = await startServer(SITE, { refuse: webkit ? ['/sw.js'] : [], pages: webkit ? [VIEWPORT_FRAME] : [] });
    shared.browser = await launchEngine();
  });
  // No page of a test logged an error or threw one: a script failure or a resource the page's
  // security policy refused fails the test that met it.
  afterEach(async () => {
    const pages = shared.pages;
    shared.pages = [];
    for (const page of pages) await page.collectErrors?.();
    const errors = pages.flatMap((page) => page.errors);
    for (const page of pages) await page.close();
    assert.deepEqual(errors, []);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });

  // Opens the calculator in a page of its own; `options`: viewport, deviceScaleFactor, isMobile,
  // hasTouch, locale (and for Chromium serviceWorkers, bypassCSP).
  async function open(options = {}, path = '') {
    const page = await shared.browser.newPage({ viewport: { width: 640, height: 480 }, ...options });
    shared.pages.push(page);
    await page.goto(shared.server.url + path);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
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
