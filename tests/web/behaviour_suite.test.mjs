// The window behaviour suite that the fake, the Qt and the Windows windows pass, run against the
// web page's own window in headless Chromium (build/web/suite, built by scripts/test web).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { access } from 'node:fs/promises';
import { join } from 'node:path';
import { launchBrowser, SITE } from './browser.mjs';
import { startServer } from './static_server.mjs';

test('the window behaviour suite passes against the page', async () => {
  const builds = join(SITE, '..');
  await access(join(builds, 'suite', 'decybel_suite.wasm'));
  const server = await startServer(builds);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 640, height: 480 } });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${server.url}suite/suite.html`);
    const { exitCode, output } = await (await page.waitForFunction(() => window.suiteResult, null, { timeout: 120_000 })).jsonValue();
    const report = output.join('\n');
    assert.deepEqual(errors, []);
    assert.match(report, /\[  PASSED  \] \d+ tests?\./, report);
    assert.equal(exitCode, 0, report);
    assert.doesNotMatch(report, /\[  SKIPPED \]/, report);
  } finally {
    await browser.close();
    await server.close();
  }
});
