#!/usr/bin/env python3
"""Asks an X11 window to close, as its close box would: sends it the ICCCM WM_DELETE_WINDOW message.

Usage: close_window.py WINDOW_ID   (decimal or 0x hexadecimal, as xdotool prints it)

Under a bare X server no window manager turns Alt+F4 or the close box into this message, and
xdotool of Debian 12 only destroys windows, so the check of a clean exit sends it itself, through
libX11 and the standard library alone.
"""
import ctypes
import sys

CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
CURRENT_TIME = 0


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    window = int(sys.argv[1], 0)

    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                     ctypes.POINTER(ctypes.c_int)]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        print("close_window: cannot open the X display", file=sys.stderr)
        return 1
    try:
        wm_protocols = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        wm_delete_window = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)

        # A window that does not take part in the protocol would ignore the message.
        protocols = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_int(0)
        supported = False
        if xlib.XGetWMProtocols(display, window, ctypes.byref(protocols), ctypes.byref(count)):
            supported = any(protocols[i] == wm_delete_window for i in range(count.value))
            xlib.XFree(protocols)
        if not supported:
            print(f"close_window: window {window:#x} does not accept WM_DELETE_WINDOW",
                  file=sys.stderr)
            return 1

        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = wm_protocols
        event.xclient.format = 32
        event.xclient.data[0] = wm_delete_window
        event.xclient.data[1] = CURRENT_TIME
        if not xlib.XSendEvent(display, window, 0, NO_EVENT_MASK, ctypes.byref(event)):
            print("close_window: the X server refused the message", file=sys.stderr)
            return 1
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
