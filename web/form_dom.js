// The window's controls from the form's tables: each label, field and the button at its designed
// place and size, in its designed font. The build writes them into the page (formMarkup and
// designStyle, run by tools/write_site.mjs), so that the browser parses and styles them before
// the page's script runs; the window takes them from there (window.js), and makes them anew by the
// same rules (buildForm) only for a window opened again on the same page.

// The keyboard a phone shows for a field: the full one. A level is typed with a sign, digits, the
// decimal separator of the language, an exponent with "e" and blanks ("-3", "61,5", "1e-2"); the
// decimal pad that inputmode "decimal" asks for has no minus sign and no "e" on iOS (nor an "e" on
// Android), so a negative level or an exponent could not be typed there at all.
const KEYBOARD_HINT = 'text';

// The smallest text of the phone layout (decybel.css), in CSS pixels.
const PHONE_MINIMUM_FONT_SIZE = 16;

// A control as an element: its tag, its attributes and its text. Only the tab stops are reached
// by Tab; the others take the focus from a click or a tap. Its classes name its kind, its font of
// the design and its place (designStyle).
function controlElement(control) {
  // The name is the control's id and a class of the style: a name no selector can write is the
  // design's fault, found when the build writes the page.
  if (!/^[A-Za-z_][\w-]*$/.test(control.name)) throw new Error(`a control's name is no CSS name: ${JSON.stringify(control.name)}`);
  const classes = (kind) => `${kind} font-${control.font} box-${control.name}`;
  const tabIndex = control.tabStop ? '0' : '-1';
  if (control.kind === 'edit') {
    return {
      tag: 'input',
      attributes: {
        id: control.name,
        class: classes('edit'),
        type: 'text',
        inputmode: KEYBOARD_HINT,
        autocomplete: 'off',
        spellcheck: 'false',
        autocapitalize: 'off',
        autocorrect: 'off',
        enterkeyhint: 'next',
        value: control.text,
        tabindex: tabIndex,
      },
      text: null,
    };
  }
  if (control.kind === 'button') {
    return {
      tag: 'button',
      attributes: { id: control.name, class: classes('button'), type: 'button', tabindex: tabIndex },
      text: control.text,
    };
  }
  return { tag: 'span', attributes: { id: control.name, class: classes('label') }, text: control.text };
}

// The document's order is the tab order, then the labels: a screen reader meets the fields in
// the order the keyboard does.
function inDocumentOrder(controls) {
  const byTabOrder = [];
  for (const control of controls) if (control.tabOrder >= 0) byTabOrder[control.tabOrder] = control;
  const ordered = byTabOrder.filter(Boolean);
  return [...ordered, ...controls.filter((control) => !ordered.includes(control))];
}

// A text of the design as the HTML parser gives it back: as text, never as markup. The parser
// makes a line feed of a carriage return and drops a NUL, which no markup can carry.
function escapedText(text) {
  if (text.includes('\0')) throw new Error(`the page cannot carry a NUL in a text of the form: ${JSON.stringify(text)}`);
  return text
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/\r/g, '&#13;');
}

// The window's caption and controls as the markup of the page's skeleton: `caption` is the
// caption's text, `client` the client area's children.
export function formMarkup(design) {
  const client = inDocumentOrder(design.controls).map((control) => {
    const { tag, attributes, text } = controlElement(control);
    const attributeText = Object.entries(attributes)
      .map(([name, value]) => ` ${name}="${escapedText(value)}"`)
      .join('');
    return `<${tag}${attributeText}>${text === null ? '' : `${escapedText(text)}</${tag}>`}`;
  });
  return { caption: escapedText(design.window.caption), client: client.join('') };
}

// The style of the design's window: its size, colour, fonts and every control's place, in plain
// values, so that no control has a value of its own to substitute. One design pixel is the
// client area's width over its width in design pixels (the client area is a size container in
// decybel.css): `designPixel` gives it, a hair over, so that a border of 2 design pixels at one
// CSS pixel each is 2 CSS pixels and not one, as 1.9999999 would be snapped. `window` goes
// before the phone layout, `phone` into it (its fonts at least 16 px).
export function designStyle(design) {
  const { clientWidth, clientHeight } = design.window;
  const designPixel = (100 / clientWidth) * (1 + 1e-9);
  const length = (pixels) => `${Number((pixels * designPixel).toPrecision(12))}cqw`;
  const colour = (rgb) => `#${rgb.toString(16).padStart(6, '0')}`;
  // A face's name as a CSS string: the design's text, never a part of the rule.
  const quoted = (text) => `"${text.replace(/[\\"]/g, '\\$&').replace(/\n/g, '\\a ')}"`;
  const rules = [
    `.window { --client-width: ${clientWidth}; --client-height: ${clientHeight}; }`,
    `.client { background-color: ${colour(design.window.colour)}; }`,
  ];
  const phone = [];
  design.fonts.forEach((font, index) => {
    rules.push(
      `.font-${index} { font-family: ${quoted(font.face)}; font-weight: ${font.bold ? 700 : 400}; ` +
        `font-size: ${length(font.characterHeight)}; color: ${font.blue ? '#0000ff' : '#000000'}; }`,
    );
    phone.push(`.font-${index} { font-size: ${Math.max(PHONE_MINIMUM_FONT_SIZE, font.characterHeight)}px; }`);
  });
  for (const control of design.controls) {
    // A label sizes itself to its caption from its left and top edges, as the design's do.
    const size =
      control.kind === 'label'
        ? `height: ${length(control.height)}; line-height: ${length(control.height)};`
        : `width: ${length(control.width)}; height: ${length(control.height)};`;
    rules.push(`.box-${control.name} { left: ${length(control.left)}; top: ${length(control.top)}; ${size} }`);
  }
  return { window: rules.join('\n'), phone: phone.join('\n'), designPixel: length(1) };
}

// The controls made anew in `client` by the same rules, the caption in `caption`, for a window
// opened again on a page whose controls a window before it took. Returns them in the order of the
// table.
export function buildForm(design, { caption, client }) {
  caption.textContent = design.window.caption;
  const byName = new Map();
  const elements = inDocumentOrder(design.controls).map((control) => {
    const { tag, attributes, text } = controlElement(control);
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
    if (text !== null) element.textContent = text;
    byName.set(control.name, element);
    return element;
  });
  client.replaceChildren(...elements);
  return design.controls.map((control) => byName.get(control.name));
}
