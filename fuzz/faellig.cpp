// The due-date file FAELLIG.DAT and a year's schedule expanded from its entries: every
// line well formed, the month bounds counting the lines.
#include "calc/due_dates.h"
#include "editors/due_date_file.h"
#include "fuzz_input.h"

using namespace zelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    fuzz::FreshSettings();
    const DueDateFileRead read = ReadDueDateFile(bytes);
    const std::vector<DueDateEntry>& entries = read.entries;
    fuzz::Require(entries.size() <= MaxDueDateFileEntries);
    std::vector<std::string> list;
    std::array<int, 13> bounds{};
    ExpandDueDates(entries, fuzz::YearOf(bytes), list, bounds);
    fuzz::Require(bounds[0] == 0 && bounds[12] == static_cast<int>(list.size()));
    for (int m = 1; m <= 12; ++m) fuzz::Require(bounds[m] >= bounds[m - 1]);
    for (const std::string& line : list) {
        fuzz::Require(line.size() >= 17 && line[2] == '.' && line[5] == '.');
        LineDate(line), LineAmount(line), LineKind(line), LineDescription(line);
    }
    return 0;
}
