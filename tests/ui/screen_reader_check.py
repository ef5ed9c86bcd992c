"""What a screen reader finds in the calculator's window, and typing through it.

Reads, over the accessibility bus, the role, name, text and place of every field in each of the
four calculations, chosen through the menu's accessible actions; types through the fields'
accessible editable text and expects the result (and the shares of the sum) to be recomputed as
typing does; types a text that is no number on the keyboard (xdotool) and reads the error box
that it raises, closing it with its OK button's action; ends the program with the "koniec"
button's action.

    screen_reader_check.py PID
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_window import (CAPTION, FIELD_PLACES, CheckFailed, Window, check, run, showing,
                          wait_for, walk)

SUMA = "SUMA poziomów dźwięku "
SREDNIA = "ŚREDNIA logarytmiczna"
EMISJA = "EMISJA = IMISJA skorygowana względem TŁA"
PROPAGACJA = "PROPAGACJA hałasu (model uproszczony)"
MODE_ITEMS = [SUMA, SREDNIA, EMISJA, PROPAGACJA]


def sum_names():
    names = {f"Edit{n}": f"udział źródła {n}, dane, dB" for n in range(1, 5)}
    names.update({f"Edit{n + 5}": f"udział źródła {n}, udziały, %" for n in range(1, 5)})
    names["Edit5"] = "suma"
    return names


# The names of the shown fields in each calculation; every other field is hidden.
NAMES = {
    SUMA: sum_names(),
    SREDNIA: {**{f"Edit{n}": f"pomiar {n}, dane, dB" for n in range(1, 5)}, "Edit5": "średnia"},
    EMISJA: {"Edit1": "IMISJA, dane, dB", "Edit2": "TŁO, dane, dB", "Edit5": "EMISJA"},
    PROPAGACJA: {"Edit1": "poziom 1, dane, dB", "Edit2": "odległość 1, dane, m",
                 "Edit3": "współcz.K, dane, L2 = L1 + K * lg (R1/R2)",
                 "Edit4": "odległość 2, dane, m", "Edit5": "poziom 2"},
}

# One walk through the four calculations: the command (None: the start), then edits through the
# accessible text, each as (field, how, argument, the texts expected afterwards). The numbers
# carry over from one calculation to the next, as they do on the window.
WALK = [
    (None, [
        ("Edit1", "replace", "70", {"Edit5": " 70.0", "Edit6": "100", "Edit7": "  0"}),
        ("Edit2", "replace", "70", {"Edit5": " 73.0", "Edit6": " 50", "Edit7": " 50"}),
        ("Edit3", "insert", (0, "6"), {"Edit3": "60", "Edit5": " 73.2", "Edit8": "  5"}),
        ("Edit3", "delete", (0, 1), {"Edit3": "0", "Edit5": " 73.0", "Edit8": "  0"}),
    ]),
    (SREDNIA, [
        (None, None, None, {"Edit5": " 70.0"}),
        ("Edit3", "replace", "67", {"Edit5": " 69.2"}),
    ]),
    (EMISJA, [
        (None, None, None, {"Edit5": "  0.0"}),
        ("Edit2", "replace", "60", {"Edit5": " 69.5"}),
    ]),
    (PROPAGACJA, [
        (None, None, None, {"Edit3": "20"}),
        ("Edit4", "replace", "120", {"Edit5": " 64.0"}),
    ]),
    (SUMA, [
        (None, None, None, {"Edit5": "120.0", "Edit9": "100"}),
    ]),
]


def check_fields(window, mode, what):
    names = NAMES[mode]
    for field, place in FIELD_PLACES.items():
        accessible = window.field(field)
        if field not in names:
            check(not showing(accessible), f"{what}: {field} is shown, expected hidden")
            continue
        check(showing(accessible), f"{what}: {field} is hidden, expected shown")
        check(accessible.getRole() == pyatspi.ROLE_TEXT,
              f"{what}: {field} has the role {accessible.getRoleName()!r}, expected 'text'")
        check(accessible.getState().contains(pyatspi.STATE_EDITABLE),
              f"{what}: {field} is not editable")
        # Its place ties the field on the bus to the field on the window.
        check(window.place(accessible) == place,
              f"{what}: {field} is at {window.place(accessible)}, expected {place}")
        check(accessible.name == names[field],
              f"{what}: {field} is named {accessible.name!r}, expected {names[field]!r}")
        # A screen reader reads the text through the text interface: it must be the field's.
        window.text(field)
    for item in MODE_ITEMS:
        checked = window.menu_item(item).getState().contains(pyatspi.STATE_CHECKED)
        check(checked == (item == mode), f"{what}: {item!r} checked is {checked}")


def error_box(window):
    """The error box that holds the window, or None."""
    for top in window.app:
        if top is None or top is window.frame:
            continue
        try:
            role = top.getRole()
        except GLib.GError:  # the box closed between the listing and the question
            continue
        if role in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            return top
    return None


def read_error_box(window, typed):
    """Waits for the error box and checks that it reads out the message for `typed`."""
    alert = wait_for("the error box on the accessibility bus", lambda: error_box(window))
    # The box keeps the typed text apart from its words with invisible direction marks, which a
    # screen reader does not speak.
    marks = dict.fromkeys(map(ord, "\u200e\u2066\u2067\u2068\u2069"))
    labels = [a.name.translate(marks) for a in walk(alert)
              if a.getRole() == pyatspi.ROLE_LABEL and a.name]
    message = f"'{typed}' is not a valid floating point value."
    check(message in labels, f"the error box reads {labels}, expected {message!r}")
    check(alert.name == "decybel", f"the error box is named {alert.name!r}, expected 'decybel'")
    return alert


def close_error_box(window, alert):
    buttons = [a for a in walk(alert) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check([b.name for b in buttons] == ["OK"], f"the error box offers {[b.name for b in buttons]}")
    window.press(buttons[0])
    wait_for("the error box to close", lambda: error_box(window) is None)


def check_error_box(window):
    """A text that is no number, typed on the keyboard: the box must be read out, then closed."""
    window.press(window.field("Edit1"), "SetFocus")
    result = window.text("Edit5")
    subprocess.run(["xdotool", "key", "--delay", "20", "End", "x"], check=True)
    alert = read_error_box(window, "70x")
    # While the box holds the window, a mode item's action over the bus runs nothing: the sum
    # keeps its check mark and its result once the box is closed.
    window.press(window.menu_item(SREDNIA))
    time.sleep(0.3)
    check(window.menu_item(SUMA).getState().contains(pyatspi.STATE_CHECKED)
          and not window.menu_item(SREDNIA).getState().contains(pyatspi.STATE_CHECKED),
          f"{SREDNIA!r} chosen over the bus while the error box was open")
    close_error_box(window, alert)
    window.expect_text("Edit1", "70x", "after the error box")
    window.expect_text("Edit5", result, "after the error box")
    print("screen_reader_check: the error box read and closed through AT-SPI")


def check_text_set_over_the_bus(window):
    """A text that is no number, set through the accessible editable text as a screen reader's
    user may: the call is answered at once, not when the box is closed, and the box follows as
    it follows a typed text. While the box holds the window a text set over the bus reaches no
    field, as a key pressed then does not."""
    result = window.text("Edit5")
    second = window.text("Edit2")
    started = time.monotonic()
    try:
        answered = window.field("Edit1").queryEditableText().setTextContents("70y")
    except GLib.Error as error:
        raise CheckFailed(f"setting Edit1 to '70y' over the bus got no answer: {error}")
    waited = time.monotonic() - started
    check(answered, "setting Edit1 to '70y' over the bus refused")
    check(waited < 2.0, f"setting Edit1 to '70y' over the bus answered after {waited:.1f} s")
    alert = read_error_box(window, "70y")
    window.expect_text("Edit1", "70y", "with the error box for '70y' open")
    window.replace_text("Edit2", "80")
    time.sleep(0.3)
    check(error_box(window) is not None, "the error box closed by a text set over the bus")
    close_error_box(window, alert)
    window.expect_text("Edit2", second, "after a text set over the bus while the box was open")
    window.expect_text("Edit5", result, "after the error box for '70y'")
    # A number set over the bus afterwards is taken as typing takes it.
    window.replace_text("Edit1", "125")
    window.expect_text("Edit5", "126.2", "after Edit1 set to '125' over the bus")
    print(f"screen_reader_check: a text set over the bus answered in {waited:.2f} s, its error"
          " box after it")


def check_names_announced_once(window):
    """A screen reader announces every change of a field's name: choosing the calculation that is
    already chosen changes no name and must announce none, or the nine names are read again."""
    announced = []

    def record(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_TEXT:
            announced.append(event.source.name)

    def drain(seconds):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    pyatspi.Registry.registerEventListener(record, "object:property-change:accessible-name")
    try:
        drain(0.2)
        announced.clear()
        window.press(window.menu_item(SREDNIA))
        drain(1.0)
        check(announced, f"choosing {SREDNIA!r} after the sum announced no name")
        first = len(announced)
        announced.clear()
        window.press(window.menu_item(SREDNIA))
        drain(1.0)
        check(not announced, f"{SREDNIA!r} chosen twice announced {len(announced)} names again"
                             f" (the first time {first}): {announced}")
        window.press(window.menu_item(SUMA))
        drain(0.5)
    finally:
        pyatspi.Registry.deregisterEventListener(record, "object:property-change:accessible-name")
    print(f"screen_reader_check: a calculation chosen again announces no name ({first} the first"
          " time)")


def main():
    window = Window(int(sys.argv[1]))
    check(window.frame.name == CAPTION, f"window named {window.frame.name!r}")
    for field in FIELD_PLACES:
        window.expect_text(field, "0", "at start")
    window.menu_item("Funkcja")
    window.menu_item("Koniec")
    koniec = window.button("koniec")

    mode = SUMA  # the start shows the layout of the sum
    for command, steps in WALK:
        what = "at start" if command is None else f"after {command!r}"
        if command is not None:
            window.press(window.menu_item(command))
            mode = command
        check_fields(window, mode, what)
        for field, how, argument, expected in steps:
            step = what
            if how == "replace":
                window.replace_text(field, argument)
                step = f"{what}, {field} set to {argument!r}"
            elif how == "insert":
                window.insert_text(field, *argument)
                step = f"{what}, {argument[1]!r} inserted into {field} at {argument[0]}"
            elif how == "delete":
                window.delete_text(field, *argument)
                step = f"{what}, {field} {argument[0]}..{argument[1]} deleted"
            for shown, text in expected.items():
                window.expect_text(shown, text, step)
        print(f"screen_reader_check: {what}: names, roles, places and texts as expected")
    check_names_announced_once(window)
    check_error_box(window)
    check_text_set_over_the_bus(window)
    window.press(koniec)


if __name__ == "__main__":
    run(main)
