#!/usr/bin/env python3
"""Writes the shipped holiday files data/holidays/FEIERTAG.<state> for the 16 German states,
byte for byte as the program's holiday file writer does (CP437, quoted fields, CR LF, rules
sorted by letter o, k, f, O, K, F, then "ENDE"). The committed files are what ships; run this
only after changing the rules below:  python3 tools/holiday_files.py
"""
import pathlib

# (name, letter, weeks or day, weekday or month); months are right-aligned in two characters.
NATIONWIDE = [
    ("Karfreitag", "O", "0", "FR"),
    ("Ostermontag", "O", "1", "MO"),
    ("Chr. Himmelfahrt", "O", "6", "DO"),
    ("Pfingstmontag", "O", "8", "MO"),
    ("Neujahr", "F", "1", " 1"),
    ("Tag der Arbeit", "F", "1", " 5"),
    ("Tag der Einheit", "F", "3", "10"),
    ("1. Weihnachtstag", "F", "25", "12"),
    ("2. Weihnachtstag", "F", "26", "12"),
]

HEILIGE_DREI_KOENIGE = ("Hl. Drei Könige", "F", "6", " 1")
FRAUENTAG = ("Frauentag", "F", "8", " 3")
OSTERSONNTAG = ("Ostersonntag", "O", "0", "SO")
PFINGSTSONNTAG = ("Pfingstsonntag", "O", "7", "SO")
FRONLEICHNAM = ("Fronleichnam", "O", "9", "DO")
MARIAE_HIMMELFAHRT = ("Mariä Himmelfahrt", "F", "15", " 8")
WELTKINDERTAG = ("Weltkindertag", "F", "20", " 9")
REFORMATIONSTAG = ("Reformationstag", "F", "31", "10")
ALLERHEILIGEN = ("Allerheiligen", "F", "1", "11")
BUSS_UND_BETTAG = ("Buß- und Bettag", "K", "-1", "MI")

STATES = {
    "BW": [HEILIGE_DREI_KOENIGE, FRONLEICHNAM, ALLERHEILIGEN],
    # Mariä Himmelfahrt is a day off in most Bavarian municipalities (those with a mainly
    # Catholic population); elsewhere in Bayern change its letter to f.
    "BY": [HEILIGE_DREI_KOENIGE, FRONLEICHNAM, MARIAE_HIMMELFAHRT, ALLERHEILIGEN],
    "BE": [FRAUENTAG],
    "BB": [OSTERSONNTAG, PFINGSTSONNTAG, REFORMATIONSTAG],
    "HB": [REFORMATIONSTAG],
    "HH": [REFORMATIONSTAG],
    "HE": [FRONLEICHNAM],
    "MV": [FRAUENTAG, REFORMATIONSTAG],
    "NI": [REFORMATIONSTAG],
    "NW": [FRONLEICHNAM, ALLERHEILIGEN],
    "RP": [FRONLEICHNAM, ALLERHEILIGEN],
    "SL": [FRONLEICHNAM, MARIAE_HIMMELFAHRT, ALLERHEILIGEN],
    "SN": [REFORMATIONSTAG, BUSS_UND_BETTAG],
    "ST": [HEILIGE_DREI_KOENIGE, REFORMATIONSTAG],
    "SH": [REFORMATIONSTAG],
    "TH": [WELTKINDERTAG, REFORMATIONSTAG],
}

# Days that are only listed, in parentheses, and change no count.
def listed_only(state):
    rules = [("Rosenmontag", "o", "-6", "MO")]
    if state == "SN" or state == "TH":
        # A day off only in some municipalities (Sorbian Lusatia, the Eichsfeld).
        rules.append(("Fronleichnam", "o", "9", "DO"))
    if state != "BB":
        rules += [("Ostersonntag", "o", "0", "SO"), ("Pfingstsonntag", "o", "7", "SO")]
    rules.append(("Volkstrauertag", "k", "-2", "SO"))
    if state != "SN":
        rules.append(("Buß- und Bettag", "k", "-1", "MI"))
    rules += [("Totensonntag", "k", "-1", "SO"), ("1. Advent", "k", "0", "SO"),
              ("Heiligabend", "f", "24", "12"), ("Silvester", "f", "31", "12")]
    return rules


def date_key(rule):
    """Rough calendar position, so each letter group reads in date order."""
    name, letter, a, b = rule
    if letter in "Oo":
        return (3, 0, int(a) * 7 + {"MO": -6, "DI": -5, "MI": -4, "DO": -3, "FR": -2, "SA": -1, "SO": 0}[b])
    if letter in "Kk":
        return (11, 0, int(a) * 7 + {"MI": -4, "SO": 0}[b])
    return (int(b), int(a), 0)


def file_bytes(rules):
    groups = {letter: [] for letter in "okfOKF"}
    for rule in rules:
        groups[rule[1]].append(rule)
    out = b""
    for letter in "okfOKF":
        for name, kind, a, b in sorted(groups[letter], key=date_key):
            assert len(name) <= 18, name
            fields = [name.ljust(18), kind, a, b]
            out += ",".join('"' + f + '"' for f in fields).encode("cp437") + b"\r\n"
    return out + b'"ENDE"\r\n'


def main():
    top = pathlib.Path(__file__).resolve().parent.parent
    target = top / "data" / "holidays"
    target.mkdir(parents=True, exist_ok=True)
    for state, own in STATES.items():
        rules = listed_only(state) + NATIONWIDE + own
        assert len(rules) <= 30, state
        (target / f"FEIERTAG.{state}").write_bytes(file_bytes(rules))
    (top / "data" / "sample").mkdir(exist_ok=True)
    (top / "data" / "sample" / "FEIERTAG.DAT").write_bytes((target / "FEIERTAG.NW").read_bytes())


if __name__ == "__main__":
    main()
