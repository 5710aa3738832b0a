#!/usr/bin/env python3
"""Writes the shipped holiday files data/holidays/FEIERTAG.<region>: the 16 German states
(FEIERTAG.BY), Austria (FEIERTAG.AT) and the 26 Swiss cantons (FEIERTAG.CH-ZH), byte for byte as the program's holiday file writer does (CP437, quoted fields, CR LF, rules
sorted by letter, descending: w, t, o, k, j, f, W, T, O, K, J, F, then "ENDE"). The rules hold
in the years the law gave them ("F 2019-": since 2019); what was decided for each Swiss canton,
and why, is in data/holidays/DECISIONS.md. The same run writes the English set,
data/holidays/en/FEIERTAG.<region>: the same rules in the same order, the names in English.
The committed files are what ships; run this only after changing the rules below:
python3 tools/holiday_files.py
"""
import pathlib

# (name, letter and years, weeks or day, weekday or month); months are right-aligned in two
# characters, the weekday of a W rule in three, as the writer lays them out.
NATIONWIDE = [
    ("Karfreitag", "O", "0", "FR"),
    ("Ostermontag", "O", "1", "MO"),
    ("Chr. Himmelfahrt", "O", "6", "DO"),
    ("Pfingstmontag", "O", "8", "MO"),
    ("Neujahr", "F", "1", " 1"),
    ("Tag der Arbeit", "F", "1", " 5"),
    # 3 October since the unity of 1990.
    ("Tag der Einheit", "F 1990-", "3", "10"),
    ("1. Weihnachtstag", "F", "25", "12"),
    ("2. Weihnachtstag", "F", "26", "12"),
]

# The old states' day of German unity, 17 June, from 1954 until it gave way to 3 October.
SIEBZEHNTER_JUNI = ("Tag der Einheit", "F 1954-1990", "17", " 6")
WEST = ["BW", "BY", "BE", "HB", "HH", "HE", "NI", "NW", "RP", "SL", "SH"]

HEILIGE_DREI_KOENIGE = ("Hl. Drei Könige", "F", "6", " 1")
FRAUENTAG_BE = ("Frauentag", "F 2019-", "8", " 3")
FRAUENTAG_MV = ("Frauentag", "F 2023-", "8", " 3")
# Berlin's one-off days of liberation, the 75th and 80th anniversary of the war's end.
BEFREIUNG = [("Tag der Befreiung", "F 2020", "8", " 5"), ("Tag der Befreiung", "F 2025", "8", " 5")]
OSTERSONNTAG = ("Ostersonntag", "O", "0", "SO")
PFINGSTSONNTAG = ("Pfingstsonntag", "O", "7", "SO")
FRONLEICHNAM = ("Fronleichnam", "O", "9", "DO")
MARIAE_HIMMELFAHRT = ("Mariä Himmelfahrt", "F", "15", " 8")
WELTKINDERTAG = ("Weltkindertag", "F 2019-", "20", " 9")
REFORMATIONSTAG = ("Reformationstag", "F", "31", "10")
# The 500th anniversary of the Reformation made 31 October 2017 a day off in every state;
# HB, HH, NI and SH kept it from 2018 on.
REFORMATIONSTAG_2017 = ("Reformationstag", "F 2017", "31", "10")
REFORMATIONSTAG_SEIT_2017 = ("Reformationstag", "F 2017-", "31", "10")
ALLERHEILIGEN = ("Allerheiligen", "F", "1", "11")
BUSS_UND_BETTAG = ("Buß- und Bettag", "K", "-1", "MI")
# A day off everywhere until 1994; from 1995 only Sachsen kept it, to pay for the care insurance.
BUSS_UND_BETTAG_BIS_1994 = ("Buß- und Bettag", "K -1994", "-1", "MI")

STATES = {
    "BW": [HEILIGE_DREI_KOENIGE, FRONLEICHNAM, ALLERHEILIGEN, REFORMATIONSTAG_2017],
    # Mariä Himmelfahrt is a day off in most Bavarian municipalities (those with a mainly
    # Catholic population); elsewhere in Bayern change its letter to f.
    "BY": [HEILIGE_DREI_KOENIGE, FRONLEICHNAM, MARIAE_HIMMELFAHRT, ALLERHEILIGEN, REFORMATIONSTAG_2017],
    "BE": [FRAUENTAG_BE, *BEFREIUNG, REFORMATIONSTAG_2017],
    "BB": [OSTERSONNTAG, PFINGSTSONNTAG, REFORMATIONSTAG],
    "HB": [REFORMATIONSTAG_SEIT_2017],
    "HH": [REFORMATIONSTAG_SEIT_2017],
    "HE": [FRONLEICHNAM, REFORMATIONSTAG_2017],
    "MV": [FRAUENTAG_MV, REFORMATIONSTAG],
    "NI": [REFORMATIONSTAG_SEIT_2017],
    "NW": [FRONLEICHNAM, ALLERHEILIGEN, REFORMATIONSTAG_2017],
    "RP": [FRONLEICHNAM, ALLERHEILIGEN, REFORMATIONSTAG_2017],
    "SL": [FRONLEICHNAM, MARIAE_HIMMELFAHRT, ALLERHEILIGEN, REFORMATIONSTAG_2017],
    "SN": [REFORMATIONSTAG, BUSS_UND_BETTAG],
    "ST": [HEILIGE_DREI_KOENIGE, REFORMATIONSTAG],
    "SH": [REFORMATIONSTAG_SEIT_2017],
    "TH": [WELTKINDERTAG, REFORMATIONSTAG],
}
for state in WEST:
    STATES[state].append(SIEBZEHNTER_JUNI)
