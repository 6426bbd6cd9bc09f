#!/usr/bin/env python3
"""Drives the built web app in Debian's Chromium with the keyboard under the real Orca.

The page is served from a loopback port; Chromium runs on with-orca's Xvfb with its
accessibility tree forced on, a profile of its own and no translation offer. The maker's
host is resolved to the same loopback server, so following the link loads a stand-in page
and the server sees the address it was asked for.
Usage: web_speech_steps.py DIST_WEB MAKER_SITE_URL VERSION   (inside with-orca)
"""
import http.server
import json
import os
import shutil
import subprocess
import sys
import threading
import time
import urllib.parse

import speech_steps
from speech_steps import (ERROR, SpeechLog, heard_times, play_step, said_once, start_orca,
                          stop)


def steps(url, version):
    icon = "Ikona, klepnutím zobrazíte text o keramických kondenzátorech button"
    link = f"Webová stránka výrobce: {url} link"
    # The named texts are read with their names, as on the desktop, and not as comments.
    about = ["O programu tesavor", "Název a verze programu:", f"Tesavor v{version}",
             "Copyright © 2026 tým Tesavor", "Autor: tým Tesavor, tesavor@example.org",
             "Chcete-li autorovi poděkovat", "Děkuji! — tesa", "Verze a sestavení:", f"v{version}.",
             "TSV-2026"]
    # (what the user does, the xdotool keys, what Orca says then, in order, with the key's echo
    # where a late utterance of the step before could stand in for what is awaited; the result that
    # the step says once and only once, if any)
    return [
        # Orca turns to focus mode, where keys reach the entry, as it sees the entry take the
        # focus (see orca_settings).
        ("start", [], ["Kód kondenzátoru entry 104", "100 nF", "Focus mode"], None),
        ("delete 4", ["BackSpace"], ["10pF"], "10pF"),
        ("delete 0", ["BackSpace"], [ERROR], ERROR),
        ("delete 1: the error again", ["BackSpace"], [ERROR], ERROR),
        ("type 4: the error once more", ["4"], ["4", ERROR], ERROR),
        ("type 7", ["7"], ["7", "47pF"], "47pF"),
        ("type 3", ["3"], ["3", "47nF"], "47nF"),
        ("delete 3", ["BackSpace"], ["47pF"], "47pF"),
        ("Enter: the value's box", ["Return"],
         ["Hodnota kondenzátoru je :", "47pF  (pikoFahradů)", "OK button"], None),
        ("Enter: the box closes, the entry has the focus", ["Return"],
         ["Kód kondenzátoru entry 47", "47pF"], None),
        ("F1: the About window", ["F1"], about + [link], None),
        ("Tab to the icon", ["Tab"], ["tab", icon], None),
        ("Tab to the link", ["Tab"], ["tab", link], None),
        ("Enter on the link: the maker's page", ["Return"], ["maker"], None),
        ("Ctrl+W: the maker's page closes, back in the app", ["ctrl+w"], ["Tesavor frame"], None),
        ("Tab to the icon", ["Tab"], ["tab", icon], None),
        ("Enter on the icon: the ceramic text", ["Return"],
         ["Tesavor", "Keramické kondenzátory mají jako dielektrikum keramickou hmotu.",
          "OK button"], None),
        ("Enter: the box closes, the icon has the focus", ["Return"], [icon], None),
        ("Esc: the About window closes", ["Escape"], ["escape", "Kód kondenzátoru entry 47"], None),
    ]


MIME = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
        ".png": "image/png", ".gif": "image/gif"}


def serve(root, maker_host):
    """The page on a free loopback port; the maker's host gets a stand-in page. Gives the
    server and the list of maker addresses asked for."""
    asked = []

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = MIME

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def do_GET(self):
            if self.headers.get("Host", "").split(":")[0] == maker_host:
                asked.append(self.path)
                body = b"<!doctype html><link rel=icon href=\"data:,\"><title>maker</title>"
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, asked


# What the desktop app is heard to say, as many times (a box or window read once as it opens,
# the result once as the entry takes the focus back), and the About window not again as a box
# in front of it closes, nor the result as the windows behind a closing box come back.
HEARD = speech_steps.HEARD + [
    ("Enter: the box closes, the icon has the focus", "O programu tesavor", 0, False),
]


