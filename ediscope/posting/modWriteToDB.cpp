// The billing-database connection of the analyzer and the remittance staging writer.
#include "ediscope/posting/modWriteToDB.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/model/ClaimPaymentDraft.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/posting/PostingSummary.h"
#include "ediscope/posting/ValidationRules.h"
#include "platform/db/ConnectionSetting.h"
#include "platform/db/DbError.h"
#include "platform/db/PasswordOpen.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/DateValue.h"
#include "platform/types/Guid.h"
#include "platform/types/UsableCpus.h"
#include "platform/types/Utf8Text.h"
#include "quorvia/db/BusyDatabase.h"
#include "quorvia/db/NewerSchema.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace modWriteToDB {

namespace {

constexpr const char* CRLF = "\r\n";

void showProcedureError(const std::string& procedure, const std::string& text) {
    qv::Message message;
    message.text = "modWriteToDB: " + procedure + ": " + text;
    message.caption = ediscope::ProgramVersionTitle();
    qv::messages().show(message);
}

// A failure of the analysis's writes to the billing database: a busy database in the suite's words,
// any other as the procedure's error.
void showStagingError(const std::string& procedure, const std::exception& error) {
    if (IsBusyDatabase(error)) {
        qv::messages().inform(BusyDatabaseText("Nothing of this file was staged for Quorvia.", "analyze the file again"),
                              ediscope::ProgramTitle(), qv::MessageIcon::Warning);
    } else {
        showProcedureError(procedure, qv::describeFailure(error));
    }
}

void showTestError(const std::string& procedure, const std::exception& error) {
    const auto* dbError = dynamic_cast<const qv::DbError*>(&error);
    const int number = dbError != nullptr ? dbError->code() : qv::errorNumber(error);
    qv::Message message;
    message.text = "Error: " + std::to_string(number) + ". " + qv::describeFailure(error);
    message.caption = procedure;
    qv::messages().show(message);
}

// Text to a long as the staging column holds it; anything else is refused.
std::int32_t toLong(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        throw std::invalid_argument("Type mismatch: the claim ID \"" + text + "\" is not a number");
    return value;
}

// Why the file at path cannot hold the analyzer's results, before any open; empty when nothing
// is found against it.
std::string fileProblem(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string named = "The billing database \"" + path.string() + "\"";
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error && status.type() != fs::file_type::not_found) {
        return named + " cannot be reached: " + error.message() + ".";
    }
    if (!fs::exists(status)) {
        if (path == qv::defaultBillingDatabasePath()) {
            return named + " does not exist.  Quorvia makes it when it starts for the first time: start Quorvia "
                           "once, or name the database in Quorvia's \"Database\" setting.";
        }
        return named + " does not exist.  It is the file Quorvia's \"Database\" setting names.";
    }
    if (fs::is_directory(status)) return named + " is a folder, not a database file.";
    if (!fs::is_regular_file(status)) return named + " is not a regular file.";
    // The results are written into the file, and its journal beside it.
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
        return named + " is read-only for this user: the analyzer stores its results in it.";
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "The folder of the billing database \"" + path.string() +
               "\" cannot be written by this user: the database keeps its journal there while results are stored.";
    }
    return {};
}

bool isPasswordRefusal(const std::exception& failure) {
    const auto* dbError = dynamic_cast<const qv::DbError*>(&failure);
    return dbError != nullptr && dbError->code() == qv::DbError::NotValidPassword;
}

// A failure of an open the caller tells once, in the user's terms (openProblem), rather than in the
// engine's: a password not given or not right, a database another workstation holds.
bool toldByTheCaller(const std::exception& failure) {
    return isPasswordRefusal(failure) || IsBusyDatabase(failure);
}

// Why an open of the file failed, in the user's terms.
std::string openProblem(const std::filesystem::path& path, const std::exception& failure) {
    const std::string named = "The billing database \"" + path.string() + "\"";
    if (IsBusyDatabase(failure)) return BusyDatabaseText(named + " could not be opened.", "try again");
    const auto* dbError = dynamic_cast<const qv::DbError*>(&failure);
    switch (dbError != nullptr ? dbError->code() : 0) {
        case qv::DbError::UnrecognizedFormat:
            return named + " is not a Quorvia database: it is no SQLite database file, or a damaged one.";
        case qv::DbError::NotValidPassword:
            // The refusal of the suite's password open: the file, and how to give the password.
            return dbError->description();
        case qv::DbError::ReadOnlyOrDenied:
            return named + " is read-only for this user: the analyzer stores its results in it.";
        default:
            return named + " could not be opened: " + qv::describeFailure(failure);
    }
}

// What the staging of this remittance met when another program's rows took its link numbers:
// that program emptied the staging tables after this run did and staged its own remittance.
std::string stagedByAnotherProgram(qv::Database& db, const std::set<std::string>& ourTraces) {
    bool same = false;
    qv::Statement staged = db.prepare("SELECT DISTINCT PaymentTraceNumber FROM \"Claim Payment Table\"");
    while (staged.step()) {
        const std::string trace = staged.getText(0);
        same = same || (!trace.empty() && ourTraces.count(trace) != 0);
    }
    if (same) {
        return "Another program is staging the same remittance in the billing database at this moment.  Nothing "
               "more of it was staged here: the staging holds it once, as that program wrote it.";
    }
    return "Another program is staging another remittance in the billing database at this moment, and the "
           "staging tables hold one remittance at a time.  Nothing of this file was staged: analyze it again once "
           "the other program has finished.";
}

