// The pictures of the web edition on phones. Look at each before committing it.
//   node tests/web/readme_screenshot.mjs [OUT.png]     (default docs/screenshots/web-phone.png)
// OUT.png is the README's: a 360 x 740 screen at two device pixels a CSS pixel, the sum of three
// levels typed. Beside it: phone-320.png, phone-360.png and phone-390.png, the sum of four levels
// on each phone with the browser's minimum font size at 16, 20, 24, 28 and 32, side by side, and
// zoom-400.png, a 1280 x 1024 desktop window at 400 % zoom (320 x 256 CSS pixels), the whole page.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, SITE } from './browser.mjs';
import { launchWithMinimumFontSize } from './minimum_font_size.mjs';
import { startServer } from './static_server.mjs';

const out = process.argv[2] ?? fileURLToPath(new URL('../../docs/screenshots/web-phone.png', import.meta.url));
const folder = dirname(out);
const PHONES = [
  { width: 320, height: 568 },
  { width: 360, height: 740 },
  { width: 390, height: 844 },
];
const MINIMUM_FONT_SIZES = [16, 20, 24, 28, 32];
const TOUCH = { isMobile: true, hasTouch: true, serviceWorkers: 'block' };

async function typed(page, url, levels) {
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  for (const [n, text] of levels.entries()) await page.fill(`#Edit${n + 1}`, text);
  await page.evaluate(() => document.activeElement.blur());
}

// The pictures side by side on a grey ground, each captioned with its minimum font size, as the
// browser itself lays them out.
async function sideBySide(browser, shots, path) {
  const page = await browser.newPage({ viewport: { width: 400, height: 400 } });
  await page.setContent(
    `<body style="margin:0;background:#808080;display:flex;gap:12px;padding:12px;width:max-content;font:16px sans-serif">${shots
      .map(
        ({ png, label }) =>
          `<figure style="margin:0"><img src="data:image/png;base64,${png.toString('base64')}" style="display:block"><figcaption style="color:#fff;padding-top:4px">${label}</figcaption></figure>`,
      )
      .join('')}</body>`,
  );
  await page.screenshot({ path, fullPage: true });
  await page.close();
}

const server = await startServer(SITE);
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ ...TOUCH, viewport: PHONES[1], deviceScaleFactor: 2 });
  const page = await context.newPage();
  await typed(page, server.url, ['62', '65', '58']);
  await page.screenshot({ path: out });
  console.log(`readme_screenshot: ${out}`);
  await context.close();

  const shotsByPhone = PHONES.map(() => []);
  for (const size of MINIMUM_FONT_SIZES) {
    const sized = await launchWithMinimumFontSize(size, { ...TOUCH, viewport: PHONES[0], deviceScaleFactor: 1 });
    try {
      const phonePage = await sized.context.newPage();
      for (const [n, viewport] of PHONES.entries()) {
        await phonePage.setViewportSize(viewport);
        await typed(phonePage, server.url, ['60', '57', '55', '50']);
        shotsByPhone[n].push({ png: await phonePage.screenshot({ fullPage: true }), label: `minimum ${size} px` });
      }
    } finally {
      await sized.close();
    }
  }
  for (const [n, viewport] of PHONES.entries()) {
    const path = join(folder, `phone-${viewport.width}.png`);
    await sideBySide(browser, shotsByPhone[n], path);
    console.log(`readme_screenshot: ${path}`);
  }

  const zoomed = await browser.newContext({ viewport: { width: 320, height: 256 }, deviceScaleFactor: 4, serviceWorkers: 'block' });
  const zoomedPage = await zoomed.newPage();
  await typed(zoomedPage, server.url, ['60', '57', '55', '50']);
  const path = join(folder, 'zoom-400.png');
  await zoomedPage.screenshot({ path, fullPage: true });
  console.log(`readme_screenshot: ${path}`);
  await zoomed.close();
} finally {
  await browser.close();
  await server.close();
}
