// The menu Funkcja and the calculations by the browser's own keys, clicks and pointer, in each
// engine: the drop-down, its arrows and highlight, the menu and the box together, results, the
// decimal separator of the browser's language. What the window does for each command the
// behaviour suite holds the page to (behaviour_suite.test.mjs).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeErrorBox, errorShown, errorText, focusedId, usePage, value, values } from './page_fixture.mjs';

const site = usePage();
const ITEMS = ['SUMA', 'SREDNIA', 'EMISJA', 'PROPAGACJA'];
const KEYS = ['S', 'R', 'E', 'P'];

// Chooses a calculation by the keyboard: Alt+F, then the item's access key.
async function choose(page, mode) {
  await page.keyboard.press('Alt+F');
  await page.keyboard.press(KEYS[mode - 1].toLowerCase());
}

describe('menu', () => {
  test('the drop-down shows the captions with their access keys and the check mark', async () => {
    const page = await site.open();
    await page.keyboard.press('Alt+F');
    assert.equal(await page.getAttribute('#Funkcja1', 'aria-expanded'), 'true');
    assert.equal(await focusedId(page), 'menu-SUMA');
    const items = await page.$$eval('#menu-dropdown > li', (entries) =>
      entries.map((entry) => [
        entry.getAttribute('role'),
        entry.textContent,
        entry.querySelector('.access-key')?.textContent ?? '',
        entry.getAttribute('aria-checked'),
      ]),
    );
    assert.deepEqual(items, [
      ['menuitemcheckbox', 'SUMA poziomów dźwięku ', 'S', 'true'],
      ['menuitemcheckbox', 'ŚREDNIA logarytmiczna', 'R', 'false'],
      ['menuitemcheckbox', 'EMISJA = IMISJA skorygowana względem TŁA', 'E', 'false'],
      ['menuitemcheckbox', 'PROPAGACJA hałasu (model uproszczony)', 'P', 'false'],
      ['separator', '', '', null],
      ['menuitem', 'Koniec', 'K', null],
    ]);
    assert.equal(await page.textContent('#Funkcja1 .access-key'), 'F');
    // Escape closes it and gives the field back as it was, its text still selected.
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#menu-dropdown'), false);
    assert.equal(await focusedId(page), 'Edit1');
    await page.keyboard.type('7');
    assert.equal(await value(page, 1), '7');
  });

  test('arrows and Enter pick an item; a click does too', async () => {
    const page = await site.open();
    await page.keyboard.press('Alt+F');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await page.getAttribute('#menu-EMISJA', 'aria-checked'), 'true');
    await page.click('#Funkcja1');
    await page.click('#menu-SREDNIA');
    assert.equal(await page.getAttribute('#menu-SREDNIA', 'aria-checked'), 'true');
    assert.equal(await page.getAttribute('#menu-EMISJA', 'aria-checked'), 'false');
  });

  test('one item is highlighted, whatever the pointer rests on when the drop-down opens', async () => {
    const page = await site.open();
    // The pointer left where the drop-down then opens, as after a click into a field it covers.
    await page.keyboard.press('Alt+F');
    const koniec = await page.boundingBox('#menu-Koniec1');
    await page.keyboard.press('Escape');
    await page.mouse.move(koniec.x + 10, koniec.y + koniec.height / 2);
    await page.keyboard.press('Alt+F');
    const highlighted = () =>
      page.$$eval('#menu-dropdown > li[tabindex]', (entries) =>
        entries.filter((entry) => getComputedStyle(entry).backgroundColor === 'rgb(0, 0, 128)').map((entry) => entry.id),
      );
    assert.deepEqual(await highlighted(), ['menu-SUMA']);
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await highlighted(), ['menu-SREDNIA']);
    // Moved, the pointer takes the highlight along.
    await page.mouse.move(koniec.x + 12, koniec.y + koniec.height / 2);
    assert.deepEqual(await highlighted(), ['menu-Koniec1']);
  });
});

