#!/usr/bin/python3
"""An accessibility client of the kind that is no screen reader, on the accessibility bus.
  reads    reads the desktop's applications and the first program's windows, as a magnifier or
           an automation tool does, registers nothing and quits: "read" once done
  listens  registers an event listener and a key listener, as an on-screen keyboard or a screen
           reader does, and keeps them until it gets SIGTERM; it then takes them back and quits,
           "gone" once done
Usage: atspi_client.py MODE LOG   (the first line, "ready", comes once the client is connected)
"""
import signal
import sys

import pyatspi
from gi.repository import GLib


def reads(log):
    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name in ("", "at-spi2-registryd"):
                continue
            windows = [f"{window.getRoleName()}:{window.name}" for window in app if window is not None]
            log.write(f"read\t{app.name}\t{' '.join(windows)}\n")
            pyatspi.Registry.stop()
            return False
        return True  # no program on the desktop yet: looked at again on the next round

    log.write("ready\n")
    GLib.timeout_add(50, look)
    pyatspi.Registry.start()


def listens(log):
    def heard(event):
        pass

    def key(event):
        return False  # every key goes on to the program

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
    pyatspi.Registry.registerKeystrokeListener(key, mask=pyatspi.allModifiers())

    def quit_():
        pyatspi.Registry.deregisterKeystrokeListener(key, mask=pyatspi.allModifiers())
        pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:focused")
        pyatspi.Registry.stop()
        return False

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, quit_)
    log.write("ready\n")
    pyatspi.Registry.start()
    log.write("gone\n")


def main():
    log = open(sys.argv[2], "w", buffering=1, encoding="utf-8")
    {"reads": reads, "listens": listens}[sys.argv[1]](log)


if __name__ == "__main__":
    main()
