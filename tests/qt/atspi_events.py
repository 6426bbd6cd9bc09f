#!/usr/bin/python3
"""Listens on the accessibility bus as a screen reader does and writes down, one line each,
the events that make a screen reader speak of an object it has no focus on: an object shown
(object:state-changed:showing), with the role and the name the object then has. Name changes
are listened to as well, as a screen reader does, which keeps the names it asks for fresh.
Usage: atspi_events.py LOG   (the first line, "ready", comes once the listener is registered)
"""
import sys

import pyatspi


def main():
    log = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

    def heard(event):
        try:
            role, name = event.source.getRoleName(), event.source.name
        except Exception:  # the object went away before it was asked
            role, name = "?", "?"
        log.write(f"{event.type}\t{event.detail1}\t{role}\t{name}\n")

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing",
                                           "object:property-change:accessible-name")
    log.write("ready\n")
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
