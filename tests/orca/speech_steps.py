#!/usr/bin/env python3
"""Drives the real app with the keyboard under the real Orca and checks what Orca says.

Orca's debug log carries one SPEECH OUTPUT entry for everything it would say. Each step
presses keys through XTest (xdotool) and waits, with a time limit, until Orca has said the
step's phrases, in order, in what it said after the keys went out.
Usage: speech_steps.py APP MAKER_SITE_URL VERSION   (inside with-orca)
"""
import os
import re
import shutil
import subprocess
import sys
import time

ERROR = "---, Zadána chybná, nebo žádná hodnota"
WAIT_SECONDS = int(os.environ.get("TESAVOR_ORCA_WAIT", "20"))


def steps(url, version):
    icon = "Ikona, klepnutím zobrazíte text o keramických kondenzátorech push button"
    link = f"Webová stránka výrobce: {url} link"
    # (what the user does, the xdotool keys, what Orca says then, in order)
    return [
        ("start", [], ["Tesavor", "Kód kondenzátoru text", "104", "100 nF"]),
        ("delete 4", ["BackSpace"], ["notification 10pF"]),
        ("delete 0", ["BackSpace"], [f"notification {ERROR}"]),
        ("delete 1: the entry is empty", ["BackSpace"], [f"notification {ERROR}"]),
        ("type 4", ["4"], ["4", f"notification {ERROR}"]),
        ("type 7", ["7"], ["7", "notification 47pF"]),
        ("type 3", ["3"], ["3", "notification 47nF"]),
        ("delete 3", ["BackSpace"], ["notification 47pF"]),
        ("Enter: the value's box", ["Return"],
         ["Hodnota kondenzátoru je :", "47pF  (pikoFahradů)", "OK push button"]),
        ("Enter: the box closes, the entry has the focus", ["Return"],
         ["Kód kondenzátoru text", "47", "47pF"]),
        ("F1: the About window", ["F1"],
         ["O programu tesavor dialog", f"Název a verze programu: Tesavor v{version}.",
          "Copyright © 2026 tým Tesavor", "Autor: tým Tesavor, tesavor@example.org",
          "Chcete-li autorovi poděkovat", "Děkuji! — tesa",
          f"Verze a sestavení: v{version}.", link]),
        ("Tab to the icon", ["Tab"], [icon]),
        ("Tab to the link", ["Tab"], [link]),
        ("Enter on the link", ["Return"], ["return"]),
        ("Tab to the icon", ["Tab"], [icon]),
        ("Enter on the icon: the ceramic text", ["Return"],
         ["alert Tesavor", "Keramické kondenzátory mají jako dielektrikum keramickou hmotu.",
          "OK push button"]),
        ("Enter: the box closes, the icon has the focus", ["Return"], [icon]),
        ("Esc: the About window closes", ["Escape"], ["Kód kondenzátoru text", "47"]),
    ]


ENTRY = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")


