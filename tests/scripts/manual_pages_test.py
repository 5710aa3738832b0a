#!/usr/bin/env python3
"""The manual pages in both languages: clean under groff, the English ones as complete as
the German ones (the same sections and entries), and each naming the commands and options
of its language with those of the other language beside them."""
import os
import re
import subprocess
import sys
import unittest

DOC = os.path.abspath(sys.argv.pop(1))
GERMAN = {"zelo": os.path.join(DOC, "zelo.1"), "zelo-pdf": os.path.join(DOC, "zelo-pdf.1")}
ENGLISH = {"zelo": os.path.join(DOC, "en", "zelo.1"), "zelo-pdf": os.path.join(DOC, "en", "zelo-pdf.1")}

COMMANDS = {"feiertage": "holidays", "arbeitstage": "workdays", "datum": "date", "tage": "days",
            "urlaub": "vacation", "termine": "payments", "monat": "month", "jahr": "year", "ics": "ics",
            "laender": "countries", "notizen": "notes", "import": "import"}
OPTIONS = {"datei": "file", "land": "country", "format": "format", "modus": "mode", "monat": "month",
           "quartal": "quarter", "art": "kind", "faellig": "due", "breite": "width", "jahre": "years",
           "ausgabe": "output", "erinnerung": "reminder", "feiertage": "holidays", "termine": "payments",
           "notizen": "notes", "arbeitstage": "workdays", "monate": "months", "sprache": "language"}


def read(path):
    with open(path, encoding="ascii") as f:  # umlauts as groff characters: no input encoding needed
        return f.read()


def option(name):
    return "\\-\\-" + name


class ManualPages(unittest.TestCase):
    def test_clean_under_groff(self):
        for path in list(GERMAN.values()) + list(ENGLISH.values()):
            checked = subprocess.run(["groff", "-ww", "-man", "-z", path], capture_output=True)
            self.assertEqual((checked.returncode, checked.stderr), (0, b""), path)

    def test_english_pages_have_the_german_ones_sections_and_entries(self):
        for name in GERMAN:
            german, english = read(GERMAN[name]), read(ENGLISH[name])
            for request in (".SH", ".TP", ".PP", ".nf"):
                count = lambda page: len(re.findall(r"(?m)^" + re.escape(request) + r"\b", page))
                self.assertEqual(count(german), count(english), name + " " + request)
        # The install puts the data directory of its prefix in this line.
        for page in (GERMAN["zelo"], ENGLISH["zelo"]):
            self.assertIn("\n.I /usr/share/zelo\n", read(page), page)

    def test_each_page_names_its_commands_and_options_and_the_others(self):
        german, english = read(GERMAN["zelo"]), read(ENGLISH["zelo"])
        found = lambda pattern, page: re.search(pattern, page) is not None
        for de, en in COMMANDS.items():
            self.assertTrue(found(r'(?m)^\.BI? "?' + de + r"\b", german), de)
            self.assertTrue(found(r'(?m)^\.BI? "?' + en + r"\b", english), en)
            if de != en:  # the table of the other language's names
                self.assertTrue(found(r"(?m)^" + de + r" +" + en + r"\b", german), de + " " + en)
                self.assertTrue(found(r"(?m)^" + en + r" +" + de + r"\b", english), en + " " + de)
        for de, en in OPTIONS.items():
            for page in (german, english):
                self.assertIn(option(de), page, de)
                self.assertIn(option(en), page, en)
        for page in (german, english):
            for text in ("/SPRACHE=", "ZELO_EN.HLP", "ZELO.HLP", "LC_MESSAGES"):
                self.assertIn(text, page, text)
        self.assertIn("The CSV headers and the JSON keys are the same in both languages", english.replace("\n", " "))
        self.assertIn("CSV-Kopfzeilen und JSON-Schl\\(:ussel sind in beiden Sprachen", german.replace("\n", " "))

if __name__ == "__main__":
    unittest.main()
