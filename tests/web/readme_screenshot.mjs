// The README's picture of the web edition on a phone: a 360 x 740 screen at two device pixels a
// CSS pixel, the sum of three levels typed, the window alone. Look at it before committing it.
//   node tests/web/readme_screenshot.mjs [OUT.png]     (default docs/screenshots/web-phone.png)
import { fileURLToPath } from 'node:url';
import { launchBrowser, SITE } from './browser.mjs';
import { startServer } from './static_server.mjs';

const out = process.argv[2] ?? fileURLToPath(new URL('../../docs/screenshots/web-phone.png', import.meta.url));
const server = await startServer(SITE);
const browser = await launchBrowser();
try {
  const context = await browser.newContext({
    viewport: { width: 360, height: 740 },
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'block',
  });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready="true"]');
  for (const [n, text] of [[1, '62'], [2, '65'], [3, '58']]) {
    await page.tap(`#Edit${n}`);
    await page.fill(`#Edit${n}`, text);
  }
  await page.evaluate(() => document.activeElement.blur());
  await page.locator('#window').screenshot({ path: out });
  console.log(`readme_screenshot: ${out}`);
} finally {
  await browser.close();
  await server.close();
}
