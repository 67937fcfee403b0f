#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the callcost authors
"""What a blind user hears of the page in Chromium or Firefox, with the real Orca.

Run as tests/ui/qt/spoken_window_test.py is, inside a session bus of its own
on a desktop of its own: starts Orca with its debug log on, serves the
page, opens it in the browser (Chromium as an app window), types as a user would and
reads what Orca spoke. Each computing press is spoken once, the same
result again included; the error box's message once each time the box
opens; the button named when it closes, the old result not read again.
The answers are the x87 build's.

Usage: spoken_page_test.py SITE_DIR BROWSER ORCA CALLCOST_CLI    (BROWSER: chromium or firefox-esr)
"""

import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "qt"))

from desktop_session import BUTTON_NAME, FIELD_NAMES, fail
from spoken_window_test import SpokenSteps, run_with_orca

REPOSITORY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def host_answer(cli, duration, day):
    """The x87 build's result line or error text, the separator "."."""
    run = subprocess.run([cli, "--separator", ".", duration, day], capture_output=True, text=True)
    return (run.stdout or run.stderr).rstrip("\n")


def serve(site, children):
    server = subprocess.Popen([os.environ.get("CALLCOST_NODE", "node"), os.path.join(REPOSITORY, "scripts", "serve-web.mjs"),
                               site, "0"],
                              stdout=subprocess.PIPE, text=True)
    children.append(server)
    served = re.search(r"http://\S+/", server.stdout.readline())
    if not served:
        fail("the page's server did not start")
    return served.group(0)


# Firefox's settings for the test: no first-run pages, and every address
# but the loopback one sent to a proxy that is not there.
FIREFOX_SETTINGS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "app.update.enabled": False,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "127.0.0.1",
}


def browser_command(browser, url, profile):
    if "firefox" in os.path.basename(browser):
        os.makedirs(profile)
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as settings:
            for name, value in FIREFOX_SETTINGS.items():
                settings.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        return [browser, "--no-remote", "--profile", profile, url]
    arguments = [browser, f"--user-data-dir={profile}", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-gpu", "--force-renderer-accessibility",
                 "--lang=en-US", f"--app={url}"]
    if os.getuid() == 0:
        arguments.insert(1, "--no-sandbox")  # Chromium refuses to run as root inside its sandbox
    return arguments


def open_page(browser, url, work, children):
    """The page in a window of a fresh profile, kept off the network, in
    English (the separator ".")."""
    environment = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    children.append(subprocess.Popen(browser_command(browser, url, os.path.join(work, "profile")),
                                     env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))


def main():
    site, browser, orca, cli = sys.argv[1:5]

    def session(log, children, work):
        url = serve(site, children)
        run(lambda: open_page(browser, url, work, children), log, cli)

    run_with_orca(orca, "spoken_page_test.orca.log", session)

def run(open_window, log, cli):
    steps = SpokenSteps(log, "page opens")

    def named(name, what, since):
        log.wait_for(since, lambda said: name in said, what)

    since = steps.steps[0][1]
    open_window()
    named(FIELD_NAMES[0], "the first field was not named on open", since)
    # The page can compute once it has said what separator it expects.
    log.wait_for(since, lambda said: "1.5" in said, "the duration's separator was not told")

    named(FIELD_NAMES[1], "the second field was not named on Tab",
          steps.step("Tab to the second field", ["type", "--delay", "20", "10"], ["key", "Tab"]))
    named(BUTTON_NAME, "the button was not named on Tab",
          steps.step("Tab to the button", ["type", "--delay", "20", "6"], ["key", "Tab"]))

    first = host_answer(cli, "10", "6")
    steps.compute("Space on the button", first, ["key", "space"])
    steps.compute("Space again, the same result", first, ["key", "space"])
    steps.compute("Space a third time", first, ["key", "space"])

    named(FIELD_NAMES[0], "the first field was not named on Shift+Tab",
          steps.step("Shift+Tab twice to the first field", ["key", "shift+Tab", "shift+Tab"]))
    named(BUTTON_NAME, "the button was not named on Tab",
          steps.step("a new duration, Tab twice", ["type", "--delay", "20", "1"], ["key", "Tab", "Tab"]))
    other = host_answer(cli, "1", "6")
    steps.compute("Space, another result", other, ["key", "space"])
    steps.compute("Space again, that result", other, ["key", "space"])

    message = host_answer(cli, "x", "6")

    def tells_message(said):
        return message in said.replace("\u2068", "").replace("\u2069", "")

    boxes = []
    named(FIELD_NAMES[0], "the first field was not named on Shift+Tab",
          steps.step("Shift+Tab twice to the first field again", ["key", "shift+Tab", "shift+Tab"]))
    named(BUTTON_NAME, "the button was not named on Tab",
          steps.step("a duration that is no number, Tab twice", ["type", "--delay", "20", "x"],
                     ["key", "Tab", "Tab"]))
    for name in ["a press: the box", "a press again: the box again"]:
        since = steps.step(name, ["key", "space"])
        boxes.append(since)
        log.wait_for(since, tells_message, f"the error box's message was not spoken after {name}")
        named(BUTTON_NAME, "the button was not named when the box closed",
              steps.step("Return on OK", ["key", "Return"]))
    steps.end()

    steps.check_results()
    for start in boxes:
        told = [said for said in steps.said_after(start) if tells_message(said)]
        if len(told) != 1:
            fail(f"the error box's message was spoken {len(told)} times: {steps.said_after(start)}")
    for start in steps.marks("Return on OK"):
        old = [said for said in steps.said_after(start) if other in said]
        if old:
            fail(f"the old result was read again when the box closed: {steps.said_after(start)}")
    print("PASS: every computing press spoken once, the same result again included; the error box's message "
          "once each time it opens; the button named when it closes, the old result not read again")


if __name__ == "__main__":
    main()
