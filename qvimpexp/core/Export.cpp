// Runs an export format's statement within the chosen patient group and writes its rows out.
#include "qvimpexp/core/Export.h"

#include "qvimpexp/core/FormatList.h"
#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/ImportFile.h"
#include "qvimpexp/core/JetData.h"

#include "platform/messages/MessageService.h"
#include "quorvia/db/NewerSchema.h"

#include <charconv>

namespace Export {

// From `"SELECT a, b FROM t", x` it returns SELECT a, b FROM t, because the comma lies inside the
// quotes. A statement with commas therefore has to be quoted: without quotes the result would end
// at "SELECT a".
std::string FirstItem(const std::string& text) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos) return {};
    if (text[at] == '"') {
        const std::size_t end = text.find('"', at + 1);
        // Without a closing quote the rest of the text is the item.
        return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
    const std::size_t end = text.find_first_of(",\r\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool SetWhereClause(std::string& statement) {
    // The result tells the caller whether a "?" was added, and so whether it has to supply a value
    // for it.
    if (statement.find(" WHERE ") != std::string::npos) return false;
    statement += " WHERE [Patient Table].[ContractID] = ?";
    return true;
}

bool RunExport(const ExportRequest& request) {
    if (request.FileName.empty()) {
        qv::messages().inform("Please enter a filename for export.", "Export Filename", qv::MessageIcon::Warning);
        return false;
    }
    CJetData jet;
    if (!jet.OpenDB(request.DatabasePath.string(), false, true)) return false;
    bool written = false;
    try {
        // What this release would read from a newer layout could be wrong without a word.
        if (const auto newer = NewerSchemaRefusal(*jet.Database(), request.DatabasePath.string())) {
            qv::messages().show({*newer, "", qv::MessageButtons::Ok, qv::MessageIcon::None});
            return false;
        }
        // A name that is not among the listed formats gives nullopt; the error thrown for it is
        // shown by the handler at the end of this try block.
        const auto formatFile = FormatFile(request.FormatFolder, request.FormatName, ".qve");
        if (!formatFile) {
            throw ImportError(ImportErrorNumber::FileNotFound, "RunExport",
                              "There is no export format named '" + request.FormatName + "'.");
        }
        ImportFile file(*formatFile);
        // The lines are joined into one text because a quoted statement may run over several of
        // them and FirstItem has to see both quotes.
        std::string text, line;
        while (file.ReadLine(line)) text += line + "\n";
        if (text.empty()) return false;
        std::string statement = FirstItem(text);
        if (statement.empty()) {
            qv::messages().show({"Missing Export Statement", "", qv::MessageButtons::Ok, qv::MessageIcon::None});
            return false;
        }
        JetCriteria parameters;
        if (SetWhereClause(statement)) {
            // The group is bound as a number, never pasted into the statement.
            std::int64_t group = 0;
            const std::string& id = request.ContractIdText;
            const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), group);
            // The whole text must be digits with at most a minus sign: "12" is bound as 12, while
            // "12a" leaves a rest, " 12" starts with a blank and "" holds no number, so all three
            // are refused.
            if (id.empty() || error != std::errc() || end != id.data() + id.size()) {
                qv::messages().show({"Export: SetWhereClause: The patient group '" + id + "' is not a number.", "",
                                     qv::MessageButtons::Ok, qv::MessageIcon::None});
                return false;
            }
            // When the statement brings its own condition this is skipped and the parameter list
            // stays empty.
            parameters.Values.emplace_back(group);
        }
        const std::int32_t rows =
            jet.ExportTableToText(statement, request.FileName, ",", request.ShowFieldHeadings ? "1" : "0", parameters);
        // Success is judged by the error number and not by the row count, so an export of 0 rows
        // still counts as written.
        written = jet.LastErrorNumber() == 0;
        // Silent holds back this result message alone; failures are shown all the same.
        if (!request.Silent) {
            qv::messages().inform(std::to_string(rows) + " records were exported to:\r\n\r\n" + request.FileName,
                                  "Export Results", qv::MessageIcon::Information);
        }
    } catch (const std::exception& error) {
        qv::messages().show({error.what(), "", qv::MessageButtons::Ok, qv::MessageIcon::None});
        written = false;
    }
    jet.CloseDB();
    return written;
}

}  // namespace Export