// The element of the 835 each staging text column takes its value from, as a clerk finds it in the
// file: what names a value too long for its column.
struct ElementOfColumn {
    std::string_view column, segment, element;
};
constexpr ElementOfColumn ElementsOfColumns[] = {
    {"ClaimSubmitterID", "CLP", "CLP01"},
    {"ClaimStatusCode", "CLP", "CLP02"},
    {"ClaimStatusCodeDesc", "CLP", "CLP02"},
    {"ClaimFilingIndicatorCode", "CLP", "CLP06"},
    {"PayerClaimControlNumber", "CLP", "CLP07"},
    {"FacilityTypeCode", "CLP", "CLP08"},
    {"ClaimFrequencyCode", "CLP", "CLP09"},
    {"DiagnosisRelatedGroupCode", "CLP", "CLP11"},
    {"PatientControlNumber", "CLP", "CLP01"},
    {"PatientLastName", "NM1*QC", "NM103"},
    {"PatientFirstName", "NM1*QC", "NM104"},
    {"PatientMiddleName", "NM1*QC", "NM105"},
    {"PatientIDCodeQualifier", "NM1*QC", "NM108"},
    {"PatientIDCode", "NM1*QC", "NM109"},
    {"RenderingLastName", "NM1*82", "NM103"},
    {"RenderingFirstName", "NM1*82", "NM104"},
    {"RenderingMiddleName", "NM1*82", "NM105"},
    {"RenderingIDCodeQualifier", "NM1*82", "NM108"},
    {"RenderingIDCode", "NM1*82", "NM109"},
    {"Transfer", "NM1*TT", "NM103"},
    {"PaymentTraceNumber", "TRN", "TRN02"},
    {"PriorAuthNumber", "REF*G1", "REF02"},
    {"ProviderNumber", "N1*PE or REF*1A to 1D", "N104 or REF02"},
    {"PayeeName", "N1*PE", "N102"},
    {"PayeeID", "N1*PE", "N104"},
    {"PayerName", "N1*PR", "N102"},
    {"PayerID", "N1*PR", "N104"},
    {"PayeeAddress1", "N3 of the payee", "N301"},
    {"PayeeAddress2", "N3 of the payee", "N302"},
    {"PayeeCityStateZip", "N4 of the payee", "N401 to N403"},
    {"PayerAddress1", "N3 of the payer", "N301"},
    {"PayerAddress2", "N3 of the payer", "N302"},
    {"PayerCityStateZip", "N4 of the payer", "N401 to N403"},
    {"MOARemarkCode1", "MOA", "MOA03"},
    {"MOARemarkCode2", "MOA", "MOA04"},
    {"MOARemarkCode3", "MOA", "MOA05"},
    {"MOARemarkCode4", "MOA", "MOA06"},
    {"CompositeProcedureCode", "SVC", "SVC01-2"},
    {"NationalUniformBillingCommitteeRevenueCode", "SVC", "SVC04"},
    {"OriginalCompositeProcedureCode", "SVC", "SVC01-3 to SVC01-6"},
    {"Mods", "SVC", "SVC01-3 to SVC01-6"},
    {"BilledProcedureCode", "SVC", "SVC06-2"},
    {"BilledMods", "SVC", "SVC06-3 to SVC06-6"},
    {"LocationNumber", "REF*LU", "REF02"},
    {"RefIDQualifier", "REF*6R", "REF01"},
    {"RefIDNumber", "REF*6R", "REF02"},
    {"AdjustmentGroupCode", "CAS", "CAS01"},
    {"AdjustmentReasonCode", "CAS", "a reason code (CAS02, CAS05, ...)"},
    {"SUBNOS", "SVC", "SVC07"},
    {"SUBREM", "LQ*HE", "LQ02"},
};

// What the rows of the claim being written hold that their columns cannot, in words.
struct ClaimOverflows {
    int line = 0;                  // the service line being written, from 1; 0: the claim's own row
    std::string_view procedure;    // its procedure code
    std::vector<std::string> problems;
};

// Inserts the rows of one staging table several to a statement: the engine's cost per statement
// outweighs its cost per row by far. A row's values are kept until its statement is full and its
// claim is kept whole (keep); the rows of a claim set aside are dropped. A text longer than its
// column, as the schema declares it, is noted in `overflows`, never sent to be refused.
class RowBatch {
public:
    RowBatch(qv::Database& db, bool isOpen, const char* table, std::string columns, int columnCount,
             ClaimOverflows& overflows)
        : db_(db), isOpen_(isOpen), table_(table), columns_(std::move(columns)), columnCount_(columnCount),
          overflows_(overflows) {
        cells_.reserve(static_cast<std::size_t>(columnCount_ * kRowsPerStatement));
        if (isOpen_) readLimits();
    }

    // Starts the next row; its values follow through add, in the order of the columns.
    RowBatch& row() {
        // A staging table that is missing is an error only once a row has to go into it.
        if (!isOpen_) throw qv::DbError::fromCode(qv::DbError::TableNotFound, table_);
        const std::size_t full = static_cast<std::size_t>(columnCount_ * kRowsPerStatement);
        if (kept_ >= full) {
            if (!full_) full_ = db_.prepare(statementFor(kRowsPerStatement));
            run(*full_, full);
        }
        return *this;
    }
    // The rows added since the last keep are of a claim staged whole.
    void keep() { kept_ = used_; }
    // The rows added since the last keep go: their claim is set aside.
    void dropUnkept() { used_ = kept_; }
    // The values as the columns store them, bound as a single statement would bind them.
    RowBatch& add(std::nullptr_t) {
        push(Cell::Null);
        return *this;
    }
    RowBatch& add(std::int32_t value) {
        push(Cell::Integer).integer = value;
        return *this;
    }
    RowBatch& add(double value) {
        push(Cell::Real).real = value;
        return *this;
    }
    RowBatch& add(qv::Currency value) {
        push(Cell::Integer).integer = value.raw();
        return *this;
    }
    // A date the remittance never gave is the model's zero date: it is stored empty, not as a
    // date a report would print.
    RowBatch& add(const qv::DateValue& value) {
        if (ediscope::model::isZeroDate(value)) return add(nullptr);
        push(Cell::Text).text = value.toIso();
        return *this;
    }
    RowBatch& add(const std::optional<qv::DateValue>& value) { return value ? add(*value) : add(nullptr); }
    RowBatch& add(std::string_view text) {
        checkLength(text);
        push(Cell::Text).text.assign(text.data(), text.size());
        return *this;
    }

    // Inserts the rows still waiting, every one of them kept.
    void flush() {
        const std::size_t full = static_cast<std::size_t>(columnCount_ * kRowsPerStatement);
        while (used_ >= full) {
            if (!full_) full_ = db_.prepare(statementFor(kRowsPerStatement));
            run(*full_, full);
        }
        if (used_ == 0) return;
        qv::Statement rest = db_.prepare(statementFor(static_cast<int>(used_) / columnCount_));
        run(rest, used_);
    }

private:
    static constexpr int kRowsPerStatement = 32;
    struct Cell {
        enum Kind : unsigned char { Null, Integer, Real, Text };
        Kind kind = Null;
        std::int64_t integer = 0;
        double real = 0.0;
        std::string text;
    };

    // The next cell, of that kind; its value is written into it.
    Cell& push(Cell::Kind kind) {
        if (used_ == cells_.size()) cells_.emplace_back();
        Cell& cell = cells_[used_++];
        cell.kind = kind;
        return cell;
    }
    std::string statementFor(int rows) const {
        // Fixed table and column names only: every value is a parameter. A row the schema refuses
        // fails the remittance's whole transaction, so the statement need not undo its earlier
        // rows first: OR FAIL spares the engine the statement journal of every statement.
        std::string sql = "INSERT OR FAIL INTO " + qv::quoteIdentifier(table_) + " (" + columns_ + ") VALUES ";
        int parameter = 1;
        for (int r = 0; r < rows; ++r) {
            sql += r == 0 ? "(" : ", (";
            for (int c = 0; c < columnCount_; ++c, ++parameter) {
                if (c > 0) sql += ", ";
                sql += '?';
                sql += std::to_string(parameter);
            }
            sql += ")";
        }
        return sql;
    }
    // Inserts the first `count` cells' rows; the cells after them move to the front, swapped, so
    // that every cell keeps its text's room.
    void run(qv::Statement& statement, std::size_t count) {
        for (std::size_t at = 0; at < count; ++at) {
            const Cell& cell = cells_[at];
            const int position = static_cast<int>(at) + 1;
            switch (cell.kind) {
                case Cell::Null: statement.bindNull(position); break;
                case Cell::Integer: statement.bind(position, cell.integer); break;
                case Cell::Real: statement.bind(position, cell.real); break;
                // The cells stay as they are until the statement has run.
                case Cell::Text: statement.bindKeptText(position, cell.text); break;
            }
        }
        statement.exec();
        for (std::size_t at = count; at < used_; ++at) std::swap(cells_[at - count], cells_[at]);
        used_ -= count;
        kept_ -= std::min(kept_, count);
    }

