#!/usr/bin/env python3
"""Writes src/editor/MainWindow.ui, the fixed design of the entry window, and
SireSide.ui and DamSide.ui, the contents of its two sides.

The grid has 2 x (5 stems + 5 plates + 5 headings + watermark + 31 boxes);
generating the forms keeps every position in one readable table below. The
window is built with the Sire side; the hidden Dam side is built into its
empty group when it is first needed.
Run it again after changing the table: python3 tools/make_main_ui.py
With --check it only compares: exit status 1 when a form and the table differ.
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path
from xml.sax.saxutils import escape


def column_headings():
    """The column headings from Slots::windowHeading in src/core/PedigreeRecord.cpp, where they live."""
    source = (Path(__file__).resolve().parent.parent / "src" / "core" / "PedigreeRecord.cpp").read_text(encoding="utf-8")
    body = re.search(r"QString windowHeading\(int generation\)\n\{(.*?)\n\}", source, re.S).group(1)
    return re.findall(r'QStringLiteral\("([^"]*)"\)', body)


HEADINGS = column_headings()
LABELS = ["P", "GP", "GGP", "GGGP", "GGGGP"]
STEMS = [249, 233, 206, 152, 44]

MENUS = [
    ("mnuFile", "&File", [
        ("mnuFileNew", "&New", "Ctrl+N", "New|Starts a new pedigree."),
        ("mnuFileOpen", "&Open...", "Ctrl+O", "Open Pedigree|Opens a previously saved pedigree."),
        ("submenu", "mnuFileRecent", "&Recent Pedigrees",
         [(f"mnuFileRecent{n}", f"&{n}", None, None) for n in range(1, 9)]
         + [None, ("mnuFileRecentClear", "&Clear List", None, None)]),
        ("mnuFileSave", "&Save", "Ctrl+S", "Save Pedigree|Saves the current pedigree without asking for a filename if it is not a new pedigree."),
        ("mnuFileSaveAs", "Save &As...", "Ctrl+Alt+S", "Save Pedigree As|Allows you to save the current pedigree as a new filename."),
        None,
        ("mnuFileExportAsHTML", "Export As &HTML", "Ctrl+H", "Export Pedigree As HTML|Exports the current pedigree to an html file."),
        ("mnuFileExportAsPDF", "Export As P&DF...", "Ctrl+Shift+P", "Export Pedigree As PDF|Saves the current pedigree as a printable one-page certificate."),
        None,
        ("mnuFilePrintPreview", "Print Pre&view...", None, "Print Preview|Shows the certificate as it will be printed."),
        ("mnuFilePrint", "&Print...", "Ctrl+P", "Print|Prints the current pedigree as a one-page certificate."),
        None,
        ("mnuFileExit", "E&xit", "Ctrl+Q", "Exit|Exit Brindlewick."),
    ]),
    ("mnuEdit", "&Edit", [
        ("mnuEditUndo", "&Undo", "Ctrl+Z", "Undo|This will undo the last change to the active textbox."),
        None,
        ("mnuEditCut", "Cu&t", "Ctrl+X", "Cut|Cuts the currently selected text."),
        ("mnuEditCopy", "&Copy", "Ctrl+C", "Copy|Copies the currently selected text."),
        ("mnuEditPaste", "&Paste", "Ctrl+V", "Paste|Pastes the current text that is on the clipboard to the active textbox."),
        ("mnuEditDelete", "De&lete", "Del", "Delete|Deletes the currently selected text."),
        None,
        ("mnuEditSelectAll", "Select &All", "Ctrl+A", "Select All|Selects all of the text in the active textbox."),
        ("mnuEditSwitchTabs", "Switch Active Tab", "Ctrl+Tab", None),
    ]),
    ("mnuGenerations", "&Generations", [
        ("mnuGenerationsThree", "Three", "Ctrl+3", "Three Generations|Makes the current pedigree have three generations."),
        ("mnuGenerationsFour", "Four", "Ctrl+4", "Four Generations|Makes the current pedigree have four generations."),
        ("mnuGenerationsFive", "Five", "Ctrl+5", "Five Generations|Makes the current pedigree have five generations."),
    ]),
    ("mnuTools", "&Tools", [
        ("mnuToolsColorChampionNameRed", "Make &Champion Name Red", "Ctrl+R", "Champion Name|Makes the current selected name in the active textbox a champion."),
        ("mnuToolsInsertImage", "&Insert Image", "Ctrl+I", "Insert Image|Inserts a header or footer image (depending on which textbox is active) using html code."),
        None,
        ("mnuToolsAnalysis", "Pedigree &Analysis...", "Ctrl+K", "Pedigree Analysis|Shows the inbreeding coefficient, common and repeated ancestors, and names to check."),
        ("mnuToolsHighlightRepeated", "&Highlight Repeated Ancestors", "Ctrl+L", "Highlight Repeated Ancestors|Colours the boxes of every ancestor that appears more than once."),
        ("mnuToolsTrialMating", "&Trial Mating...", None, "Trial Mating|Starts the pedigree of a planned litter from the sire's and the dam's pedigree files."),
        ("mnuToolsDogDetails", "Dog &Details...", "F4", "Dog Details|Shows and edits the registration, birth date, colour and health of the dog in the active textbox."),
        ("mnuToolsFillAncestors", "&Fill Ancestors from Library", "Ctrl+Shift+F", "Fill Ancestors|Fills the empty boxes behind the dog in the active textbox with its ancestors from the library."),
        ("mnuToolsMatingPlanner", "&Mating Planner...", None, "Mating Planner|Compares every chosen sire with every chosen dam of the library."),
    ]),
    ("mnuPreferences", "&Preferences", [
        ("mnuPreferencesUseFastExport", "Use &Fast Export", None, "Use Fast Export|Uses saved pedigree filename when exporting as an html file."),
        ("mnuPreferencesBreedingRules", "Breeding &Rules...", None, "Breeding Rules|Chooses the breeding rules that the analysis checks a mating against."),
        ("mnuPreferencesLibraryFolder", "&Library Folder...", None, "Library Folder|Chooses the folder of pedigrees that completes names, fills in ancestors and deepens the analysis."),
    ]),
    ("mnuHelp", "&Help", [
        ("mnuHelpShowHelp", "&Help", "F1", "Display Help|Displays the help file."),
        ("mnuHelpAbout", "&About", "F2", "About this program...|Displays the about information."),
    ]),
]
CHECKABLE = {"mnuGenerationsThree", "mnuGenerationsFour", "mnuGenerationsFive", "mnuPreferencesUseFastExport",
             "mnuToolsHighlightRepeated"}
CHECKED = {"mnuGenerationsFive"}
HIDDEN = {"mnuEditSwitchTabs"}


def prop(name, inner):
    return f'<property name="{name}">{inner}</property>'


def string(text):
    return f"<string>{escape(text)}</string>"


def rect(x, y, w, h):
    return prop("geometry", f"<rect><x>{x}</x><y>{y}</y><width>{w}</width><height>{h}</height></rect>")


def font(points, bold=False):
    # Size and weight only: the window chooses the family (Tahoma or its
    # look-alike) before the form is built, and every font here inherits it.
    b = "<bold>true</bold>" if bold else ""
    return prop("font", f"<font><pointsize>{points}</pointsize>{b}</font>")


def widget(cls, name, props, children=""):
    return f'<widget class="{cls}" name="{name}">{"".join(props)}{children}</widget>'


def shape(name, x, y, w, h):
    # RoundedShape paints the cream fill and the black outline itself.
    return widget("RoundedShape", name, [rect(x, y, w, h)])


def column_left(g):
    return 7 + 106 * (g - 1)


def box_top(g, i):
    if g == 1:
        return 243
    n = 2 ** (g - 1)
    return int(38 + 13.5 * (16 - n)) + 27 * (i - 1)


def side_contents(side_name, watermark, watermark_width):
    parts = []
    for g in range(1, 6):
        parts.append(shape(f"shp{side_name}L{LABELS[g-1]}", column_left(g) + 48, 15, 5, STEMS[g - 1]))
    for g in range(1, 6):
        parts.append(shape(f"shp{side_name}{LABELS[g-1]}", column_left(g), 15, 100, 17))
    for g in range(1, 6):
        parts.append(widget("QLabel", f"lbl{side_name}{LABELS[g-1]}", [
            rect(column_left(g), 15, 100, 17), font(10, True), prop("text", string(HEADINGS[g - 1])),
            prop("alignment", "<set>Qt::AlignCenter</set>")]))
    parts.append(widget("QLabel", f"lblNotice{side_name}", [
        rect(7, 378, watermark_width, 101), font(63), prop("text", string(watermark))]))
    for g in range(1, 6):
        for i in range(1, 2 ** (g - 1) + 1):
            parts.append(widget("QLineEdit", f"{side_name}{LABELS[g-1]}{i}", [rect(column_left(g), box_top(g, i), 100, 21)]))
    return "".join(parts)


def side_group(side_name, visible):
    """The side's group in the window, empty: its form fills it."""
    props = [rect(27, -4, 542, 474), prop("title", string(""))]
    if not visible:
        props += [prop("visible", "<bool>false</bool>"), prop("enabled", "<bool>false</bool>")]
    return widget("QGroupBox", f"grp{side_name}", props)


