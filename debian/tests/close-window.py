#!/usr/bin/env python3
"""Waits for a top-level window of the given name, lets it run for the given seconds, then asks
it to close as a window manager would: a WM_DELETE_WINDOW client message."""
import sys
import time

from Xlib import X, display, protocol


def find(window, name):
    if window.get_wm_name() == name:
        return window
    for child in window.query_tree().children:
        found = find(child, name)
        if found:
            return found
    return None


def main():
    name, seconds = sys.argv[1], float(sys.argv[2])
    screen = display.Display()
    root = screen.screen().root
    deadline = time.monotonic() + 20
    window = None
    while window is None and time.monotonic() < deadline:
        window = find(root, name)
        if window is None:
            time.sleep(0.1)
    if window is None:
        print(f"no window named {name!r} within 20 s", file=sys.stderr)
        return 1
    time.sleep(seconds)
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    screen.flush()
    return 0


sys.exit(main())
