#!/usr/bin/env python3
"""Writes the shipped holiday files data/holidays/FEIERTAG.<region>: the 16 German states
(FEIERTAG.BY), Austria (FEIERTAG.AT) and the 26 Swiss cantons (FEIERTAG.CH-ZH), byte for byte as the program's holiday file writer does (CP437, quoted fields, CR LF, rules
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


AUSTRIA = [
    ("Neujahr", "F", "1", " 1"),
    ("Hl. Drei Könige", "F", "6", " 1"),
    ("Ostermontag", "O", "1", "MO"),
    ("Staatsfeiertag", "F", "1", " 5"),
    ("Chr. Himmelfahrt", "O", "6", "DO"),
    ("Pfingstmontag", "O", "8", "MO"),
    ("Fronleichnam", "O", "9", "DO"),
    ("Mariä Himmelfahrt", "F", "15", " 8"),
    ("Nationalfeiertag", "F", "26", "10"),
    ("Allerheiligen", "F", "1", "11"),
    ("Mariä Empfängnis", "F", "8", "12"),
    ("Christtag", "F", "25", "12"),
    ("Stefanitag", "F", "26", "12"),
    # Karfreitag has been no day off for anyone since 2019.
    ("Karfreitag", "o", "0", "FR"),
    ("Ostersonntag", "o", "0", "SO"),
    ("Pfingstsonntag", "o", "7", "SO"),
    ("1. Advent", "k", "0", "SO"),
    ("Heiliger Abend", "f", "24", "12"),
    ("Silvester", "f", "31", "12"),
]

CANTONS = ["ZH", "BE", "LU", "UR", "SZ", "OW", "NW", "GL", "ZG", "FR", "SO", "BS", "BL", "SH",
           "AR", "AI", "SG", "GR", "AG", "TG", "TI", "VD", "VS", "NE", "GE", "JU"]
ALL_CANTONS = " ".join(CANTONS)

# (rule, the cantons where it is a day off). Days a rule cannot express (the Näfelser Fahrt in
# Glarus, the Lundi du Jeûne in Waadt, the Jeûne genevois) are named in the README instead.
SWISS = [
    (("Neujahr", "F", "1", " 1"), ALL_CANTONS),
    (("Berchtoldstag", "F", "2", " 1"), "AG BE FR GE GL GR JU LU NE OW SH SO TG VD ZG ZH"),
    (("Hl. Drei Könige", "F", "6", " 1"), "SZ TI UR"),
    (("Ausrufung Republik", "F", "1", " 3"), "NE"),
    (("Josefstag", "F", "19", " 3"), "NW SZ TI UR VS"),
    (("Karfreitag", "O", "0", "FR"), " ".join(c for c in CANTONS if c != "VS")),
    (("Ostermontag", "O", "1", "MO"), " ".join(c for c in CANTONS if c != "VS")),
    (("Tag der Arbeit", "F", "1", " 5"), "BL BS JU NE SH SO TG TI ZH"),
    (("Auffahrt", "O", "6", "DO"), ALL_CANTONS),
    (("Pfingstmontag", "O", "8", "MO"), ALL_CANTONS),
    (("Fronleichnam", "O", "9", "DO"), "AI JU LU NW OW SZ TI UR VS ZG"),
    (("Unabhängigkeitstag", "F", "23", " 6"), "JU"),
    (("Peter und Paul", "F", "29", " 6"), "TI"),
    (("Bundesfeier", "F", "1", " 8"), ALL_CANTONS),
    (("Mariä Himmelfahrt", "F", "15", " 8"), "AI JU LU NW OW SZ TI UR VS ZG"),
    (("Bruder Klaus", "F", "25", " 9"), "OW"),
    (("Allerheiligen", "F", "1", "11"), "AI GL JU LU NW OW SG SZ TI UR VS ZG"),
    (("Mariä Empfängnis", "F", "8", "12"), "AI LU NW OW SZ TI UR VS ZG"),
    (("Escalade", "F", "12", "12"), "GE"),
    (("Weihnachten", "F", "25", "12"), ALL_CANTONS),
    (("Stephanstag", "F", "26", "12"), "AG AR AI BL BS BE FR GL GR LU NE NW OW SG SH SZ SO TG TI UR ZG ZH"),
    (("Restauration", "F", "31", "12"), "GE"),
]


def swiss_rules(canton):
    rules = [rule for rule, cantons in SWISS if canton in cantons.split()]
    if canton == "VS":
        rules += [("Karfreitag", "o", "0", "FR"), ("Ostermontag", "o", "1", "MO")]
    rules += [("Ostersonntag", "o", "0", "SO"), ("Pfingstsonntag", "o", "7", "SO"),
              ("1. Advent", "k", "0", "SO"), ("Heiligabend", "f", "24", "12")]
    if canton != "GE":
        rules.append(("Silvester", "f", "31", "12"))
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
    files = {state: listed_only(state) + NATIONWIDE + own for state, own in STATES.items()}
    files["AT"] = AUSTRIA
    for canton in CANTONS:
        files["CH-" + canton] = swiss_rules(canton)
    for region, rules in files.items():
        assert len(rules) <= 30, region
        (target / f"FEIERTAG.{region}").write_bytes(file_bytes(rules))
    (top / "data" / "sample").mkdir(exist_ok=True)
    (top / "data" / "sample" / "FEIERTAG.DAT").write_bytes((target / "FEIERTAG.NW").read_bytes())


if __name__ == "__main__":
    main()
