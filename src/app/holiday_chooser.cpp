#include "app/holiday_chooser.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/run_state.h"
#include "base/settings.h"
#include "base/translation.h"
#include "calendar/holiday_file.h"
#include "ui/mouse.h"
#include "ui/toolkit.h"

namespace zelo {

namespace {

bool offered = false;

std::string NotInstalledText(const HolidayRegion& region) {
    return Fill(Tr("Feiertagsdatei für %1 nicht installiert"_cp), {RegionName(region)});
}

std::string_view ChooserKeyBar() { return Tr("Feiertagsdatei wählen { ENTER }      ohne Feiertage weiter { ESC }"_cp); }
std::string_view ListKeyBar() {
    return Tr("Feiertagsdatei wählen { ENTER }    Anfangsbuchstabe springt    zurück { ESC }"_cp);
}

std::vector<const HolidayRegion*> InstalledRegions(HolidayCountry country) {
    std::vector<const HolidayRegion*> regions;
    for (const HolidayRegion& region : HolidayRegions())
        if (region.country == country && !ShippedHolidayFile(region).empty()) regions.push_back(&region);
    return regions;
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded = " " + std::string(text);
    padded.resize(width, ' ');
    return padded;
}

// States or cantons of one country in two columns; nullptr for ESC.
const HolidayRegion* ChooseRegionOf(HolidayCountry country, const std::vector<const HolidayRegion*>& regions) {
    if (regions.size() == 1) return regions.front();
    std::size_t width = 0;
    for (const HolidayRegion* region : regions) width = std::max(width, RegionName(*region).size() + 2);
    MenuTexts entries{""};
    for (const HolidayRegion* region : regions) entries.push_back(Padded(RegionName(*region), width));
    const std::string title(country == HolidayCountry::Switzerland ? Tr("Feiertage welches Kantons?")
                                                                   : Tr("Feiertage welches Bundeslandes?"));
    const int chosen = SelectFromColumns(title, entries, static_cast<int>((regions.size() + 1) / 2));
    return chosen == 0 ? nullptr : regions[static_cast<std::size_t>(chosen - 1)];
}

// The letters a CP437 character sorts as: accents and umlauts as their plain letter, as
// German lists sort them (Österreich among the O).
std::string_view SortLetters(unsigned char c) {
    static const std::array<std::string, 256> letters = [] {
        std::array<std::string, 256> table;
        for (int i = 0; i < 256; ++i) {
            const char32_t u = Cp437ToUnicode[static_cast<std::size_t>(i)];
            std::string& t = table[static_cast<std::size_t>(i)];
            if (u >= 'A' && u <= 'Z') t = static_cast<char>(u - 'A' + 'a');
            else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) t = static_cast<char>(u);
            else if (u == U'ß') t = "ss";
            else if (u == U'æ' || u == U'Æ') t = "ae";
            else {
                for (const auto& [base, accented] : {std::pair{'a', std::u32string_view(U"äàáâåÄÅª")},
                                                     {'c', U"çÇ"},
                                                     {'e', U"éèêëÉ"},
                                                     {'i', U"ïîìí"},
                                                     {'n', U"ñÑ"},
                                                     {'o', U"öòóôÖº"},
                                                     {'u', U"üùúûÜ"},
                                                     {'y', U"ÿ"}})
                    if (accented.find(u) != std::u32string_view::npos) t = base;
            }
        }
        return table;
    }();
    return letters[c];
}

std::string SortKey(std::string_view name) {
    std::string key;
    for (char c : name) key += SortLetters(static_cast<unsigned char>(c));
    return key;
}

// A boxed list of one column that scrolls, for the many countries and their parts: Up, Down,
// PgUp, PgDn, Home, End, a letter goes to the next entry that starts with it. The bar starts
// on entry `initial`. Returns the chosen entry 1..n, or 0 for ESC.
int ChooseFromList(std::string_view title, const std::vector<std::string>& names, int initial = 1) {
    const int n = static_cast<int>(names.size());
    if (n == 0) return 0;
    // Above row 21, where the calendars draw a line across the frame.
    constexpr int MaxRows = 11;
    const int rows = std::min(n, MaxRows);
    std::size_t width = title.size() + 2;
    for (const std::string& name : names) width = std::max(width, name.size() + 4);
    const int inner = static_cast<int>(width);
    const int top = 5 + (18 - (rows + 4)) / 2;
    const int left = (80 - (inner + 2)) / 2 + 1;
    const int bottom = top + rows + 3;
    const int right = left + inner + 1;
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string& name : names) keys.push_back(SortKey(name));

