// The desktop's table of what each calculation shows (tests/support/mode_layout_cases.h), read
// from that header so that the page is held to the very rows the desktop windows are.
import { readFileSync } from 'node:fs';

const header = readFileSync(new URL('../support/mode_layout_cases.h', import.meta.url), 'utf8');

// A C++ string literal or nullptr, as the header writes them.
function literal(text) {
  const trimmed = text.trim();
  if (trimmed === 'nullptr') return null;
  return JSON.parse(trimmed);
}

function list(text) {
  return text.match(/"(?:[^"\\]|\\.)*"|nullptr/g).map(literal);
}

const byName = new Map();
const definition =
  /inline constexpr ModeLayoutCase (\w+)\{\s*(\d+),\s*("(?:[^"\\]|\\.)*"),\s*\{([^}]*)\},\s*\{([^}]*)\},\s*(true|false),\s*(true|false)\}/g;
for (const match of header.matchAll(definition)) {
  const [, name, mode, headerText, names, units, rows3And4, shareColumn] = match;
  byName.set(name, {
    mode: Number(mode),
    header: literal(headerText),
    names: list(names),
    units: list(units),
    rows3And4: rows3And4 === 'true',
    shareColumn: shareColumn === 'true',
  });
}

const order = header.match(/kModeLayoutCases = \{([^}]*)\}/)[1].split(',').map((name) => name.trim());
export const MODE_LAYOUT_CASES = order.map((name) => byName.get(name));
export const NAME_LABELS = header.match(/kNameLabels\[\] = \{([^}]*)\}/)[1].split(',').map(Number);
export const UNIT_LABELS = header.match(/kUnitLabels\[\] = \{([^}]*)\}/)[1].split(',').map(Number);
if (MODE_LAYOUT_CASES.length < 4 || MODE_LAYOUT_CASES.some((c) => !c)) {
  throw new Error('tests/support/mode_layout_cases.h: the table could not be read');
}
