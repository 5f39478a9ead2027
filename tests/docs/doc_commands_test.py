#!/usr/bin/env python3
"""Runs the commands of README.md and docs/*.md as a reader pastes them.

Every line of a ```sh block is a command (a line ending in a backslash goes on to the next).
The commands run in document order, in one scratch folder that holds the checkout's files
and `build/`, the build under test, as a fresh clone holds them after `make`; each must exit
with status 0. A command that opens a window or keeps running (the emulator without a
headless variable, a pipe into it) runs under a private Xvfb and must still be running after
a few seconds, when it is ended. `make` commands are not run (make test is what runs them):
their target must be one of the Makefile's, and every VARIABLE=value they set one the
Makefile reads. A few commands that cannot run here are listed in NOT_RUN with the reason.
Every link to a file of the checkout, or to a heading, must find it.

    doc_commands_test.py --source DIR --build DIR [--firmware | --no-firmware] [--list]

--no-firmware leaves out the commands that build firmware with the Cortex-M toolchain and run
it under QEMU (about 6 seconds); --firmware runs only those. --list prints the commands found.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import XServer  # noqa: E402


def documents(source):
    """README.md, then every page of docs/."""
    pages = sorted(name for name in os.listdir(os.path.join(source, "docs")) if name.endswith(".md"))
    return ["README.md"] + ["docs/" + name for name in pages]


# Commands a test cannot run as written, each with the reason, matched by their start.
NOT_RUN = {
    "python3 -m http.server": "serves the page until stopped, on a port that may be taken; "
                              "make web-test serves the same files",
    "DIFFERENTIAL_CASES=200000 ctest": "takes a minute; the differential ctest runs its default "
                                       "cases in make test",
    "ctest --test-dir build-test -L docs": "runs this test",
}

# Folders copied rather than linked: a command may write beside the files it reads there
# (a failed --check writes its difference picture beside the reference).
COPIED = ["tests", "examples"]

WINDOW_SECONDS = 2
COMMAND_TIMEOUT = 300


def sh_blocks(path):
    """The commands of every ```sh block of a Markdown file, as (line number, command)."""
    commands = []
    inside = False
    pending, start = "", 0
    with open(path, encoding="utf-8") as document:
        for number, line in enumerate(document, 1):
            line = line.rstrip("\n")
            if line.startswith("```"):
                inside = line.strip() == "```sh" if not inside else False
                continue
            if not inside:
                continue
            if not pending:
                start = number
            if line.endswith("\\"):
                pending += line[:-1] + " "
                continue
            command = (pending + line).strip()
            pending = ""
            if command and not command.startswith("#"):
                commands.append((start, command))
    return commands


def anchor(heading):
    """The anchor a Markdown renderer gives a heading: lower case, spaces as hyphens, no
    punctuation."""
    text = heading.strip().lower().replace("`", "")
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


def broken_links(source, document):
    """The links of a document to a file of the checkout or a heading that is not there."""
    path = os.path.join(source, document)
    with open(path, encoding="utf-8") as text:
        content = text.read()
    problems = []
    for target in re.findall(r"\]\(([^)\s]+)\)", content):
        if re.match(r"[a-z]+:", target):
            continue
        file_part, _, fragment = target.partition("#")
        linked = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) if file_part else path
        if not os.path.exists(linked):
            problems.append("%s: a link to %s, which is not there" % (document, target))
        elif fragment and linked.endswith(".md"):
            with open(linked, encoding="utf-8") as text:
                headings = [anchor(h) for h in re.findall(r"^#+ (.*)$", text.read(), re.MULTILINE)]
            if fragment not in headings:
                problems.append("%s: a link to %s, a heading that is not there" % (document, target))
    return problems


def makefile_names(source):
    with open(os.path.join(source, "Makefile"), encoding="utf-8") as makefile:
        text = makefile.read()
    targets = set(re.findall(r"^([A-Za-z0-9_.-]+):", text, re.MULTILINE))
    variables = set(re.findall(r"\$\(([A-Z0-9_]+)\)", text))
    return targets, variables


def check_make(command, targets, variables):
    """A make command names targets of the Makefile and only variables that it reads."""
    words = command.split("#")[0].split()
    names = [w for w in words if "=" not in w and w != "make"]
    problems = ["make has no target %s" % name for name in names or ["all"] if name not in targets]
    problems += ["the Makefile does not read %s" % w.split("=")[0] for w in words
                 if "=" in w and w.split("=")[0] not in variables]
    return problems


