"""What a screen reader reads of the program's windows, over AT-SPI.

  atspi_results.py find WINDOW TEXT...  the window whose name is WINDOW,
      its role printed, and each TEXT in the name, description or text of
      some node below it; exits 1 naming the texts that are missing.
  atspi_results.py listen FILE SECONDS  every accessible-name change the
      program announces, the new name one a line, into FILE.

Word joiners (U+2060, which keep a number whole on the screen) are read
past, as screen readers do.
"""

import sys

import pyatspi
from gi.repository import GLib

JOINER = "\u2060"
ROLES_OF_A_WINDOW = {"frame", "dialog", "window"}


def texts_of(node):
    """The name, description and text of a node, without joiners."""
    found = [node.name or "", node.description or ""]
    try:
        text = node.queryText()
        found.append(text.getText(0, text.characterCount))
    except NotImplementedError:
        pass
    return [t.replace(JOINER, "") for t in found if t]


def walk(node, depth=0):
    yield node
    if depth > 14:
        return
    # A big table's cells beyond the first rows add nothing here.
    for i in range(min(node.childCount, 400)):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_window(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == name:
                return window
    return None


def find(window_name, wanted):
    window = find_window(window_name)
    if window is None:
        print(f"no window named {window_name!r} in the AT-SPI tree")
        return 1
    role = window.getRoleName()
    print(f"{window_name}: role {role}")
    status = 0
    if role not in ROLES_OF_A_WINDOW:
        print(f"  the window reads as a {role}, not as a window")
        status = 1
    heard = [t for node in walk(window) for t in texts_of(node)]
    for text in wanted:
        if not any(text in h for h in heard):
            print(f"  missing: {text!r}")
            status = 1
    return status


def listen(path, seconds):
    out = open(path, "w", encoding="utf-8")

    def heard(event):
        name = event.source.name if event.source is not None else ""
        out.write((name or "").replace(JOINER, "").replace("\n", " ") + "\n")
        out.flush()

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    GLib.timeout_add_seconds(seconds, pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["find"] and len(sys.argv) >= 3:
        sys.exit(find(sys.argv[2], sys.argv[3:]))
    if sys.argv[1:2] == ["listen"] and len(sys.argv) == 4:
        sys.exit(listen(sys.argv[2], int(sys.argv[3])))
    sys.exit(__doc__)
