// Forced colours (a high-contrast theme): the browser paints the page in the system's few colours,
// and the menu item that Enter would pick must still stand out from the others.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { onlyIn } from './engines.mjs';
import { usePage } from './page_fixture.mjs';

const site = usePage();

// Forced colours are emulated by Chromium's protocol only; WebKit has none at all.
const skip = onlyIn(['chromium'], 'forced colours cannot be emulated here');
test('under forced colours the highlighted menu item is drawn in the system highlight', { skip }, async () => {
  const page = await site.open();
  await page.emulateMedia({ forcedColors: 'active' });
  await page.keyboard.press('Alt+F');
  await page.keyboard.press('ArrowDown');
  const colours = await page.evaluate(() => {
    const paint = (element) => {
      const style = getComputedStyle(element);
      return `${style.backgroundColor} on ${style.color}`;
    };
    const probe = document.createElement('div');
    probe.style.cssText = 'forced-color-adjust: none; background: Highlight; color: HighlightText';
    document.body.append(probe);
    const highlight = paint(probe);
    probe.remove();
    const items = [...document.querySelectorAll('#menu-dropdown > li[tabindex]')];
    return {
      focused: document.activeElement.id,
      bar: paint(document.getElementById('Funkcja1')) === highlight,
      items: items.map((item) => paint(item) === highlight),
    };
  });
  assert.deepEqual(colours, { focused: 'menu-SREDNIA', bar: true, items: [false, true, false, false, false] });
});
