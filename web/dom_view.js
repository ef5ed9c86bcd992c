// The controller's view of the page (the methods that page_form_binding.cpp calls): each reads or
// changes the DOM of the window and nothing else. The rules of what to change live in the
// controller; texts pass as they are, always through textContent and value, never as markup.

const wellFormed = (text) =>
  text.replace(/[\uD800-\uDBFF][\uDC00-\uDFFF]|[\uD800-\uDFFF]/g, (unit) => (unit.length === 2 ? unit : '\uFFFD'));

export class DomView {
  // `controls`: the elements in the order of the form's table (its Control numbering);
  // `menuItems`: the menu's elements in the order of the menu's table; `errorBox`: error_box.js.
  constructor({ controls, menuItems, errorBox, separator, quit, afterChange }) {
    this.controls = controls;
    this.afterChange = afterChange;
    this.menuItems = menuItems;
    this.errorBox = errorBox;
    this.separator = separator;
    this.quitPage = quit;
    this.form = null;  // the PageForm, once made: a field's change by the program runs its handler
  }

  isField(element) {
    return element instanceof HTMLInputElement;
  }

  // A lone surrogate (from script or an odd clipboard) becomes U+FFFD, as the Windows edition's
  // conversion to UTF-8 makes it: the box quotes the replacement character the field shows.
  text(control) {
    const element = this.controls[control];
    return wellFormed(this.isField(element) ? element.value : element.textContent);
  }

  setText(control, text) {
    const element = this.controls[control];
    if (!this.isField(element)) {
      if (element.textContent !== text) element.textContent = text;
      return;
    }
    if (element.value === text) return;
    // A field without the focus shows a text set so from its first character.
    element.value = text;
    this.changed(control);
  }

  // A field's text has changed, by the user or by the program: its change handling runs.
  changed(control) {
    this.form?.changed(control);
    this.afterChange?.(control);
  }

  setShown(control, shown) {
    const element = this.controls[control];
    if (!shown && element === document.activeElement) element.blur();
    element.hidden = !shown;
  }

  shown(control) {
    return !this.controls[control].hidden;
  }

  focused() {
    return this.controls.indexOf(document.activeElement);
  }

  qualifies(control) {
    const element = this.controls[control];
    return !element.hidden && !element.disabled && element.tabIndex >= 0;
  }

  focus(control) {
    this.controls[control].focus();
  }

  selectAll(field) {
    this.controls[field].select();
  }

  setChecked(item, checked) {
    this.menuItems[item].setAttribute('aria-checked', checked ? 'true' : 'false');
  }

  setAccessibleName(field, name) {
    this.controls[field].setAttribute('aria-label', name);
  }

  regionalDecimalSeparator() {
    return this.separator();
  }

  showErrorBox(title, text) {
    this.errorBox.show(title, text);
  }

  quit() {
    this.quitPage();
  }
}