    // The characters each column holds, read once from the schema; 0 where it declares none.
    void readLimits() {
        const std::vector<qv::ColumnInfo> declared = db_.columns(table_);
        std::string_view rest = columns_;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            std::string_view name = rest.substr(0, comma);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            names_.push_back(name);
            int limit = 0;
            for (const qv::ColumnInfo& column : declared)
                if (column.name == name) limit = column.size;
            limits_.push_back(static_cast<std::size_t>(std::max(limit, 0)));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }

    // A text is never longer in characters than in bytes: only a text longer than its column in
    // bytes is counted.
    void checkLength(std::string_view text) {
        const std::size_t column = used_ % static_cast<std::size_t>(columnCount_);
        if (column >= limits_.size()) return;
        const std::size_t limit = limits_[column];
        if (limit == 0 || text.size() <= limit) return;
        const std::size_t characters = qv::utf8::characterCount(text);
        if (characters <= limit) return;
        overflows_.problems.push_back(describeOverflow(names_[column], text, characters, limit));
    }

    std::string describeOverflow(std::string_view column, std::string_view text, std::size_t characters,
                                 std::size_t limit) const {
        std::string segment(table_), element(column);
        for (const ElementOfColumn& of : ElementsOfColumns) {
            if (of.column == column) {
                segment = of.segment;
                element = of.element;
            }
        }
        if (overflows_.line > 0) {
            segment += " of service line " + std::to_string(overflows_.line) + " (" + std::string(overflows_.procedure) + ")";
        }
        return segment + ", element " + element + ": \"" + std::string(text) + "\" has " + std::to_string(characters) +
               " characters, more than the " + std::to_string(limit) + " the staging keeps";
    }

    qv::Database& db_;
    bool isOpen_;
    const char* table_;
    std::string columns_;
    int columnCount_;
    ClaimOverflows& overflows_;
    std::vector<std::string_view> names_;   // of the columns, in columns_
    std::vector<std::size_t> limits_;       // by column
    std::vector<Cell> cells_;  // kept between statements, so that their texts keep their room
    std::size_t used_ = 0;
    std::size_t kept_ = 0;     // the cells of the claims kept whole, first of used_
    std::optional<qv::Statement> full_;
};

}  // namespace

std::shared_ptr<qv::Database>& gDBConnection() {
    static std::shared_ptr<qv::Database> connection;
    return connection;
}

bool& gHasPaymentsTable() {
    static bool hasPaymentsTable = false;
    return hasPaymentsTable;
}

std::string& gDatabaseProblem() {
    static std::string problem;
    return problem;
}

std::filesystem::path DatabasePath() {
    return qv::billingDatabasePath();
}

bool ConfirmQvDatabase(const std::filesystem::path& databasePath) {
    gHasPaymentsTable() = false;
    std::string& problem = gDatabaseProblem();
    problem.clear();
    bool result = false;
    if (databasePath.empty()) {
        problem = "No billing database is named: Quorvia's \"Database\" setting is empty, and without a home folder "
                  "there is no default database.";
        return false;
    }
    std::string step = "Confirm database file exists";
    try {
        problem = fileProblem(databasePath);
        if (!problem.empty()) return false;
        step = "Opening database connection";
        qv::Database check;
        qv::openAskingPassword(check, databasePath);
        // The checks read one committed state: once the first has read, a writer elsewhere cannot
        // make a later one fail (a failed table check would call the database another schema's).
        // The state is let go before a refusal is shown.
        qv::Transaction look(check);
        step = "Checking the schema level";
        const std::optional<std::string> newer = NewerSchemaRefusal(check, databasePath.string());
        step = "Checking if 'Patient Table' exists";
        if (!newer) {
            gHasPaymentsTable() = IsObjectATable(check, "Billing Item Payments Table");
            result = IsObjectATable(check, "Claim Payment Table") &&
                     IsExistingField(check, "Claim Payment Table", "PayeeName");
        }
        look.commit();
        if (newer) {
            qv::Message message;
            message.text = *newer;
            message.caption = "Confirm";
            message.icon = qv::MessageIcon::Error;
            qv::messages().show(message);
            problem = *newer;
            return false;
        }
        if (!result) {
            qv::Message message;
            message.text = "This version of the analyzer requires Quorvia Advanced Release 69 or higher.";
            message.caption = "Confirm";
            message.icon = qv::MessageIcon::Error;
            qv::messages().show(message);
            problem = "The billing database \"" + databasePath.string() +
                      "\" is of another schema: it has no \"Claim Payment Table\" with the column \"PayeeName\" "
                      "(Quorvia Advanced Release 69 or higher has them).";
        }
        step = "Closing database";
        check.close();
    } catch (const std::exception& error) {
        if (!toldByTheCaller(error)) {
            showProcedureError("ConfirmQvDatabase", step + CRLF + CRLF + qv::describeFailure(error) + CRLF + CRLF +
                                                        databasePath.string());
        }
        if (!result && problem.empty()) problem = openProblem(databasePath, error);
    }
    return result;
}

bool ConnectToDB(bool exclusive) {
    const std::filesystem::path path = DatabasePath();
    if (!ConfirmQvDatabase(path)) return false;
    try {
        if (gDBConnection()) {
            gDBConnection()->close();
            gDBConnection().reset();
        }
        // The connection is the one the patient locks are taken on, so that a posting run holds
        // them inside its own transaction. A connection whose open failed is not kept: callers
        // that find one take it for open.
        qv::Database& shared = SharedDatabase();
        if (shared.isOpen()) shared.close();
        qv::OpenOptions options;
        options.exclusive = exclusive;
        qv::openAskingPassword(shared, path, options);
        gDBConnection() = std::shared_ptr<qv::Database>(&shared, [](qv::Database*) {});
        return true;
    } catch (const std::exception& error) {
        if (!toldByTheCaller(error)) showProcedureError("ConnectToDB", qv::describeFailure(error));
        gDatabaseProblem() = openProblem(path, error);
        return false;
    }
}

