"""The calculator's window under a Wayland compositor, driven over the accessibility bus.

Checks the window's name and its fixed size (a 410 x 279 client area under the menu bar),
chooses the sum through the menu's accessible action, types two levels through the accessible
editable text and expects their sum and shares; then, once the caller has taken its screenshot
(it creates the file named by the second argument and waits for it to be deleted), ends the
program with the "koniec" button's action.

    wayland_check.py PID READY_FILE
"""
import os
import sys
import time

from atspi_window import CAPTION, Window, check, run, wait_for

CLIENT_WIDTH, CLIENT_HEIGHT = 410, 279


def main():
    pid, ready = int(sys.argv[1]), sys.argv[2]
    window = Window(pid)
    check(window.frame.name == CAPTION, f"window named {window.frame.name!r}")
    frame = window.frame.queryComponent().getExtents(0)
    client = window.client.queryComponent().getExtents(0)
    check((client.width, client.height) == (CLIENT_WIDTH, CLIENT_HEIGHT),
          f"client area {client.width} x {client.height}, expected {CLIENT_WIDTH} x {CLIENT_HEIGHT}")
    check(frame.width == CLIENT_WIDTH and CLIENT_HEIGHT < frame.height <= CLIENT_HEIGHT + 60,
          f"window {frame.width} x {frame.height}: not the client area under a menu bar")

    # A compositor without a seat never makes a window active, so the window's first activation,
    # which starts the sum, does not come here: the menu command starts it instead.
    window.press(window.menu_item("SUMA poziomów dźwięku "))
    window.replace_text("Edit1", "70")
    window.replace_text("Edit2", "70")
    for field, text in {"Edit5": " 73.0", "Edit6": " 50", "Edit7": " 50", "Edit8": "  0"}.items():
        window.expect_text(field, text, "70 and 70 dB typed")
    print(f"wayland_check: window {CAPTION!r}, {frame.width} x {frame.height}; 70 + 70 dB = 73.0 dB")

    open(ready, "w").close()
    wait_for("the screenshot", lambda: not os.path.exists(ready), seconds=30.0)
    window.press(window.button("koniec"))


if __name__ == "__main__":
    run(main)
