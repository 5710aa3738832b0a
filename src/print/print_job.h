// A directory as printer port: when the entry LPT1 (LPT2, LPT3) in the working directory
// is a directory, every printout is collected and filed there as one pair of files, the
// raw stream DRUCKnnn.PRN and its pages DRUCKnnn.PDF, numbered on from the highest number
// found. A printout opens the port once per line; what the port takes between the start
// and the end of the printout is one job, however many openings it took.
#pragma once

#include <string>
#include <string_view>

namespace zelo {

// Turns a stream into a PDF file: "" when written, else the message (CP437). The render
// library sits beside the print core; app installs it. Without it only the PRN is filed.
struct PdfRenderRequest {
    int needles = 9;
    int lineSpacingSteps = 0;  // per inch of ESC 3 n; 0: by the needles
    int pageLengthLines = 70;  // paper length in 1/6 inch before the stream sets one
    std::string title;         // of the PDF (CP437): what was printed and the file
};
using PdfRenderer = std::string (*)(std::string_view stream, const PdfRenderRequest& request,
                                    const std::string& pdfPath);
inline PdfRenderer pdfRenderer = nullptr;

// What the next printout is ("Monatskalender Mai 2027"), for the title of its PDF; the
// printouts name themselves before their start.
void NamePrintJob(std::string_view name);
// The start of a printout: what the port takes from now on is one job.
void BeginPrintJob();
// The end of a printout: files the job of a directory port and tells the user which file
// was written (a status box, any key); a fault is shown as a printer message. Returns 0 or
// the error number. Does nothing when no directory took bytes.
int EndPrintJob();
// Leaving a printout by an error: files what was collected, without a word.
void AbandonPrintJob();
// After bytes sent outside a printout (the F9 hardcopy): tells which file they became, in a
// note the next key takes away. Returns 0 or the error number.
int TellFiledPrintout();

// The driver's side: a port path that is a directory collects instead of printing. Bytes
// outside a printout, or for another directory than the running printout's, are filed as
// their own job when the port closes.
bool IsDirectoryPort(const std::string& path);
int CollectOpen(const std::string& directory, int& channel);
int CollectWrite(int channel, std::string_view bytes, std::size_t& taken);
int CollectClose(int channel);
inline constexpr int JobChannel = -2;
inline constexpr int LooseChannel = -3;

// Name of the nth file pair, without extension: "DRUCK001".
std::string PrintFileStem(int number);

}  // namespace zelo
