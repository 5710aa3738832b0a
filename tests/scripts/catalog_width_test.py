#!/usr/bin/env python3
"""The catalog check's width rule on planted translations: a screen text may not grow, a
padded one keeps its width, the command line's and those marked "width free" flow."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(sys.argv[1], "po"))
import catalog  # noqa: E402

CASES = [
    # German, English, where, comment, fits
    (" Ende  ", " Exit  ", "src/ui/draw.cpp", "", True),
    (" Ende  ", " Exit ", "src/ui/draw.cpp", "", False),  # a column would move
    ("Zurück", "Back", "src/ui/draw.cpp", "", True),
    ("Zurück", "Go back", "src/ui/draw.cpp", "", False),
    ("Zurück", "Go back", "src/cli/cli.cpp", "", True),
    ("Zurück", "Go back", "src/ui/draw.cpp", "TRANSLATORS: width free", True),
    ("Zeile 1\\nZeile 2", "Line 1\\nLine 22", "src/help/info_screen.cpp", "", True),
    ("Zeile 1\\nZeile 2", "Line 1\\nLonger line 2", "src/help/info_screen.cpp", "", False),
]

failed = 0
with tempfile.TemporaryDirectory() as directory:
    for german, english, where, comment, fits in CASES:
        path = os.path.join(directory, "en.po")
        with open(path, "w", encoding="utf-8") as f:
            f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
            f.write('msgid "%s"\nmsgstr "%s"\n' % (german, english))
        notes = {catalog.unquote(german): ([where], [comment] if comment else [])}
        faults = catalog.width_faults(path, notes)
        if bool(faults) == fits:
            print("FAIL: %r -> %r in %s: %s" % (german, english, where, faults or "no fault found"))
            failed += 1
sys.exit(1 if failed else 0)
