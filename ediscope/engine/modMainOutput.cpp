// The report and log writers every analysis goes through, and the PLB adjustment texts.
#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "platform/messages/MessageService.h"

namespace modMain {

namespace {

// A failed write loses the line and the analysis goes on; the message comes once per file.
void reportWriteError(ediscope::ReportFile& file, const char* procedure) {
    if (!file.Failed()) return;
    if (std::optional<std::string> error = file.TakeError()) {
        qv::Message message;
        message.text = std::string("modMain: ") + procedure + ": " + *error;
        message.caption = ediscope::ProgramVersionTitle();
        qv::messages().show(message);
    }
}

bool levelShown(std::int32_t lineLevel) {
    return modAnalyze::ProgramOptions().OutputDetailLevel >= lineLevel;
}

// Where an element's display form is made: amounts and dates in place, as a report writes
// millions of them.
struct FormatRoom {
    qv::locale::CurrencyText money;
    modUtilities::DateText date;
};

// The text an element shows in its format, in `room`; empty when the element is absent or empty.
std::string_view formatted(std::string_view element, std::string_view formatName, FormatRoom& room) {
    if (formatName == "Date") return modUtilities::FormatCCYYMMDDDate(element, room.date);
    // An amount that is no amount is shown as the payer sent it: the analysis names the fault
    // (and sets its claim aside), so the report needs no box of its own.
    if (formatName == "Currency") return modUtilities::FormatCurrencyIfAmount(element, room.money).value_or(element);
    return element;
}

}  // namespace

void OutputLine(ediscope::ReportFile& file, std::string_view value, std::int32_t lineLevel) {
    if (!levelShown(lineLevel)) return;
    file.WriteLine(value);
    reportWriteError(file, "OutputLine");
}

void OutputLine(ediscope::ReportFile& file, std::string_view label, std::string_view value, std::int32_t lineLevel) {
    if (!levelShown(lineLevel)) return;
    file.WriteLine(label, value);
    reportWriteError(file, "OutputLine");
}

void OutputElement(ediscope::ReportFile& file, std::string_view label, const modUtilities::ElementArray& elements,
                   std::size_t index, std::string_view formatName, std::int32_t lineLevel) {
    if (!elements.Has(index)) return;
    // Formatted even when not shown: an amount that is none is said all the same.
    FormatRoom room;
    const std::string_view text = formatted(elements.Get(index), formatName, room);
    if (levelShown(lineLevel)) file.WriteLine(label, text);
    reportWriteError(file, "OutputElement");
}

void OutputLogLine(modAnalyze::RunState& run, ediscope::ReportFile& file, std::string_view text) {
    run.LogWritten = true;
    file.WriteLine(text);
    reportWriteError(file, "OutputLine");
}

void OutputLogLine(modAnalyze::RunState& run, ediscope::ReportFile& file, std::string_view label,
                   std::string_view value) {
    run.LogWritten = true;
    file.WriteLine(label, value);
    reportWriteError(file, "OutputLine");
}

void OutputLogElement(modAnalyze::RunState& run, ediscope::ReportFile& file, std::string_view label,
                      const modUtilities::ElementArray& elements, std::size_t index, std::string_view formatName) {
    if (!elements.Has(index)) return;
    FormatRoom room;
    const std::string_view text = formatted(elements.Get(index), formatName, room);
    run.LogWritten = true;
    file.WriteLine(label, text);
    reportWriteError(file, "OutputElement");
}

std::string GetProviderAdjustmentDesc(std::string_view identifier, char componentSeparator) {
    std::vector<std::string_view> components;
    modUtilities::SplitPieces(identifier, componentSeparator, components);
    std::string text;
    if (const auto reason = modUtilities::ProviderAdjustmentReasonText(components[0])) text.append(*reason);
    text.append("\r\nReference Identifier: ");
    if (components.size() > 1) text.append(components[1]);
    return text;
}

}  // namespace modMain
