#include "cli/help_texts.h"

#include <array>
#include <string>
#include <utility>

#include "base/translation.h"

namespace zelo::cli {

namespace {

constexpr std::string_view HolidayFileOptions = TrNoop(
    "  --datei DATEI         Feiertagsdatei (sonst FEIERTAG.DAT im aktuellen Verzeichnis)\n"
    "  --land KÜRZEL         mitgelieferte Feiertagsdatei eines Landes, Code nach ISO 3166:\n"
    "                        FR JP AT, DE-BY CH-ZH US-CA, ein Land auch FRA; BW BY BE BB HB\n"
    "                        HH HE MV NI NW RP SL SN ST SH TH sind die deutschen Länder, die\n"
    "                        Länder dieser Codes heißen BWA BLR BEL BRB NIC SLE SEN STP SHN\n"
    "                        THA; alle zeigt \"zelo laender\"\n");
constexpr std::string_view FormatOption = TrNoop(
    "  --format text|csv|json  Text (Vorgabe), CSV mit Kopfzeile und \";\" für Tabellen,\n"
    "                        JSON mit Daten nach ISO 8601 (JJJJ-MM-TT); Kopfzeilen, Schlüssel\n"
    "                        und Werte sind in jeder Sprache dieselben (deutsch)\n");
constexpr std::string_view LanguageLine = TrNoop(
    "  --sprache de|en       Sprache der Texte, sonst nach LANGUAGE, LC_ALL, LC_MESSAGES und\n"
    "                        LANG (en... Englisch, sonst Deutsch); auch --language\n");
constexpr std::string_view DatesLine = TrNoop(
    "Daten wie im Programm: 1.5.27, 01.05.2027, 24.12. (laufendes Jahr) oder heute, und wie\n"
    "in JSON: 2027-05-01. Einen Tag, den der Monat nicht hat (31.02.), weist zelo zurück.\n");
constexpr std::string_view ExitLine =
    TrNoop("Exit-Status: 0 erledigt, 1 Datei nicht lesbar oder nicht schreibbar, 2 falsche Angabe.\n");

constexpr std::array<std::pair<std::string_view, std::string_view>, 12> Help = {{
    {"feiertage", TrNoop("Aufruf: zelo feiertage [JAHR] [OPTIONEN]\n"
                         "Die Feiertage des Jahres (sonst des laufenden) in Datumsfolge, wie die Liste des\n"
                         "Jahreskalenders (F2): Datum, Wochentag, Name; nur genannte Tage in Klammern.\n"
                         "Beispiel:\n"
                         "  zelo feiertage 2027 --land BY\n"
                         "  zelo feiertage 2027 --format csv > feiertage.csv\n")},
    {"arbeitstage", TrNoop("Aufruf: zelo arbeitstage VON BIS [OPTIONEN]\n"
                           "Samstage/Sonntage, Feiertage (Montag bis Freitag), Arbeitstage und Kalendertage eines\n"
                           "Zeitraums, beide Tage mitgezählt. BIS liegt im Jahr von VON oder im folgenden.\n"
                           "Beispiel:\n"
                           "  zelo arbeitstage 01.01.2027 31.12.2027 --land NW\n")},
    {"datum", TrNoop("Aufruf: zelo datum DATUM [+N|-N] [--arbeitstage] [OPTIONEN]\n"
                     "Ohne N: Wochentag und Kalenderwoche des Datums. Mit N: das Datum N Tage später (+N)\n"
                     "oder früher (-N). Mit --arbeitstage: das Enddatum nach N Arbeitstagen ab DATUM (+N)\n"
                     "oder das Anfangsdatum N Arbeitstage vor DATUM (-N), N bis 999, gezählt im Jahr von\n"
                     "DATUM und im folgenden (vorigen); reicht das nicht, weist zelo N zurück.\n"
                     "Beispiele:\n"
                     "  zelo datum 1.5.27\n"
                     "  zelo datum 24.12.2027 -30\n"
                     "  zelo datum 01.03.2027 +20 --arbeitstage --land BY\n")},
    {"tage", TrNoop("Aufruf: zelo tage VON BIS [OPTIONEN]\n"
                    "Die Anzahl Tage zwischen zwei Daten (der erste Tag zählt nicht), negativ, wenn BIS\n"
                    "vor VON liegt.\n"
                    "Beispiel:\n"
                    "  zelo tage 01.01.2027 24.12.2027\n")},
    {"urlaub",
     TrNoop(
         "Aufruf: zelo urlaub TAGE VON BIS [--modus 1|2] [OPTIONEN]\n"
         "Die Urlaubsplanung im Zeitraum VON bis BIS (mindestens 10 Tage, höchstens zwei\n"
         "Kalenderjahre; BIS minus VON in Tagen und TAGE zusammen höchstens 730). Modus 1 (Vorgabe): ein Urlaub von TAGE Kalendertagen mit möglichst\n"
         "wenig Urlaubstagen. Modus 2: mit TAGE Urlaubstagen ein möglichst langer Urlaub.\n"
         "Gezeigt werden bis zu sechs Vorschläge: VON, BIS, FREI (freie Tage), URL (Urlaubstage).\n"
         "Beispiele:\n"
         "  zelo urlaub 9 1.4.27 30.4.27 --land BY\n"
         "  zelo urlaub 5 01.01.2027 31.12.2027 --modus 2 --format json\n")},
    {"termine",
     TrNoop(
         "Aufruf: zelo termine [JAHR] [--monat M | --quartal Q] [--art KENNUNG] [--faellig DATEI]\n"
         "Die Zahlungstermine des Jahres aus FAELLIG.DAT (oder der Datei von --faellig), nach\n"
         "Datum, mit der Summe; --monat 1..12 oder --quartal 1..4 wählt einen Teil des Jahres,\n"
         "--art nur eine Zahlungsart (groß oder klein geschrieben). Im Text steht der Tag wie im Programm (31.04.); CSV und\n"
         "JSON nennen den wirklichen Tag (30.04.), JSON dazu den Tag der Liste als \"faellig\".\n"
         "Beispiel:\n"
         "  zelo termine 2027 --quartal 2 --art MIE\n")},
    {"monat", TrNoop("Aufruf: zelo monat [MM.JJJJ] [OPTIONEN]\n"
                     "Der Monatskalender (sonst des laufenden Monats) mit Kalenderwochen; arbeitsfreie Tage\n"
                     "tragen einen *, auf einem Farbterminal sind sie und die Sonntage rot, heute invers.\n"
                     "Darunter die Feiertage des Monats und seine Arbeitstage. CSV und JSON: ein Eintrag\n"
                     "je Tag mit Wochentag, Kalenderwoche, Art (Arbeitstag, Sa/So, Feiertag) und Feiertag.\n"
                     "Beispiel:\n"
                     "  zelo monat 5.2027 --land HE\n")},
    {"jahr", TrNoop("Aufruf: zelo jahr [JJJJ] [--breite N] [OPTIONEN]\n"
                    "Der Jahreskalender mit Kalenderwochen, so viele Monate nebeneinander, wie das\n"
                    "Terminal (oder --breite N Spalten, sonst 80) fasst; darunter die Feiertage und die\n"
                    "Wochenendtage, Feiertage und Arbeitstage des Jahres. CSV und JSON wie bei monat.\n"
                    "Beispiel:\n"
                    "  zelo jahr 2027 --land SN --breite 160\n")},
    {"ics", TrNoop("Aufruf: zelo ics [--jahre 2027-2029] [--feiertage] [--termine] [--notizen]\n"
                   "                [--ausgabe DATEI] [--faellig DATEI] [--erinnerung TAGE]\n"
                   "Eine iCalendar-Datei (RFC 5545, UTF-8) zum Einlesen in Kalender von Telefon und\n"
                   "Rechner: Feiertage als ganztägige Termine (nur genannte Tage als \"frei\" nicht belegt,\n"
                   "Kategorie \"Gedenktag\"), Zahlungstermine aus FAELLIG.DAT (oder der Datei von\n"
                   "--faellig DATEI) mit Betrag und Art. Ohne --feiertage und --termine kommen beide (die\n"
                   "Termine nur, wenn es FAELLIG.DAT gibt).\n"
                   "Die Jahre sind sonst das laufende; jeder Termin behält seine UID, ein erneutes\n"
                   "Einlesen aktualisiert also statt zu verdoppeln. Ohne --ausgabe auf die Standardausgabe.\n"
                   "Eine Zahlung, die sich jedes Jahr gleich wiederholt, ist eine Terminserie (RRULE);\n"
                   "--erinnerung TAGE erinnert TAGE Tage vorher um 9 Uhr. --ausgabe - ist die Standardausgabe.\n"
                   "Beispiel:\n"
                   "  zelo ics --jahre 2027-2029 --land BY --ausgabe feiertage.ics\n"
                   "--notizen: die Notizen der Monatsnotizdateien, je Tag ein ganztägiger Termin mit der\n"
                   "UID seines Tages; nur mit --notizen, ohne --feiertage und --termine nur die Notizen.\n"
                   "  zelo ics --notizen --jahre 2027 --ausgabe notizen.ics\n")},
    {"notizen", TrNoop("Aufruf: zelo notizen [MM.JJJJ] [--format text|csv|json]\n"
                       "Die Notizen eines Monats (sonst des laufenden) aus seiner Monatsnotizdatei (für Mai\n"
                       "2027 \" 52027.DAT\" oder \"052027.DAT\"), wie der Monatsausdruck sie liest: je Tag\n"
                       "bis zu drei Zeilen.\n"
                       "Beispiel:\n"
                       "  zelo notizen 5.2027\n"
                       "  zelo notizen 05.2027 --format json\n")},
    {"import", TrNoop("Aufruf: zelo import DATEI.ics [--monate 2027-01..2027-12]\n"
                      "Liest eine iCalendar-Datei (RFC 5545, etwa aus dem Kalender von Telefon oder Rechner)\n"
                      "und trägt jeden Termin der Monate (sonst des laufenden Jahres) als Notiz an seinem Tag\n"
                      "in die Monatsnotizdatei ein: \"09:30 Zahnarzt\", ein ganztägiger Termin mit seinem\n"
                      "Titel, ein mehrtägiger an jedem seiner Tage; Serien (RRULE, RDATE, EXDATE) und\n"
                      "Zeitzonen werden aufgelöst, die Zeiten in der Ortszeit (TZ) gezeigt. Ein zweiter\n"
                      "Import derselben Datei trägt nichts doppelt ein. Der Bericht nennt die übernommenen\n"
                      "Termine, die außerhalb der Monate und die Zeilen, die nicht lesbar waren; eine Datei,\n"
                      "die gar nicht lesbar ist, ändert nichts.\n"
                      "Beispiel:\n"
                      "  zelo import termine.ics --monate 2027-01..2027-12\n")},
    {"laender", TrNoop("Aufruf: zelo laender [LAND] [OPTIONEN]\n"
                       "Jeder Code, den --land und /LAND= nehmen, mit seinem Namen: die Länder (mit ihrem\n"
                       "Code aus drei Buchstaben), darunter eingerückt ihre Landesteile und Regionen. Mit LAND\n"
                       "nur dieses Land oder dieser Landesteil mit seinen Teilen.\n"
                       "Beispiele:\n"
                       "  zelo laender\n"
                       "  zelo laender US --format csv\n")},
}};

}  // namespace

std::string OverviewHelp() {
    return std::string(TrUtf8("Befehle (ohne Bildschirmprogramm, Ausgabe auf die Standardausgabe):\n"
                              "  zelo feiertage [JAHR]                Feiertage eines Jahres\n"
                              "  zelo arbeitstage VON BIS             Sa/So, Feiertage, Arbeits- und Kalendertage\n"
                              "  zelo datum DATUM [+N|-N] [--arbeitstage]  Wochentag; Datum N (Arbeits-)Tage weiter\n"
                              "  zelo tage VON BIS                    Tage zwischen zwei Daten\n"
                              "  zelo urlaub TAGE VON BIS [--modus 1|2]  Urlaubsplanung\n"
                              "  zelo termine [JAHR] [--monat M|--quartal Q] [--art KENNUNG]  Zahlungstermine\n"
                              "  zelo monat [MM.JJJJ]                 Monatskalender als Text\n"
                              "  zelo jahr [JJJJ]                     Jahreskalender als Text\n"
                              "  zelo ics [--jahre 2027-2029] [--feiertage] [--termine] [--ausgabe DATEI]\n"
                              "                                       Kalenderdatei (iCalendar) zum Einlesen\n"
                              "                                       (--notizen: die Notizen der Monate)\n"
                              "  zelo notizen [MM.JJJJ]               Notizen eines Monats\n"
                              "  zelo import DATEI.ics [--monate 2027-01..2027-12]  Termine als Notizen übernehmen\n"
                              "  zelo laender [LAND]                  die Codes der Länder für --land\n"
                              "  zelo BEFEHL --help                   Hilfe und Beispiele zu einem Befehl\n"
                              "\n"
                              "Die englischen Namen gelten ebenso (zelo holidays, --country, ...).\n"
                              "Optionen der Befehle (welche ein Befehl nimmt, nennt zelo BEFEHL --help):\n")) +
           std::string(TrUtf8(HolidayFileOptions)) + std::string(TrUtf8(FormatOption)) +
           std::string(TrUtf8(LanguageLine)) + std::string(TrUtf8(DatesLine)) + std::string(TrUtf8(ExitLine));
}

std::string CommandHelp(std::string_view word, const HelpOptions& options) {
    for (const auto& [name, help] : Help) {
        if (name != word) continue;
        std::string text(TrUtf8(help));
        text += TrUtf8("\nOptionen:\n");
        if (options.holidayFile) text += TrUtf8(HolidayFileOptions);
        if (options.format) text += TrUtf8(FormatOption);
        text += TrUtf8(LanguageLine);
        if (options.dates) text += TrUtf8(DatesLine);
        text += TrUtf8(ExitLine);
        return text;
    }
    return {};
}

}  // namespace zelo::cli
