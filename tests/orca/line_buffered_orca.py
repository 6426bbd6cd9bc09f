#!/usr/bin/env python3
"""Runs the installed Orca with its debug log written line by line.

Orca opens its --debug-file with the default block buffering, so the last things it said
would reach the file only when more follows; a test that waits on them needs each line as
soon as it is written. Usage: line_buffered_orca.py LOG [orca options]
"""
import builtins
import runpy
import shutil
import sys

log = sys.argv[1]
_open = builtins.open


def _open_log_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return _open(file, mode, buffering=1, encoding="utf-8")
    return _open(file, mode, *args, **kwargs)


builtins.open = _open_log_line_buffered
sys.argv = ["orca", "--debug-file", log] + sys.argv[2:]
runpy.run_path(shutil.which("orca"), run_name="__main__")