std::optional<StagingRun> ConnectToTables(const std::string& fileName) {
    struct Table {
        const char* name;
        bool OpenTables::*open;
    };
    static constexpr Table tables[] = {
        {"Claim Response Table", &OpenTables::ClaimResponse},
        {"Claim Payment Table", &OpenTables::ClaimPayment},
        {"Service Line Payment Table", &OpenTables::ServiceLinePayment},
        {"Service Line Adjustment Table", &OpenTables::ServiceLineAdjustment},
        {"Service Line Reference Table", &OpenTables::ServiceLineReference},
        {"Remittance Staging Table", &OpenTables::RemittanceStaging},
        {"Set Aside Claim Table", &OpenTables::SetAsideClaim},
    };
    try {
        if (!gDBConnection() || !gDBConnection()->isOpen())
            throw std::logic_error("There is no open connection to the billing database.");
        qv::Database& db = *gDBConnection();
        // The pages freed here are filled again by the remittance staged next.
        const qv::ConnectionSetting fastDelete = qv::ConnectionSetting::fastSecureDelete(db);
        // Emptied and named as one: another workstation sees the staging either before or as this
        // analysis's, never empty without the key that says whose it is.
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        StagingRun run;
        for (const Table& table : tables) {
            if (!IsObjectATable(db, table.name)) continue;
            // Fixed table names only: nothing from outside reaches this statement.
            db.execute("DELETE FROM " + qv::quoteIdentifier(table.name));
            run.open.*table.open = true;
        }
        run.open.ClaimAdjustments =
            run.open.ClaimPayment && IsExistingField(db, "Claim Payment Table", "ClaimAdjustmentAmount");
        if (run.open.RemittanceStaging) {
            run.key = qv::NewGuidText();
            const std::string user = LogonUserName();
            const std::string stagedBy = user.empty() ? WorkstationName() : user + " on " + WorkstationName();
            db.prepare(R"(INSERT INTO "Remittance Staging Table" ("StagingKey", "StagedBy", "StagedDate", "FileName") )"
                       R"(VALUES (?, ?, ?, ?))")
                .bind(1, run.key)
                .bind(2, qv::utf8::firstCharacters(stagedBy, 100))
                .bind(3, qv::DateValue::now())
                .bind(4, qv::utf8::firstCharacters(fileName, 255))
                .exec();
        }
        transaction.commit();
        return run;
    } catch (const std::exception& error) {
        showStagingError("ConnectToTables", error);
        return std::nullopt;
    }
}

std::optional<StagingHolder> CurrentStaging(qv::Database& db) {
    if (!IsObjectATable(db, "Remittance Staging Table")) return std::nullopt;
    qv::Statement select = db.prepare(R"(SELECT "StagingKey", "StagedBy", "StagedDate", "FileName" )"
                                      R"(FROM "Remittance Staging Table" ORDER BY "RemittanceStagingID")");
    std::optional<StagingHolder> holder;
    // One row at a time is ever written; should there be more, the latest is the staging's.
    while (select.step()) holder = StagingHolder{select.getText(0), select.getText(1), select.getText(2), select.getText(3)};
    return holder;
}

StagingCheck CheckStagingKey(qv::Database& db, const std::string& stagingKey) {
    std::optional<StagingHolder> holder = CurrentStaging(db);
    if (holder && holder->key == stagingKey) return {true, std::nullopt};
    return {false, std::move(holder)};
}

std::string DescribeAnalysis(const StagingHolder& holder) {
    std::string text = holder.fileName.empty() ? "an analysis" : "the analysis of \"" + holder.fileName + "\"";
    if (!holder.stagedBy.empty()) text += " by " + holder.stagedBy;
    if (const std::optional<qv::DateValue> began = qv::DateValue::fromIso(holder.stagedDate)) {
        text += ", begun " + began->toUsDate() + " " + began->toIsoDateTime().substr(11);
    }
    return text;
}

std::vector<ediscope::SetAsideClaim> StagedSetAsideClaims(qv::Database& db) {
    std::vector<ediscope::SetAsideClaim> claims;
    if (!IsObjectATable(db, "Set Aside Claim Table")) return claims;
    qv::Statement select = db.prepare(R"(SELECT "PatientControlNumber", "PatientName", "Problems" )"
                                      R"(FROM "Set Aside Claim Table" ORDER BY "SetAsideClaimID")");
    while (select.step()) {
        ediscope::SetAsideClaim claim{select.getText(0), select.getText(1), {}};
        const std::string problems = select.getText(2);
        for (std::size_t at = 0; at < problems.size();) {
            const std::size_t end = std::min(problems.find('\n', at), problems.size());
            claim.problems.push_back(problems.substr(at, end - at));
            at = end + 1;
        }
        claims.push_back(std::move(claim));
    }
    return claims;
}

bool ExecuteSQL(std::string_view statement, const std::function<void(qv::Statement&)>& bindValues) {
    if (!modAnalyze::ProgramOptions().SaveResultsToDatabase) return true;
    try {
        if (!gDBConnection() || !gDBConnection()->isOpen())
            throw std::logic_error("There is no open connection to the billing database.");
        qv::Statement prepared = gDBConnection()->prepare(statement);
        if (bindValues) bindValues(prepared);
        prepared.exec();
        return true;
    } catch (const std::exception& error) {
        showStagingError("ExecuteSQL", error);
        return false;
    }
}

bool WriteToDB(const StagingRun& run, const std::string& claimKey, const std::string& claimReference,
               const std::string& fieldName, const std::string& value, const std::string& text,
               const std::string& location) {
    if (!modAnalyze::ProgramOptions().SaveResultsToDatabase) return true;
    try {
        if (!gDBConnection() || !gDBConnection()->isOpen())
            throw std::logic_error("There is no open connection to the billing database.");
        if (!run.open.ClaimResponse)
            throw qv::DbError::fromCode(qv::DbError::TableNotFound, "Claim Response Table");
        const std::int32_t exportKey = toLong(claimKey);
        // The columns count characters: a name is never cut inside one.
        const auto cut = [](std::string_view text, std::size_t count) {
            return EmptyToNull(qv::utf8::firstCharacters(text, count));
        };
        // The claim reference's last two characters, as the column keeps them.
        const std::string_view reference = claimReference;
        const std::size_t characters = qv::utf8::characterCount(reference);
        const std::string_view sequence =
            characters > 2 ? reference.substr(qv::utf8::firstCharacters(reference, characters - 2).size()) : reference;
        qv::Statement insert = gDBConnection()->prepare(
            "INSERT INTO \"Claim Response Table\" (ExportFID, ClaimRecordIndicator, ClaimSequenceNo, ClaimFieldName, "
            "ClaimFieldValue, AnalyzerText, Severity, ANSILoopSegField) VALUES (?, ?, ?, ?, ?, ?, '6', ?)");
        insert.bind(1, exportKey)
            .bind(2, cut(reference, 3))
            .bind(3, cut(sequence, 2))
            .bind(4, cut(fieldName, 28))
            .bind(5, cut(value, 18))
            .bind(6, cut(text, 255))
            .bind(7, cut(location, 50));
        insert.exec();
        return true;
    } catch (const std::exception& error) {
        showStagingError("WriteToDB", error);
        return false;
    }
}

std::optional<std::string> EmptyToNull(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    return value;
}

bool IsObjectATable(qv::Database& connection, std::string_view tableName) {
    try {
        for (const std::string& name : connection.tables())
            if (name == tableName) return true;
    } catch (const std::exception& error) {
        showTestError("IsObjectATable", error);
    }
    return false;
}

bool IsExistingField(qv::Database& connection, std::string_view tableName, std::string_view columnName) {
    try {
        // The database matches table names in any case; the test wants the exact name.
        if (!IsObjectATable(connection, tableName)) throw qv::DbError::fromCode(qv::DbError::TableNotFound, tableName);
        for (const qv::ColumnInfo& column : connection.columns(tableName))
            if (column.name == columnName) return true;
    } catch (const std::exception& error) {
        showTestError("IsExistingField", error);
    }
    return false;
}

