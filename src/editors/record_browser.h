// The generic record browser of the data-file editors: rows of fixed-width fields under a
// header the calling editor has drawn; moving, editing one field, appending a record field
// by field and deleting one. The caller loads the table before and saves it afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/colors.h"
#include "ui/field.h"

namespace zelo {

struct FieldLayout {
    int width = 0;   // the field's blank template is this many spaces
    int column = 0;  // screen column
    int inputType = InputType::Text;
    std::string allowed;                               // allowed characters; empty: the input type decides
    std::string mask;                                  // CheckField mask; empty: no check
    bool (*accepts)(std::string_view text) = nullptr;  // an editor's own check, after the mask
    // false: an extra, which a new record leaves blank and Left from field 1 passes by
    bool askedWhenNew = true;
};

// records[0] holds each field's blank template, records[1..count] the data; fields are
// indexed 1..n (index 0 unused), every text as wide as its template.
struct RecordTable {
    int maxRecords = 0;
    std::vector<FieldLayout> layouts;
    std::vector<std::vector<std::string>> records;
    int newRecord = 0;  // a record being typed in, not yet kept; 0 when none
    // An editor's check of a whole record as a confirmed field would leave it: "" or why
    // the field is refused (shown in a message; the field is asked again).
    std::string (*recordProblem)(const std::vector<std::string>& record) = nullptr;

    int FieldCount() const { return static_cast<int>(layouts.size()) - 1; }
    std::string& Field(int record, int field) { return records[record][field]; }
    const std::string& Template(int field) const { return records[0][field]; }
};

// Room for records 0..maxRecords; layouts are fields 1..n. Every record starts as the
// templates.
RecordTable CreateRecordTable(int maxRecords, const std::vector<FieldLayout>& fields);

// Runs until ESC; count is updated. runState.errorContext is "Browse" meanwhile.
void BrowseRecords(RecordTable& table, int topRow, int& count, int visibleRows, ColorRole listRole,
                   std::string_view requiredFields, int extraWidth);

// The key bar of moving through the records, which the printer's code grid shows too.
std::string EditorMoveKeys();
// "Satz:3■12■": the current record of so many, for the status bar under the table.
std::string RecordPosition(int record, int count);
// "Satz 3": where a message names a record.
std::string RecordName(int record);

struct CheckedField {
    std::string text;
    bool valid = false;
};
// Checks one field value against a mask and reformats it. Kinds: "F" number formatting
// (refused when the number does not fit its width),
// "L" left-aligned, "R" right-aligned, any other first character starts a pattern that the
// untrimmed text is checked against as a whole; in the pattern
// "9" wants a digit, "X" a letter, digit, one of :;<=>?@ or an umlaut, " " anything.
CheckedField CheckField(std::string_view text, std::string_view mask);

// The characters a field accepts: its own list, or for the text types 3 and 4 the type's
// characters without the double quote, which the quoted data files cannot hold.
std::string FieldCharacters(const FieldLayout& layout);

}  // namespace zelo
