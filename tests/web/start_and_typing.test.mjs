// The window at start, typing, the box and the keys, by the browser's own input in each engine;
// the rules behind them the behaviour suite holds the page to (behaviour_suite.test.mjs).
import { describe, test } from 'node:test';
import { onlyIn } from './engines.mjs';
import assert from 'node:assert/strict';
import { caption, closeErrorBox, errorShown, errorText, focusedId, usePage, value, values } from './page_fixture.mjs';

const site = usePage();

describe('start', () => {
  test('every field shows 0, nothing is computed, Edit1 has the focus with its text selected', async () => {
    const page = await site.open();
    assert.deepEqual(await values(page, 1, 2, 3, 4, 5, 6, 7, 8, 9), Array(9).fill('0'));
    assert.equal(await focusedId(page), 'Edit1');
    assert.deepEqual(
      await page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]),
      [0, 1],
    );
    assert.equal(await page.textContent('#caption'), 'Tonvarek - Brezlak  - v.1');
    // The form's header keeps its trailing blank until the first SUMA command.
    assert.equal(await caption(page, 22), 'Obliczenie sumy poziomów dźwięku od kilku źródeł: ');
    assert.equal(await page.getAttribute('#menu-SUMA', 'aria-checked'), 'true');
    assert.equal(await page.title(), 'decybel');
    assert.deepEqual(page.errors, []);
  });

  test('typing a digit replaces the selected 0 and recomputes the sum with its shares', async () => {
    const page = await site.open();
    await page.keyboard.type('6');
    assert.deepEqual(await values(page, 1, 5, 6, 7, 8, 9), ['6', '  8.4', ' 57', ' 14', ' 14', ' 14']);
    await page.keyboard.type('0');
    assert.deepEqual(await values(page, 1, 5, 6, 7, 8, 9), ['60', ' 60.0', '100', '  0', '  0', '  0']);
  });
});

describe('typing', () => {
  // Each keystroke recomputes from the four stored numbers (Edit1 .. Edit4 as typed).
  const cases = [
    { inputs: ['0', '0', '0', '0'], result: '  6.0', shares: [' 25', ' 25', ' 25', ' 25'] },
    { inputs: ['60', '60', '60', '0'], result: ' 64.8', shares: [' 33', ' 33', ' 33', '  0'] },
    { inputs: ['60', '57', '55', '50'], result: ' 62.8', shares: [' 52', ' 26', ' 16', '  5'] },
    { inputs: ['1e2', '0', '0', '0'], result: '100.0', shares: ['100', '  0', '  0', '  0'] },
    { inputs: [' 7 ', '007', '+7', '7.'], result: ' 13.0', shares: [' 25', ' 25', ' 25', ' 25'] },
  ];
  for (const { inputs, result, shares } of cases) {
    test(`SUMA of ${inputs.join(', ')} shows ${result}`, async () => {
      const page = await site.open();
      for (let n = 1; n <= 4; ++n) await page.fill(`#Edit${n}`, inputs[n - 1]);
      assert.equal(await value(page, 5), result);
      assert.deepEqual(await values(page, 6, 7, 8, 9), shares);
      assert.equal(await errorShown(page), false);
    });
  }

  test('a text that is no number shows the error box, keeps the text, the value and the result', async () => {
    const page = await site.open();
    await page.keyboard.type('61.5');
    assert.equal(await value(page, 5), ' 61.5');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('-');
    assert.equal(await errorShown(page), true);
    assert.equal(await errorText(page), "'-' is not a valid floating point value.");
    assert.equal(await page.textContent('#error-caption'), 'decybel');
    // The window behind the box takes no input: a key goes to the box.
    assert.equal(await focusedId(page), 'error-ok');
    await closeErrorBox(page);
    assert.equal(await errorShown(page), false);
    assert.equal(await focusedId(page), 'Edit1');
    assert.deepEqual(await page.evaluate(() => document.activeElement.selectionStart), 1);
    assert.deepEqual(await values(page, 1, 5), ['-', ' 61.5']);
    await page.keyboard.type('5');
    assert.deepEqual(await values(page, 1, 5), ['-5', '  5.2']);
  });

  test('1e400 overflows and leaves the value; 1e-400 is 0', async () => {
    const page = await site.open();
    await page.fill('#Edit1', '60');
    await page.fill('#Edit1', '1e400');
    assert.equal(await errorText(page), 'Floating point overflow.');
    await closeErrorBox(page);
    await page.fill('#Edit2', '0');  // recomputes with the 60 still stored
    assert.equal(await value(page, 5), ' 60.0');
    await page.fill('#Edit1', '1e-400');
    assert.equal(await value(page, 5), '  6.0');
  });

  test('typed markup and script are shown as text, never interpreted', async () => {
    const page = await site.open();
    const text = '<img src=x onerror="window.hit=1"><script>window.hit=2</script>&amp;';
    await page.fill('#Edit2', text);
    assert.equal(await errorText(page), `'${text}' is not a valid floating point value.`);
    assert.equal(await page.count('#error-box img, #error-box script'), 0);
    assert.equal(await page.evaluate(() => window.hit), undefined);
    await closeErrorBox(page);
    assert.equal(await value(page, 2), text);
  });

  test('a long unbroken text is shown whole in a box that stays on the screen', async () => {
    const page = await site.open({ viewport: { width: 360, height: 640 } });
    const text = 'x'.repeat(5000);
    await page.fill('#Edit1', text);
    assert.equal(await errorText(page), `'${text}' is not a valid floating point value.`);
    const box = await page.boundingBox('#error-box');
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 360 && box.y + box.height <= 640, JSON.stringify(box));
    assert.equal(await page.isVisible('#error-ok'), true);
    // Wrapped anywhere, scrolled up and down: nothing of it runs out of the box sideways.
    const [scrollWidth, clientWidth] = await page.$eval('#error-text', (e) => [e.scrollWidth, e.clientWidth]);
    assert.ok(scrollWidth <= clientWidth, `${scrollWidth} > ${clientWidth}`);
    const shown = await page.boundingBox('#error-text');
    assert.ok(shown.x + shown.width <= box.x + box.width, JSON.stringify({ shown, box }));
    await closeErrorBox(page);
    assert.equal(await value(page, 1), text);
  });

});

