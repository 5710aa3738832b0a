#!/usr/bin/env python3
"""The commands as a whole process: exit statuses and streams, and the calendar export read
back by a real iCalendar parser (python3-icalendar): structure, lines folded at 75 octets
with CRLF, all-day events, and UIDs that are unique and stay the same from run to run."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import datetime
import json

import icalendar
from dateutil import rrule

ZELO = os.path.abspath(sys.argv.pop(1))
MANUAL = os.path.abspath(sys.argv.pop(1))

HOLIDAYS = (
    '"Neujahr           ","F","1"," 1"\r\n'
    '"Rosenmontag       ","o","-6","MO"\r\n'
    '"Mariä Himmelfahrt ","F","15"," 8"\r\n'
    '"Mariä Himmelfahrt ","F","15"," 8"\r\n'  # the same rule twice still gets two UIDs
    '"1. Weihnachtstag  ","F","25","12"\r\n'
    '"Gedenktag für die Einführung der Straßenbahn in Überlingen am Bodensee","f","1"," 7"\r\n'
    '"ENDE"\r\n').encode("cp437")
DUE_DATES = (
    '"15.01.2026","1M","MIE","1250,00","Miete für die Wohnung, Hauptstraße"\r\n'
    '"31.01.2026","3M","VER","89,50","Versicherung; Haus"\r\n'
    '"ENDE"\r\n').encode("cp437")


def occurrences(event):
    """The days of an event, its rule expanded by dateutil."""
    start = event.decoded("DTSTART")
    if "RRULE" not in event:
        return [start]
    first = datetime.datetime(start.year, start.month, start.day)
    rule = rrule.rrulestr(event["RRULE"].to_ical().decode(), dtstart=first)
    return [day.date() for day in rule]


def run(directory, *args):
    return subprocess.run([ZELO, "ics", *args], cwd=directory, capture_output=True, check=True).stdout


class CalendarExport(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        with open(os.path.join(self.dir.name, "FEIERTAG.DAT"), "wb") as f:
            f.write(HOLIDAYS)
        with open(os.path.join(self.dir.name, "FAELLIG.DAT"), "wb") as f:
            f.write(DUE_DATES)

    def tearDown(self):
        self.dir.cleanup()

    def test_structure_folding_and_uids(self):
        data = run(self.dir.name, "--jahre", "2027-2028")
        self.assertTrue(data.endswith(b"\r\n"))
        lines = data.split(b"\r\n")[:-1]
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""))
        for line in lines:
            self.assertLessEqual(len(line), 75, line)
        self.assertTrue(any(line.startswith(b" ") for line in lines), "a long name is folded")
        data.decode("utf-8")  # valid UTF-8, folded between characters

        calendar = icalendar.Calendar.from_ical(data)
        self.assertEqual(calendar.name, "VCALENDAR")
        self.assertEqual(str(calendar["VERSION"]), "2.0")
        self.assertIn("ZELO", str(calendar["PRODID"]))
        events = calendar.walk("VEVENT")
        # Six rules in two years, and the two payments as a series each.
        self.assertEqual(len(events), 2 * 6 + 2)
        uids = [str(e["UID"]) for e in events]
        self.assertEqual(len(uids), len(set(uids)))
        for event in events:
            self.assertIn("DTSTAMP", event)
            start, end = event.decoded("DTSTART"), event.decoded("DTEND")
            self.assertEqual(type(start).__name__, "date")  # all-day
            self.assertEqual((end - start).days, 1)

        by_summary = {}
        for event in events:
            by_summary.setdefault(str(event["SUMMARY"]), []).append(event)
        rose = by_summary["Rosenmontag"][0]
        self.assertEqual(str(rose["TRANSP"]), "TRANSPARENT")
        self.assertEqual(rose["CATEGORIES"].to_ical(), b"Gedenktag")
        self.assertEqual(str(rose.decoded("DTSTART")), "2027-02-08")
        new_year = by_summary["Neujahr"][0]
        self.assertEqual(str(new_year["TRANSP"]), "OPAQUE")
        self.assertEqual(new_year["CATEGORIES"].to_ical(), b"Feiertag")
        self.assertEqual(len(by_summary["Mariä Himmelfahrt"]), 4)

        rent = by_summary["Miete für die Wohnung, Hauptstraße (1250,00)"]
        self.assertEqual(len(rent), 1)
        self.assertEqual(len(occurrences(rent[0])), 24)
        self.assertEqual(str(rent[0]["DESCRIPTION"]), "Betrag: 1250,00\nArt: MIE")
        insurance = by_summary["Versicherung; Haus (89,50)"][0]
        april = [day for day in occurrences(insurance) if day.month == 4][0]
        self.assertEqual(str(april), "2027-04-30")  # 31.04. falls on the last day
        self.assertIn("am 31.", str(insurance["DESCRIPTION"]))

        # Exported again, with a changed amount: the same UIDs, so a calendar updates them.
        with open(os.path.join(self.dir.name, "FAELLIG.DAT"), "wb") as f:
            f.write(DUE_DATES.replace(b"1250,00", b"1300,00"))
        again = icalendar.Calendar.from_ical(run(self.dir.name, "--jahre", "2027-2028"))
        self.assertEqual([str(e["UID"]) for e in again.walk("VEVENT")], uids)

    def test_holidays_only_into_a_file(self):
        subprocess.run([ZELO, "ics", "--feiertage", "--land", "BY", "--jahre", "2027", "--ausgabe", "by.ics"],
                       cwd=self.dir.name, check=True)
        with open(os.path.join(self.dir.name, "by.ics"), "rb") as f:
            calendar = icalendar.Calendar.from_ical(f.read())
        summaries = [str(e["SUMMARY"]) for e in calendar.walk("VEVENT")]
        self.assertIn("Fronleichnam", summaries)
        self.assertFalse(any("1250" in s for s in summaries))


class Process(unittest.TestCase):
    def test_streams_and_exit_statuses(self):
        with tempfile.TemporaryDirectory() as directory:
            done = subprocess.run([ZELO, "feiertage", "2027", "--land", "BY"], cwd=directory, capture_output=True,
                                  stdin=subprocess.DEVNULL)
            self.assertEqual(done.returncode, 0)
            self.assertIn("27.05. (Do) Fronleichnam\n", done.stdout.decode("utf-8"))
            self.assertEqual(done.stderr, b"")
            self.assertEqual(os.listdir(directory), [])  # no settings file, no holiday file copied

            refused = subprocess.run([ZELO, "arbeitstage", "1.1.27", "morgen"], cwd=directory, capture_output=True)
            self.assertEqual(refused.returncode, 2)
            self.assertEqual(refused.stdout, b"")
            self.assertIn('BIS "morgen" ist kein Datum', refused.stderr.decode("utf-8"))

            missing = subprocess.run([ZELO, "termine", "2027"], cwd=directory, capture_output=True)
            self.assertEqual(missing.returncode, 1)
            self.assertIn("FAELLIG.DAT", missing.stderr.decode("utf-8"))

            usage = subprocess.run([ZELO, "--help"], capture_output=True)
            self.assertEqual(usage.returncode, 0)
            self.assertIn("zelo arbeitstage VON BIS", usage.stdout.decode("utf-8"))
            self.assertIn("/HCOPYF", usage.stdout.decode("utf-8"))


    def test_a_first_word_that_is_no_command_is_refused(self):
        with tempfile.TemporaryDirectory() as directory:
            for words, word in ((["feirtage", "2027"], "feirtage"), (["bogus"], "bogus"),
                                (["--land", "BY", "feirtage", "2027"], "feirtage")):
                done = subprocess.run([ZELO, *words], cwd=directory, capture_output=True, stdin=subprocess.DEVNULL)
                self.assertEqual(done.returncode, 2, words)
                self.assertEqual(done.stdout, b"")
                err = done.stderr.decode("utf-8")
                self.assertIn('zelo: unbekannter Befehl "%s"\n' % word, err)
                self.assertIn("Befehle: feiertage arbeitstage datum tage urlaub termine monat jahr ics laender notizen import\n", err)
            # Options before the command word belong to the command.
            done = subprocess.run([ZELO, "--land", "BY", "--format=csv", "feiertage", "2027"], cwd=directory,
                                  capture_output=True, stdin=subprocess.DEVNULL)
            self.assertEqual((done.returncode, done.stderr), (0, b""))
            self.assertIn("27.05.2027;Do;Fronleichnam;ja\n", done.stdout.decode("utf-8"))
            # A switch still means the screen program, which needs a terminal.
            screen = subprocess.run([ZELO, "/J"], cwd=directory, capture_output=True, stdin=subprocess.DEVNULL)
            self.assertEqual(screen.returncode, 1)
            self.assertIn("keine Terminals", screen.stderr.decode("utf-8"))

    def test_no_control_character_reaches_the_terminal(self):
        with tempfile.TemporaryDirectory() as directory:
            with open(os.path.join(directory, "FEIERTAG.DAT"), "wb") as f:
                f.write(b'"Neujahr\x1b]0;weg\x07","F","1"," 1"\r\n"\x1b[2JTag","F","3"," 1"\r\n"ENDE"\r\n')
            with open(os.path.join(directory, "FAELLIG.DAT"), "wb") as f:
                f.write(b'"15.01.2026","1M","MIE","10,00","Miete\x1bc"\r\n"ENDE"\r\n')
            for words in (["feiertage", "2027"], ["feiertage", "2027", "--format", "csv"], ["monat", "1.2027"],
                          ["jahr", "2027"], ["termine", "2027"], ["termine", "2027", "--format", "csv"]):
                done = subprocess.run([ZELO, *words], cwd=directory, capture_output=True)
                self.assertEqual(done.returncode, 0, words)
                for byte in b"\x1b\x07\x7f":
                    self.assertNotIn(byte, done.stdout, words)
            self.assertIn(b"Neujahr?]0;weg?\n", subprocess.run([ZELO, "feiertage", "2027"], cwd=directory,
                                                              capture_output=True).stdout)
            # A usage error echoes the argument short and without its control characters.
            refused = subprocess.run([ZELO, "feiertage", "\x1b]0;weg\x07" + "9" * 100000], cwd=directory,
                                     capture_output=True)
            self.assertEqual(refused.returncode, 2)
            self.assertLess(len(refused.stderr), 300)
            self.assertNotIn(b"\x1b", refused.stderr)
            self.assertIn('JAHR "?]0;weg?' + "9" * 32 + '…" ist kein Jahr', refused.stderr.decode("utf-8"))


PHONE_CALENDAR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ical", "phone_calendar.ics")


class DayNotes(unittest.TestCase):
    """The import through the module zelo-ical.so beside the program, and the notes exported."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, TZ="Europe/Berlin")

    def tearDown(self):
        self.dir.cleanup()

    def zelo(self, *args):
        return subprocess.run([ZELO, *args], cwd=self.dir.name, env=self.env, capture_output=True)

    def test_import_twice_then_export(self):
        first = self.zelo("import", PHONE_CALENDAR, "--monate", "2027-05..2027-06")
        self.assertEqual((first.returncode, first.stderr), (0, b""))
        self.assertEqual(first.stdout.decode("utf-8").splitlines(), [
            "5 Termine übernommen: 12 Notizen eingetragen, 0 schon vorhanden",
            "1 Termin außerhalb der Monate oder 1901-2099",
            "Nicht lesbar: Zeile 60",
            "Gespeichert:  52027.DAT",
            "Gespeichert:  62027.DAT"])
        with open(os.path.join(self.dir.name, " 52027.DAT"), "rb") as f:
            may = f.read()
        self.assertIn(b"\r\n2514:00 Zahnarzt (verlegt)\r\n", may)
        second = self.zelo("import", PHONE_CALENDAR, "--monate", "2027-05..2027-06")
        self.assertEqual(second.returncode, 0)
        self.assertIn("0 Notizen eingetragen, 12 schon vorhanden", second.stdout.decode("utf-8"))
        with open(os.path.join(self.dir.name, " 52027.DAT"), "rb") as f:
            self.assertEqual(f.read(), may)

        listed = json.loads(self.zelo("notizen", "06.2027", "--format", "json").stdout)
        self.assertEqual(listed["tage"], [{"datum": "2027-06-01", "zeilen": ["09:30 Zahnarzt", "", ""]}])

        exported = self.zelo("ics", "--notizen", "--jahre", "2027")
        self.assertEqual(exported.returncode, 0)
        self.assertEqual(self.zelo("ics", "--notizen", "--jahre", "2027").stdout, exported.stdout)
        calendar = icalendar.Calendar.from_ical(exported.stdout)
        events = [c for c in calendar.walk() if c.name == "VEVENT"]
        self.assertEqual(len(events), 12)
        days = {event.decoded("DTSTART"): str(event["SUMMARY"]) for event in events}
        self.assertEqual(days[datetime.date(2027, 5, 3)], "17:00 Telefonkonferenz Büro")
        self.assertEqual(days[datetime.date(2027, 5, 13)], "Ostsee, mit Kindern")
        self.assertEqual(len({str(event["UID"]) for event in events}), 12)
        for event in events:
            self.assertNotIsInstance(event.decoded("DTSTART"), datetime.datetime)
        self.assertCalcurseTakesAll(exported.stdout, 12)

    def assertCalcurseTakesAll(self, text, count):
        # A second reader of another make: calcurse's import must skip nothing.
        export = os.path.join(self.dir.name, "export.ics")
        with open(export, "wb") as f:
            f.write(text)
        home = os.path.join(self.dir.name, "calcurse")
        os.mkdir(home)
        taken = subprocess.run(["calcurse", "-D", home, "-i", export], capture_output=True, text=True)
        self.assertEqual(taken.returncode, 0, taken.stderr)
        self.assertIn("0 apps / %d events / 0 todos / 0 skipped" % count, taken.stdout)

    def test_holidays_payments_and_notes_are_taken_by_calcurse(self):
        with open(os.path.join(self.dir.name, "FEIERTAG.DAT"), "wb") as f:
            f.write(HOLIDAYS)
        with open(os.path.join(self.dir.name, "FAELLIG.DAT"), "wb") as f:
            f.write(DUE_DATES)
        self.zelo("import", PHONE_CALENDAR, "--monate", "2027-05..2027-06")
        exported = self.zelo("ics", "--feiertage", "--termine", "--notizen", "--jahre", "2027")
        self.assertEqual(exported.returncode, 0, exported.stderr)
        events = exported.stdout.count(b"BEGIN:VEVENT")
        self.assertGreater(events, 12)
        self.assertCalcurseTakesAll(exported.stdout, events)

    def test_a_file_that_is_no_calendar_changes_nothing(self):
        path = os.path.join(self.dir.name, "notiz.txt")
        with open(path, "wb") as f:
            f.write(b"Zahnarzt am Dienstag\n")
        refused = self.zelo("import", path, "--monate", "2027-05")
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stdout, b"")
        self.assertIn("Keine iCalendar-Datei", refused.stderr.decode("utf-8"))
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["notiz.txt"])