for state in STATES:
    if state != "SN":
        STATES[state].append(BUSS_UND_BETTAG_BIS_1994)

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
        rules.append(("Buß- und Bettag", "k 1995-", "-1", "MI"))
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
    # A day off since 1967 (the two years before, a day of the flag only).
    ("Nationalfeiertag", "F 1967-", "26", "10"),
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

# (rule, the cantons where it is a day off). Checked canton by canton against the cantonal
# law; the reasons are in data/holidays/DECISIONS.md.
SWISS = [
    (("Neujahr", "F", "1", " 1"), " ".join(c for c in CANTONS if c != "NE")),
    # Neuchâtel: 2 January and 26 December are days off only when the day before is a Sunday.
    (("Neujahr", "F +SO>MO", "1", " 1"), "NE"),
    (("Berchtoldstag", "F", "2", " 1"), "AG BE FR JU TG VD"),
    # Customary, but no day off by law.
    (("Berchtoldstag", "f", "2", " 1"), "GE GL GR LU OW SH SO ZG ZH"),
    (("Hl. Drei Könige", "F", "6", " 1"), "SZ TI UR"),
    (("Ausrufung Republik", "F", "1", " 3"), "NE"),
    (("Josefstag", "F", "19", " 3"), "NW SZ TI UR VS"),
    (("Karfreitag", "O", "0", "FR"), " ".join(c for c in CANTONS if c not in ("TI", "VS"))),
    (("Ostermontag", "O", "1", "MO"), " ".join(c for c in CANTONS if c != "VS")),
    # Glarus: the first Thursday of April, a week later when that is Maundy Thursday.
    (("Gründonnerstag", "o", "0", "DO"), "GL"),
    (("Näfelser Fahrt", "W FT>DO", "1.4", " DO"), "GL"),
    (("Tag der Arbeit", "F", "1", " 5"), "BL BS JU NE SH TG TI ZH"),
    # Solothurn: from noon only.
    (("Tag der Arbeit", "f", "1", " 5"), "SO"),
    (("Auffahrt", "O", "6", "DO"), ALL_CANTONS),
    (("Pfingstmontag", "O", "8", "MO"), ALL_CANTONS),
    (("Fronleichnam", "O", "9", "DO"), "AI JU LU NW OW SZ TI UR VS ZG"),
    (("Unabhängigkeitstag", "F", "23", " 6"), "JU"),
    (("Peter und Paul", "F", "29", " 6"), "TI"),
    # A federal day off since 1994, after the vote of 1993.
    (("Bundesfeier", "F 1994-", "1", " 8"), ALL_CANTONS),
    (("Bundesfeier", "f -1993", "1", " 8"), ALL_CANTONS),
    (("Mariä Himmelfahrt", "F", "15", " 8"), "AI JU LU NW OW SZ TI UR VS ZG"),
    # Geneva: the Thursday after the first Sunday of September.
    (("Jeûne genevois", "W", "5.9", " DO"), "GE"),
    # Vaud: the Monday after the third Sunday of September (the federal day of prayer).
    (("Lundi du Jeûne", "W", "16.9", " MO"), "VD"),
    (("Bruder Klaus", "F", "25", " 9"), "OW"),
    (("Allerheiligen", "F", "1", "11"), "AI GL JU LU NW OW SG SZ TI UR VS ZG"),
    (("Mariä Empfängnis", "F", "8", "12"), "AI LU NW OW SZ TI UR VS ZG"),
    # Geneva's Escalade is a feast, no public holiday.
    (("Escalade", "f", "12", "12"), "GE"),
    (("Weihnachten", "F", "25", "12"), " ".join(c for c in CANTONS if c != "NE")),
    (("Weihnachten", "F +SO>MO", "25", "12"), "NE"),
    (("Stephanstag", "F", "26", "12"), "AG AR AI BL BS BE FR GL GR LU NW OW SG SH SZ SO TG TI UR ZG ZH"),
    (("Restauration", "F", "31", "12"), "GE"),
]


