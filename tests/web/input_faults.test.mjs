// How a field's text comes in other than by typed keys: an input method's composition, a drop, a
// paste with the browser's undo and redo, a text that script or an odd clipboard leaves with a
// lone UTF-16 surrogate, and the phone's keyboard that a field asks for.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { onlyIn } from './engines.mjs';
import { closeErrorBox, errorShown, errorText, usePage, value, values } from './page_fixture.mjs';

const site = usePage();

// Chromium only: the composition is driven through the DevTools protocol, which is how an input
// method reaches the page there; the other engines' drivers have no way to compose.
describe('an input method', { skip: onlyIn(['chromium'], 'an input method is driven through the DevTools protocol') }, () => {
  const cases = [
    { steps: ['-', '-5'], committed: '-5', result: '  5.2' },
    { steps: ['6', '60'], committed: '60', result: ' 60.0' },
  ];
  for (const { steps, committed, result } of cases) {
    test(`composing ${steps.join(', ')} computes nothing until ${committed} is committed`, async () => {
      const page = await site.open();
      const cdp = await page.context.newCDPSession(page.playwright);
      for (const text of steps) {
        await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
        assert.deepEqual([await values(page, 5), await errorShown(page)], [['0'], false], `composing ${text}`);
      }
      await cdp.send('Input.insertText', { text: committed });
      assert.deepEqual(await values(page, 1, 5), [committed, result]);
      assert.equal(await errorShown(page), false);
    });
  }
});

// Firefox's and WebKit's drivers synthesise no drag and drop from the mouse's moves.
describe('a drop', { skip: onlyIn(['chromium'], 'its driver makes no drag and drop of the mouse') }, () => {
  const box = (page, id) =>
    page.evaluate((controlId) => {
      const { x, y, width, height } = document.getElementById(controlId).getBoundingClientRect();
      return { x, y, width, height };
    }, id);

  // A drag with the mouse from (x, y) to `x` in the field `into`, from its left edge or, when
  // negative, its right edge.
  async function drag(page, [fromX, fromY], into, to) {
    const target = await box(page, into);
    const x = to >= 0 ? target.x + to : target.x + target.width + to;
    const y = target.y + target.height / 2;
    await page.mouse.move(fromX, fromY);
    await page.mouse.down();
    await page.mouse.move(x - 12, y, { steps: 4 });
    await page.mouse.move(x, y, { steps: 4 });
    await page.mouse.up();
  }

  // A text dragged from the page onto the field, in front of the "5" it holds.
  async function dropInFront(page, text) {
    await page.evaluate((dragged) => {
      const source = document.createElement('span');
      source.id = 'dragged';
      source.textContent = 'drag me';
      source.draggable = true;
      source.style.cssText = 'position: fixed; left: 520px; top: 420px; background: white';
      source.addEventListener('dragstart', (event) => event.dataTransfer.setData('text/plain', dragged));
      document.body.append(source);
    }, text);
    await page.keyboard.type('5');
    await page.keyboard.press('End');
    const source = await box(page, 'dragged');
    await drag(page, [source.x + 8, source.y + source.height / 2], 'Edit1', 4);
  }

  // Selected text of Edit2, dragged from `from` pixels inside its left edge.
  async function dragFromEdit2(page, from, into, to) {
    const source = await box(page, 'Edit2');
    await drag(page, [source.x + from, source.y + source.height / 2], into, to);
  }

  const cases = [
    { dropped: '1', field: '15', result: ' 15.4' },
    { dropped: '1\r\n2', field: '15', result: ' 15.4' },
  ];
  for (const { dropped, field, result } of cases) {
    test(`${JSON.stringify(dropped)} dropped in front of 5 gives ${field}`, async () => {
      const page = await site.open();
      await dropInFront(page, dropped);
      assert.deepEqual(await values(page, 1, 5), [field, result]);
    });
  }

  test('text dragged from one field to another moves; the drop is computed first', async () => {
    const page = await site.open();
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    await page.keyboard.type('57');
    await page.keyboard.press('Control+A');
    await dragFromEdit2(page, 8, 'Edit1', 4);
    assert.deepEqual(await values(page, 1, 2, 5), ['575', '', '575.0']);
    assert.equal(await errorText(page), "'' is not a valid floating point value.");
  });

  test('text dragged inside a field moves there', async () => {
    const page = await site.open();
    await page.keyboard.press('Enter');
    await page.keyboard.type('406');
    await page.keyboard.press('Home');
    await page.keyboard.press('Shift+ArrowRight');
    await dragFromEdit2(page, 6, 'Edit2', -4);
    assert.deepEqual(await values(page, 2, 5), ['064', ' 64.0']);
    assert.equal(await errorShown(page), false);
  });

  test('a drop that the field cannot hold whole is refused', async () => {
    const page = await site.open();
    await dropInFront(page, '0'.repeat(40000));
    assert.equal(await errorText(page), 'A field holds at most 32768 characters, not 40001: the text was not taken.');
    await closeErrorBox(page);
    assert.equal(await value(page, 1), '5');
  });
});

describe('undo', { skip: onlyIn(['chromium'], 'the clipboard is filled through a permission only Chromium grants here') }, () => {
  for (const clipboard of ['60', '60\n7']) {
    test(`Ctrl+Z takes back a paste of ${JSON.stringify(clipboard)}, Ctrl+Shift+Z brings it again`, async () => {
      const page = await site.open();
      await page.context.grantPermissions(['clipboard-read', 'clipboard-write']);
      await page.evaluate((text) => navigator.clipboard.writeText(text), clipboard);
      await page.keyboard.type('75');
      await page.keyboard.press('Control+A');
      const steps = [];
      for (const key of ['Control+V', 'Control+Z', 'Control+Shift+Z']) {
        await page.keyboard.press(key);
        steps.push(await values(page, 1, 5));
      }
      assert.deepEqual(steps, [
        ['60', ' 60.0'],
        ['75', ' 75.0'],
        ['60', ' 60.0'],
      ]);
    });
  }
});

describe('ill-formed text', () => {
  // A lone surrogate reaches a field from script or from an odd clipboard; the box quotes it as
  // the Windows edition does, as U+FFFD.
  const cases = [
    ['\uD800', '\uFFFD'],
    ['6\uDC000', '6\uFFFD0'],
    ['\uDE00\uD83D', '\uFFFD\uFFFD'],
    ['\uD83D\uDE00', '\uD83D\uDE00'],
  ];
  for (const [text, quoted] of cases) {
    test(`${JSON.stringify(text)} is quoted as ${JSON.stringify(quoted)}`, async () => {
      const page = await site.open();
      await page.evaluate((typed) => {
        const field = document.getElementById('Edit1');
        field.value = typed;
        field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: typed }));
      }, text);
      assert.equal(await errorText(page), `'${quoted}' is not a valid floating point value.`);
    });
  }
});