    const ColorRole role = CurrentColorRole();
    std::string saved = SaveScreenRect(top, left, bottom, right);
    DrawTitledBox(top, left, bottom, right, title);
    int sel = std::clamp(initial, 1, n);
    int first = 1;
    int result = 0;
    for (;;) {
        first = std::clamp(first, std::max(1, sel - rows + 1), sel);
        std::vector<ClickArea> areas;
        for (int r = 0; r < rows; ++r) {
            const int k = first + r;
            SetColorRole(k == sel ? ColorRole::SelectedEntry : ColorRole::MenuEntry);
            WriteAt(top + 3 + r, left + 1, Padded(names[static_cast<std::size_t>(k - 1)], width - 2));
            areas.push_back({top + 3 + r, left + 1, left + inner - 2, k});
            SetColorRole(ColorRole::MenuEntry);
            const bool more = (r == 0 && first > 1) || (r == rows - 1 && first + rows <= n);
            WriteAt(top + 3 + r, right - 2, more ? (r == 0 ? "\x18 " : "\x19 ") : "  ");
        }
        int key = 0;
        {
            const ClickAreasWhileWaiting offer(&areas);
            key = GetKey();
        }
        if (key == KeyAreaClicked) {
            result = ClickedAreaValue();
            break;
        }
        if (key == KeyEnter) {
            result = sel;
            break;
        }
        if (key == KeyEsc) break;
        if (key == KeyUp) sel = sel == 1 ? n : sel - 1;
        else if (key == KeyDown) sel = sel == n ? 1 : sel + 1;
        else if (key == KeyHome) sel = 1;
        else if (key == KeyEnd) sel = n;
        else if (key == KeyPgUp) sel = std::max(1, sel - rows), first -= rows;
        else if (key == KeyPgDn) sel = std::min(n, sel + rows), first += rows;
        else if (const std::string_view letter = key < 256 ? SortLetters(static_cast<unsigned char>(key)) : "";
                 !letter.empty()) {
            // The next entry after the bar, so that the same letter again goes on.
            int found = 0;
            for (int step = 1; step <= n && found == 0; ++step) {
                const int k = (sel - 1 + step) % n + 1;
                const std::string_view entry = keys[static_cast<std::size_t>(k - 1)];
                if (entry.substr(0, 1) == letter.substr(0, 1)) found = k;
            }
            if (found == 0) Beep();
            else sel = found;
        } else {
            Beep();
        }
    }
    SetColorRole(role);
    saved = RestoreScreenRect(top, left, bottom, right, saved);
    return result;
}

std::vector<const HolidayRegion*> SortedByName(std::vector<const HolidayRegion*> regions) {
    std::vector<std::pair<std::string, const HolidayRegion*>> keyed;
    for (const HolidayRegion* region : regions) keyed.emplace_back(SortKey(RegionName(*region)), region);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) regions[i] = keyed[i].second;
    return regions;
}

// The parts of a country: the country as a whole first, then its states by name, each with
// its regions under it, indented.
std::vector<const HolidayRegion*> PartsOf(const HolidayRegion& country, std::span<const HolidayRegion> world) {
    std::vector<const HolidayRegion*> states;
    for (const HolidayRegion& region : world)
        if (ParentRegionCode(region.code) == country.code) states.push_back(&region);
    std::vector<const HolidayRegion*> parts;
    if (states.empty()) return parts;
    parts.push_back(&country);
    for (const HolidayRegion* state : SortedByName(states)) {
        parts.push_back(state);
        std::vector<const HolidayRegion*> regions;
        for (const HolidayRegion& region : world)
            if (ParentRegionCode(region.code) == state->code) regions.push_back(&region);
        for (const HolidayRegion* region : SortedByName(regions)) parts.push_back(region);
    }
    return parts;
}

// Every country of the index by its name in the run's language, then its states or regions where it has
// any. The countries with hand-kept files choose among those, as the first menu does.
const HolidayRegion* ChooseWorldRegion() {
    const std::span<const HolidayRegion> world = WorldHolidayRegions();
    std::vector<const HolidayRegion*> countries;
    for (const HolidayRegion& region : world)
        if (ParentRegionCode(region.code).empty()) countries.push_back(&region);
    countries = SortedByName(countries);
    std::vector<std::string> names;
    for (const HolidayRegion* country : countries) names.emplace_back(RegionName(*country));
    ShowKeyBar(ListKeyBar());
    const HolidayRegion* chosen = nullptr;
    int pick = 1;
    while (chosen == nullptr) {
        pick = ChooseFromList(Tr("Feiertage welches Landes?"), names, pick);
        if (pick == 0) break;
        const HolidayRegion& country = *countries[static_cast<std::size_t>(pick - 1)];
        std::vector<const HolidayRegion*> handKept;
        for (const auto& [code, kept] : {std::pair{std::string_view("DE"), HolidayCountry::Germany},
                                         {"AT", HolidayCountry::Austria},
                                         {"CH", HolidayCountry::Switzerland}})
            if (country.code == code) handKept = InstalledRegions(kept);
        if (!handKept.empty()) {
            // The columns of the first menu, which no letter moves.
            ShowKeyBar(ChooserKeyBar());
            chosen = ChooseRegionOf(handKept.front()->country, handKept);
            ShowKeyBar(ListKeyBar());
            continue;
        }
        const HolidayRegion* candidate = &country;
        if (const std::vector<const HolidayRegion*> parts = PartsOf(country, world); !parts.empty()) {
            std::vector<std::string> partNames{Fill(Tr("%1 (landesweit)"), {RegionName(country)})};
            for (std::size_t i = 1; i < parts.size(); ++i)
                partNames.push_back((ParentRegionCode(parts[i]->code) == country.code ? "" : "  ") +
                                    std::string(RegionName(*parts[i])));
            const int part = ChooseFromList(Tr("Feiertage welches Landesteils?"), partNames);
            if (part == 0) continue;
            candidate = parts[static_cast<std::size_t>(part - 1)];
        }
        if (ShippedHolidayFile(*candidate).empty()) ShowMessage(NotInstalledText(*candidate), "0");
        else chosen = candidate;
    }
    ShowKeyBar(ChooserKeyBar());
    return chosen;
}

}  // namespace