# Roles Orca names that the desktop app does not have: a named text read as a "comment", and
# "clickable" of anything but what a click works on in the main window, the result (as a line
# read with it, when the page has loaded before the entry took the focus) and the drawing: a
# window that takes the focus itself read as "clickable" is a fault.
NEVER_SAID = ["comment"]
DRAWING = "Výkres kondenzátoru, klepnutím otevřete O programu"


def clickable(table):
    """What Orca may call "clickable": the drawing, by its name and maybe its role, and the
    result label by each text the table shows in it, the start's too."""
    results = {"100 nF"} | {result for _, _, _, result in table if result}
    return [DRAWING, f"{DRAWING} image"] + sorted(results, key=len, reverse=True)


def never_said(said, table):
    """Faults of words said that the desktop app never makes Orca say: each "clickable" must
    come right after the name or text of a control that takes clicks."""
    faults = [f"Orca said {word!r}: {u!r}" for u in said for word in NEVER_SAID
              if word in u.split()]
    names = clickable(table)
    for u in said:
        words = u.split()
        for at, word in enumerate(words):
            before = " ".join(words[:at])
            if word == "clickable" and not any(before == n or before.endswith(" " + n)
                                               for n in names):
                faults.append(f"Orca said 'clickable' of no control that takes clicks: {u!r}")
    return faults


def opened_once(asked, path):
    """Faults in what the link asked the maker's host for: its address, once."""
    if asked == [path or "/"]:
        return []
    return [f"the link asked the maker's host for {asked!r}, not once for {path or '/'!r}"]


def chromium_profile(work):
    """A profile that offers no translation and asks nothing at first start."""
    profile = os.path.join(work, "chromium")
    os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
    prefs = {"translate": {"enabled": False}, "intl": {"accept_languages": "cs-CZ,cs"},
             "browser": {"has_seen_welcome_page": True}}
    with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as f:
        json.dump(prefs, f)
    return profile


def orca_settings():
    """Orca's settings for this test: its own, but for reading a page through as it loads. That
    reading keeps Orca in browse mode, where digits move between headings, to its end, whatever
    takes the focus meanwhile, and it starts only when the page has loaded before the entry took
    the focus, a race that the page's start wins or loses."""
    path = os.path.join(os.environ["XDG_DATA_HOME"], "orca", "user-settings.conf")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    profile = {"profile": ["Default", "default"], "sayAllOnLoad": False}
    settings = {"general": {}, "profiles": {"default": profile}, "keybindings": {},
                "pronunciations": {}}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(settings, f)


def main():
    dist, url, version = sys.argv[1:4]
    work = os.environ["ORCA_WORK"]
    log = SpeechLog(os.path.join(work, "orca.log"))
    maker = urllib.parse.urlsplit(url)
    server, asked = serve(os.path.abspath(dist), maker.hostname)
    port = server.server_address[1]

    started = time.monotonic()
    orca_settings()
    orca = start_orca(work, log)
    if orca is None:
        return 1
    env = dict(os.environ, LANG="cs_CZ.UTF-8", LANGUAGE="cs")
    browser = subprocess.Popen(
        [shutil.which("chromium"), "--force-renderer-accessibility", "--no-sandbox",
         f"--user-data-dir={chromium_profile(work)}", "--no-first-run", "--disable-gpu",
         "--disable-features=Translate", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--disable-default-apps",
         "--disable-extensions", "--password-store=basic", "--lang=cs",
         f"--host-resolver-rules=MAP {maker.hostname} 127.0.0.1:{port}",
         "--window-position=0,0", "--window-size=800,600",
         f"--app=http://127.0.0.1:{port}/"],
        env=env, stdout=open(os.path.join(work, "chromium.out"), "w"), stderr=subprocess.STDOUT)
    failures = 0
    try:
        table = steps(url, version)
        starts = []
        for what, keys, phrases, _ in table:
            starts.append(len(log.said()))
            if not play_step(log, what, keys, phrases, browser):
                failures += 1
                break
        if not failures:
            said = log.said()
            for fault in (said_once(table, said, starts) + heard_times(table, said, starts, HEARD)
                          + never_said(said, table) + opened_once(asked, maker.path)):
                failures += 1
                print(f"  FAILED: {fault}")
    finally:
        stop([browser, orca])
        server.shutdown()
    print(f"{'FAILED' if failures else 'passed'} in {time.monotonic() - started:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
