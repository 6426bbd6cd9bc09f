#!/usr/bin/env python3
"""Runs the installed Orca with its debug log written line by line.

Orca opens its --debug-file with the default block buffering, so the last things it said
would reach the file only when more follows; a test that waits on them needs each line as
soon as it is written.

With TESAVOR_ORCA_KEEPS_WHAT_IT_READ=1, Orca 48 keeps what it has read of each object (its
description, its text) for the whole run instead of forgetting it every 2 s: as Orca is for a
user who acts within 2 s of its last read, whatever the time a step takes. Orca 43 keeps
nothing, and the setting changes nothing there.
Usage: line_buffered_orca.py LOG [orca options]
"""
import builtins
import os
import runpy
import shutil
import subprocess
import sys
import threading

log = sys.argv[1]
_open = builtins.open


def _open_log_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return _open(file, mode, buffering=1, encoding="utf-8")
    return _open(file, mode, *args, **kwargs)


builtins.open = _open_log_line_buffered

if os.environ.get("TESAVOR_ORCA_KEEPS_WHAT_IT_READ") == "1":
    _start = threading.Thread.start

    def _start_unless_forgetting(thread):
        """Starts a thread, but not the one that empties Orca's generator caches every 2 s."""
        if getattr(getattr(thread, "_target", None), "__qualname__", "") == "Generator._clear_stored_data":
            return
        _start(thread)

    threading.Thread.start = _start_unless_forgetting
sys.argv = ["orca", "--debug-file", log] + sys.argv[2:]
if os.environ.get("TESAVOR_ORCA_SESSION_ONLY") != "1":
    runpy.run_path(shutil.which("orca"), run_name="__main__")
else:
    # Without a PID namespace of its own (see with-orca), Orca's refusal to start beside any
    # other Orca of the user would make the test fail whenever one runs elsewhere on the
    # machine: here only the Orcas of this test's own session count.
    script = runpy.run_path(shutil.which("orca"), run_name="orca_script")

    def other_orcas_in_this_session():
        found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-s", "0", "-x", "orca"],
                               stdout=subprocess.PIPE, text=True, check=False).stdout
        return [int(pid) for pid in found.split() if int(pid) != os.getpid()]

    script["main"].__globals__["otherOrcas"] = other_orcas_in_this_session
    sys.exit(script["main"]())
