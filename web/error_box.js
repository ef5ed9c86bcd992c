// The error box: a modal dialog captioned with the application title, showing the message as
// plain text with one OK button. A page cannot stop inside a handler until the box is closed, so
// a second box raised while one is open is shown after it, in order; while any is open the modal
// dialog keeps every input from the window. Closing a box gives the focus back to the field that
// had it, with its caret and selection as they were.

export class ErrorBox {
  // `shownText(text)`: the text as the box shows it (the quoted typed text isolated).
  constructor(dialog, shownText = (text) => text) {
    this.dialog = dialog;
    this.shownText = shownText;
    this.caption = dialog.querySelector('.error-caption');
    this.text = dialog.querySelector('.error-text');
    this.ok = dialog.querySelector('button');
    this.waiting = [];
    this.returnTo = null;
    this.ok.addEventListener('click', () => this.dismiss());
    // Escape closes the box as its OK does.
    this.dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      this.dismiss();
    });
  }

  get open() {
    return this.dialog.open;
  }

  show(title, text) {
    if (this.dialog.open) {
      this.waiting.push({ title, text });
      return;
    }
    const focused = document.activeElement;
    if (!this.returnTo && focused instanceof HTMLElement && focused !== document.body) {
      this.returnTo = {
        element: focused,
        start: focused.selectionStart ?? null,
        end: focused.selectionEnd ?? null,
        direction: focused.selectionDirection ?? 'none',
      };
    }
    this.caption.textContent = title;
    this.text.textContent = this.shownText(text);
    this.dialog.showModal();
    this.ok.focus();
  }

  // Closes the box and, before this returns, gives the focus back or shows the next box.
  dismiss() {
    if (!this.dialog.open) return;
    this.dialog.close();
    this.closed();
  }

  closed() {
    const next = this.waiting.shift();
    if (next) {
      this.show(next.title, next.text);
      return;
    }
    const back = this.returnTo;
    this.returnTo = null;
    if (!back || !back.element.isConnected || back.element.hidden) return;
    back.element.focus({ preventScroll: true });
    if (back.start !== null && back.element.setSelectionRange) {
      back.element.setSelectionRange(back.start, back.end, back.direction);
    }
  }
}
