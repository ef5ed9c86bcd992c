// The controller's view of the page: every event of the window goes to the module's PageForm
// in one call (page_form_binding.cpp), which hands back the list of changes the controller made
// of the view; apply() makes them on the DOM, in their order. The rules of what to change live in
// the controller; texts pass as they are, always through textContent and value, never as markup.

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
    this.form = null;
    this.errorShown = false;
  }

  // Takes the module's PageForm for this window; returns the form as the page's script drives it,
  // each method one call into the module.
  connect(pageForm) {
    const view = this;
    this.form = {
      created: () => view.apply(pageForm.created(view.separator())),
      activated: () => view.apply(pageForm.activated(view.focused())),
      regionalSettingsChanged: () =>
        view.apply(pageForm.regionalSettingsChanged(view.separator(), view.focused())),
      // True when the key was taken and goes no further.
      keyDown: (key, shift) => view.apply(pageForm.keyDown(key, shift, view.focused())),
      changed: (control) => view.apply(pageForm.changed(control, view.text(control), view.focused())),
      clicked: (control) => view.apply(pageForm.clicked(control, view.focused())),
      menuClicked: (item) => view.apply(pageForm.chosen(item, view.focused())),
      textRefused: (wouldHold) => view.apply(pageForm.textRefused(wouldHold, view.focused())),
      // The user closed the error box: the rest of the event that waited for it runs, and may
      // show the next box.
      errorBoxClosed: () => {
        view.errorShown = false;
        return view.apply(pageForm.errorBoxClosed(view.focused()));
      },
      // While the box is shown the controller takes no event (the page's box, once shown, stays
      // until the page reports it closed: so the script knows without asking the module).
      errorShown: () => view.errorShown,
      title: () => pageForm.title(),
      delete: () => pageForm.delete(),
    };
    return this.form;
  }

  // Makes the changes of one event (PageView in page_form_binding.cpp names the kinds); answers
  // whether a key press was taken.
  apply(changes) {
    let taken = false;
    for (let i = 0; i < changes.length; i += 3) {
      const kind = changes[i];
      const a = changes[i + 1];
      const b = changes[i + 2];
      if (kind === 't') this.setText(a, b);
      else if (kind === 'h') this.afterChange?.(a);
      else if (kind === 's') this.setShown(a, b);
      else if (kind === 'f') this.controls[a].focus();
      else if (kind === 'a') this.controls[a].select();
      else if (kind === 'c') this.menuItems[a].setAttribute('aria-checked', b ? 'true' : 'false');
      else if (kind === 'n') this.controls[a].setAttribute('aria-label', b);
      else if (kind === 'e') {
        this.errorShown = true;
        this.errorBox.show(a, b);
      }
      else if (kind === 'q') this.quitPage();
      else if (kind === 'k') taken = a !== 0;
    }
    return taken;
  }

  isField(element) {
    return element instanceof HTMLInputElement;
  }

  // As the page holds it: the module makes a lone surrogate in it U+FFFD (utf.h).
  text(control) {
    const element = this.controls[control];
    return this.isField(element) ? element.value : element.textContent;
  }

  setText(control, text) {
    const element = this.controls[control];
    // A field without the focus shows a text set so from its first character.
    if (this.isField(element)) element.value = text;
    else element.textContent = text;
  }

  // A field's text has changed, by the user: its change handling runs.
  changed(control) {
    this.form?.changed(control);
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
}
