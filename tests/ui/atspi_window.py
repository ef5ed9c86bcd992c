"""The calculator's window as an AT-SPI client (a screen reader) meets it on the accessibility bus.

Shared by the screen reader check and the Wayland check. Every read goes to the program over the
bus (no client cache), so what is checked is what the program tells at that moment.
"""
import sys
import time

import pyatspi

CAPTION = "Tonvarek - Brezlak  - v.1"

# The fields in the order in which the window lists them, with their places in the client area.
FIELD_PLACES = {
    "Edit1": (144, 80), "Edit2": (144, 110), "Edit3": (144, 140), "Edit4": (144, 170),
    "Edit5": (144, 210),
    "Edit6": (264, 80), "Edit7": (264, 110), "Edit8": (264, 140), "Edit9": (264, 170),
}


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def wait_for(what, probe, seconds=10.0):
    """Polls probe() until it returns something true; the bus answers as the program gets to it."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"{what}: not within {seconds:.0f} s")
        time.sleep(0.05)


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


class Window:
    """The program with process id `pid`, found on the accessibility bus."""

    def __init__(self, pid):
        def find():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == pid:
                    return app
            return None

        self.app = wait_for(f"the program (pid {pid}) on the accessibility bus", find)
        self.app.setCacheMask(pyatspi.cache.NONE)
        self.frame = wait_for(
            "its window",
            lambda: next((c for c in self.app if c is not None
                          and c.getRole() == pyatspi.ROLE_FRAME), None))
        self.client = next(c for c in self.frame if c.getRole() == pyatspi.ROLE_FILLER)
        texts = [c for c in self.client if c.getRole() == pyatspi.ROLE_TEXT]
        check(len(texts) == len(FIELD_PLACES),
              f"{len(texts)} text fields in the window, expected {len(FIELD_PLACES)}")
        self.fields = dict(zip(FIELD_PLACES, texts))

    def place(self, accessible):
        """Where `accessible` sits in the client area, in pixels."""
        origin = self.client.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x - origin.x, box.y - origin.y

    def field(self, name):
        return self.fields[name]

    def text(self, name):
        return text_of(self.fields[name])

    def button(self, name):
        buttons = [a for a in walk(self.client)
                   if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == name]
        check(len(buttons) == 1, f"{len(buttons)} push buttons named {name!r}, expected 1")
        return buttons[0]

    def menu_items(self):
        return [a for a in walk(self.frame)
                if a.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
                                   pyatspi.ROLE_MENU)]

    def menu_item(self, name):
        items = [a for a in self.menu_items() if a.name == name]
        check(len(items) == 1, f"{len(items)} menu items named {name!r}, expected 1")
        return items[0]

    @staticmethod
    def press(accessible, action="Press"):
        actions = accessible.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        check(action in names, f"{accessible.name!r} offers {names}, not {action!r}")
        check(actions.doAction(names.index(action)), f"{action} on {accessible.name!r} refused")

    def replace_text(self, name, text):
        """Types through the accessible editable text, as a screen reader's user may."""
        check(self.fields[name].queryEditableText().setTextContents(text),
              f"{name}: setting the text {text!r} refused")

    def insert_text(self, name, offset, text):
        check(self.fields[name].queryEditableText().insertText(offset, text, len(text)),
              f"{name}: inserting {text!r} refused")

    def delete_text(self, name, start, end):
        check(self.fields[name].queryEditableText().deleteText(start, end),
              f"{name}: deleting {start}..{end} refused")

    def expect_text(self, name, expected, what):
        """The field's text as the bus tells it, once the program has recomputed."""
        try:
            wait_for(what, lambda: self.text(name) == expected, seconds=5.0)
        except CheckFailed:
            raise CheckFailed(f"{what}: {name} shows {self.text(name)!r}, expected {expected!r}")


def run(main):
    """Runs a check; a failed one says what it found and ends with code 1."""
    try:
        main()
    except CheckFailed as failure:
        print(f"{sys.argv[0]}: {failure}", file=sys.stderr)
        sys.exit(1)