def side_form(side_name, watermark, watermark_width):
    contents = widget("QWidget", f"grp{side_name}", [rect(0, 0, 542, 474)],
                      side_contents(side_name, watermark, watermark_width))
    return (f"<ui version=\"4.0\"><class>{side_name}Side</class>" + contents
            + "<customwidgets><customwidget><class>RoundedShape</class><extends>QFrame</extends>"
            + "<header>editor/RoundedShape.h</header></customwidget></customwidgets>"
            + "<resources/><connections/></ui>")


def action(name, text, shortcut, hint):
    props = [prop("text", string(text))]
    if shortcut:
        props.append(prop("shortcut", string(shortcut)))
    if hint:
        short, long = hint.split("|", 1)
        props += [prop("toolTip", string(short)), prop("statusTip", string(long))]
    if name in CHECKABLE:
        props.append(prop("checkable", "<bool>true</bool>"))
    if name in CHECKED:
        props.append(prop("checked", "<bool>true</bool>"))
    if name in HIDDEN:
        props.append(prop("visible", "<bool>false</bool>"))
    return f'<action name="{name}">{"".join(props)}</action>'


def short_version():
    """"4.0" from the project() line of the top CMakeLists.txt, where the version lives."""
    cmake = (Path(__file__).resolve().parent.parent / "CMakeLists.txt").read_text(encoding="utf-8")
    major, minor = re.search(r"project\(\w+ VERSION (\d+)\.(\d+)", cmake).groups()
    return f"{major}.{minor}"


