#!/usr/bin/env python3
"""Where the commands' output goes, as a whole process: the calendar export's series expanded
by dateutil fall on the schedule's days, a full output device is an error for every command,
colour only on a terminal and never under NO_COLOR, and a long export in little memory."""
import datetime
import os
import pty
import resource
import subprocess
import sys
import tempfile
import unittest

import icalendar
from dateutil import rrule

ZELO = os.path.abspath(sys.argv.pop(1))

DUE_DATES = (
    '"15.01.2022","1M","MIE","1250,00","Miete"\r\n'
    '"31.01.2022","3M","VER","89,50","Versicherung"\r\n'
    '"30.11.2021","6M","ZEI","39,90","Zeitschrift"\r\n'
    '"29.02.2024","J","KFZ","156,00","Steuer"\r\n'
    '"10.03.2028","E","","12,00","Beitrag ab 2028"\r\n'
    '"31.03.2022","2M","","1,00","Zweimonatlich"\r\n'
    '"29.05.2020","4M","","2,00","Viermonatlich"\r\n'
    '"31.12.2022","12M","","3,00","Jährlich zum 31."\r\n'
    '"10.03.1992","5M","","5,00","Fünfmonatlich"\r\n'
    '"15.01.2025","24M","","6,00","Zweijährlich"\r\n'
    '"01.01.2022","1T","","7,00","Täglich"\r\n'
    '"15.01.2026","1M","MIE","1250,00","Miete"\r\n'  # the same again: a second series
    '"ENDE"\r\n').encode("cp437")
YEARS = range(2023, 2031)


def occurrences(event):
    start = event.decoded("DTSTART")
    if "RRULE" not in event:
        return [start]
    first = datetime.datetime(start.year, start.month, start.day)
    return [day.date() for day in rrule.rrulestr(event["RRULE"].to_ical().decode(), dtstart=first)]


class Export(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        with open(os.path.join(self.dir.name, "FAELLIG.DAT"), "wb") as f:
            f.write(DUE_DATES)

    def tearDown(self):
        self.dir.cleanup()

    def zelo(self, *args, **kwargs):
        return subprocess.run([ZELO, *args], cwd=self.dir.name, capture_output=True, **kwargs)

    def test_series_fall_on_the_days_of_the_schedule(self):
        exported = self.zelo("ics", "--termine", "--jahre", "%d-%d" % (YEARS[0], YEARS[-1]))
        self.assertEqual(exported.returncode, 0, exported.stderr)
        calendar = icalendar.Calendar.from_ical(exported.stdout)
        events = calendar.walk("VEVENT")
        days = sorted((day.isoformat(), str(e["SUMMARY"])) for e in events for day in occurrences(e))
        series = [e for e in events if "RRULE" in e]
        self.assertEqual(len(series), 9)  # all but the five-monthly, the two-yearly and the daily

        listed = []
        for year in YEARS:
            schedule = self.zelo("termine", str(year), "--format", "csv", check=True).stdout.decode("utf-8")
            for line in schedule.splitlines()[1:]:
                date, amount, _, description = line.split(";")
                day, month, year_text = date.split(".")
                listed.append(("%s-%s-%s" % (year_text, month, day), "%s (%s)" % (description, amount)))
        self.assertEqual(days, sorted(listed))

        # The same export twice is the same file, but for nothing.
        self.assertEqual(self.zelo("ics", "--termine", "--jahre", "2023-2030").stdout, exported.stdout)

    def test_reminders_and_standard_output(self):
        exported = self.zelo("ics", "--termine", "--erinnerung", "3", "--ausgabe", "-")
        self.assertEqual(exported.returncode, 0, exported.stderr)
        self.assertEqual(os.listdir(self.dir.name), ["FAELLIG.DAT"])
        for event in icalendar.Calendar.from_ical(exported.stdout).walk("VEVENT"):
            alarms = event.walk("VALARM")
            self.assertEqual(len(alarms), 1, event["SUMMARY"])
            self.assertEqual(str(alarms[0]["ACTION"]), "DISPLAY")
            self.assertEqual(alarms[0].decoded("TRIGGER"), -datetime.timedelta(days=2, hours=15))

    def test_a_full_output_device_is_an_error_for_every_command(self):
        for args in (["ics", "--jahre", "1901-2099", "--land", "BY"], ["ics"], ["termine", "2027"],
                     ["feiertage", "2027", "--land", "BY"], ["jahr", "2027"], ["ics", "--help"]):
            with open("/dev/full", "wb") as full:
                done = subprocess.run([ZELO, *args], cwd=self.dir.name, stdout=full, stderr=subprocess.PIPE)
            self.assertEqual(done.returncode, 1, args)
            self.assertIn("Die Ausgabe konnte nicht geschrieben werden", done.stderr.decode("utf-8"), args)

    def test_a_long_export_is_written_as_it_is_made(self):
        with open(os.path.join(self.dir.name, "FAELLIG.DAT"), "wb") as f:
            for i in range(4000):
                f.write(b'"%02d.01.1990","1M","MIE","1250,00","Miete Nummer %d"\r\n' % (i % 28 + 1, i))
                f.write(b'"ENDE"\r\n' if i == 3999 else b"")
        done = self.zelo("ics", "--jahre", "1901-2099", "--land", "BY", "--ausgabe", "alle.ics")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, b"")
        with open(os.path.join(self.dir.name, "alle.ics"), "rb") as f:
            self.assertEqual(f.read().count(b"RRULE:FREQ=MONTHLY;UNTIL=20991231"), 4000)
        peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        self.assertLess(peak_kb, 64 * 1024)


def on_terminal(args, env):
    """Standard output of a command on a pseudo-terminal."""
    leader, follower = pty.openpty()
    done = subprocess.Popen([ZELO, *args], stdout=follower, stderr=subprocess.DEVNULL, env=env)
    os.close(follower)
    out = b""
    while True:
        try:
            chunk = os.read(leader, 65536)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
    done.wait()
    os.close(leader)
    return out


class Colour(unittest.TestCase):
    def test_only_on_a_terminal_and_never_under_no_color(self):
        with tempfile.TemporaryDirectory() as directory:
            base = {"PATH": os.environ.get("PATH", "/usr/bin"), "HOME": directory, "LANG": "C.UTF-8",
                    "TERM": "xterm-256color"}
            args = ["monat", "12.2027", "--land", "BY"]
            self.assertIn(b"\x1b[", on_terminal(args, base))
            self.assertIn(b"\x1b[", on_terminal(args, dict(base, NO_COLOR="")))  # empty: not set
            for env in (dict(base, NO_COLOR="1"), dict(base, TERM="dumb")):
                out = on_terminal(args, env)
                self.assertIn("Dezember 2027".encode(), out)
                self.assertNotIn(b"\x1b", out)
            piped = subprocess.run([ZELO, *args], env=base, capture_output=True, check=True).stdout
            self.assertNotIn(b"\x1b", piped)


if __name__ == "__main__":
    unittest.main()
