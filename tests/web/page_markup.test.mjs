// The window's caption and controls as the build writes them into the page (tools/write_site.mjs,
// by form_dom.js's rules): texts of the design that look like markup, entities or replacement
// patterns come back from the browser's parser as the same texts, and nothing of them as elements.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { SITE } from './browser.mjs';
import { usePage } from './page_fixture.mjs';

const site = usePage();
const WRITE_SITE = fileURLToPath(new URL('../../web/tools/write_site.mjs', import.meta.url));

// The texts put in place of the design's: each where the markup would break or a string
// replacement would expand it.
const TEXTS = {
  caption: "Tonvarek $& $' $` $$ </h1><script>document.title = 'x'</script>",
  Label22: '<b>pogrubiony</b> & &amp; &#60; "cudzysłów" \'apostrof\'  ',
  Label21: 'przed\rpo',
  Edit1: '"><img src="x"> $1 &lt;',
  Button_koniec: '</button><i>koniec</i>',
};

test('the design\'s texts in the page\'s markup stay texts', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'decybel-markup-'));
  try {
    const page = join(folder, 'page');
    await cp(join(SITE, '..', 'page'), page, { recursive: true });
    const design = JSON.parse(await readFile(join(page, 'form_design.json'), 'utf8'));
    design.window.caption = TEXTS.caption;
    for (const control of design.controls) if (control.name in TEXTS) control.text = TEXTS[control.name];
    await writeFile(join(page, 'form_design.json'), JSON.stringify(design));
    await promisify(execFile)(process.execPath, [WRITE_SITE, page, join(folder, 'site')]);
    const html = await readFile(join(folder, 'site', 'index.html'), 'utf8');

    const browserPage = await site.open();
    const parsed = await browserPage.evaluate((text) => {
      const parsedPage = new DOMParser().parseFromString(text, 'text/html');
      const byId = (id) => parsedPage.getElementById(id);
      return {
        caption: byId('caption').textContent,
        Label22: byId('Label22').textContent,
        Label21: byId('Label21').textContent,
        Edit1: byId('Edit1').getAttribute('value'),
        Button_koniec: byId('Button_koniec').textContent,
        elements: [...byId('window').querySelectorAll('script, img, b, i')].map((element) => element.localName),
        controls: byId('client').children.length,
      };
    }, html);
    assert.deepEqual(parsed, { ...TEXTS, elements: [], controls: design.controls.length });
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});
