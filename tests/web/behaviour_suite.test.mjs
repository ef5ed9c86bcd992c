// The window behaviour suite that the fake, the Qt and the Windows windows pass, run against the
// web page's own window in the run's engine (build/web/suite, built by scripts/test web).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { access } from 'node:fs/promises';
import { join } from 'node:path';
import { SITE } from './browser.mjs';
import { launchEngine } from './engines.mjs';
import { startServer } from './static_server.mjs';

test('the window behaviour suite passes against the page', async () => {
  const builds = join(SITE, '..');
  await access(join(builds, 'suite', 'decybel_suite.wasm'));
  const server = await startServer(builds);
  const browser = await launchEngine();
  try {
    const page = await browser.newPage({ viewport: { width: 640, height: 480 } });
    await page.goto(`${server.url}suite/suite.html`);
    const { exitCode, output } = await page.waitForFunction(() => window.suiteResult, null, { timeout: 120_000 });
    await page.collectErrors?.();
    const report = output.join('\n');
    assert.deepEqual(page.errors, []);
    assert.match(report, /\[  PASSED  \] \d+ tests?\./, report);
    assert.equal(exitCode, 0, report);
    assert.doesNotMatch(report, /\[  SKIPPED \]/, report);
    await page.close();
  } finally {
    await browser.close();
    await server.close();
  }
});