namespace {

std::string claimPaymentColumns(bool withClaimAdjustments, bool withInterest) {
    return std::string("ClaimFID, ClaimStatusCode, ClaimStatusCodeDesc, ClaimSubmitterID, "
                       "TotalClaimChargeAmount, ClaimPaymentAmount, PatientResponsibilityAmount, "
                       "ClaimFilingIndicatorCode, PayerClaimControlNumber, FacilityTypeCode, ClaimFrequencyCode, "
                       "DiagnosisRelatedGroupCode, DiagnosisRelatedGroupWeight, DischargeFraction, "
                       "ClaimServiceDatesEnd, ClaimServiceDatesStart, PatientLastName, PatientFirstName, "
                       "PatientMiddleName, PatientIDCodeQualifier, PatientIDCode, RenderingLastName, "
                       "RenderingFirstName, RenderingMiddleName, RenderingIDCodeQualifier, RenderingIDCode, "
                       "ClaimPaymentLinkID, ClaimPaymentDate, PaymentTraceNumber, PriorAuthNumber, PayeeName, "
                       "ProviderNumber, PayeeAddress1, PayerAddress1, PayeeAddress2, PayerAddress2, "
                       "PayeeCityStateZip, PayerCityStateZip, MOARemarkCode1, MOARemarkCode2, MOARemarkCode3, "
                       "MOARemarkCode4, Transfer, PayerName, ProviderAdjustmentAmount, ProviderPaymentTotal, "
                       "PatientControlNumber, PayerID, PayeeID") +
           (withClaimAdjustments ? ", ClaimAdjustmentAmount" : "") + (withInterest ? ", ClaimInterestAmount" : "");
}

// A staging that another analysis replaced after this run emptied it: nothing more
// of this run is staged. The text says whose analysis the staging holds now.
class StagingReplaced : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Inside the staging's transaction, so that no other analysis can begin before its commit.
void checkStagingHeld(qv::Database& db, const std::string& stagingKey) {
    const StagingCheck staging = CheckStagingKey(db, stagingKey);
    if (staging.held) return;
    throw StagingReplaced(
        (staging.holder ? "Another analysis replaced the staging this analysis began: " + DescribeAnalysis(*staging.holder)
                        : std::string("The staging this analysis began was emptied since by another program")) +
        ".  Nothing of this file was staged here.  Analyze it again, then post it.");
}

// The claims set aside, kept with the staging so that a posting on any workstation names them.
void writeSetAsideClaims(qv::Database& db, const std::vector<ediscope::SetAsideClaim>& claims) {
    qv::Statement insert = db.prepare(R"(INSERT INTO "Set Aside Claim Table" ("PatientControlNumber", "PatientName", )"
                                      R"("Problems") VALUES (?, ?, ?))");
    for (const ediscope::SetAsideClaim& claim : claims) {
        std::string problems;
        for (const std::string& problem : claim.problems) problems += (problems.empty() ? "" : "\n") + problem;
        insert.bind(1, qv::utf8::firstCharacters(claim.patientControlNumber, 80))
            .bind(2, qv::utf8::firstCharacters(claim.patientName, 100))
            .bind(3, problems)
            .exec();
    }
}

// A service line, reference or adjustment as a record's collection holds it and as a draft does.
template <class T>
const T& valuesOf(const std::shared_ptr<T>& record) {
    return *record;
}
template <class T>
const T& valuesOf(const T& values) {
    return values;
}
const clsServiceLinePayment& valuesOf(const ediscope::model::ClaimPaymentDraft::Line& line) { return line.values; }
// A line's references and adjustments; the line's record holds its collections.
const clsServiceLineReferenceCol& referencesOf(const std::shared_ptr<clsServiceLinePayment>& line) {
    return *std::as_const(*line).clsServiceLineReferenceCol();
}
const std::vector<clsServiceLineReference>& referencesOf(const ediscope::model::ClaimPaymentDraft::Line& line) {
    return line.references;
}
const clsServiceLineAdjCol& adjustmentsOf(const std::shared_ptr<clsServiceLinePayment>& line) {
    return *std::as_const(*line).clsServiceLineAdjCol();
}
const std::vector<clsServiceLineAdjustment>& adjustmentsOf(const ediscope::model::ClaimPaymentDraft::Line& line) {
    return line.adjustments;
}

ediscope::SetAsideClaim setAsideClaim(const clsClaimPayment& claim, std::vector<std::string> problems) {
    return {claim.PatientControlNumber(),
            qv::DisplayPersonName(claim.PatientLastName(), claim.PatientFirstName(), claim.PatientMiddleName()),
            std::move(problems)};
}

// The staging rows of one remittance in one transaction, which rolls back unless committed: its
// claim payments in the order they are written, their service lines, references and non-zero
// adjustments, the link numbers counting on from where the run's earlier remittances stopped.
// With a staging key, the transaction first makes sure the staging is still the run's.
class RemittanceRows {
public:
    RemittanceRows(qv::Database& db, const StagingRun& run)
        : db_(db),
          keepsSetAside_(run.open.SetAsideClaim),
          withIDs_(gHasPaymentsTable()),
          // The rows fill pages the emptied tables left free or pages past the file's end, and are
          // not read again: the engine's small cache hands them to the file as it fills, where the
          // connection's own would hold 16 MiB of them beside the analysis until the commit.
          pageCache_(qv::ConnectionSetting::engineDefaultCache(db)),
          // The schema's checks of a staging text, no longer than its column and never empty, are
          // the writer's own: RowBatch holds each text to its column before it is sent and an empty
          // text goes in as null, and every link number is set. The engine would test each of the
          // remittance's millions of values twice again.
          checkedByTheWriter_(db, "ignore_check_constraints", "ON"),
          transaction_(db, qv::TransactionMode::Immediate),
          // The columns are looked up inside a transaction (the claim-level adjustments' by
          // ConnectToTables), so that a writer elsewhere cannot make one look missing. A database the
          // main program has not yet brought to this release's schema lacks them: posting then
          // checks the claims without their claim-level adjustments, and a line reference against
          // the procedure paid where the payer paid another than the one billed (SVC06).
          withClaimAdjustments_(run.open.ClaimAdjustments),
          withInterest_(IsExistingField(db, "Claim Payment Table", "ClaimInterestAmount")),
          withBilledCodes_(IsExistingField(db, "Service Line Payment Table", "BilledProcedureCode") &&
                           IsExistingField(db, "Service Line Payment Table", "BilledMods")),
          // And which dates of service a line states itself: posting then weighs a line reference
          // against the procedure alone.
          withOwnDates_(IsExistingField(db, "Service Line Payment Table", "OwnServiceDates")),
          claimRows_(db, true, "Claim Payment Table", claimPaymentColumns(withClaimAdjustments_, withInterest_),
                     49 + (withClaimAdjustments_ ? 1 : 0) + (withInterest_ ? 1 : 0), overflows_),
          lineRows_(db, run.open.ServiceLinePayment, "Service Line Payment Table",
                    std::string("CompositeProcedureCode, LineItemChargeAmount, LineItemProviderPaymentAmount, "
                                "NationalUniformBillingCommitteeRevenueCode, OriginalCompositeProcedureCode, "
                                "OriginalUnitsOfServiceCount, ServicePeriodEnd, ServicePeriodStart, UnitsOfServicePaidCount, "
                                "ClaimPaymentLinkFID, ServicePaymentLinkID, Mods, AllowedActual, DeductionAmount, COINS, "
                                "LocationNumber") +
                        (withBilledCodes_ ? ", BilledProcedureCode, BilledMods" : "") +
                        (withOwnDates_ ? ", OwnServiceDates" : ""),
                    16 + (withBilledCodes_ ? 2 : 0) + (withOwnDates_ ? 1 : 0), overflows_),
          referenceRows_(db, run.open.ServiceLineReference, "Service Line Reference Table",
                         "RefIDQualifier, RefIDNumber, ServicePaymentLinkFID", 3, overflows_),
          adjustmentRows_(db, run.open.ServiceLineAdjustment, "Service Line Adjustment Table",
                          "AdjustmentAmount, AdjustmentGroupCode, AdjustmentQuantity, AdjustmentReasonCode, "
                          "ServicePaymentLinkFID, SUBNOS, SUBREM",
                          7, overflows_),
          first_(run.links),
          next_(first_) {
        if (!run.key.empty()) checkStagingHeld(db, run.key);
    }

