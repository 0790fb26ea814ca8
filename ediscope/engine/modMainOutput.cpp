// The report and log writers every analysis goes through, and the PLB adjustment texts.
#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "platform/messages/MessageService.h"

namespace modMain {

namespace {

// A failed write loses the line and the analysis goes on; the message comes once per file.
void reportWriteError(ediscope::ReportFile& file, const char* procedure) {
    if (std::optional<std::string> error = file.TakeError()) {
        qv::Message message;
        message.text = std::string("modMain: ") + procedure + ": " + *error;
        message.caption = ediscope::ProgramVersionTitle();
        qv::messages().show(message);
    }
}

bool levelShown(std::int32_t lineLevel) {
    return modAnalyze::State().OutputDetailLevel >= lineLevel;
}

// The text an element shows in its format; empty when the element is absent or empty.
std::string formatted(std::string_view element, std::string_view formatName) {
    if (formatName == "Date") return modUtilities::FormatCCYYMMDDDate(element);
    if (formatName == "Currency") return modUtilities::FormatCurrency(element);
    if (formatName == "PLBAdjustment") return GetProviderAdjustmentDesc(element);
    return std::string(element);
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
    const std::string_view element = elements.Get(index);
    if (formatName == "General") {
        // The common case writes straight from the segment.
        if (levelShown(lineLevel)) file.WriteLine(label, element);
    } else {
        const std::string text = formatted(element, formatName);
        if (levelShown(lineLevel)) file.WriteLine(label, text);
    }
    reportWriteError(file, "OutputElement");
}

void OutputLogLine(ediscope::ReportFile& file, std::string_view text) {
    modAnalyze::State().LogWritten = true;
    file.WriteLine(text);
    reportWriteError(file, "OutputLine");
}

void OutputLogElement(ediscope::ReportFile& file, std::string_view label, const modUtilities::ElementArray& elements,
                      std::size_t index, std::string_view formatName, std::int32_t /*lineLevel*/) {
    if (!elements.Has(index)) return;
    const std::string text = formatted(elements.Get(index), formatName);
    modAnalyze::State().LogWritten = true;
    file.WriteLine(label, text);
    reportWriteError(file, "OutputElement");
}

std::string GetProviderAdjustmentDesc(std::string_view identifier) {
    std::vector<std::string_view> components;
    modUtilities::SplitPieces(identifier, modAnalyze::State().ComponentSeparator, components);
    std::string text;
    if (const auto reason = modUtilities::ProviderAdjustmentReasonText(components[0])) text.append(*reason);
    text.append("\r\nReference Identifier: ");
    if (components.size() > 1) text.append(components[1]);
    return text;
}

}  // namespace modMain