class Languages(unittest.TestCase):
    """The language from the locale variables as gettext reads them, the switch and the
    option over them, and German whenever the English catalog cannot be read."""

    def zelo(self, env, *args, binary=ZELO):
        base = {"PATH": os.environ.get("PATH", "/usr/bin")}
        with tempfile.TemporaryDirectory() as directory:
            return subprocess.run([binary, *args], cwd=directory, env=dict(base, **env), capture_output=True,
                                  stdin=subprocess.DEVNULL)

    def assertGerman(self, done, what):
        self.assertIn("Aufruf: zelo", done.stdout.decode("utf-8"), what)

    def assertEnglish(self, done, what):
        self.assertIn("Usage: zelo", done.stdout.decode("utf-8"), what)

    def test_the_locale_chooses(self):
        for env, english in (({}, False), ({"LANG": "de_DE.UTF-8"}, False), ({"LANG": "C.UTF-8"}, False),
                             ({"LANG": "en_US.UTF-8"}, True), ({"LANG": "en_GB"}, True),
                             ({"LC_MESSAGES": "en_US.UTF-8", "LANG": "de_DE.UTF-8"}, True),
                             ({"LC_ALL": "de_DE.UTF-8", "LANG": "en_US.UTF-8"}, False),
                             ({"LANGUAGE": "fr:en", "LANG": "de_DE.UTF-8"}, True),
                             ({"LANGUAGE": "de", "LANG": "en_US.UTF-8"}, False),
                             ({"LANGUAGE": "en", "LC_ALL": "C"}, False)):  # LANGUAGE counts only outside C
            done = self.zelo(env, "--help")
            self.assertEqual(done.returncode, 0, env)
            (self.assertEnglish if english else self.assertGerman)(done, env)
        for args in (["--language", "en", "--help"], ["--help", "--sprache=en"], ["/sprache=en", "--help"]):
            self.assertEnglish(self.zelo({"LANG": "de_DE.UTF-8"}, *args), args)
        self.assertGerman(self.zelo({"LANG": "en_US.UTF-8"}, "--help", "--language", "de"), "--language de")

    def test_commands_in_english(self):
        english = {"LANG": "en_US.UTF-8"}
        done = self.zelo(english, "holidays", "2027", "--country", "BY")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        # --country takes the English set of the shipped files; a German run keeps the German one.
        self.assertIn("27.05. (Th) Corpus Christi\n", done.stdout.decode("utf-8"))
        german = self.zelo({"LANG": "de_DE.UTF-8"}, "feiertage", "2027", "--land", "BY")
        self.assertIn("Fronleichnam\n", german.stdout.decode("utf-8"))
        france = self.zelo(english, "holidays", "2027", "--country", "FR")
        self.assertIn("14.07. (We) Bastille Day\n", france.stdout.decode("utf-8"))
        refused = self.zelo(english, "workdays", "1.1.27", "tomorrow")
        self.assertEqual((refused.returncode, refused.stdout), (2, b""))
        self.assertIn('TO "tomorrow" is no date', refused.stderr.decode("utf-8"))
        self.assertIn("Usage: zelo date DATE", self.zelo(english, "datum", "--help").stdout.decode("utf-8"))
        unknown = self.zelo(english, "--bogus")
        self.assertEqual(unknown.returncode, 2)
        self.assertIn('zelo: Unknown option "--bogus".', unknown.stderr.decode("utf-8"))
        for args, shown in ((["--language", "fr", "--help"], "fr"), (["/SPRACHE=FR"], "FR")):
            wrong = self.zelo({"LANG": "de_DE.UTF-8"}, *args)
            self.assertEqual((wrong.returncode, wrong.stdout), (2, b""), args)
            self.assertIn('zelo: Unbekannte Sprache "%s"' % shown, wrong.stderr.decode("utf-8"))

    def test_without_a_readable_catalog_english_is_german(self):
        # The program copied into a tree of its own: there, share/locale holds its catalog.
        with tempfile.TemporaryDirectory() as tree:
            os.mkdir(os.path.join(tree, "bin"))
            binary = os.path.join(tree, "bin", "zelo")
            shutil.copy(ZELO, binary)
            english = {"LANG": "en_US.UTF-8"}
            absent = self.zelo(english, "--help", binary=binary)
            self.assertEqual(absent.returncode, 0)
            self.assertGerman(absent, "no catalog")
            catalogs = os.path.join(tree, "share", "locale", "en", "LC_MESSAGES")
            os.makedirs(catalogs)
            with open(os.path.join(os.path.dirname(ZELO), "locale", "en", "LC_MESSAGES", "zelo.mo"), "rb") as f:
                good = f.read()
            for damaged in (good[:len(good) // 2], good[:20], b"\0" * 64, good[:8] + b"\xff" * 8 + good[16:]):
                with open(os.path.join(catalogs, "zelo.mo"), "wb") as f:
                    f.write(damaged)
                done = self.zelo(english, "--help", binary=binary)
                self.assertEqual(done.returncode, 0)
                self.assertGerman(done, "damaged")
                self.assertEqual(self.zelo(english, "date", "17.11.2027", binary=binary).stdout,
                                 "17.11.2027 Mittwoch, KW 46\n".encode())
            with open(os.path.join(catalogs, "zelo.mo"), "wb") as f:
                f.write(good)
            self.assertEnglish(self.zelo(english, "--help", binary=binary), "installed catalog")


class ManualPage(unittest.TestCase):
    def test_clean_under_groff_and_complete(self):
        checked = subprocess.run(["groff", "-ww", "-man", "-z", MANUAL], capture_output=True)
        self.assertEqual((checked.returncode, checked.stderr), (0, b""))
        with open(MANUAL, encoding="ascii") as f:  # umlauts as groff characters: no input encoding needed
            page = f.read()
        usage = subprocess.run([ZELO, "--help"], capture_output=True, check=True).stdout.decode("utf-8")
        commands = [line.split()[1] for line in usage.splitlines() if line.startswith("  zelo ")]
        self.assertGreaterEqual(len(commands), 9)
        for command in commands:
            if command != "BEFEHL":
                self.assertRegex(page, r'(?m)^\.BI? "?' + command + r'\b')
        for switch in ("/MONO", "/HCOPYF", "/LAND=", "FEIERTAG.DAT", "FAELLIG.DAT", "UTF-8", "EXIT-STATUS"):
            self.assertIn(switch, page)


if __name__ == "__main__":
    unittest.main()