describe('menu and box together', () => {
  test('the arrows go round the items: Up from the first reaches Koniec, Down from Koniec the first', async () => {
    const page = await site.open();
    await page.keyboard.press('Alt+F');
    const seen = [];
    for (const key of ['ArrowUp', 'ArrowDown', 'ArrowUp', 'ArrowUp', 'Home', 'End']) {
      await page.keyboard.press(key);
      seen.push(await focusedId(page));
    }
    assert.deepEqual(seen, ['menu-Koniec1', 'menu-SUMA', 'menu-Koniec1', 'menu-PROPAGACJA', 'menu-SUMA', 'menu-Koniec1']);
  });

  // The field gets the focus back with its selection as it was, the caret at the same end.
  test('a backward selection comes back backward from the menu and from the box', async () => {
    const page = await site.open();
    await page.keyboard.type('123');
    await page.keyboard.press('Shift+ArrowLeft');
    await page.keyboard.press('Shift+ArrowLeft');
    const selection = () =>
      page.evaluate(() => {
        const field = document.activeElement;
        return [field.id, field.selectionStart, field.selectionEnd, field.selectionDirection];
      });
    assert.deepEqual(await selection(), ['Edit1', 1, 3, 'backward']);
    await page.keyboard.press('Alt+F');
    await page.keyboard.press('Escape');
    assert.deepEqual(await selection(), ['Edit1', 1, 3, 'backward']);
    await page.keyboard.press('Alt+F');
    await page.keyboard.press('s');
    assert.deepEqual(await selection(), ['Edit1', 1, 3, 'backward']);
    // A box raised by another field's change, which the program makes: Edit3 set to a text that
    // is no number (from outside the page, as an assistive tool sets it).
    await page.evaluate(() => {
      const field = document.getElementById('Edit3');
      field.value = 'x';
      field.dispatchEvent(new Event('input', { bubbles: true }));
    });
    assert.equal(await errorShown(page), true);
    await closeErrorBox(page);
    assert.deepEqual(await selection(), ['Edit1', 1, 3, 'backward']);
    // Shift with an arrow goes on from the same end.
    await page.keyboard.press('Shift+ArrowLeft');
    assert.deepEqual(await selection(), ['Edit1', 0, 3, 'backward']);
  });

  test('Alt+F while the box is shown opens no menu, neither behind the box nor after it', async () => {
    const page = await site.open();
    await page.fill('#Edit2', 'x');
    assert.equal(await errorShown(page), true);
    await page.keyboard.press('Alt+F');
    assert.equal(await page.getAttribute('#Funkcja1', 'aria-expanded'), 'false');
    assert.equal(await page.isVisible('#menu-dropdown'), false);
    await closeErrorBox(page);
    assert.equal(await page.isVisible('#menu-dropdown'), false);
    assert.equal(await focusedId(page), 'Edit2');
  });

  test('after PROPAGACJA chosen by the mouse fails twice, the field has the focus again', async () => {
    const page = await site.open();
    await page.fill('#Edit2', '-1');
    await page.fill('#Edit4', '1');
    await page.fill('#Edit3', '5');
    await page.click('#Funkcja1');
    await page.click('#menu-PROPAGACJA');
    for (let box = 1; box <= 2; ++box) {
      assert.equal(await errorShown(page), true, `box ${box}`);
      assert.equal(await focusedId(page), 'error-ok', `box ${box}`);
      await closeErrorBox(page);
    }
    assert.equal(await errorShown(page), false);
    assert.equal(await focusedId(page), 'Edit3');
  });
});

describe('calculations', () => {
  test('the formula beside K reaches across the hidden share column, inside the window', async () => {
    const page = await site.open();
    await choose(page, 4);
    const formula = await page.boundingBox('#Label10');
    const client = await page.boundingBox('#client');
    const shareLeft = 264 * (client.width / 410);
    assert.ok(formula.x + formula.width > client.x + shareLeft);
    assert.ok(formula.x + formula.width <= client.x + client.width);
  });

  // The inputs typed in SUMA carry over to each calculation.
  const results = [
    { mode: 2, inputs: ['60', '70', '0', '0'], result: ' 67.4' },
    { mode: 3, inputs: ['70', '60', '0', '0'], result: ' 69.5' },
    { mode: 3, inputs: ['60', '70', '0', '0'], result: '  0.0' },
    { mode: 4, inputs: ['70', '10', null, '100'], result: ' 50.0' },
  ];
  for (const { mode, inputs, result } of results) {
    test(`${ITEMS[mode - 1]} of ${inputs.join(', ')} shows ${result}; the shares keep their texts`, async () => {
      const page = await site.open();
      for (let n = 1; n <= 4; ++n) if (inputs[n - 1] !== null) await page.fill(`#Edit${n}`, inputs[n - 1]);
      const shares = await values(page, 6, 7, 8, 9);
      await choose(page, mode);
      assert.equal(await value(page, 5), result);
      assert.deepEqual(await values(page, 6, 7, 8, 9), shares);
    });
  }

  test('EMISJA hides rows 3 and 4 with their texts and takes the focus from a hidden field', async () => {
    const page = await site.open();
    await page.fill('#Edit3', '55');
    await page.focus('#Edit4');
    await choose(page, 3);
    assert.equal(await focusedId(page), '');
    await page.keyboard.press('Enter');  // no field has the focus: Enter does nothing
    assert.equal(await focusedId(page), '');
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'Edit1');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    assert.equal(await focusedId(page), 'Edit1');  // Edit2, then round past the hidden rows
    await choose(page, 1);
    assert.deepEqual(await values(page, 3, 4), ['55', '0']);
  });
});

describe('decimal separator', () => {
  test('under a Polish browser a comma is typed and the result still shows a point', async () => {
    const page = await site.open({ locale: 'pl-PL' });
    await page.keyboard.type('61,5');
    assert.equal(await errorShown(page), false);
    assert.equal(await value(page, 5), ' 61.5');
    await page.fill('#Edit1', '61.5');
    assert.equal(await errorText(page), "'61.5' is not a valid floating point value.");
    await closeErrorBox(page);
    assert.equal(await value(page, 5), ' 61.5');
  });

  test('under an English browser a point is typed and a comma is no number', async () => {
    const page = await site.open({ locale: 'en-US' });
    await page.keyboard.type('61.');
    assert.equal(await value(page, 5), ' 61.0');
    await page.fill('#Edit1', '61,5');
    assert.equal(await errorText(page), "'61,5' is not a valid floating point value.");
  });
});
