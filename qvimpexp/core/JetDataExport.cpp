// CJetData's export of rows to a delimited text file.
#include "qvimpexp/core/JetData.h"

#include "qvimpexp/core/BillingColumnTypes.h"
#include "qvimpexp/core/modString.h"

#include "platform/db/DbError.h"
#include "platform/db/PrivateFile.h"
#include "platform/db/PrivateWrite.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementShape.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Cp1252.h"
#include "platform/types/UserLocale.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <unistd.h>

namespace {

// The export file, written owner-only under a temporary name beside its target and renamed over
// it at Commit (a symbolic link in the target's place is refused); the temporary goes when the
// writer ends without Commit.
class ReplacingFile {
public:
    // Fail throws out of this constructor, so a ReplacingFile that exists has a usable descriptor.
    // By then file_ is fully built, so its destructor still runs.
    explicit ReplacingFile(const std::filesystem::path& target) : file_(target, ".", ".part") {
        if (file_.error() != 0) Fail(file_.error());
    }

    // The system may accept fewer bytes than offered, so the loop carries on from where it
    // stopped: if 40,000 of 70,000 bytes are taken, the next call offers the remaining 30,000. A
    // call interrupted by a signal is repeated, and an empty string writes nothing.
    void Write(const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t put = ::write(file_.descriptor(), bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) Fail(errno);
            done += static_cast<std::size_t>(put);
        }
    }
    // The contents are synced before the rename, so the final name does not appear over data that
    // has yet to reach the disk. Both steps return 0 on success.
    void Commit() {
        if (const int error = file_.sync()) Fail(error);
        if (const int error = file_.install()) Fail(error);
    }

private:
    // Gives every file problem the same error number, with the target's path and the reason in the
    // text, so ExportTableToText can report it like an engine error.
    [[noreturn]] void Fail(int error) {
        throw qv::DbError(qv::DbError::ReadOnlyOrDenied,
                          "The export could not be written to " + file_.target().string() + ": " +
                              qv::privateWriteProblem(error));
    }

    qv::PendingPrivateFile file_;
};

// Fifteen significant digits drop trailing zeros and binary rounding noise: 0.1 + 0.2 prints as
// 0.3.
std::string PlainNumber(double number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return buffer;
}

// The value's default text: money and numbers in plain decimals with a point, dates in the
// user's general date form, flags as True or False.
std::string ValueText(const qv::CellValue& cell, const std::optional<FieldType>& type) {
    using Kind = qv::CellValue::Kind;
    if (cell.kind == Kind::Null) return {};
    // An empty type compares unequal to every FieldType, so columns of unknown type pass these
    // tests and are written by their storage kind. The kind is tested as well, because SQLite lets
    // a column hold values of a kind other than its declared one.
    if (type == FieldType::Currency && cell.kind == Kind::Integer) return qv::Currency::fromRaw(cell.integer).toShortText();
    if (type == FieldType::Boolean && cell.kind == Kind::Integer) return cell.integer != 0 ? "True" : "False";
    if (type == FieldType::Date && cell.kind == Kind::Text) {
        // A text that does not parse as a date is not lost: it falls through and is written as it
        // stands.
        if (auto date = qv::DateValue::fromIso(cell.text)) return qv::locale::formatDateTime(*date);
    }
    switch (cell.kind) {
    case Kind::Integer: return std::to_string(cell.integer);
    case Kind::Real: return PlainNumber(cell.real);
    case Kind::Text: return std::string(cell.text);
    default: return {};
    }
}

}  // namespace

