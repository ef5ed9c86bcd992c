// Builds the window's controls from the form's tables (exported by the WebAssembly module): each
// label, field and the button at its designed place and size, in its designed font.

// The keyboard a phone shows for a field: the full one. A level is typed with a sign, digits, the
// decimal separator of the language, an exponent with "e" and blanks ("-3", "61,5", "1e-2"); the
// decimal pad that inputmode "decimal" asks for has no minus sign and no "e" on iOS (nor an "e" on
// Android), so a negative level or an exponent could not be typed there at all.
const KEYBOARD_HINT = 'text';

function setDesignBox(element, control, font) {
  element.style.setProperty('--left', control.left);
  element.style.setProperty('--top', control.top);
  element.style.setProperty('--width', control.width);
  element.style.setProperty('--height', control.height);
  element.style.setProperty('--face', `"${font.face}"`);
  element.style.setProperty('--weight', font.bold ? '700' : '400');
  element.style.setProperty('--character-height', font.characterHeight);
  element.style.setProperty('--colour', font.blue ? '#0000ff' : '#000000');
}

function makeEdit(control) {
  const edit = document.createElement('input');
  edit.type = 'text';
  edit.className = 'edit';
  edit.inputMode = KEYBOARD_HINT;
  edit.autocomplete = 'off';
  edit.spellcheck = false;
  edit.setAttribute('autocapitalize', 'off');
  edit.setAttribute('autocorrect', 'off');
  edit.enterKeyHint = 'next';
  edit.value = control.text;
  // Only the tab stops are reached by Tab; the others take the focus from a click or a tap.
  edit.tabIndex = control.tabStop ? 0 : -1;
  return edit;
}

function makeButton(control) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'button';
  button.textContent = control.text;
  button.tabIndex = control.tabStop ? 0 : -1;
  return button;
}

function makeLabel(control) {
  const label = document.createElement('span');
  label.className = 'label';
  label.textContent = control.text;
  return label;
}

// Returns the controls by name, in the order of the table.
export function buildForm(design, { caption, client }) {
  caption.textContent = design.window.caption;
  const frame = client.closest('.window');
  frame.style.setProperty('--client-width', design.window.clientWidth);
  frame.style.setProperty('--client-height', design.window.clientHeight);
  const colour = `#${design.window.colour.toString(16).padStart(6, '0')}`;
  client.style.setProperty('background-color', colour);

  const controls = new Map();
  const byTabOrder = [];
  for (const control of design.controls) {
    let element;
    if (control.kind === 'edit') element = makeEdit(control);
    else if (control.kind === 'button') element = makeButton(control);
    else element = makeLabel(control);
    element.id = control.name;
    setDesignBox(element, control, design.fonts[control.font]);
    controls.set(control.name, element);
    if (control.tabOrder >= 0) byTabOrder[control.tabOrder] = element;
  }
  // The document's order is the tab order, then the labels: a screen reader meets the fields in
  // the order the keyboard does.
  for (const element of byTabOrder) client.append(element);
  for (const element of controls.values()) if (!element.isConnected) client.append(element);
  return controls;
}
