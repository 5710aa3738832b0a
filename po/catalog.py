#!/usr/bin/env python3
"""The catalogs of ZELO's texts.

  po/catalog.py update   extract the marked texts into po/zelo.pot (xgettext) and merge
                         them into po/en.po (msgmerge); then translate what is new
  po/catalog.py check    fail when po/zelo.pot lacks a text of the sources or holds one
                         they no longer have, or po/en.po leaves a text untranslated, or
                         an English text of a screen or printout is wider than its German

A screen's text stands in a field, box or key bar made for the German: its English may not
be longer, and where the German is padded with blanks (a column follows it) the English is
exactly as long. The command line's texts (src/cli/, src/app/program.cpp) flow freely, as
does a text whose mark is preceded by a comment "// TRANSLATORS: width free" (a box that is
sized from its text), which xgettext carries into the catalog.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
POT = os.path.join(ROOT, "po", "zelo.pot")
CATALOGS = [os.path.join(ROOT, "po", "en.po")]


def sources():
    found = []
    for directory, _, names in os.walk(os.path.join(ROOT, "src")):
        for name in names:
            if name.endswith((".cpp", ".h")):
                found.append(os.path.relpath(os.path.join(directory, name), ROOT))
    return sorted(found)


def extract(output):
    # Only this program's markers: Tr (CP437 texts), TrUtf8 (UTF-8 texts), TrNoop (looked up later).
    subprocess.run(["xgettext", "--from-code=UTF-8", "--language=C++", "--keyword=", "--keyword=Tr",
                    "--keyword=TrUtf8", "--keyword=TrNoop", "--add-location=file", "--add-comments=TRANSLATORS:", "--sort-output",
                    "--package-name=zelo", "--package-version=2.20", "--msgid-bugs-address=zelo@example.org",
                    "-o", output, *sources()], cwd=ROOT, check=True)


def unquote(text):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(m.group(1), m.group(1)),
                  text)


def entries(path):
    """(msgid, msgstr, fuzzy) of each entry of a PO file, the header and obsolete ones left out."""
    result = []
    msgid = msgstr = None
    field = None
    fuzzy = False

    def finish():
        if msgid:
            result.append((msgid, msgstr or "", fuzzy))

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#~"):
                continue
            if line.startswith("#,"):
                finish()
                msgid = msgstr = field = None
                fuzzy = "fuzzy" in line
            elif line.startswith("msgid "):
                if field == "msgstr":
                    finish()
                    fuzzy = False
                msgid, msgstr, field = unquote(line[7:-1]), None, "msgid"
            elif line.startswith("msgstr "):
                msgstr, field = unquote(line[8:-1]), "msgstr"
            elif line.startswith('"') and field == "msgid":
                msgid += unquote(line[1:-1])
            elif line.startswith('"') and field == "msgstr":
                msgstr += unquote(line[1:-1])
            elif not line:
                finish()
                msgid = msgstr = field = None
                fuzzy = False
    finish()
    return result


FREE_FLOWING = ("src/cli/", "src/app/program.cpp")


def notes(path):
    """msgid -> (locations, extracted comments) of each entry of a PO or POT file."""
    result = {}
    locations, comments, msgid, field = [], [], None, None
    with open(path, encoding="utf-8") as f:
        for line in list(f) + [""]:
            line = line.strip()
            if line.startswith("#:"):
                locations += line[2:].split()
            elif line.startswith("#."):
                comments.append(line[2:].strip())
            elif line.startswith("msgid "):
                msgid, field = unquote(line[7:-1]), "msgid"
            elif line.startswith('"') and field == "msgid":
                msgid += unquote(line[1:-1])
            elif line.startswith("msgstr"):
                field = "msgstr"
            elif not line:
                if msgid:
                    result[msgid] = (locations, comments)
                locations, comments, msgid, field = [], [], None, None
    return result


def width_faults(catalog, pot_notes):
    """The screen texts of a catalog whose English does not fit the German's place."""
    faults = []
    for msgid, msgstr, fuzzy in entries(catalog):
        if not msgstr or fuzzy:
            continue
        locations, comments = pot_notes.get(msgid, ([], []))
        if not locations or all(l.startswith(FREE_FLOWING) for l in locations):
            continue
        if any("width free" in c for c in comments):
            continue
        for german, english in zip(msgid.split("\n"), msgstr.split("\n")):
            padded = german != german.rstrip(" ") and german.strip()
            if len(english) > len(german) or (padded and len(english) != len(german)):
                faults.append("%s: %r is %d characters where %r has %d%s" % (
                    os.path.relpath(catalog, ROOT), english, len(english), german, len(german),
                    " (padded: the same width)" if padded else ""))
        if msgid.count("\n") != msgstr.count("\n"):
            faults.append("%s: %r has other lines than %r" % (os.path.relpath(catalog, ROOT), msgstr, msgid))
    return faults


def check():
    with tempfile.TemporaryDirectory() as directory:
        fresh = os.path.join(directory, "zelo.pot")
        extract(fresh)
        wanted = {e[0] for e in entries(fresh)}
    stored = {e[0] for e in entries(POT)}
    pot_notes = notes(POT)
    failed = False
    for text in sorted(wanted - stored):
        print("po/zelo.pot lacks %r (po/catalog.py update)" % text)
        failed = True
    for text in sorted(stored - wanted):
        print("po/zelo.pot holds %r, which no source marks (po/catalog.py update)" % text)
        failed = True
    for catalog in CATALOGS:
        translated = {msgid for msgid, msgstr, fuzzy in entries(catalog) if msgstr and not fuzzy}
        for text in sorted(wanted - translated):
            print("%s: no translation of %r" % (os.path.relpath(catalog, ROOT), text))
            failed = True
        for fault in width_faults(catalog, pot_notes):
            print(fault)
            failed = True
    return 1 if failed else 0


def update():
    extract(POT)
    for catalog in CATALOGS:
        subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", "--add-location=file", "--sort-output",
                        catalog, POT], check=True)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in ("check", "update"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(check() if sys.argv[1] == "check" else update())