class SpeechLog:
    """What Orca said, from its debug log: one item per SPEECH OUTPUT entry."""

    def __init__(self, path):
        self.path = path

    def said(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                lines = log.read().split("\n")
        except FileNotFoundError:
            return []
        said, current = [], None
        for line in lines:
            if ENTRY.match(line):
                if current is not None:
                    said.append(current)
                    current = None
                body = ENTRY.sub("", line, count=1)
                if body.startswith("SPEECH OUTPUT: '"):
                    current = body[len("SPEECH OUTPUT: '"):]
            elif current is not None:
                current += "\n" + line  # a text of several lines
        if current is not None:
            said.append(current)
        # Each entry ends in a quote and the voice's description.
        return [re.sub(r"'\s*\{.*\}\s*$", "", s, flags=re.S).rstrip(". ") for s in said]


def find_in_order(said, phrases):
    """The phrases that were not said in this order (several may share one utterance)."""
    index, offset = 0, 0
    for number, phrase in enumerate(phrases):
        while index < len(said):
            found = said[index].find(phrase, offset)
            if found >= 0:
                offset = found + len(phrase)
                break
            index, offset = index + 1, 0
        else:
            return phrases[number:]
    return []


def wait_for(log, start, phrases, process):
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        said = log.said()[start:]
        missing = find_in_order(said, phrases)
        if not missing:
            return said, []
        if time.monotonic() > deadline or process.poll() is not None:
            return said, missing
        time.sleep(0.05)


def orca_python():
    """The interpreter Orca is installed for, from its script's first line."""
    with open(shutil.which("orca"), encoding="utf-8") as script:
        first = script.readline()
    return first[2:].strip().split()[0] if first.startswith("#!") else "python3"


def play_step(log, what, keys, phrases, process):
    """Presses the keys, then waits until Orca has said the phrases; prints what it said."""
    start = len(log.said())
    for key in keys:
        subprocess.run(["xdotool", "key"] + key.split(), check=True)
    said, missing = wait_for(log, start, phrases, process)
    print(f"{what}:")
    for utterance in said:
        print(f"    SPEECH OUTPUT: {utterance!r}")
    if missing:
        print(f"  FAILED: Orca did not say {missing!r} within {WAIT_SECONDS} s")
    return not missing


def start_orca(work, log):
    """Orca, once it has said it is on; None (with its output shown) when it did not start."""
    here = os.path.dirname(os.path.abspath(__file__))
    # Orca names roles in its own language: English here, whatever the machine's locale.
    orca_env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
    orca_env.update(LANG="C.UTF-8", LC_ALL="C.UTF-8")
    orca = subprocess.Popen([orca_python(), os.path.join(here, "line_buffered_orca.py"), log.path],
                            stdout=open(os.path.join(work, "orca.out"), "w"),
                            stderr=subprocess.STDOUT, env=orca_env)
    said, missing = wait_for(log, 0, ["Screen reader on"], orca)
    if missing:
        print("Orca did not start:", open(os.path.join(work, "orca.out")).read()[-2000:])
        orca.kill()
        return None
    return orca


def stop(processes):
    """Ends each process, killing one that does not end within 10 s."""
    for process in processes:
        process.terminate()
    for process in processes:
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()


def opened(path):
    try:
        with open(path, encoding="utf-8") as calls:
            return [line for line in calls.read().split("\n") if line]
    except FileNotFoundError:
        return []


def main():
    app, url, version = sys.argv[1:4]
    work = os.environ["ORCA_WORK"]
    log = SpeechLog(os.path.join(work, "orca.log"))
    bin_dir = os.path.join(work, "bin")
    os.makedirs(bin_dir, exist_ok=True)
    opener_log = os.path.join(work, "opened")
    here = os.path.dirname(os.path.abspath(__file__))
    fake = os.path.join(bin_dir, "xdg-open")
    with open(os.path.join(here, "..", "win32", "fake-xdg-open"), encoding="utf-8") as source:
        script = source.read()
    with open(fake, "w", encoding="utf-8") as target:
        target.write(script)
    os.chmod(fake, 0o755)

    started = time.monotonic()
    orca = start_orca(work, log)
    if orca is None:
        return 1
    env = dict(os.environ, PATH=bin_dir + ":" + os.environ["PATH"], LANG="C.UTF-8",
               LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               TESAVOR_OPENED_LOG=opener_log,
               TESAVOR_OPENER_FAILS=os.path.join(work, "opener-fails"))
    env.pop("QT_ACCESSIBILITY", None)
    app_process = subprocess.Popen([app], env=env,
                                   stdout=open(os.path.join(work, "app.out"), "w"),
                                   stderr=subprocess.STDOUT)
    failures = 0
    try:
        for what, keys, phrases in steps(url, version):
            if not play_step(log, what, keys, phrases, app_process):
                failures += 1
                break
            if what == "Enter on the link":
                deadline = time.monotonic() + WAIT_SECONDS
                while not opened(opener_log) and time.monotonic() < deadline:
                    time.sleep(0.05)
        calls = opened(opener_log)
        print(f"xdg-open calls: {calls!r}")
        if failures == 0 and calls != [url]:
            failures += 1
            print(f"  FAILED: the link handed over {calls!r}, not one call with {url!r}")
    finally:
        stop([app_process, orca])
    print(f"{'FAILED' if failures else 'passed'} in {time.monotonic() - started:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
