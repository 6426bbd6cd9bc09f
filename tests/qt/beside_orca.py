#!/usr/bin/env python3
"""Runs one test program of the app while the real Orca runs, once Orca has said it is on:
Orca's key listeners hold back every key the program gets, as for a user of the screen reader.
Orca is started as the speech test starts it (tests/orca/speech_steps.py) and ended after.
Usage: beside_orca.py PROGRAM [ARGUMENTS]   (inside tests/orca/with-orca)
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "orca"))
import speech_steps  # noqa: E402


def main():
    work = os.environ["ORCA_WORK"]
    orca = speech_steps.start_orca(work, speech_steps.SpeechLog(os.path.join(work, "orca.log")))
    if orca is None:
        return 1
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_ACCESSIBILITY", None)
    try:
        return subprocess.run(sys.argv[1:], env=env).returncode
    finally:
        speech_steps.stop([orca])


if __name__ == "__main__":
    sys.exit(main())
