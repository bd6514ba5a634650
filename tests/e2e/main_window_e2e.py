#!/usr/bin/env python3
"""The program driven from outside, as a user would, through AT-SPI.

Makes a fresh program folder, starts a private desktop session (virtual X
display, D-Bus session bus, accessibility bus) and the program in it, runs
the STEPS of main_window_steps and register_steps one after the other,
ends the session, and then runs their CHECKS on the files the program
left. Exit status 0 when every step and check passed; on a failure the message names what was awaited, and
the run's folder (program folder, logs, a screenshot) is kept and named.
"""

import argparse
import os
import shutil
import signal
import sys
import tempfile
import time
import traceback

# The modules beside this script, without byte-code files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import DesktopSession  # noqa: E402
from program_folder import ProgramFolder  # noqa: E402


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--talcards", required=True, help="the program")
    parser.add_argument("--dbftool", required=True, help="the table tool")
    parser.add_argument("--cli", required=True, help="the program's command-line twin")
    parser.add_argument("--bik", required=True, help="the build's bank identification code")
    parser.add_argument("--tables", required=True, help="folder with the build's *.dbf")
    parser.add_argument("--data", required=True, help="the tests' data folder")
    parser.add_argument("--work", help="folder for the run, emptied first (default: a temporary one, "
                                       "removed after a pass)")
    return parser.parse_args()


def timed(name, action):
    started = time.monotonic()
    action()
    print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)


def run(args, work):
    folder = ProgramFolder(os.path.join(work, "program"), args.tables, args.dbftool)
    with DesktopSession(log_dir=work) as session:
        # pyatspi connects when imported: only inside the session.
        import main_window_steps as steps
        import register_steps
        import xml_steps
        context = steps.Run(args, work, folder, session)
        try:
            for step in steps.STEPS + register_steps.STEPS + xml_steps.STEPS + steps.FINAL_STEPS:
                timed(step.__name__, lambda: step(context))
        except BaseException:
            screenshot(session, work)
            raise
    for check in steps.CHECKS + register_steps.CHECKS + xml_steps.CHECKS:
        timed(check.__name__, lambda: check(context))


def screenshot(session, work):
    try:
        session.run(["import", "-window", "root", os.path.join(work, "failure.png")])
    except Exception as error:
        print(f"no screenshot: {error}", file=sys.stderr)


def main():
    # A termination ends the session's processes as a failure does.
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda number, frame: sys.exit(128 + number))
    args = parse_args()
    if args.work:
        shutil.rmtree(args.work, ignore_errors=True)
        os.makedirs(args.work)
    work = args.work or tempfile.mkdtemp(prefix="talcards-e2e-")
    started = time.monotonic()
    try:
        run(args, work)
    except Exception:
        traceback.print_exc()
        print(f"FAILED after {time.monotonic() - started:.1f} s; kept for inspection: {work}",
              file=sys.stderr, flush=True)
        return 1
    print(f"passed in {time.monotonic() - started:.1f} s", flush=True)
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
