#!/usr/bin/env python3
"""Reads the running program the way a screen reader does, over AT-SPI.

Usage: atspi_tree.py PROGRAM. Run it on an X display inside its own D-Bus
session (tests/on-own-display.sh dbus-run-session -- ...). It starts the program with
Qt's accessibility bridge on, walks the main window's tree (63 named text
fields, the lineage of a box), types a mating of relatives into two boxes
through the editable-text interface, opens the analysis window from the
Tools menu and checks its tables, their column headers and the read-out of
the new inbreeding figure. Exits 77 (skipped) where the accessibility bus
cannot start.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
DEADLINE = 30.0  # seconds for any one state to appear
POLL = 0.05


def skip(message):
    print("SKIP: " + message)
    sys.exit(SKIPPED)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
except (ImportError, ValueError) as error:
    skip("python3-pyatspi is not installed (%s)" % error)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def next_event():
    """Waits until the bus delivers something, or POLL seconds at most."""
    timed_out = []
    timer = GLib.timeout_add(int(POLL * 1000), lambda: timed_out.append(True) or False)
    GLib.MainContext.default().iteration(True)
    if not timed_out:
        GLib.source_remove(timer)


def wait_for(what, probe, seconds=DEADLINE):
    """Polls probe until it returns something true, at most `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            found = probe()
        except GLib.GError:
            found = None  # the tree changed under us; ask again
        if found:
            return found
        if time.monotonic() > deadline:
            fail("gave up waiting for " + what)
        next_event()


def descendants(node, skip_roles=()):
    stack = [node]
    while stack:
        current = stack.pop()
        if current is None:
            continue
        yield current
        if current.getRole() in skip_roles:
            continue
        stack.extend(current[i] for i in range(current.childCount - 1, -1, -1))


def bus_starts():
    if not shutil.which("dbus-send") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        return False
    try:
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], capture_output=True, text=True, timeout=20)
    except subprocess.TimeoutExpired:
        return False
    return reply.returncode == 0 and "unix:" in reply.stdout


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_tree.py PROGRAM")
    if not os.environ.get("DISPLAY"):
        skip("no X display (run under tests/on-own-display.sh)")
    if not bus_starts():
        skip("the accessibility bus (at-spi2-core) did not start in this D-Bus session")

    scratch = tempfile.mkdtemp(prefix="brindlewick-atspi-")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               XDG_CONFIG_HOME=os.path.join(scratch, "config"))
    program = subprocess.Popen([sys.argv[1]], env=env, cwd=scratch)
    try:
        check(program)
    finally:
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            program.kill()
        shutil.rmtree(scratch, ignore_errors=True)
    print("PASS")


def check(program):
    desktop = pyatspi.Registry.getDesktop(0)

    def our_app():
        for i in range(desktop.childCount):
            app = desktop[i]
            if app is not None and app.get_process_id() == program.pid:
                return app
        if program.poll() is not None:
            fail("the program ended with status %d" % program.returncode)
        return None

    app = wait_for("the program on the accessibility bus", our_app)

    # Listening from the start, so that the program has long learnt of the
    # listener when the figure changes.
    values = []

    def on_value(event):
        if event.source is not None and event.source.name == "Inbreeding coefficient":
            values.append(event.type)

    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")

    def window(prefix, role):
        def find():
            for i in range(app.childCount):
                top = app[i]
                if top is not None and top.getRole() == role and top.name.startswith(prefix):
                    return top
            return None
        return find

    main_window = wait_for("the main window", window("Brindlewick v", pyatspi.ROLE_FRAME))

    # The 63 boxes: every one a named text field, no two names alike.
    fields = {}

    def all_fields():
        fields.clear()
        for node in descendants(main_window, skip_roles=(pyatspi.ROLE_MENU_BAR,)):
            if node.getRole() == pyatspi.ROLE_TEXT:
                fields.setdefault(node.name, []).append(node)
        return sum(len(nodes) for nodes in fields.values()) >= 63

    wait_for("63 text fields in the main window", all_fields)
    count = sum(len(nodes) for nodes in fields.values())
    if count != 63:
        fail("the main window exposes %d text fields, not 63" % count)
    if "" in fields:
        fail("%d text fields have no name" % len(fields[""]))
    repeated = [name for name, nodes in fields.items() if len(nodes) > 1]
    if repeated:
        fail("text fields share names: %s" % repeated)
    for name in ("Header", "Sire side, Parent 1", "Sire side, Grand Parents 2", "Dam side, GGGG Parents 16"):
        if name not in fields:
            fail("no text field named %r among %s" % (name, sorted(fields)))
    lineage = fields["Sire side, GG Parents 3"][0].description
    if lineage != "the sire's dam's sire":
        fail("the description of Sire side, GG Parents 3 is %r" % lineage)

    # A mating of relatives, typed through the editable-text interface.
    fields["Sire side, Grand Parents 1"][0].queryEditableText().setTextContents("Abe")
    fields["Dam side, Grand Parents 1"][0].queryEditableText().setTextContents("Abe")

    def analysis_item():
        for node in descendants(main_window):
            if node.getRole() == pyatspi.ROLE_MENU_ITEM and node.name == "Pedigree Analysis...":
                return node
        return None

    item = wait_for("the Pedigree Analysis menu item", analysis_item)
    actions = item.queryAction()
    press = [i for i in range(actions.nActions) if actions.getName(i).lower() in ("press", "click", "activate")]
    actions.doAction(press[0] if press else 0)

    analysis = wait_for("the analysis window", window("Pedigree Analysis", pyatspi.ROLE_DIALOG))

    def tables():
        found = {node.name: node for node in descendants(analysis) if node.getRole() == pyatspi.ROLE_TABLE}
        return found if {"Common ancestors", "Repeated ancestors"} <= set(found) else None

    found = wait_for("the analysis window's tables", tables)
    for name in ("Common ancestors", "Repeated ancestors"):
        table = found[name].queryTable()
        wait_for("a row in " + name, lambda: table.nRows >= 1)
        headers = [table.getColumnHeader(c) for c in range(table.nColumns)]
        if table.nColumns < 2 or any(header is None or not header.name for header in headers):
            fail("the columns of %s have no headers: %s" % (name, [h.name if h else None for h in headers]))
        print("%s: %s" % (name, [header.name for header in headers]))

    coi = [node for node in descendants(analysis) if node.name == "Inbreeding coefficient"]
    if not coi:
        fail("no label named Inbreeding coefficient in the analysis window")
    figure = coi[0].queryText()
    wait_for("the inbreeding figure of the typed mating", lambda: "12.50%" in figure.getText(0, -1))
    # A closer mating while the window is open: the new figure is announced.
    del values[:]
    fields["Sire side, Grand Parents 2"][0].queryEditableText().setTextContents("Bea")
    fields["Dam side, Grand Parents 2"][0].queryEditableText().setTextContents("Bea")
    wait_for("the figure of the closer mating", lambda: "25.00%" in figure.getText(0, -1))
    wait_for("the new figure announced as a value change", lambda: values)


if __name__ == "__main__":
    main()
