// The page as a whole: its designed places, screen-reader names, the accessibility audit, the
// phone viewport, offline use from the service worker, its requests, koniec, and the screenshots
// (build/web/screenshots/ENGINE) to be looked at beside the desktop's and each other's.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { launchWithProfile, SITE } from './browser.mjs';
import { ENGINE, onlyIn, touchScreen } from './engines.mjs';
import { focusedId, usePage, value, values } from './page_fixture.mjs';

const site = usePage();
const require = createRequire(import.meta.url);
const SCREENSHOTS = join(SITE, '..', 'screenshots', ENGINE);
const PHONE = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Where a control stands in the client area, in design pixels.
async function designBox(page, id) {
  return page.evaluate((controlId) => {
    const client = document.getElementById('client').getBoundingClientRect();
    const box = document.getElementById(controlId).getBoundingClientRect();
    const unit = client.width / 410;
    return [box.left - client.left, box.top - client.top, box.width, box.height].map((x) => Math.round(x / unit));
  }, id);
}

describe('the window', () => {
  // left, top, width, height in design pixels; a label's width follows its caption's font.
  const places = [
    ['Edit1', [144, 80, 73, 27]],
    ['Edit5', [144, 210, 73, 30]],
    ['Edit9', [264, 170, 41, 27]],
    ['Button_koniec', [328, 248, 73, 25]],
    ['Label22', [8, 16, null, 13]],
    ['Label16', [264, 212, null, 24]],
  ];
  test('the controls stand at their designed places and sizes in the yellow client area', async () => {
    const page = await site.open();
    for (const [id, [left, top, width, height]] of places) {
      const [x, y, w, h] = await designBox(page, id);
      assert.deepEqual([x, y, width === null ? null : w, h], [left, top, width, height], id);
    }
    const client = await page.$eval('#client', (element) => [
      element.getBoundingClientRect().width,
      element.getBoundingClientRect().height,
      getComputedStyle(element).backgroundColor,
    ]);
    assert.deepEqual(client, [410, 279, 'rgb(255, 255, 0)']);
    // The captions are drawn in the design's faces, at its character heights.
    const fonts = await page.$$eval(['#Edit1', '#Label4', '#Label7', '#Edit5', '#Label22'].join(','), (elements) =>
      elements.map((element) => {
        const style = getComputedStyle(element);
        // Firefox writes a family name that needs no quotes with them.
        const family = style.fontFamily.replace(/^"(\w+)"$/, '$1');
        return `${element.id} ${family} ${style.fontSize} ${style.fontWeight}`;
      }),
    );
    assert.deepEqual(fonts, [
      'Edit1 Arial 16px 700',
      'Edit5 Arial 19px 700',
      'Label4 Arial 16px 400',
      'Label7 Arial 21px 700',
      'Label22 "MS Sans Serif" 11px 400',
    ]);
    // A row's name fits in front of its field: the design's fitted widths are those of hinted
    // glyphs, a browser lays out unhinted ones, a few pixels wider.
    for (const [label, field] of [['Label4', 'Edit1'], ['Label13', 'Edit4'], ['Label7', 'Edit5']]) {
      const [x, , w] = await designBox(page, label);
      const [fieldLeft] = await designBox(page, field);
      assert.ok(x + w < fieldLeft, `${label} ends at ${x + w}, ${field} starts at ${fieldLeft}`);
    }
  });

  const fontsSkip = onlyIn(['chromium'], 'which font drew a text only Chromium\'s DevTools protocol tells');
  test('the shipped fonts draw every character of the form and of a typed number themselves', { skip: fontsSkip }, async () => {
    const design = JSON.parse(await readFile(join(SITE, '..', 'page', 'form_design.json'), 'utf8'));
    const text = [
      design.window.caption,
      ...design.controls.map((control) => control.text),
      ...design.menu.filter((item) => !item.separator).map((item) => item.caption),
      ...design.layoutTexts,
      "0123456789 +-.,eE'%",
      'is not a valid floating point value. Floating point overflow',
    ].join('');
    const page = await site.open();
    const cdp = await page.context.newCDPSession(page.playwright);
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    // The site's fonts are named by their contents: sans-regular.<hash>.woff2.
    const shipped = await readdir(join(SITE, 'fonts'));
    const fontFile = (face) => shipped.find((name) => name.startsWith(`${face}.`));
    for (const [file, weight] of [[fontFile('sans-regular'), '400'], [fontFile('sans-bold'), '700']]) {
      await page.evaluate(
        async ({ file, weight, text }) => {
          const face = new FontFace('Shipped', `url(fonts/${file})`, { weight });
          document.fonts.add(await face.load());
          const probe = document.createElement('span');
          probe.id = 'probe';
          probe.style.setProperty('font', `${weight} 16px Shipped, monospace`);
          probe.textContent = text;
          document.getElementById('probe')?.remove();
          document.body.append(probe);
          // Laid out and drawn before its fonts are asked for.
          probe.getBoundingClientRect();
          await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        },
        { file, weight, text },
      );
      const { root } = await cdp.send('DOM.getDocument');
      const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#probe' });
      const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
      assert.deepEqual(
        fonts.map((font) => [font.familyName, font.isCustomFont]),
        [['Liberation Sans', true]],
        file,
      );
    }
  });

  const namesSkip = onlyIn(['chromium'], "the accessible names are read by Playwright's role queries");
  test('the fields are named as the Linux edition names them, and follow the calculation', { skip: namesSkip }, async () => {
    const opened = await site.open();
    const page = opened.playwright;
    const names = {
      'udział źródła 1, dane, dB': 'Edit1',
      'udział źródła 4, dane, dB': 'Edit4',
      'udział źródła 1, udziały, %': 'Edit6',
      suma: 'Edit5',
    };
    for (const [name, id] of Object.entries(names)) {
      assert.equal(await page.getByRole('textbox', { name, exact: true }).getAttribute('id'), id, name);
    }
    await page.keyboard.press('Alt+F');
    await page.keyboard.press('p');
    assert.equal(await page.getByRole('textbox', { name: 'odległość 1, dane, m', exact: true }).getAttribute('id'), 'Edit2');
    assert.equal(await page.getByRole('textbox', { name: 'poziom 2', exact: true }).getAttribute('id'), 'Edit5');
    assert.equal(await page.getByRole('button', { name: 'koniec', exact: true }).count(), 1);
    await page.keyboard.press('Alt+F');
    assert.equal(
      await page.getByRole('menuitemcheckbox', { name: 'PROPAGACJA hałasu (model uproszczony)', checked: true }).count(),
      1,
    );
  });

  for (const [what, options] of [['at desktop size', {}], ['on a phone', PHONE]]) {
    test(`axe-core finds no violation ${what}, nor with the menu or the error box open`, async () => {
      const page = await site.open(options);
      await page.addScript(await readFile(require.resolve('axe-core/axe.min.js'), 'utf8'));
      const audit = () =>
        page.evaluate(async () => {
          const result = await window.axe.run(document, { resultTypes: ['violations'] });
          return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
        });
      assert.deepEqual(await audit(), []);
      await page.keyboard.press('Alt+F');
      assert.deepEqual(await audit(), []);
      await page.keyboard.press('Escape');
      await page.fill('#Edit1', 'x');
      assert.deepEqual(await audit(), []);
    });
  }

  // Every path by which a text or a click reaches the page, after the program has ended: the
  // keys (WebKit hands a hidden field its typed text), a script's focus with an edit (an input
  // method, an assistive tool), a click on the button.
  async function triesToCompute(page) {
    await page.keyboard.type('7');
    await page.keyboard.press('Tab');
    await page.keyboard.type('7');
    await page.evaluate(() => {
      const field = document.getElementById('Edit2');
      field.focus();
      field.select();
      document.execCommand('insertText', false, '60');
      field.value = '61';
      field.dispatchEvent(new Event('input', { bubbles: true }));
      document.getElementById('Button_koniec').click();
    });
  }
  // An action that the window's closing cut short.
  const closedBy = (page) => async (error) => {
    if (!(await page.isClosed())) throw error;
  };
  // On a phone the window is laid out by rules of its own, which must not show it again.
  const ways = ['koniec', 'Funkcja, Koniec by keys', 'Funkcja, Koniec by clicks'];
  const sizes = [
    ['', { width: 640, height: 480 }],
    [' on a phone', { width: 360, height: 740 }],
  ];
  for (const [how, [where, viewport]] of ways.flatMap((how) => sizes.map((size) => [how, size]))) {
    test(`${how}${where} ends the program: the window goes, nothing computes after it, the page says how to start again`, async () => {
      const page = await site.open({ viewport });
      if (how === 'koniec') {
        await page.click('#Button_koniec');
      } else if (how === 'Funkcja, Koniec by keys') {
        await page.keyboard.press('Alt+F');
        await page.keyboard.press('k').catch(closedBy(page));
      } else {
        await page.click('#Funkcja1');
        await page.click('#menu-Koniec1').catch(closedBy(page));
      }
      // A browser that lets the page close its window has closed it.
      const gone = await page.waitForFunction(() => document.getElementById('ended').hidden === false, null, { timeout: 2000 }).then(
        () => false,
        () => page.isClosed(),
      );
      if (gone) return;
      assert.equal(await page.isVisible('#window'), false);
      assert.equal(await focusedId(page), 'ended');
      await triesToCompute(page);
      assert.deepEqual(await values(page, 1, 3, 5, 6), ['0', '0', '0', '0']);
      assert.equal(await page.isVisible('#ended'), true);
      assert.equal(await page.textContent('#ended'), 'Program zakończony. Aby uruchomić go ponownie, odśwież stronę.');
      // White on the page's blue, at a size to read, on every screen.
      assert.deepEqual(
        await page.$eval('#ended', (line) => [getComputedStyle(line).color, getComputedStyle(line).fontSize]),
        ['rgb(255, 255, 255)', '16px'],
      );
      // Said by a screen reader: the line has the focus and is a status.
      assert.equal(await page.getAttribute('#ended', 'role'), 'status');
      await mkdir(SCREENSHOTS, { recursive: true });
      await page.screenshot({ path: join(SCREENSHOTS, where ? 'ended-phone.png' : 'ended.png') });
    });
  }

  test('screenshots of each calculation at desktop size', async () => {
    await mkdir(SCREENSHOTS, { recursive: true });
    const page = await site.open({ viewport: { width: 418, height: 330 } });
    for (const [key, inputs, name] of [
      ['s', ['60', '57', '55', '50'], 'suma'],
      ['r', ['60', '57', '55', '50'], 'srednia'],
      ['e', ['62', '58', null, null], 'emisja'],
      ['p', ['70', '10', null, '100'], 'propagacja'],
    ]) {
      await page.keyboard.press('Alt+F');
      await page.keyboard.press(key);
      for (let n = 1; n <= 4; ++n) if (inputs[n - 1] !== null) await page.fill(`#Edit${n}`, inputs[n - 1]);
      await page.screenshot({ selector: '#window', path: join(SCREENSHOTS, `${name}.png`) });
    }
  });
});

