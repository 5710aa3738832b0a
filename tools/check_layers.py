#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own.

Each line of LAYERS is one layer, lowest first; a unit may include the units of the layers
below its own, never one beside it or above. A file belongs to the unit with the longest
matching path prefix under src/; a unit in ONLY includes only the units named there. Only
the terminal backend may include curses or terminfo. The files under CORE_WITHOUT_PROGRAM_STATE
include neither the settings nor the run state.

Usage: check_layers.py [src directory]   (default: src next to this script's folder)
"""

import os
import re
import sys

# unit=path prefix under src/; "" is the files directly in src/ (the programs).
# base, formats, calendar and calc are the core: no screen, no terminal.
LAYERS = """
base=base/
formats=formats/
calendar=calendar/
calc=calc/
ui=ui/
print=print/ render=render/ ical=ical/
help=help/
printouts=print/printouts/ editors=editors/
views=views/ screens=screens/ cli=cli/
app=app/ terminal=ui/terminal
program=
"""

# Units that may include only the units named, whatever lies below them: the command line
# computes with the core alone, so that it links no toolkit.
ONLY = {"cli": {"base", "formats", "calendar", "calc", "cli"}}

# The program's settings and what it is doing: the core takes what it needs of them as an
# argument.
PROGRAM_STATE_HEADERS = {"base/settings.h", "base/run_state.h"}
CORE_WITHOUT_PROGRAM_STATE = ("formats/", "calendar/", "calc/")

CURSES_HEADERS = {"curses.h", "ncurses.h", "term.h", "ncursesw/curses.h", "ncursesw/term.h"}
CURSES_UNITS = {"terminal"}

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLED = re.compile(r'^\s*#\s*include\s+<([^>]+)>')


def read_layers():
    units = []  # (prefix, unit, rank)
    for rank, line in enumerate(l for l in LAYERS.splitlines() if l.strip()):
        for entry in line.split():
            unit, prefix = entry.split("=")
            units.append((prefix, unit, rank))
    return units


def unit_of(path, units):
    """The (unit, rank) of a path relative to src/, or None when no prefix matches."""
    best = None
    for prefix, unit, rank in units:
        matches = path.startswith(prefix) if prefix else "/" not in path
        if matches and (best is None or len(prefix) > len(best[0])):
            best = (prefix, unit, rank)
    return best and best[1:]


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    units = read_layers()
    problems = []
    for folder, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")
            own = unit_of(path, units)
            without_state = path.startswith(CORE_WITHOUT_PROGRAM_STATE)
            if own is None:
                problems.append(f"src/{path}: its folder has no place in the layer order")
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    where = f"src/{path}:{number}"
                    angled = ANGLED.match(line)
                    if angled and angled.group(1) in CURSES_HEADERS and own[0] not in CURSES_UNITS:
                        problems.append(f"{where}: only the terminal backend includes curses or terminfo")
                    quoted = QUOTED.match(line)
                    if not quoted:
                        continue
                    target = unit_of(quoted.group(1), units)
                    if without_state and quoted.group(1) in PROGRAM_STATE_HEADERS:
                        problems.append(f"{where}: the core includes {quoted.group(1)}; "
                                        f"what it needs of the settings or the run state is an argument")
                    elif target is None:
                        problems.append(f"{where}: {quoted.group(1)} has no place in the layer order")
                    elif own[0] in ONLY and target[0] not in ONLY[own[0]]:
                        problems.append(f"{where}: {own[0]} includes {quoted.group(1)}, "
                                        f"from {target[0]}; {own[0]} may include only {', '.join(sorted(ONLY[own[0]]))}")
                    elif target[0] != own[0] and target[1] >= own[1]:
                        relation = "beside" if target[1] == own[1] else "above"
                        problems.append(f"{where}: {own[0]} includes {quoted.group(1)}, "
                                        f"from {target[0]} {relation} it")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
