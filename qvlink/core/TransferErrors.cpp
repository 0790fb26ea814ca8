// Finds the refused member of a commit by the position its error names.
#include "qvlink/core/TransferErrors.h"

#include "plimbex/core/ComError.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modUtilities.h"

#include <charconv>

namespace qvlink {

// Turns failures into positions and text: a commit error's Field becomes a member position, an
// exception a log line and a box. ErrorFieldPosition parses the whole trimmed text, so " 12 "
// gives 12, while "12a", "0" and a number beyond 32 bits give nullopt, which sends MemberOfError
// on to its look-up by key. ReportProcedureFailure takes its wording from DescribeError.
std::optional<std::int32_t> ErrorFieldPosition(const std::string& field) {
    std::size_t from = field.find_first_not_of(" \t");
    std::size_t to = field.find_last_not_of(" \t");
    // Testing one end is enough: a text with any non-blank character has both a first and a last
    // one.
    if (from == std::string::npos) return std::nullopt;
    std::int32_t position = 0;
    const char* first = field.data() + from;
    const char* last = field.data() + to + 1;
    auto [end, error] = std::from_chars(first, last, position);
    if (error != std::errc{} || end != last || position < 1) return std::nullopt;
    return position;
}

std::string DescribeError(const std::exception& error) {
    if (const auto* com = dynamic_cast<const plimbex::ComError*>(&error)) return com->description();
    return error.what();
}

void ReportProcedureFailure(const std::string& procedure, const std::exception& error, const std::string& step,
                            qv::MessageIcon logIcon, const std::string& logTitle) {
    // Read once, ahead of the try, so the log line and the box carry the same text.
    const std::string description = DescribeError(error);
    try {
        modUtilities::WriteTransferLog("ERROR: frmInvoices: " + procedure + ": " + description +
                                           ": Error Location: " + step,
                                       logIcon, logTitle, true);
    } catch (const std::exception&) {
        // The box below still tells the user; a log that cannot be written adds nothing to it.
    }
    qv::messages().inform("frmInvoices: " + procedure + ": " + description + "\r\n\r\nError Location: " + step,
                          ProgramTitle, qv::MessageIcon::None);
}

}  // namespace qvlink