    // Writes the claim whole, or sets it aside, nothing of it staged, where a text of it is longer
    // than its column: one element at fault holds its claim, never the remittance.
    void write(const clsClaimPayment& claim) { write(claim, *claim.clsServiceLinePaymentCol()); }
    void write(const ediscope::model::ClaimPaymentDraft& claim) { write(claim.Claim(), claim.Lines()); }

    // The claim with its service lines, of its record or of its draft.
    template <class Lines>
    void write(const clsClaimPayment& claim, const Lines& lines) {
        const StagingLinks before = next_;
        overflows_.problems.clear();
        overflows_.line = 0;
        writeClaim(claim);
        for (const auto& line : lines) {
            ++overflows_.line;
            overflows_.procedure = valuesOf(line).CompositeProcedureCode();
            writeLine(valuesOf(line), referencesOf(line), adjustmentsOf(line));
        }
        RowBatch* const batches[] = {&claimRows_, &lineRows_, &referenceRows_, &adjustmentRows_};
        const std::size_t ordinal = claimsSeen_++;
        if (!overflows_.problems.empty()) {
            for (RowBatch* batch : batches) batch->dropUnkept();
            next_ = before;
            setAside_.push_back({ordinal, setAsideClaim(claim, std::move(overflows_.problems))});
            return;
        }
        for (RowBatch* batch : batches) batch->keep();
        if (claim.ClaimFID() == "-1") ++claimsWithoutID_;
        if (traces_.empty() || lastTrace_ != claim.TraceNumber()) {
            lastTrace_ = claim.TraceNumber();
            traces_.insert(lastTrace_);
        }
        ++next_.nextClaim;
    }

    // Sends the rows still waiting, table by table, and the claims set aside, and commits them.
    void commit(const std::vector<ediscope::SetAsideClaim>& setAside) {
        claimRows_.flush();
        lineRows_.flush();
        referenceRows_.flush();
        adjustmentRows_.flush();
        if (keepsSetAside_) writeSetAsideClaims(db_, setAside);
        transaction_.commit();
    }

    const StagingLinks& first() const { return first_; }
    const StagingLinks& next() const { return next_; }
    std::int32_t claimsWithoutID() const { return claimsWithoutID_; }
    // The claims set aside, each with its place among the claims written.
    std::vector<std::pair<std::size_t, ediscope::SetAsideClaim>>& setAside() { return setAside_; }
    // The trace numbers of the claims written, for the message when another program's rows
    // took their link numbers.
    const std::set<std::string>& traces() const { return traces_; }

private:
    void writeClaim(const clsClaimPayment& claim) {
        // Empty texts are stored as null by the database layer, which is what the columns want.
        claimRows_.row()
            .add(toLong(claim.ClaimFID()))
            .add(claim.ClaimStatusCode())
            .add(claim.ClaimStatusCodeDesc())
            .add(claim.ClaimSubmitterID())
            .add(claim.TotalClaimChargeAmount())
            .add(claim.ClaimPaymentAmount())
            .add(claim.PatientResponsibilityAmount())
            .add(claim.ClaimFilingIndicatorCode())
            .add(claim.PayerClaimControlNumber())
            .add(qv::utf8::firstCharacters(claim.FacilityTypeCode(), 2))
            .add(claim.ClaimFrequencyCode())
            .add(claim.DiagnosisRelatedGroupCode())
            .add(claim.DiagnosisRelatedGroupWeight())
            .add(claim.DischargeFraction())
            .add(claim.ClaimServiceDatesEnd())
            .add(claim.ClaimServiceDatesStart())
            .add(claim.PatientLastName())
            .add(claim.PatientFirstName())
            .add(claim.PatientMiddleName())
            .add(claim.PatientIDCodeQualifier())
            .add(claim.PatientIDCode())
            .add(claim.RenderingLastName())
            .add(claim.RenderingFirstName())
            .add(claim.RenderingMiddleName())
            .add(claim.RenderingIDCodeQualifier())
            .add(claim.RenderingIDCode())
            .add(next_.nextClaim)
            .add(claim.PaymentDate())
            .add(claim.TraceNumber())
            .add(claim.PriorAuthNumber())
            .add(claim.PayeeName())
            .add(claim.ProviderNumber())
            .add(claim.PayeeAddress1())
            .add(claim.PayerAddress1())
            .add(claim.PayeeAddress2())
            .add(claim.PayerAddress2())
            .add(claim.PayeeCityStateZip())
            .add(claim.PayerCityStateZip())
            .add(claim.MOARemarkCode1())
            .add(claim.MOARemarkCode2())
            .add(claim.MOARemarkCode3())
            .add(claim.MOARemarkCode4())
            .add(claim.Transfer())
            .add(claim.PayerName())
            .add(claim.ProviderAdjustmentAmount())
            .add(claim.ProviderPaymentTotal())
            .add(claim.PatientControlNumber());
        if (withIDs_) {
            claimRows_.add(claim.PayerID()).add(claim.PayeeID());
        } else {
            claimRows_.add(nullptr).add(nullptr);
        }
        if (withClaimAdjustments_) claimRows_.add(claim.ClaimAdjustmentAmount());
        if (withInterest_) claimRows_.add(claim.ClaimInterestAmount());
    }

    template <class References, class Adjustments>
    void writeLine(const clsServiceLinePayment& line, const References& references, const Adjustments& adjustments) {
        lineRows_.row()
            .add(line.CompositeProcedureCode())
            .add(line.LineItemChargeAmount())
            .add(line.LineItemProviderPaymentAmount())
            .add(line.NationalUniformBillingCommitteeRevenueCode())
            .add(line.OriginalCompositeProcedureCode())
            .add(line.OriginalUnitsOfServiceCount())
            .add(line.ServicePeriodEnd())
            .add(line.ServicePeriodStart())
            .add(line.UnitsOfServicePaidCount())
            .add(next_.nextClaim)
            .add(next_.nextLine)
            .add(line.MODS())
            .add(line.AllowedActual())
            .add(line.DeductionAmount())
            .add(line.COINS())
            .add(line.LocationNumber());
        if (withBilledCodes_) lineRows_.add(line.BilledProcedureCode()).add(line.BilledMods());
        if (withOwnDates_) lineRows_.add(line.OwnServiceDates());
        for (const auto& each : references) {
            const clsServiceLineReference& reference = valuesOf(each);
            referenceRows_.row()
                .add(qv::utf8::firstCharacters(reference.RefIDQualifier(), 2))
                .add(reference.RefIDNumber())
                .add(next_.nextLine);
        }
        for (const auto& each : adjustments) {
            const clsServiceLineAdjustment& adjustment = valuesOf(each);
            if (adjustment.AdjustmentAmount().raw() == 0) continue;
            adjustmentRows_.row()
                .add(adjustment.AdjustmentAmount())
                .add(adjustment.AdjustmentGroupCode())
                .add(adjustment.AdjustmentQuantity())
                .add(adjustment.AdjustmentReasonCode())
                .add(next_.nextLine)
                .add(adjustment.AdjustmentSUBNOS())
                .add(adjustment.AdjustmentSUBREM());
        }
        ++next_.nextLine;
    }

