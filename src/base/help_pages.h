// Pages of the help file: F1 shows the page in HelpContext.
#pragma once

namespace zelo::HelpPages {

inline constexpr int None = 0;
inline constexpr int YearlyCalendar = 1;
inline constexpr int MonthlyCalendar = 2;
inline constexpr int DateCalculations = 3;
inline constexpr int VacationPlanner = 4;
inline constexpr int FileEditorMenu = 5;
inline constexpr int Configuration = 6;
inline constexpr int Information = 7;
inline constexpr int ProgramEnd = 8;
inline constexpr int PrinterProperties = 9;
inline constexpr int PrinterCodes = 10;
inline constexpr int HolidayEditor = 12;
inline constexpr int DueDateEditor = 13;
inline constexpr int PaymentSchedule = 14;
inline constexpr int PaymentKinds = 15;
inline constexpr int HolidayChooser = 16;
inline constexpr int MonitorMenu = 22;
inline constexpr int NotesEditor = 30;

}  // namespace zelo::HelpPages