const HolidayRegion* ChooseHolidayRegion() {
    struct Offer {
        HolidayCountry country;
        std::vector<const HolidayRegion*> regions;
    };
    std::vector<Offer> offers;
    for (HolidayCountry country : {HolidayCountry::Germany, HolidayCountry::Austria, HolidayCountry::Switzerland}) {
        std::vector<const HolidayRegion*> regions = InstalledRegions(country);
        if (!regions.empty()) offers.push_back({country, std::move(regions)});
    }
    const bool world = WorldRegionIndexInstalled();
    const std::size_t choices = offers.size() + (world ? 1 : 0);
    if (choices == 0) return nullptr;

    const int helpContext = runState.helpContext;
    runState.helpContext = HelpPages::HolidayChooser;
    std::string keyBar = SaveScreenRect(24, 1, 24, 80);
    ShowKeyBar(ChooserKeyBar());
    const HolidayRegion* chosen = nullptr;
    for (;;) {
        std::size_t pick = 0;
        if (choices > 1) {
            constexpr std::size_t Width = 20;
            MenuTexts entries{Padded(Tr("Feiertage für"_cp), Width)};
            MenuTexts helps{""};
            for (const Offer& offer : offers) {
                entries.push_back(Padded(CountryName(offer.country), Width));
                helps.push_back(std::to_string(HelpPages::HolidayChooser));
            }
            if (world) {
                // TRANSLATORS: width free (the entries are 20 wide)
                entries.push_back(Padded(Tr("Andere Länder"_cp), Width));
                helps.push_back(std::to_string(HelpPages::HolidayChooser));
            }
            const int choice = TitledPopupMenu(8, 30, static_cast<int>(choices), entries, helps);
            if (choice == 0) break;
            pick = static_cast<std::size_t>(choice - 1);
        }
        chosen =
            pick < offers.size() ? ChooseRegionOf(offers[pick].country, offers[pick].regions) : ChooseWorldRegion();
        if (chosen != nullptr || choices == 1) break;
    }
    keyBar = RestoreScreenRect(24, 1, 24, 80, keyBar);
    runState.helpContext = helpContext;
    return chosen;
}

void OfferShippedHolidayFile() {
    if (offered) return;
    offered = true;
    if (TryOpenFile(HolidayFileName, FileCheck::SilentRead) != ErrFileNotFound) return;
    const HolidayRegion* region = ChooseHolidayRegion();
    if (region == nullptr) return;
    const int error = InstallHolidayFile(*region);
    // 58: another instance has just written one, which is read instead.
    if (error != 0 && error != ErrFileExists) ShowMessage(FileErrorMessage(error, HolidayFileName), "0");
}

void ResetHolidayFileOffer() { offered = false; }

std::string LandSwitchCode(std::string_view commandTail) {
    const std::string tail = UpperAscii(commandTail);
    const auto start = tail.find("/LAND=");
    if (start == std::string::npos) return {};
    const auto from = start + 6;
    const auto end = tail.find_first_of(" /", from);
    return tail.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string ApplyLandSwitch(std::string_view code) {
    const HolidayRegion* region = FindHolidayRegion(code);
    if (region == nullptr) return Fill(Tr("Land { %1 } unbekannt"), {code});
    if (ShippedHolidayFile(*region).empty()) return NotInstalledText(*region);
    const int error = InstallHolidayFile(*region, true);
    if (error == ErrHolidayFileEdited || error == ErrChangedMeanwhile)
        return std::string(Tr("{ FEIERTAG.DAT } ist bearbeitet und bleibt;  /LAND= nicht übernommen"_cp));
    return error == 0 ? std::string() : FileErrorMessage(error, HolidayFileName);
}

}  // namespace zelo