def main():
    header = widget("QFrame", "pnHeader", [rect(0, 0, 574, 28), prop("frameShape", "<enum>QFrame::NoFrame</enum>")],
        widget("QLabel", "lblHeader", [rect(8, 7, 39, 13), prop("text", string("Header:")),
               prop("alignment", "<set>Qt::AlignRight|Qt::AlignVCenter</set>")])
        + widget("QLineEdit", "txtHeader", [rect(53, 3, 516, 21)]))
    # The notice is opaque, so the boxes out of use are hidden behind it.
    notice = widget("QGroupBox", "grpDisabled", [rect(352, 5, 206, 456), prop("title", string("")),
                    prop("visible", "<bool>false</bool>"), prop("autoFillBackground", "<bool>true</bool>")],
        '<layout class="QVBoxLayout" name="layDisabled">'
        '<property name="leftMargin"><number>5</number></property>'
        '<property name="topMargin"><number>0</number></property>'
        '<property name="rightMargin"><number>5</number></property>'
        '<property name="bottomMargin"><number>5</number></property>'
        '<item>' + widget("QLabel", "lblDisabled", [prop("text", string("No Information Loaded")),
                    prop("alignment", "<set>Qt::AlignCenter</set>"), prop("wordWrap", "<bool>true</bool>")]) + '</item>'
        '</layout>')
    sire_dam = widget("QFrame", "pnSireDam", [rect(0, 28, 574, 470), prop("frameShape", "<enum>QFrame::NoFrame</enum>")],
        widget("QTabBar", "tsSireDam", [rect(0, 0, 21, 470)])
        + side_group("Sire", True) + side_group("Dam", False) + notice)
    central = widget("QWidget", "centralwidget", [], header + sire_dam)

    actions = []

    def menu(menu_name, title, items):
        adds = []
        submenus = []
        for item in items:
            if item is None:
                adds.append('<addaction name="separator"/>')
            elif item[0] == "submenu":
                submenus.append(menu(*item[1:]))
                adds.append(f'<addaction name="{item[1]}"/>')
            else:
                actions.append(action(*item))
                adds.append(f'<addaction name="{item[0]}"/>')
        return widget("QMenu", menu_name, [prop("title", string(title))], "".join(submenus) + "".join(adds))

    menus = [menu(*m) for m in MENUS]
    menubar = widget("QMenuBar", "mnuMain", [], "".join(menus) + "".join(f'<addaction name="{m[0]}"/>' for m in MENUS))
    status = widget("QStatusBar", "sbMain", [prop("sizeGripEnabled", "<bool>false</bool>")])

    form = widget("QMainWindow", "frmMain", [
        rect(0, 0, 574, 541), prop("windowTitle", string(f"Brindlewick v{short_version()} - [New Pedigree 1]")), font(8)],
        central + menubar + status + "".join(actions))
    # The boxes' tab order (the header, then each side in record order) is
    # set as each side is built.
    forms = {
        "MainWindow.ui": '<ui version="4.0"><class>MainWindow</class>' + form + "<resources/><connections/></ui>",
        "SireSide.ui": side_form("Sire", "SIRE", 177),
        "DamSide.ui": side_form("Dam", "DAM", 172),
    }
    folder = Path(__file__).resolve().parent.parent / "src" / "editor"
    differs = False
    for name, ui in forms.items():
        # One element a line, so that a change to the table reads as a small diff.
        tree = ET.ElementTree(ET.fromstring(ui))
        ET.indent(tree, space=" ")
        text = '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(tree.getroot(), encoding="unicode") + "\n"
        out = folder / name
        if "--check" not in sys.argv[1:]:
            out.write_text(text, encoding="utf-8")
        elif not out.exists() or out.read_text(encoding="utf-8") != text:
            print(f"{out} differs from the table in {Path(__file__).name}: run it to rewrite the form")
            differs = True
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