    qv::Database& db_;
    bool keepsSetAside_;
    bool withIDs_;
    std::optional<qv::ConnectionSetting> pageCache_;   // until the transaction has ended
    qv::ConnectionSetting checkedByTheWriter_;
    qv::Transaction transaction_;
    bool withClaimAdjustments_;
    bool withInterest_;
    bool withBilledCodes_;
    bool withOwnDates_;
    ClaimOverflows overflows_;   // of the claim being written
    RowBatch claimRows_;
    RowBatch lineRows_;
    RowBatch referenceRows_;
    RowBatch adjustmentRows_;
    StagingLinks first_;
    StagingLinks next_;
    std::int32_t claimsWithoutID_ = 0;
    std::size_t claimsSeen_ = 0;
    std::vector<std::pair<std::size_t, ediscope::SetAsideClaim>> setAside_;
    std::set<std::string> traces_;
    std::string lastTrace_;
};

bool stagingTablesOpen(const StagingRun& run) {
    return run.open.ClaimPayment && gDBConnection() && gDBConnection()->isOpen();
}

// Says why the remittance was not staged; its rows are rolled back by then, so that what the
// tables hold is another program's. Always false.
bool stagingFailed(const std::exception_ptr& failure, const std::set<std::string>& traces) {
    try {
        std::rethrow_exception(failure);
    } catch (const StagingReplaced& replaced) {
        qv::messages().inform(replaced.what(), ediscope::ProgramTitle(), qv::MessageIcon::Warning);
    } catch (const qv::DbError& error) {
        // This run emptied the tables and its links count on from there: only rows another
        // program staged meanwhile can hold the same link numbers.
        if (error.code() == qv::DbError::DuplicateValue) {
            try {
                qv::messages().inform(stagedByAnotherProgram(*gDBConnection(), traces), ediscope::ProgramTitle(),
                                      qv::MessageIcon::Warning);
                return false;
            } catch (const std::exception&) {
                // Said below as the error it was.
            }
        }
        showStagingError("WriteClaimPaymentRecords", error);
    } catch (const std::exception& error) {
        showStagingError("WriteClaimPaymentRecords", error);
    }
    return false;
}

// The claims set aside by the staging and by the analysis, in the order they came: each carries
// the number of claims handed to the staging before it, so one the analysis set aside comes before
// the staging's of the same number.
std::vector<ediscope::SetAsideClaim> inOrder(std::vector<std::pair<std::size_t, ediscope::SetAsideClaim>> byStaging,
                                             std::vector<std::pair<std::size_t, ediscope::SetAsideClaim>> byAnalysis) {
    std::vector<std::pair<std::size_t, ediscope::SetAsideClaim>> all = std::move(byAnalysis);
    for (auto& claim : byStaging) all.push_back(std::move(claim));
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ediscope::SetAsideClaim> claims;
    for (auto& [ordinal, claim] : all) claims.push_back(std::move(claim));
    return claims;
}

// The run's next remittance takes its links on from this one's; a notice for claims without an ID,
// and one for the claims set aside, which posting names again. Always true.
bool staged(const RemittanceRows& rows, const std::vector<ediscope::SetAsideClaim>& setAside, StagingRun& run) {
    run.links = rows.next();
    if (!setAside.empty()) {
        std::string text = "NOTICE: " + std::to_string(setAside.size()) + " of the claims in the 835 file " +
                           (setAside.size() == 1 ? "was" : "were") +
                           " set aside whole and not staged, because an element of " +
                           (setAside.size() == 1 ? "it" : "each") +
                           " cannot be kept; the rest of the remittance is staged.  Nothing of a claim set aside is "
                           "posted: ask the payer for a corrected remittance, or post the claim by hand from the 835 "
                           "report.";
        for (const std::string& line : modApplyPayments::posting::setAsideLines(setAside)) text += CRLF + line;
        qv::messages().inform(text, ediscope::ProgramTitle(), qv::MessageIcon::Warning);
    }
    if (rows.claimsWithoutID() >= 1) {
        qv::messages().inform(
            "NOTICE: " + std::to_string(rows.claimsWithoutID()) + " out of " +
                std::to_string(rows.next().nextClaim - rows.first().nextClaim) +
                " Claims in the 835 file did not have a Claim ID associated with it.  Transactions without a Claim ID "
                "can not be transferred to Quorvia." +
                CRLF + CRLF +
                "This is normal if these claims were not sent electronically by Quorvia.  You will still be able to "
                "print a report showing the 835 data.  The Claim ID is normally present in the CLP segment of the "
                "ANSI 835 file.  For some reason, some (or all) CLP segments in this file did not contain the Claim ID.",
            ediscope::ProgramTitle());
    }
    return true;
}

// Stages the claims while the analysis reads on. With more than one usable processor they are
// written on a thread of their own: the analysis hands over each claim packed, as the list of
// claims keeps it, and the writer unpacks it into a draft of its own, claim after claim in the
// same room. Neither thread so touches memory the other wrote, which would move between the
// processors' caches twice, and no claim makes records of its own to be freed again. With one
// processor the claims are written as they come. The run's links are read when the first claim
// comes and advanced once Finish has stopped the thread, both on the analysis's thread; the
// writer's thread counts on in the rows' own copy.
class ClaimPaymentStagingWriter final : public ediscope::ClaimPaymentWriter {
public:
    explicit ClaimPaymentStagingWriter(StagingRun& run)
        : run_(run), usable_(stagingTablesOpen(run)), threaded_(qv::usableCpuCount() > 1),
          keepsClaimAdjustments_(usable_ && run.open.ClaimAdjustments) {}
    ~ClaimPaymentStagingWriter() override { stop(true); }

    bool KeepsClaimAdjustments() const override { return keepsClaimAdjustments_; }

    // Its place among the claims is the place of the next claim added: the staging counts the
    // claims it is handed the same way.
    void SetAside(ediscope::SetAsideClaim claim) override {
        if (!usable_) return;
        if (!started_) start();
        setAsideByAnalysis_.emplace_back(claimsAdded_, std::move(claim));
    }

    const std::vector<ediscope::SetAsideClaim>& SetAsideClaims() const override { return setAside_; }

    void Add(ediscope::model::PackedClaimPayment claim) override {
        if (!usable_) return;
        if (!started_) start();
        if (!rows_) return;
        ++claimsAdded_;
        if (!threaded_) {
            writeNow(claim);
            return;
        }
        handed_.push_back(std::move(claim));
        if (handed_.size() >= kHandedAtOnce) hand();
    }

