// Chromium with the browser's minimum font size set, as a user with low vision sets it: the
// setting lives in the profile's preferences, so each size is a browser of its own. `close()`
// ends it and removes its profile.
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchWithProfile } from './browser.mjs';

export async function launchWithMinimumFontSize(size, options) {
  const folder = await mkdtemp(join(tmpdir(), 'decybel-font-'));
  await mkdir(join(folder, 'Default'));
  await writeFile(
    join(folder, 'Default', 'Preferences'),
    JSON.stringify({ webkit: { webprefs: { minimum_font_size: size, minimum_logical_font_size: size } } }),
  );
  const context = await launchWithProfile(folder, options);
  return { context, close: () => context.close().then(() => rm(folder, { recursive: true, force: true })) };
}
