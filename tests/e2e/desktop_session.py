"""A private desktop session for driving a program through AT-SPI.

DesktopSession starts, each on its own, a virtual X server on a display it
picks itself, a D-Bus session bus and the accessibility bus, with a runtime
folder of its own, and puts their addresses into os.environ so that pyatspi
(imported afterwards) and every program started through start() use them.
Leaving the session ends every process it started and every process those
started, on every path: the driver becomes their subreaper, so even a
service that detaches itself stays among its descendants.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

_PR_SET_CHILD_SUBREAPER = 36


class SessionError(RuntimeError):
    pass


def _read_line(stream, what, timeout):
    """One line from a pipe, waited for at most timeout seconds."""
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            raise SessionError(f"no {what} within {timeout:.0f} s")
        chunk = os.read(stream.fileno(), 256)
        if not chunk:
            raise SessionError(f"{what}: the process ended before writing it")
        data += chunk
    return data.decode().strip()


def _children():
    """Map of parent pid to the pids of its children, from /proc."""
    tree = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # The command name may hold blanks: the parent follows ')'.
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        tree.setdefault(int(fields[1]), []).append(int(entry))
    return tree


def _descendants(pid):
    """Every process below pid, parents before their children."""
    tree = _children()
    found, todo = [], list(tree.get(pid, []))
    while todo:
        child = todo.pop(0)
        found.append(child)
        todo.extend(tree.get(child, []))
    return found


def _become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise SessionError(f"prctl(PR_SET_CHILD_SUBREAPER): {os.strerror(ctypes.get_errno())}")


class DesktopSession:
    def __init__(self, width=1280, height=1024, log_dir=None):
        self._size = f"{width}x{height}x24"
        self._log_dir = log_dir
        self._processes = []
        self._env = dict(os.environ)
        self._runtime_dir = None

    # -- the session ------------------------------------------------------

    def __enter__(self):
        _become_subreaper()
        self._runtime_dir = tempfile.mkdtemp(prefix="e2e-runtime-")
        self._env["XDG_RUNTIME_DIR"] = self._runtime_dir
        try:
            self._start_display()
            self._start_session_bus()
            self._start_accessibility_bus()
        except BaseException:
            self.close()
            raise
        os.environ.update(self._env)
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _log(self, name):
        if not self._log_dir:
            return subprocess.DEVNULL
        return open(os.path.join(self._log_dir, name + ".log"), "ab")

    def _spawn(self, args, name, env=None, stdout=None):
        """Starts args in a session of its own; standard error (and standard
        output, unless a pipe is asked for) goes to the log name.log."""
        log = self._log(name)
        try:
            process = subprocess.Popen(
                args, env=env or self._env, stdin=subprocess.DEVNULL,
                stdout=log if stdout is None else stdout, stderr=log, start_new_session=True)
        finally:
            if log is not subprocess.DEVNULL:
                log.close()  # the child has its own copy
        self._processes.append(process)
        return process

    def _start_display(self):
        xvfb = self._spawn(
            ["Xvfb", "-displayfd", "1", "-screen", "0", self._size,
             "-nolisten", "tcp", "-noreset", "+extension", "XTEST"],
            "xvfb", stdout=subprocess.PIPE)
        self._env["DISPLAY"] = ":" + _read_line(xvfb.stdout, "X display number", 20)
        # Nothing else of the desktop leaks in from outside.
        for name in ("WAYLAND_DISPLAY", "XAUTHORITY", "AT_SPI_BUS_ADDRESS"):
            self._env.pop(name, None)

    def _start_session_bus(self):
        bus = self._spawn(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             "--print-address=1"], "dbus-session", stdout=subprocess.PIPE)
        self._env["DBUS_SESSION_BUS_ADDRESS"] = _read_line(
            bus.stdout, "D-Bus session bus address", 20)

    def _start_accessibility_bus(self):
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                    "at-spi-bus-launcher")
        # The launcher owns org.a11y.Bus once the bus is up; asking for the
        # address earlier would start a second launcher through activation.
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            owned = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 "string:org.a11y.Bus"],
                env=self._env, capture_output=True, text=True, timeout=10)
            if "boolean true" in owned.stdout:
                return
            time.sleep(0.1)
        raise SessionError("the accessibility bus (org.a11y.Bus) did not come up within 20 s")

    # -- programs in the session ------------------------------------------

    def start(self, args, name, extra_env=None):
        """Starts a program in the session; it is ended with the session."""
        env = dict(self._env)
        env.update(extra_env or {})
        return self._spawn(args, name, env=env)

    def run(self, args, timeout=20):
        """Runs a short helper in the session and waits for it; a failure
        raises subprocess.CalledProcessError."""
        return subprocess.run(args, env=self._env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout, check=True)

    def close(self):
        """Ends every process below the driver: the programs started in the
        session first, then the buses and the display."""
        started = [p for p in self._processes if p.args[0] not in _INFRASTRUCTURE]
        for process in started:
            _end([process.pid] + _descendants(process.pid), 5)
        _end(_descendants(os.getpid()), 5)
        for process in self._processes:
            process.poll()
            for stream in (process.stdout, process.stderr):
                if stream:
                    stream.close()
        self._processes = []
        if self._runtime_dir:
            shutil.rmtree(self._runtime_dir, ignore_errors=True)
            self._runtime_dir = None


_INFRASTRUCTURE = ("Xvfb", "dbus-daemon", "/usr/libexec/at-spi-bus-launcher")


def _end(pids, timeout):
    """SIGTERM, then after timeout seconds SIGKILL, to each of pids, reaping
    those that are the driver's children (or orphans it took over)."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + timeout
        while True:
            _reap()
            pids = [pid for pid in pids if _alive(pid)]
            if not pids or time.monotonic() >= deadline:
                break
            time.sleep(0.05)
        if not pids:
            return


def _reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False
