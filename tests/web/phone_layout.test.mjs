// The page on narrow screens: portrait phones of 320, 360 and 390 CSS pixels, with the browser's
// minimum font size from 16 to 32 (a setting people with low vision use) and a desktop window at
// 400 % zoom. In each calculation, with the menu open and with the error box open: nothing
// overlaps, no text is cut off, nothing scrolls sideways, every text is 16 px at least and every
// field, button and menu item is a finger's 44 x 44 CSS px; the controls read in the design's
// order. Where the design's window fits (desktop, tablet, a phone on its side) it stays, and the
// page does not scroll.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { SITE } from './browser.mjs';
import { readFile } from 'node:fs/promises';
import { launchWithMinimumFontSize } from './minimum_font_size.mjs';
import { startServer } from './static_server.mjs';
import { onlyIn, touchScreen } from './engines.mjs';
import { usePage } from './page_fixture.mjs';

const site = usePage();
const PHONES = [
  { width: 320, height: 568 },
  { width: 360, height: 740 },
  { width: 390, height: 844 },
];
const MINIMUM_FONT_SIZES = [16, 20, 24, 28, 32];
const TOUCH = { isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
// A 1280 x 1024 desktop window at 400 % zoom: 320 x 256 CSS pixels, four device pixels each.
const ZOOM_400 = { viewport: { width: 320, height: 256 }, deviceScaleFactor: 4 };
const MODE_KEYS = ['s', 'r', 'e', 'p'];
// Typical inputs, so that the result and share fields hold the widest texts they show.
const INPUTS = ['60', '57.5', '-5.5', '1e2'];

let design = null;
before(async () => {
  // The form's tables as the build wrote them for the page.
  design = JSON.parse(await readFile(join(SITE, '..', 'page', 'form_design.json'), 'utf8'));
});

// Everything wrong with the layout as it stands, one line each; `order` is the design's places of
// the controls, to hold the page's reading order to.
function layoutFaults({ order }) {
  const faults = [];
  const viewWidth = document.documentElement.clientWidth;
  const scrollWidth = document.scrollingElement.scrollWidth;
  if (scrollWidth > viewWidth) faults.push(`the page scrolls sideways: ${scrollWidth} > ${viewWidth}`);
  const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
  const name = (element) => element.id || element.className;
  const dialog = document.getElementById('error-box');
  const dropDown = document.getElementById('menu-dropdown');
  const windowControls = [
    document.getElementById('caption'),
    ...document.querySelectorAll('#menu-bar > button, #client > *'),
  ].filter(shown);
  const items = [...dropDown.querySelectorAll('li[tabindex]')].filter(shown);
  const boxParts = dialog.open ? [...dialog.querySelectorAll('.error-caption, .error-text, button')] : [];
  const texts = [...windowControls, ...items, ...boxParts].filter((element) => element.textContent || element.value);
  const targets = [...windowControls, ...items, ...boxParts].filter((element) =>
    element.matches('input, button, li'),
  );

  for (const element of texts) {
    const size = parseFloat(getComputedStyle(element).fontSize);
    if (size < 16) faults.push(`${name(element)}: text of ${size} px`);
    if (element.scrollWidth > element.clientWidth || element.scrollHeight > element.clientHeight) {
      faults.push(
        `${name(element)} cuts its text off: ${element.scrollWidth} x ${element.scrollHeight} in ${element.clientWidth} x ${element.clientHeight}`,
      );
    }
  }
  for (const element of [...windowControls, ...items, ...(dialog.open ? [dialog] : [])]) {
    const box = element.getBoundingClientRect();
    if (box.left < -0.5 || box.right > viewWidth + 0.5) {
      faults.push(`${name(element)} leaves the screen: ${box.left}..${box.right} of ${viewWidth}`);
    }
  }
  for (const element of targets) {
    const box = element.getBoundingClientRect();
    if (box.width < 44 || box.height < 44) faults.push(`${name(element)}: a target of ${box.width} x ${box.height}`);
  }
  const overlapping = (a, b) =>
    Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
  for (const group of [windowControls, items]) {
    const boxes = group.map((element) => [element, element.getBoundingClientRect()]);
    boxes.forEach(([a, boxA], i) => {
      for (const [b, boxB] of boxes.slice(i + 1)) {
        if (overlapping(boxA, boxB)) faults.push(`${name(a)} overlaps ${name(b)}`);
      }
    });
  }

  // a reads before b: it stands above b, or beside b to its left.
  const before = (a, b) =>
    a.bottom <= b.top + 0.5 || (Math.min(a.bottom, b.bottom) > Math.max(a.top, b.top) && a.right <= b.left + 0.5);
  const placed = windowControls
    .filter((element) => order[element.id])
    .map((element) => [element.id, element.getBoundingClientRect(), order[element.id]]);
  for (const [idA, pageA, designA] of placed) {
    for (const [idB, pageB, designB] of placed) {
      if (before(designA, designB) && before(pageB, pageA)) faults.push(`${idB} reads before ${idA}`);
    }
  }
  return faults;
}

// Each calculation with the inputs typed, then the menu open, then the error box: the faults of
// each, named by what was shown.
async function faultsOf(page) {
  const order = Object.fromEntries(
    design.controls.map((c) => [c.name, { left: c.left, top: c.top, right: c.left + c.width, bottom: c.top + c.height }]),
  );
  const faults = [];
  const collect = async (what) => {
    for (const fault of await page.evaluate(layoutFaults, { order })) faults.push(`${what}: ${fault}`);
  };
  for (const [mode, key] of MODE_KEYS.entries()) {
    await page.keyboard.press('Alt+F');
    await page.keyboard.press(key);
    for (const [n, text] of INPUTS.entries()) {
      const shown = await page.evaluate((id) => !document.getElementById(id).hidden, `Edit${n + 1}`);
      if (shown) await page.fill(`#Edit${n + 1}`, text);
    }
    await collect(`mode ${mode + 1}`);
  }
  await page.keyboard.press('Alt+F');
  await collect('the menu');
  await page.keyboard.press('Escape');
  await page.fill('#Edit1', '6O');
  await collect('the error box');
  await page.click('#error-ok');
  return faults;
}

describe('on a portrait phone', () => {
  test('at the default text size and at 400 % zoom the form fits, whole and apart', async () => {
    const faults = [];
    for (const [what, options] of [
      ...PHONES.map((viewport) => [`${viewport.width} px`, { ...TOUCH, viewport }]),
      ['400 % zoom', ZOOM_400],
    ]) {
      const page = await site.open(options);
      for (const fault of await faultsOf(page)) faults.push(`${what}, ${fault}`);
    }
    assert.deepEqual(faults, []);
  });

  for (const size of MINIMUM_FONT_SIZES) {
    const skip = onlyIn(['chromium'], 'the minimum font size is set in a Chromium profile');
    describe(`with a minimum font size of ${size}`, { skip }, () => {
      let server = null;
      let browser = null;
      before(async () => {
        server = await startServer(SITE);
        browser = await launchWithMinimumFontSize(size, { ...TOUCH, viewport: PHONES[0], serviceWorkers: 'block' });
      });
      after(async () => {
        await browser?.close();
        await server?.close();
      });

      test('the form fits on each phone, whole and apart', async () => {
        const faults = [];
        const page = await browser.context.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        for (const viewport of PHONES) {
          await page.setViewportSize(viewport);
          await page.goto(server.url);
          await page.waitForSelector('html[data-ready="true"]');
          for (const fault of await faultsOf(page)) faults.push(`${viewport.width} px, ${fault}`);
        }
        assert.deepEqual(faults, []);
        assert.deepEqual(errors, []);
      });
    });
  }
});

describe('where the design fits', () => {
  for (const [what, options] of [
    ['a desktop', { viewport: { width: 1280, height: 800 } }],
    ['a small desktop window', { viewport: { width: 440, height: 380 } }],
    ['a tablet', { ...TOUCH, viewport: { width: 768, height: 1024 } }],
    ['a phone on its side', { ...TOUCH, viewport: { width: 740, height: 360 } }],
  ]) {
    const skip = options.hasTouch && touchScreen();
    test(`on ${what} the window is the design's, and the page does not scroll`, { skip }, async () => {
      const page = await site.open(options);
      const fit = await page.evaluate(() => {
        const client = document.getElementById('client').getBoundingClientRect();
        const field = document.getElementById('Edit1').getBoundingClientRect();
        const unit = client.width / 410;
        const scrolling = document.scrollingElement;
        return {
          edit1: [field.left - client.left, field.top - client.top, field.width, field.height].map((x) =>
            Math.round(x / unit),
          ),
          aspect: Math.round((client.height / unit) * 10) / 10,
          scrolls: [scrolling.scrollWidth - scrolling.clientWidth, scrolling.scrollHeight - scrolling.clientHeight],
        };
      });
      assert.deepEqual(fit, { edit1: [144, 80, 73, 27], aspect: 279, scrolls: [0, 0] });
    });
  }
});
