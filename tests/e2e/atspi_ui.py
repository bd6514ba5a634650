"""Driving a running program as a user would, through AT-SPI.

Controls are found in the program's accessibility tree by accessible name
and role; they are worked with the pointer and the keyboard of the X
display (XTest, through xdotool), so a modal window a command opens never
blocks the driver. Reading (names, states, texts, table cells) goes through
AT-SPI. Every wait is a bounded poll that fails with UiError naming what it
waited for.

REQUIRES: the session's DISPLAY and DBUS_SESSION_BUS_ADDRESS are in
os.environ before this module is imported (pyatspi connects at import).
"""

import subprocess
import time

import pyatspi

DEFAULT_TIMEOUT = 20.0
POLL_INTERVAL = 0.1
DOUBLE_CLICK_GAP = 0.8  # seconds; longer than the toolkit's double-click interval


class UiError(AssertionError):
    pass


def wait_until(what, probe, timeout=DEFAULT_TIMEOUT):
    """The first truthy value of probe(), polled for at most timeout seconds.

    A probe that raises (a node that went away while it was looked at) counts
    as not yet. what names the awaited state in the failure; a callable is
    asked for it then, so that it can tell what was seen at the end.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Exception as error:  # the tree changes under the probe
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            if callable(what):
                what = what()
            raise UiError(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(POLL_INTERVAL)


# -- reading the tree ------------------------------------------------------

def role_of(node):
    return node.getRoleName()


def showing(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def active(window):
    """Whether window is the active one, which takes the keys typed."""
    return window.getState().contains(pyatspi.STATE_ACTIVE)


def labels_of(node):
    """The names of the nodes that label node (its labelled-by relations)."""
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names.extend(relation.getTarget(i).name for i in range(relation.getNTargets()))
    return names


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def find_all(root, name=None, role=None, visible=True, max_depth=40):
    """Every node under root (root included) with this name and role.

    name is the exact accessible name, or a callable deciding on the name;
    role is the AT-SPI role name ("push button", "menu item" …). visible:
    only nodes that are showing, and only under showing parents.
    """
    found = []
    stack = [(root, 0)]
    while stack:
        node, depth = stack.pop()
        try:
            if visible and not showing(node):
                continue
            node_name = node.name
            matches_name = name is None or (name(node_name) if callable(name) else node_name == name)
            if matches_name and (role is None or role_of(node) == role):
                found.append(node)
            if depth < max_depth:
                stack.extend((child, depth + 1) for child in reversed(list(children(node))))
        except Exception:
            continue  # gone while walked
    return found


def describe(name, role):
    parts = [f'"{name}"' if isinstance(name, str) else "a control"]
    if role:
        parts.append(f"({role})")
    return " ".join(parts)


def find(root, name=None, role=None, timeout=DEFAULT_TIMEOUT, visible=True):
    """The one showing node under root with this name and role, waited for."""
    def probe():
        nodes = find_all(root, name, role, visible)
        return nodes[0] if len(nodes) == 1 else None

    def ambiguous():
        return len(find_all(root, name, role, visible)) > 1

    try:
        return wait_until(f"{describe(name, role)} to show", probe, timeout)
    except UiError:
        if ambiguous():
            raise UiError(f"{describe(name, role)} is shown more than once") from None
        raise


def find_labelled(root, label, role, timeout=DEFAULT_TIMEOUT):
    """The one showing node of role labelled by label (a label whose buddy
    it is, or the group box around it), as a screen reader names it."""
    def probe():
        nodes = [n for n in find_all(root, role=role) if label in labels_of(n)]
        return nodes[0] if len(nodes) == 1 else None
    return wait_until(f'the {role} labelled "{label}"', probe, timeout)


def text_of(node):
    """The node's text (Text interface), else its name."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return node.name


def set_text(node, text, timeout=DEFAULT_TIMEOUT):
    """Replaces the whole text of an editable node (its EditableText
    interface: the box changes as by a paste over all of it) and waits until
    the node reads text back. Letters the box turns to capitals are to be
    given in capitals."""
    node.queryEditableText().setTextContents(text)
    wait_until(lambda: f'"{node.name}" ({role_of(node)}) to hold "{text}" (it holds "{text_of(node)}")',
               lambda: text_of(node) == text, timeout)


def focused_row(table):
    """The row of the table's current cell (the cell with the focused
    state); None when no cell has it."""
    cells = table.queryTable()
    for r in range(cells.nRows):
        for c in range(cells.nColumns):
            if focused(cells.getAccessibleAt(r, c)):
                return r
    return None