describe('phones and tablets', () => {
  for (const [what, viewport] of [
    ['a small phone', { width: 320, height: 568 }],
    ['a phone', { width: 360, height: 740 }],
    ['a phone on its side', { width: 740, height: 360 }],
    ['a tablet', { width: 768, height: 1024 }],
  ]) {
    const skip = viewport.width > 417 && touchScreen();
    test(`on ${what} the window fills the width, whole, without sideways scrolling`, { skip }, async () => {
      const page = await site.open({ ...PHONE, viewport });
      const fit = await page.evaluate(() => {
        const frame = document.getElementById('window').getBoundingClientRect();
        // A phone's browser zooms out over a page that is too wide: the page must be neither
        // wider than the screen nor shown smaller than laid out.
        return {
          scrollsSideways: document.scrollingElement.scrollWidth > document.documentElement.clientWidth,
          zoomedOut: window.visualViewport.scale !== 1 || window.innerWidth !== document.documentElement.clientWidth,
          left: frame.left,
          right: frame.right,
          width: document.documentElement.clientWidth,
        };
      });
      assert.equal(fit.scrollsSideways, false, JSON.stringify(fit));
      assert.equal(fit.zoomedOut, false, JSON.stringify(fit));
      assert.ok(fit.left >= 0 && fit.right <= fit.width, JSON.stringify(fit));
      // Wide enough to use: the window takes the width, or the height where that runs out first.
      const height = await page.evaluate(() => document.getElementById('window').getBoundingClientRect().height);
      assert.ok(fit.right - fit.left >= 0.98 * fit.width || height >= 0.98 * viewport.height, JSON.stringify(fit));
    });
  }

  test('fields ask for the full keyboard; a tap on a field and on the menu works', async () => {
    const page = await site.open(PHONE);
    // The decimal pad of a phone lacks the minus sign or the "e" of a number (form_dom.js).
    assert.deepEqual(
      await page.$$eval('input', (inputs) => [...new Set(inputs.map((input) => input.inputMode))]),
      ['text'],
    );
    await page.tap('#Edit2');
    await page.keyboard.type('60');
    assert.equal(await value(page, 5), ' 60.0');
    await page.tap('#Funkcja1');
    await page.tap('#menu-EMISJA');
    assert.equal(await page.getAttribute('#menu-EMISJA', 'aria-checked'), 'true');
    // Each menu item a finger can hit: 24 CSS pixels high at least.
    await page.tap('#Funkcja1');
    const heights = await page.$$eval('#menu-dropdown > li[tabindex]', (items) =>
      items.map((item) => item.getBoundingClientRect().height),
    );
    assert.ok(heights.every((h) => h >= 24), heights.join());
    await page.tap('#menu-SUMA');
    await mkdir(SCREENSHOTS, { recursive: true });
    await page.fill('#Edit1', '62');
    await page.fill('#Edit2', '65');
    await page.fill('#Edit3', '58');
    await page.screenshot({ path: join(SCREENSHOTS, 'phone.png') });
  });
});