def is_firmware(command):
    """Built with the Cortex-M toolchain, or run under QEMU."""
    return "arm-none-eabi.cmake" in command or \
        command.startswith(("qemu-system-arm", "cmake --build build-"))


def opens_window(command):
    programs = ("build/display-emulator", "build/examples/thermostat")
    return any(p in command for p in programs) and "DISPLAY_EMULATOR_" not in command


def checkout_entries(source):
    """The top-level files and folders of the checkout as git knows them, so that what a reader
    made in it (hello.scene, build folders) is neither read nor written through a link."""
    listing = subprocess.run(["git", "-C", source, "ls-files"], capture_output=True, text=True)
    if listing.returncode == 0 and listing.stdout:
        return sorted({path.split("/")[0] for path in listing.stdout.splitlines()})
    return [name for name in os.listdir(source) if not name.startswith((".", "build"))]


def scratch_checkout(source, build, folder):
    """The checkout's files in a folder of their own, with build/ the build under test."""
    source = os.path.abspath(source)
    for name in checkout_entries(source):
        if name in COPIED:
            shutil.copytree(os.path.join(source, name), os.path.join(folder, name), symlinks=True)
        else:
            os.symlink(os.path.join(source, name), os.path.join(folder, name))
    os.symlink(os.path.abspath(build), os.path.join(folder, "build"))


def run(command, folder, environment):
    """None when the command did as a reader expects, else what went wrong."""
    window = opens_window(command)
    process = subprocess.Popen(["bash", "-o", "pipefail", "-c", command], cwd=folder,
                               env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, start_new_session=True)
    try:
        output, _ = process.communicate(timeout=WINDOW_SECONDS if window else COMMAND_TIMEOUT)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGTERM)
        output, _ = process.communicate()
        if window:
            return None
        return "still running after %d seconds\n%s" % (COMMAND_TIMEOUT, output.decode(errors="replace"))
    if process.returncode != 0:
        return "exit status %d\n%s" % (process.returncode, output.decode(errors="replace")[-3000:])
    if window:
        return "ended at once, where it should have shown a window\n" + output.decode(errors="replace")
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", required=True, help="the checkout")
    parser.add_argument("--build", required=True, help="the build that stands for build/")
    choice = parser.add_mutually_exclusive_group()
    choice.add_argument("--firmware", action="store_true", help="only the firmware commands")
    choice.add_argument("--no-firmware", action="store_true", help="all but the firmware commands")
    parser.add_argument("--list", action="store_true", help="print the commands, run nothing")
    arguments = parser.parse_args()

    targets, variables = makefile_names(arguments.source)
    commands = []
    for document in documents(arguments.source):
        for line, command in sh_blocks(os.path.join(arguments.source, document)):
            commands.append(("%s:%d" % (document, line), command))
    if arguments.list:
        for place, command in commands:
            print("%s: %s" % (place, command))
        return 0

    failures = [] if arguments.firmware else \
        [p for document in documents(arguments.source)
         for p in broken_links(arguments.source, document)]
    ran = checked = skipped = 0
    server = None
    folder = tempfile.mkdtemp(prefix="doc-commands-")
    try:
        scratch_checkout(arguments.source, arguments.build, folder)
        environment = dict(os.environ)
        environment.pop("CI", None)
        environment.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", "4")
        for place, command in commands:
            not_run = next((why for start, why in NOT_RUN.items() if command.startswith(start)), None)
            words = command.split()
            is_make = "make" in words and all("=" in w for w in words[:words.index("make")])
            if is_make:
                if not arguments.firmware:
                    failures += ["%s: %s: %s" % (place, command, p)
                                 for p in check_make(command, targets, variables)]
                    checked += 1
                continue
            if not_run:
                skipped += 1
                continue
            if (arguments.firmware and not is_firmware(command)) or \
                    (arguments.no_firmware and is_firmware(command)):
                continue
            if opens_window(command) and server is None:
                server = XServer()
                environment["DISPLAY"] = server.name
            started = time.monotonic()
            problem = run(command, folder, environment)
            ran += 1
            if problem:
                failures.append("%s: %s\n  %s" % (place, command, problem.replace("\n", "\n  ")))
            else:
                print("ran (%.1f s) %s: %s" % (time.monotonic() - started, place, command))
    finally:
        if server:
            server.stop()
        shutil.rmtree(folder, ignore_errors=True)

    for failure in failures:
        print("FAILED " + failure, file=sys.stderr)
    print("%d commands ran, %d make commands checked against the Makefile, %d not run (NOT_RUN "
          "says why), %d failed" % (ran, checked, skipped, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