def table_rows(table):
    """The cells of a table as a list of rows of their texts."""
    cells = table.queryTable()
    return [[cells.getAccessibleAt(r, c).name for c in range(cells.nColumns)]
            for r in range(cells.nRows)]


def table_header(table):
    """The column captions of a table."""
    cells = table.queryTable()
    return [cells.getColumnDescription(c) for c in range(cells.nColumns)]


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if box.width <= 0 or box.height <= 0:
        raise UiError(f'"{node.name}" ({role_of(node)}) has no area on the screen')
    return box.x + box.width // 2, box.y + box.height // 2


# -- the program -------------------------------------------------------------

class Program:
    """One running program in the accessibility tree, and its input."""

    def __init__(self, process, run):
        self.process = process
        self._run = run  # runs a helper (xdotool) in the session
        self._last_click = None  # ((x, y), when)
        self.app = wait_until("the program to appear on the accessibility bus", self._find_app)

    def _find_app(self):
        if self.process.poll() is not None:
            raise UiError(f"the program ended with status {self.process.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid and app.childCount > 0:
                    return app
            except Exception:
                continue
        return None

    def alive(self):
        return self.process.poll() is None

    # -- windows --------------------------------------------------------

    def windows(self):
        return [w for w in children(self.app) if showing(w)]

    def window(self, title, roles=("frame", "dialog", "alert"), timeout=DEFAULT_TIMEOUT):
        """The showing top-level window with this title."""
        def probe():
            if not self.alive():
                raise UiError(f"the program ended with status {self.process.returncode}")
            matches = [w for w in self.windows() if w.name == title and role_of(w) in roles]
            return matches[-1] if matches else None
        return wait_until(f'the window "{title}"', probe, timeout)

    def _message_box(self, text, title):
        for w in self.windows():
            if role_of(w) in ("alert", "dialog") and (title is None or w.name == title):
                if find_all(w, text, "label"):
                    return w
        return None

    def message_box(self, text, title=None, timeout=DEFAULT_TIMEOUT):
        """The message box showing text (with the caption title, when given)."""
        return wait_until(f'the message box "{text}"', lambda: self._message_box(text, title), timeout)

    def answer(self, text, button, title=None, timeout=DEFAULT_TIMEOUT):
        """Answers the message box showing text with the button named button
        (a name or a tuple of names, e.g. ("Yes", "Да")) and waits until the
        box has gone."""
        box = self.message_box(text, title, timeout)
        names = (button,) if isinstance(button, str) else tuple(button)
        self.click(find(box, lambda n: n in names, "push button", timeout))
        wait_until(f'the message box "{text}" to close',
                   lambda: self._message_box(text, title) is None, timeout)

    def no_message_box(self, title):
        """Fails when a message box with this title is shown (an error the
        step did not expect), naming its text."""
        for w in self.windows():
            if role_of(w) in ("alert", "dialog") and w.name == title:
                texts = [n.name for n in find_all(w, role="label") if n.name]
                raise UiError(f"unexpected message box: {' / '.join(texts)}")

    # -- input ----------------------------------------------------------

    def xdotool(self, *args):
        self._run(["xdotool", *args])

    def click(self, node):
        """A left click in the middle of node, once it is enabled."""
        wait_until(f'"{node.name}" ({role_of(node)}) to be enabled', lambda: enabled(node))
        x, y = centre(node)
        # A second click on the same spot soon after the first would be a
        # double click.
        if self._last_click and self._last_click[0] == (x, y):
            time.sleep(max(0.0, self._last_click[1] + DOUBLE_CLICK_GAP - time.monotonic()))
        # The X server takes the move and the click in this order. (No
        # --sync: it waits forever when the pointer is there already.)
        self.xdotool("mousemove", str(x), str(y), "click", "1")
        self._last_click = ((x, y), time.monotonic())

    def key(self, *keys):
        """Keys (X keysym names, e.g. "space", "Delete", "Escape") as typed
        into the window that has the keyboard focus."""
        self.xdotool("key", "--delay", "50", *keys)

    def choose(self, button, *path):
        """Opens the drop-down menu of button with a click and chooses the
        items of path in turn, each in the menu the one before it opened."""
        self.click(button)
        owner = button
        for item_name in path:
            item = find(owner, item_name, "menu item")
            self.click(item)
            owner = item
