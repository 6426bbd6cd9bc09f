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
    icon = "Ikona, klepnutím zobrazíte text o keramických kondenzátorech button"
    link = f"Webová stránka výrobce: {url} link"
    # (what the user does, the xdotool keys, what Orca says then, in order; the result that the
    # step says once and only once, if any)
    return [
        ("start", [], ["Tesavor", "Kód kondenzátoru text", "104", "100 nF"], None),
        ("delete 4", ["BackSpace"], ["notification 10pF"], "notification 10pF"),
        ("delete 0", ["BackSpace"], [f"notification {ERROR}"], f"notification {ERROR}"),
        ("delete 1: the entry is empty", ["BackSpace"], [f"notification {ERROR}"],
         f"notification {ERROR}"),
        ("type 4", ["4"], ["4", f"notification {ERROR}"], f"notification {ERROR}"),
        ("type 7", ["7"], ["7", "notification 47pF"], "notification 47pF"),
        ("type 3", ["3"], ["3", "notification 47nF"], "notification 47nF"),
        ("delete 3", ["BackSpace"], ["notification 47pF"], "notification 47pF"),
        ("Enter: the value's box", ["Return"],
         ["Hodnota kondenzátoru je :", "47pF  (pikoFahradů)", "OK button"], None),
        ("Enter: the box closes, the entry has the focus", ["Return"],
         ["Kód kondenzátoru text", "47", "47pF"], None),
        ("F1: the About window", ["F1"],
         ["O programu tesavor dialog", f"Název a verze programu: Tesavor v{version}.",
          "Copyright © 2026 tým Tesavor", "Autor: tým Tesavor, tesavor@example.org",
          "Chcete-li autorovi poděkovat", "Děkuji! — tesa",
          f"Verze a sestavení: v{version}.", link], None),
        ("Tab to the icon", ["Tab"], [icon], None),
        ("Tab to the link", ["Tab"], [link], None),
        ("Enter on the link", ["Return"], ["return"], None),
        ("Tab to the icon", ["Tab"], [icon], None),
        ("Enter on the icon: the ceramic text", ["Return"],
         ["alert Tesavor", "Keramické kondenzátory mají jako dielektrikum keramickou hmotu.",
          "OK button"], None),
        ("Enter: the box closes, the icon has the focus", ["Return"], [icon], None),
        ("Esc: the About window closes", ["Escape"], ["Kód kondenzátoru text", "47"], None),
    ]


# (the step, what Orca says there and in the step after it, where a late repeat would be heard,
# how many times, whether as a whole utterance or within them, each time it stands in one): each
# box and the About window read once as they open, the box's text too, and the result once as
# the entry takes the focus back. (Orca says the About window again when the focus comes back
# to it from a box.)
HEARD = [
    ("Enter: the value's box", "Hodnota kondenzátoru je :", 1, False),
    ("Enter: the value's box", "47pF  (pikoFahradů)", 1, False),
    ("Enter: the box closes, the entry has the focus", "47pF", 1, True),
    ("F1: the About window", "O programu tesavor", 1, False),
    ("Enter on the icon: the ceramic text", "Keramické kondenzátory mají", 1, False),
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


def one_wording(text):
    """A phrase as every Orca version words it: a push button is a button (Orca 48), and a run
    of spaces or line breaks is one space (a browser joins them, a desktop text keeps them)."""
    return " ".join(re.sub(r"\bpush button\b", "button", text).split())


def in_one_wording(said):
    """What Orca said, with what differs between its versions for the same event put one way:
    Orca 48 says a notification's role and its text as two utterances, where 43 said them as
    one."""
    heard = []
    for utterance in said:
        if heard and heard[-1] == "notification":
            heard[-1] += " " + utterance
        else:
            heard.append(utterance)
    return [one_wording(u) for u in heard]


def stretch(said, starts, first, last):
    """What Orca said from the start of step `first` to the start of step `last`, or to the end."""
    return said[starts[first]:starts[last]] if last < len(starts) else said[starts[first]:]


def said_once(table, said, starts):
    """Faults in the results said while typing: each step's result once, none twice, none
    dropped. An utterance may come late, after the next key, so the whole stretch of typing
    is compared as one sequence."""
    typing = [i for i, step in enumerate(table) if step[3] is not None]
    expected = [one_wording(table[i][3]) for i in typing]
    results = set(expected)
    uttered = [u.strip(" .\u00a0") for u in in_one_wording(stretch(said, starts, typing[0], typing[-1] + 1))]
    heard = [u for u in uttered if u in results]
    if heard == expected:
        return []
    return [f"while typing, Orca said the results {heard!r}, not once each {expected!r}"]


def heard_times(table, said, starts, heard):
    """Faults of a step that says a thing more often, or less, than it should."""
    names = [step[0] for step in table]
    faults = []
    for what, phrase, times, whole in heard:
        i = names.index(what)
        phrase = one_wording(phrase)
        count = sum(int(u.strip(" .\u00a0") == phrase) if whole else u.count(phrase)
                    for u in in_one_wording(stretch(said, starts, i, i + 2)))
        if count != times:
            faults.append(f"at {what!r} and the step after, Orca said {phrase!r} {count} times, "
                          f"not {times}")
    return faults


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
        missing = find_in_order(in_one_wording(said), [one_wording(p) for p in phrases])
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
        table = steps(url, version)
        starts = []
        for what, keys, phrases, _ in table:
            starts.append(len(log.said()))
            if not play_step(log, what, keys, phrases, app_process):
                failures += 1
                break
            if what == "Enter on the link":
                deadline = time.monotonic() + WAIT_SECONDS
                while not opened(opener_log) and time.monotonic() < deadline:
                    time.sleep(0.05)
        if not failures:
            said = log.said()
            for fault in said_once(table, said, starts) + heard_times(table, said, starts, HEARD):
                failures += 1
                print(f"  FAILED: {fault}")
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
