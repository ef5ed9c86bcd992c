// Debian's Chromium, headless, driven by Playwright: the browser the web edition's tests and its
// benchmark run in. No browser is ever downloaded; nothing of Chromium's own goes to the network.
import { chromium } from 'playwright-core';
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';

export const SITE = resolve(
  process.env.DECYBEL_SITE ?? fileURLToPath(new URL('../../build/web/site', import.meta.url)),
);

export const LAUNCH = {
  executablePath: process.env.DECYBEL_CHROMIUM ?? '/usr/bin/chromium',
  args: [
    '--headless',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--no-first-run',
    '--disable-sync',
  ],
};

export function launchBrowser() {
  return chromium.launch(LAUNCH);
}

// A browser with a profile of its own in `folder`, as a user's is (a page can be installed
// there, not in the private contexts of launchBrowser).
export function launchWithProfile(folder, options = {}) {
  return chromium.launchPersistentContext(folder, { ...LAUNCH, ...options });
}