def swiss_rules(canton):
    rules = [rule for rule, cantons in SWISS if canton in cantons.split()]
    if canton == "VS":
        rules += [("Karfreitag", "o", "0", "FR"), ("Ostermontag", "o", "1", "MO")]
    if canton == "TI":
        rules.append(("Karfreitag", "o", "0", "FR"))
    rules += [("Ostersonntag", "o", "0", "SO"), ("Pfingstsonntag", "o", "7", "SO"),
              ("1. Advent", "k", "0", "SO"), ("Heiligabend", "f", "24", "12")]
    if canton != "GE":
        rules.append(("Silvester", "f", "31", "12"))
    return rules


# The names of the English set: date-holidays' English name where it renders the German one
# and fits the 18 characters of the field, otherwise a plain English one.
ENGLISH = {
    "Neujahr": "New Year's Day",
    "Berchtoldstag": "Berchtold's Day",
    "Hl. Drei Könige": "Epiphany",
    "Ausrufung Republik": "Republic Day",
    "Frauentag": "Women's Day",
    "Josefstag": "Saint Joseph",
    "Rosenmontag": "Shrove Monday",
    "Gründonnerstag": "Maundy Thursday",
    "Karfreitag": "Good Friday",
    "Ostersonntag": "Easter Sunday",
    "Ostermontag": "Easter Monday",
    "Näfelser Fahrt": "Näfels Pilgrimage",
    "Tag der Arbeit": "Labour Day",
    "Staatsfeiertag": "Labour Day",
    "Tag der Befreiung": "Liberation Day",
    "Chr. Himmelfahrt": "Ascension Day",
    "Auffahrt": "Ascension Day",
    "Pfingstsonntag": "Pentecost",
    "Pfingstmontag": "Whit Monday",
    "Fronleichnam": "Corpus Christi",
    "Tag der Einheit": "German Unity Day",
    "Unabhängigkeitstag": "Independence Day",
    "Peter und Paul": "St. Peter and Paul",
    "Bundesfeier": "Swiss National Day",
    "Mariä Himmelfahrt": "Assumption",
    "Jeûne genevois": "Geneva Fast",
    "Lundi du Jeûne": "Fast Monday",
    "Weltkindertag": "Children's Day",
    "Bruder Klaus": "Brother Klaus",
    "Nationalfeiertag": "National Holiday",
    "Reformationstag": "Reformation Day",
    "Allerheiligen": "All Saints' Day",
    "Volkstrauertag": "Memorial Day",
    "Buß- und Bettag": "Day of Repentance",
    "Totensonntag": "Eternity Sunday",
    "1. Advent": "Advent Sunday",
    "Mariä Empfängnis": "Immaculate Conc.",
    "Escalade": "Escalade",
    "Heiligabend": "Christmas Eve",
    "Heiliger Abend": "Christmas Eve",
    "1. Weihnachtstag": "Christmas Day",
    "Weihnachten": "Christmas Day",
    "Christtag": "Christmas Day",
    "2. Weihnachtstag": "Boxing Day",
    "Stefanitag": "St. Stephen's Day",
    "Stephanstag": "St. Stephen's Day",
    "Silvester": "New Year's Eve",
    "Restauration": "Restoration",
}

WEEKDAYS = {"MO": 1, "DI": 2, "MI": 3, "DO": 4, "FR": 5, "SA": 6, "SO": 7}


def date_key(rule):
    """Rough calendar position, so each letter group reads in date order."""
    name, kind, a, b = rule
    letter = kind[0]
    if letter in "Oo":
        return (3, 0, int(a) * 7 + WEEKDAYS[b] - 7)
    if letter in "Kk":
        return (11, 0, int(a) * 7 + WEEKDAYS[b] - 7)
    if letter in "Ww":
        day, month = a.split(".")
        return (int(month), int(day), 0)
    return (int(b), int(a), 0)


def file_bytes(rules, english=False):
    # As the writer sorts: by letter, descending, and in date order within a letter; the
    # names play no part, so both sets hold their rules in the same order.
    ordered = sorted(sorted(rules, key=date_key), key=lambda rule: rule[1][0], reverse=True)
    out = b""
    for name, kind, a, b in ordered:
        if english:
            name = ENGLISH[name]
        assert len(name) <= 18, name
        # The reader takes a name starting with "END" for the end of the file.
        assert not name.upper().startswith("END"), name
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
    (target / "en").mkdir(exist_ok=True)
    for region, rules in files.items():
        assert len(rules) <= 30, region
        (target / f"FEIERTAG.{region}").write_bytes(file_bytes(rules))
        (target / "en" / f"FEIERTAG.{region}").write_bytes(file_bytes(rules, english=True))
    (top / "data" / "sample").mkdir(exist_ok=True)
    (top / "data" / "sample" / "FEIERTAG.DAT").write_bytes((target / "FEIERTAG.NW").read_bytes())


if __name__ == "__main__":
    main()