std::int32_t CJetData::ExportTableToText(const std::string& strTable, const std::string& strFile,
                                         const std::string& strFDelimit, const std::string& bShowFieldNames,
                                         const JetCriteria& parameters) {
    NoteError(nullptr);
    try {
        if (database_ == nullptr || !database_->isOpen()) throw qv::DbError::fromCode(qv::DbError::ObjectClosed);
        qv::Database& database = *database_;
        const std::string delimiter = strFDelimit.empty() ? ";" : strFDelimit;
        // The flag arrives as text and only these exact spellings switch the headings on; "true"
        // or an empty string leaves them off.
        const bool headings = bShowFieldNames == "1" || bShowFieldNames == "-1" || bShowFieldNames == "True";
        const std::vector<std::string> views = database.views();
        // An existing table or view name wins; whatever else strTable holds is taken as a complete
        // SQL statement.
        const bool source =
            database.hasTable(strTable) || std::find(views.begin(), views.end(), strTable) != views.end();
        const std::string sql = source ? "SELECT * FROM " + qv::quoteIdentifier(strTable) : strTable;
        // The shape serves twice: its readOnly flag stops a statement that would change data
        // before it is run, and its origins name the table and column behind each result column.
        const qv::StatementShape shape = qv::describeStatement(database.path(), sql);
        if (!shape.readOnly) {
            throw qv::DbError(qv::DbError::ReadOnlyOrDenied, "Only a statement that reads the database can be exported.");
        }
        qv::Statement query = database.prepare(sql);
        // Only the Values of parameters are used here, not its Condition; any condition must
        // already be in the statement.
        for (std::size_t i = 0; i < parameters.Values.size(); ++i) {
            std::visit([&](const auto& value) { query.bind(static_cast<int>(i + 1), value); }, parameters.Values[i]);
        }
        const int count = query.columnCount();
        BillingColumnTypes types(database);
        std::vector<std::optional<FieldType>> columnTypes;
        std::string line;
        for (int i = 0; i < count; ++i) {
            const auto& [table, column] = shape.origins.at(static_cast<std::size_t>(i));
            // A computed column, such as a sum, has no source table and so gets no type; its
            // values are written by storage kind.
            columnTypes.push_back(table.empty() ? std::nullopt : types.TypeOf(table, column));
            line += (i ? delimiter : std::string()) + "\"" + query.columnName(i) + "\"";
        }
        // Created only after the statement has been checked, prepared and bound, so a refused or
        // faulty query never starts a file.
        ReplacingFile file(strFile);
        if (headings) file.Write(qv::cp1252::fromUtf8(line) + "\r\n");
        std::vector<qv::CellValue> cells(static_cast<std::size_t>(count));
        std::int32_t rows = 0;
        std::string block;
        while (query.step()) {
            query.readCells(0, std::span<qv::CellValue>(cells));
            line.clear();
            for (int i = 0; i < count; ++i) {
                const std::string text = ValueText(cells[static_cast<std::size_t>(i)], columnTypes[static_cast<std::size_t>(i)]);
                line += (i ? delimiter : std::string()) + "\"" + modString::StripChars(text, ",'\"") + "\"";
            }
            block += qv::cp1252::fromUtf8(line) + "\r\n";
            // Lines are gathered into blocks of a little over 65,536 bytes, which saves a system
            // call per row and keeps memory bounded for large tables.
            if (block.size() > (1u << 16)) {
                file.Write(block);
                block.clear();
            }
            ++rows;
        }
        // Writes the lines left since the last full block. It must come before Commit, which puts
        // the finished file in place of the target.
        file.Write(block);
        file.Commit();
        return rows;
    } catch (const qv::DbError& error) {
        // This handler has to stand before the one for std::exception, the base class, which would
        // otherwise take engine errors too and lose their number from the message.
        NoteError(&error);
        qv::messages().show({"Error: " + std::to_string(error.code()) + ". " + error.description(), "ExportTableToText",
                             qv::MessageButtons::Ok, qv::MessageIcon::None});
    } catch (const std::exception& error) {
        NoteError(&error);
        qv::showMemberError("ExportTableToText", error);
    }
    // Reached from both handlers. An export without rows also gives 0, but with LastErrorNumber at
    // 0.
    return 0;
}