    bool Finish() override {
        if (!usable_) return false;
        if (!started_) return true;
        if (!handed_.empty()) hand();
        stop(false);
        if (!failure_) {
            setAside_ = inOrder(std::move(rows_->setAside()), std::move(setAsideByAnalysis_));
            try {
                rows_->commit(setAside_);
            } catch (const std::exception&) {
                failure_ = std::current_exception();
                setAside_.clear();
            }
        }
        if (!failure_) return staged(*rows_, setAside_, run_);
        const std::set<std::string> traces = rows_ ? rows_->traces() : std::set<std::string>();
        rows_.reset();
        return stagingFailed(failure_, traces);
    }

private:
    using Packed = ediscope::model::PackedClaimPayment;
    // Claims go to the writer this many at a time, and the analysis waits while this many wait
    // to be written: packed, a few thousand are a few megabytes, and they carry the analysis over
    // the moments the writer is kept from its processor.
    static constexpr std::size_t kHandedAtOnce = 64;
    static constexpr std::size_t kMostWaiting = 64 * kHandedAtOnce;

    void start() {
        started_ = true;
        try {
            rows_.emplace(*gDBConnection(), run_);
        } catch (const std::exception&) {
            failure_ = std::current_exception();
            return;
        }
        if (threaded_) thread_ = std::thread([this] { run(); });
    }

    void writeNow(const Packed& claim) {
        if (failure_) return;
        try {
            claim.UnpackInto(unpacked_);
            rows_->write(unpacked_);
        } catch (const std::exception&) {
            failure_ = std::current_exception();
        }
    }

    void hand() {
        {
            std::unique_lock lock(mutex_);
            roomLeft_.wait(lock, [this] { return waiting_.size() < kMostWaiting || !thread_.joinable(); });
            const bool wasEmpty = waiting_.empty();
            waiting_.insert(waiting_.end(), std::make_move_iterator(handed_.begin()),
                            std::make_move_iterator(handed_.end()));
            if (wasEmpty) ready_.notify_one();
        }
        handed_.clear();
    }

    void run() {
        std::vector<Packed> batch;
        for (;;) {
            batch.clear();
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !waiting_.empty() || closing_; });
                if (waiting_.empty() || abandoned_) return;
                batch.swap(waiting_);
                roomLeft_.notify_one();
            }
            for (const Packed& packed : batch) {
                if (failure_) break;
                writeNow(packed);
            }
        }
    }

    void stop(bool abandon) {
        if (thread_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                closing_ = true;
                abandoned_ = abandon;
            }
            ready_.notify_one();
            thread_.join();
        }
        waiting_.clear();
        handed_.clear();
        // An unfinished remittance's rows roll back here.
        if (abandon) rows_.reset();
    }

    StagingRun& run_;   // the staging's, which outlives the writer
    const bool usable_;
    const bool threaded_;
    const bool keepsClaimAdjustments_;
    bool started_ = false;
    std::size_t claimsAdded_ = 0;
    std::vector<std::pair<std::size_t, ediscope::SetAsideClaim>> setAsideByAnalysis_;
    std::vector<ediscope::SetAsideClaim> setAside_;
    std::optional<RemittanceRows> rows_;  // null when its transaction could not begin
    // The claim being written, unpacked into the room of the claims before it.
    ediscope::model::ClaimPaymentDraft unpacked_;
    // The first failure; with a thread, written only by it and read once it has stopped.
    std::exception_ptr failure_;
    std::vector<Packed> handed_;  // the analysis's next batch
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable roomLeft_;
    std::vector<Packed> waiting_;
    bool closing_ = false;
    bool abandoned_ = false;
    std::thread thread_;
};

}  // namespace

bool WriteClaimPaymentRecords(clsClaimPaymentCol& claimPayments, StagingRun& run) {
    if (!stagingTablesOpen(run)) return false;
    if (claimPayments.Count() == 0) return true;
    std::optional<RemittanceRows> rows;
    std::vector<ediscope::SetAsideClaim> setAside;
    try {
        rows.emplace(*gDBConnection(), run);
        claimPayments.ReadEach([&rows](const clsClaimPayment& claim) { rows->write(claim); });
        setAside = inOrder(std::move(rows->setAside()), {});
        rows->commit(setAside);
    } catch (const std::exception&) {
        const std::set<std::string> traces = rows ? rows->traces() : std::set<std::string>();
        rows.reset();
        return stagingFailed(std::current_exception(), traces);
    }
    return staged(*rows, setAside, run);
}

bool BillingDatabaseStaging::IsConnected() const { return gDBConnection() && gDBConnection()->isOpen(); }

bool BillingDatabaseStaging::ConnectToDB(bool exclusive) {
    // A run of an earlier connection is none of the run to come.
    run_ = {};
    return modWriteToDB::ConnectToDB(exclusive);
}

std::string BillingDatabaseStaging::ConnectionProblem() const { return gDatabaseProblem(); }

bool BillingDatabaseStaging::DatabaseExists() const {
    // As fileProblem judges it: a file that cannot be reached is there all the same.
    const std::filesystem::path path = DatabasePath();
    std::error_code error;
    return !path.empty() && std::filesystem::status(path, error).type() != std::filesystem::file_type::not_found;
}

bool BillingDatabaseStaging::ConnectToTables(const std::string& fileName) {
    std::optional<StagingRun> run = modWriteToDB::ConnectToTables(fileName);
    run_ = run ? std::move(*run) : StagingRun();
    return run.has_value();
}

std::string BillingDatabaseStaging::StagingKey() const { return run_.key; }

std::shared_ptr<Fields> BillingDatabaseStaging::ReadFormat(const std::string& ruleFilePath) {
    ValidationRules rules;
    rules.ReadFormat(ruleFilePath);
    return rules.Fields();
}

bool BillingDatabaseStaging::WriteToDB(const std::string& claimKey, const std::string& claimReference,
                                       const std::string& fieldName, const std::string& value, const std::string& text,
                                       const std::string& location) {
    return modWriteToDB::WriteToDB(run_, claimKey, claimReference, fieldName, value, text, location);
}

bool BillingDatabaseStaging::ExecuteSQL(std::string_view statement, const std::string& number) {
    return modWriteToDB::ExecuteSQL(statement, [&number](qv::Statement& prepared) { prepared.bind(1, toLong(number)); });
}

bool BillingDatabaseStaging::BeginFindings() {
    findings_.reset();
    if (!modAnalyze::ProgramOptions().SaveResultsToDatabase || !IsConnected()) return true;
    try {
        // The write lock is taken now: a transaction that read first could not wait for it.
        findings_.emplace(*gDBConnection(), qv::TransactionMode::Immediate);
        return true;
    } catch (const std::exception& error) {
        showStagingError("WriteToDB", error);
        return false;
    }
}

bool BillingDatabaseStaging::EndFindings() {
    if (!findings_) return true;
    try {
        findings_->commit();
        findings_.reset();
        return true;
    } catch (const std::exception& error) {
        findings_.reset();
        showStagingError("WriteToDB", error);
        return false;
    }
}

std::unique_ptr<ediscope::ClaimPaymentWriter> BillingDatabaseStaging::BeginClaimPayments() {
    return std::make_unique<ClaimPaymentStagingWriter>(run_);
}

}  // namespace modWriteToDB