describe('keys', () => {
  test('Enter cycles forward over the input fields, Shift+Enter backward; the text stays', async () => {
    const page = await site.open();
    const seen = [];
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press('Enter');
      seen.push(await focusedId(page));
    }
    assert.deepEqual(seen, ['Edit2', 'Edit3', 'Edit4', 'Edit1']);
    await page.keyboard.press('Shift+Enter');
    assert.equal(await focusedId(page), 'Edit4');
    // The field reached has its whole text selected; nothing was computed.
    assert.deepEqual(
      await page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]),
      [0, 1],
    );
    assert.equal(await value(page, 5), '0');
  });

  test('Tab and Shift+Tab go round the input fields only', async () => {
    const page = await site.open();
    const seen = [];
    for (let i = 0; i < 5; ++i) {
      await page.keyboard.press('Tab');
      seen.push(await focusedId(page));
    }
    assert.deepEqual(seen, ['Edit2', 'Edit3', 'Edit4', 'Edit1', 'Edit2']);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedId(page), 'Edit4');
  });

});

// Ctrl+V from the system's clipboard, which only Chromium's automation lets a test fill.
describe('paste', { skip: onlyIn(['chromium'], 'the clipboard is filled through a permission only Chromium grants here') }, () => {
  const cases = [
    { clipboard: '61.5\r\n70', field: '61.5', result: ' 61.5' },
    { clipboard: '12\n34', field: '12', result: ' 12.8' },
    { clipboard: '55', field: '55', result: ' 55.0' },
  ];
  for (const { clipboard, field, result } of cases) {
    test(`a paste of ${JSON.stringify(clipboard)} keeps ${JSON.stringify(field)}`, async () => {
      const page = await site.open();
      await page.context.grantPermissions(['clipboard-read', 'clipboard-write']);
      await page.evaluate((text) => navigator.clipboard.writeText(text), clipboard);
      await page.focus('#Edit2');
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Control+V');
      assert.equal(await value(page, 2), field);
      assert.equal(await value(page, 5), result);
    });
  }

  test('a paste of a first line that is empty into a field without selection changes nothing', async () => {
    const page = await site.open();
    await page.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.evaluate(() => navigator.clipboard.writeText('\n61.5'));
    await page.keyboard.press('End');
    await page.keyboard.press('Control+V');
    assert.equal(await value(page, 1), '0');
    assert.equal(await errorShown(page), false);
  });

  // A field takes a text whole or refuses it with a box.
  test('a field holds at most 32768 characters, pasted or typed', async () => {
    const page = await site.open();
    await page.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.evaluate(() => navigator.clipboard.writeText('0'.repeat(40000)));
    await page.keyboard.press('Control+V');
    assert.equal(await errorText(page), 'A field holds at most 32768 characters, not 40000: the text was not taken.');
    await closeErrorBox(page);
    assert.equal(await value(page, 1), '0');
    await page.evaluate(() => navigator.clipboard.writeText('0'.repeat(32768)));
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
    assert.equal(await errorShown(page), false);
    assert.equal(await value(page, 1), '0'.repeat(32768));
    assert.equal(await value(page, 5), '  6.0');
    await page.keyboard.type('7');
    assert.equal(await errorText(page), 'A field holds at most 32768 characters, not 32769: the text was not taken.');
    await closeErrorBox(page);
    assert.equal(await value(page, 1), '0'.repeat(32768));
  });
});