// The service worker, the app manifest and the requests, through Chromium's own protocol.
describe('offline and private', { skip: onlyIn(['chromium'], 'installability, offline and requests are read through the DevTools protocol') }, () => {
  test('the browser finds the page installable as an app', async () => {
    const profile = await mkdtemp(join(tmpdir(), 'decybel-profile-'));
    const context = await launchWithProfile(profile);
    try {
      const page = await context.newPage();
      await page.goto(site.url);
      await page.waitForSelector('html[data-ready="true"]');
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const { errors } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    }
  });

  test('once opened, the page reloads and computes with the server gone', async () => {
    const context = await site.browser.playwright.newContext({ serviceWorkers: 'allow' });
    try {
      const page = await context.newPage();
      await page.goto(site.url);
      await page.waitForSelector('html[data-ready="true"]');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.reload();  // now under the worker's control
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true);
      await context.setOffline(true);
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
      await page.keyboard.type('60');
      assert.equal(await value(page, 5), ' 60.0');
      // The fonts came from the cache as well.
      assert.equal(await page.evaluate(() => document.fonts.status), 'loaded');
    } finally {
      await context.close();
    }
  });

  test('no request leaves the origin, and nothing about the user is stored', async () => {
    const page = await site.open({ serviceWorkers: 'allow' });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.keyboard.type('60');
    await page.keyboard.press('Alt+F');
    await page.keyboard.press('p');
    const origin = new URL(site.url).origin;
    assert.deepEqual(page.requests.filter((url) => new URL(url).origin !== origin), []);
    const stored = await page.evaluate(async () => ({
      local: localStorage.length,
      session: sessionStorage.length,
      cookies: document.cookie,
      databases: (await indexedDB.databases()).length,
      caches: (await caches.keys()).filter((name) => !name.startsWith('decybel-')),
    }));
    assert.deepEqual(stored, { local: 0, session: 0, cookies: '', databases: 0, caches: [] });
    // The cache holds the site's own files, none of the user's input.
    const cached = await page.evaluate(async () => {
      const urls = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys()) urls.push(new URL(request.url).pathname);
      }
      return urls.sort();
    });
    assert.ok(cached.includes('/') && cached.some((path) => /^\/decybel\.[0-9a-f]{12}\.wasm$/.test(path)), cached.join());
    // A content name's hash may hold the digits typed; the rest of a path may not.
    assert.ok(cached.every((path) => !path.replace(/\.[0-9a-f]{12}\./, '.').includes('60')), cached.join());
  });
});
