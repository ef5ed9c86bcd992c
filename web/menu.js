// The menu bar of the window with its one drop-down "Funkcja", built from the menu's table:
// captions with their underlined access keys, the check marks, the separator line. Alt with the
// bar item's key opens the drop-down; there an item's key, or Enter on the highlighted item, or a
// click picks it. Using the menu leaves the field that had the focus as it was.

function captionWithAccessKey(element, caption, accessKey) {
  if (accessKey < 0) {
    element.textContent = caption;
    return;
  }
  const key = document.createElement('span');
  key.className = 'access-key';
  key.textContent = caption[accessKey];
  element.append(caption.slice(0, accessKey), key, caption.slice(accessKey + 1));
}

export class Menu {
  // `onPick(index)` runs the command of the item at `index` of the menu's table.
  constructor(bar, items, onPick) {
    this.onPick = onPick;
    this.elements = [];
    this.keys = new Map();  // access key (upper case) -> index in the drop-down
    this.returnTo = null;
    const dropDown = document.createElement('ul');
    dropDown.className = 'menu';
    dropDown.id = 'menu-dropdown';
    dropDown.setAttribute('role', 'menu');
    dropDown.hidden = true;
    this.dropDown = dropDown;

    items.forEach((item, index) => {
      if (item.onMenuBar) {
        const button = document.createElement('button');
        button.type = 'button';
        button.id = item.name;
        button.tabIndex = -1;
        button.setAttribute('aria-haspopup', 'menu');
        button.setAttribute('aria-expanded', 'false');
        button.setAttribute('aria-controls', dropDown.id);
        captionWithAccessKey(button, item.caption, item.accessKey);
        if (item.accessKey >= 0) {
          this.barKey = item.caption[item.accessKey].toUpperCase();
          button.setAttribute('aria-keyshortcuts', `Alt+${this.barKey}`);
        }
        // A press on the bar item must not take the focus from the field first.
        button.addEventListener('pointerdown', (event) => event.preventDefault());
        button.addEventListener('click', () => (this.isOpen ? this.close(true) : this.open(false)));
        this.barButton = button;
        this.elements[index] = button;
        bar.append(button);
        return;
      }
      const entry = document.createElement('li');
      entry.id = `menu-${item.name}`;
      if (item.separator) {
        entry.setAttribute('role', 'separator');
      } else {
        entry.setAttribute('role', item.checkable ? 'menuitemcheckbox' : 'menuitem');
        if (item.checkable) entry.setAttribute('aria-checked', item.checked ? 'true' : 'false');
        entry.tabIndex = -1;
        captionWithAccessKey(entry, item.caption, item.accessKey);
        if (item.accessKey >= 0) {
          const key = item.caption[item.accessKey].toUpperCase();
          this.keys.set(key, index);
          entry.setAttribute('aria-keyshortcuts', key);
        }
        entry.addEventListener('pointerdown', (event) => event.preventDefault());
        entry.addEventListener('click', () => this.pick(index));
        entry.addEventListener('pointermove', () => entry.focus({ preventScroll: true }));
      }
      this.elements[index] = entry;
      dropDown.append(entry);
    });
    bar.append(dropDown);
    dropDown.addEventListener('keydown', (event) => this.keyInDropDown(event));
    this.outsidePress = (event) => {
      if (this.isOpen && !bar.contains(event.target)) this.close(false);
    };
    document.addEventListener('pointerdown', this.outsidePress);
  }

  detach() {
    document.removeEventListener('pointerdown', this.outsidePress);
  }

  get isOpen() {
    return !this.dropDown.hidden;
  }

  entries() {
    return [...this.dropDown.querySelectorAll('li[tabindex]')];
  }

  open(byKeyboard) {
    if (this.isOpen) return;
    const focused = document.activeElement;
    this.returnTo =
      focused instanceof HTMLInputElement
        ? { element: focused, start: focused.selectionStart, end: focused.selectionEnd, direction: focused.selectionDirection }
        : null;
    this.dropDown.hidden = false;
    this.barButton.setAttribute('aria-expanded', 'true');
    const first = this.entries()[0];
    if (byKeyboard || first) first.focus({ preventScroll: true });
  }

  close(giveBack) {
    if (!this.isOpen) return;
    this.dropDown.hidden = true;
    this.barButton.setAttribute('aria-expanded', 'false');
    const back = this.returnTo;
    this.returnTo = null;
    if (!giveBack) return;
    if (back && back.element.isConnected && !back.element.hidden) {
      back.element.focus({ preventScroll: true });
      back.element.setSelectionRange(back.start, back.end, back.direction);
    } else if (this.dropDown.contains(document.activeElement)) {
      document.activeElement.blur();
    }
  }

  pick(index) {
    this.close(true);
    this.onPick(index);
  }

  // Alt with the bar item's key, from anywhere in the window. True when taken.
  barKeyDown(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey || !this.barKey) return false;
    if (event.key.toUpperCase() !== this.barKey && event.code !== `Key${this.barKey}`) return false;
    if (this.isOpen) this.close(true);
    else this.open(true);
    return true;
  }

  keyInDropDown(event) {
    const entries = this.entries();
    const at = entries.indexOf(document.activeElement);
    let handled = true;
    if (event.key === 'ArrowDown') entries[(at + 1) % entries.length].focus();
    else if (event.key === 'ArrowUp') entries[(at - 1 + entries.length) % entries.length].focus();
    else if (event.key === 'Home') entries[0].focus();
    else if (event.key === 'End') entries[entries.length - 1].focus();
    else if (event.key === 'Escape') this.close(true);
    else if (event.key === 'Tab') this.close(true);
    else if (event.key === 'Enter' || event.key === ' ') {
      if (at >= 0) this.pick(this.elements.indexOf(entries[at]));
    } else if (!event.ctrlKey && !event.metaKey && event.key.length === 1 && this.keys.has(event.key.toUpperCase())) {
      this.pick(this.keys.get(event.key.toUpperCase()));
    } else if (event.altKey && this.barKeyDown(event)) {
      // Alt+F again closes the drop-down.
    } else {
      handled = false;
    }
    if (handled) {
      event.preventDefault();
      event.stopPropagation();
    }
  }
}
