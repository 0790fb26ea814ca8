// Upgrade steps 39, 47-49 and 51-53: export parameters, auto-fill and claim template tables with
// the one-off import of the template files older releases kept, recurring claims, and the receiver
// library filled from the "*"-joined identifiers older releases stored. Every action is guarded
// by an existence test; the one-off moves run only in the pass that creates their table, inside
// that step's transaction, so a failure takes the creation back too and the next run retries.
#include "quorvia/db/TemplateAndReceiverUpgrade.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/ArchivedText.h"
#include "quorvia/db/SchemaSteps.h"
#include "platform/types/Cp1252.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Currency.h"
#include "platform/types/UserLocale.h"
#include "platform/types/Utf8Text.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/StringTools.h"
#include "quorvia/base/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace schemasteps;

namespace fs = std::filesystem;
using qv::ColumnType;
using qv::SchemaEditor;


// ---- Schema helpers -----------------------------------------------------------------------

void makeIndex(SchemaEditor& schema, const std::string& table, const std::string& name, bool unique,
               bool required) {
    // The test goes by name alone: an index of that name is left as it is, even if its unique or
    // required setting differs from the one asked for.
    if (schema.indexExists(table, name)) return;
    qv::IndexDef index;
    index.name = name;
    // The index covers one column and bears that column's name, so the name passed in must be a
    // column of the table.
    index.columns = {name};
    index.unique = unique;
    index.required = required;
    schema.createIndex(table, index);
}

// ---- Text helpers -------------------------------------------------------------------------

std::string trimmedSpaces(std::string_view text) {
    // Only spaces are trimmed, not tabs or returns. For "  12 " first is 2, the last other
    // character is at 3, and the two characters "12" remain. Once a first character is found, the
    // search for the last one cannot fail.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// ---- Claim templates ----------------------------------------------------------------------

// A value that a template line gives one column of [Billing Item Library Table].
using LineValue = std::variant<std::string, qv::Currency, double>;

// The kind decides how readField converts the text and so which alternative of LineValue the
// column is bound with.
enum class FieldKind { Text, Money, Number };

// Ties a field position, counted from 0 between the tabs of a template line, to the column it
// fills and the way its text is read.
struct TemplateField {
    int index;
    const char* column;
    FieldKind kind;
};

// The positions run from 0 to 11, so a line that fills them all has 11 tabs.
// AddTemplateToDBLibrary relies on this: a following line with more than 11 tabs is taken as a
// continuation. A thirteenth field here would make service lines look like continuations.
constexpr TemplateField ServiceLineFields[] = {
    {0, "Place", FieldKind::Text},      {1, "Type", FieldKind::Text},        {2, "CPT", FieldKind::Text},
    {3, "Modifier", FieldKind::Text},   {4, "Diagnosis", FieldKind::Text},   {5, "Charges", FieldKind::Money},
    {6, "AmountPaid", FieldKind::Money}, {7, "fDays", FieldKind::Number},    {8, "EPSDT", FieldKind::Text},
    {9, "EMG", FieldKind::Text},        {10, "COB", FieldKind::Text},        {11, "ReservedLarge", FieldKind::Text},
};

// Positions 0 and 1 are not read. None of these columns occurs in ServiceLineFields, and that must
// stay so, because both lists feed one INSERT and a column may stand in it once.
constexpr TemplateField ContinuationFields[] = {
    {2, "AllowedAmount", FieldKind::Money},  {3, "PayorAmountPaid", FieldKind::Money},
    {4, "PurSvcCharge", FieldKind::Money},   {5, "PurSvcProvNPI", FieldKind::Text},
    {6, "TextCol1", FieldKind::Text},        {7, "TextCol2", FieldKind::Text},
    {8, "TextCol3", FieldKind::Text},        {9, "TextCol4", FieldKind::Text},
    {10, "TextCol5", FieldKind::Text},       {11, "TextCol6", FieldKind::Text},
    {12, "CurrencyCol1", FieldKind::Money},  {13, "CurrencyCol2", FieldKind::Money},
    {14, "CurrencyCol3", FieldKind::Money},  {15, "CurrencyCol4", FieldKind::Money},
    {16, "CurrencyCol5", FieldKind::Money},  {17, "CurrencyCol6", FieldKind::Money},
    {18, "CurrencyCol7", FieldKind::Money},  {19, "CurrencyCol8", FieldKind::Money},
    {20, "TextCol7", FieldKind::Text},       {21, "TextCol8", FieldKind::Text},
    {22, "TextCol9", FieldKind::Text},       {23, "CoPayRef2", FieldKind::Text},
    {24, "InsPayRef2", FieldKind::Text},     {25, "SecInsPayRef2", FieldKind::Text},
    {26, "ResponsibleParty", FieldKind::Text}, {27, "LineItemDesc", FieldKind::Text},
};

// A template text that cannot be stored as it stands (an amount that is not one).
class TemplateValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Converts one field to the type its column is bound with, or throws TemplateValueError with the
// text and column in the message. The exception ends the whole template, not just the field, since
// AddTemplateToDBLibrary catches it outside its loop.
LineValue readField(const std::string& field, const TemplateField& spec) {
    switch (spec.kind) {
    case FieldKind::Text: return field;
    case FieldKind::Money:
        if (const std::optional<qv::Currency> amount = qv::locale::parseMoney(field)) return *amount;
        throw TemplateValueError("The text \"" + field + "\" for " + spec.column + " is not an amount of money.");
    case FieldKind::Number: {
        // std::from_chars does not skip leading blanks, so they are removed first.
        const std::string number = trimmedSpaces(field);
        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole text has to be the number: "3x" stops the conversion at the x and is refused,
        // as is "+3", because std::from_chars takes no plus sign. It does accept "inf" and "nan",
        // which the isfinite test turns away.
        if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
            throw TemplateValueError("The text \"" + field + "\" for " + spec.column + " is not a number.");
        return value;
    }
    }
    // Reached only if kind holds a value outside the enumeration; the text is then passed on
    // unconverted.
    return field;
}

// The line as stored: the lines of a template file end in a carriage return and a line feed.
std::string lineWithoutReturn(std::string_view line) {
    // Removes one return at most, and a line without one is kept whole, so files with bare line
    // feeds read the same. A return left in place would become part of the last field and make an
    // amount or number there unreadable.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

// Fields that are empty leave their column at its default.
void collectFields(const std::string& line, std::span<const TemplateField> fields,
                   std::vector<std::pair<const char*, LineValue>>& values) {
    const CStringTools tools(line);
    for (const TemplateField& field : fields) {
        const std::string part = tools.GetField('\t', field.index);
        // Skipping the empty part also keeps it from readField, where an empty number would throw.
        // The pairs are appended, so a second call for a continuation line adds to what the
        // service line gave.
        if (!part.empty()) values.emplace_back(field.column, readField(part, field));
    }
}

// Builds the INSERT from the columns that have a value, so the statement differs from line to
// line. With CPT as the single value the columns are "ClaimLibraryID", "CPT" and the markers "?,
// ?".
void insertLine(qv::Database& db, std::int64_t claimLibraryId,
                const std::vector<std::pair<const char*, LineValue>>& values) {
    std::string columns = R"("ClaimLibraryID")";
    std::string markers = "?";
    for (const auto& [column, value] : values) {
        // A column and its marker are added together, which keeps both lists the same length. The
        // names come from the constant lists and literals of this file, while the text from the
        // template goes in as bound values.
        columns += ", " + qv::quoteIdentifier(column);
        markers += ", ?";
    }
    qv::Statement insert =
        db.prepare(R"(INSERT INTO "Billing Item Library Table" ()" + columns + ") VALUES (" + markers + ")");
    insert.bind(1, claimLibraryId);
    // Marker 1 is the template's number, so the values start at 2 and must be bound in the same
    // order as their columns were added above.
    int position = 2;
    for (const auto& [column, value] : values) {
        // The visitor calls bind with the type the variant holds, so text, money and numbers each
        // reach the overload for their own type.
        std::visit([&](const auto& v) { insert.bind(position, v); }, value);
        ++position;
    }
    insert.exec();
}

// The unread text begins with the line that failed, because AddTemplateToDBLibrary moves past a
// line only after storing it. It also includes everything that follows that line.
void reportTemplateFailure(std::string_view reason, std::string_view templateName, std::string_view unread) {
    std::string message = "OnNewDocument, AddTemplateToDBLibrary: ";
    message += reason;
    message += "\n\nClaim Template Name: ";
    message += templateName;
    message += "\n\nLine: ";
    message += unread;
    qv::messages().inform(message, ProgramCaption, qv::MessageIcon::Error);
}

// For failures before any line of a template is looked at. An empty template name marks a failure
// of the folder itself, and its paragraph is left out.
void reportUnreadableFile(std::string_view reason, std::string_view templateName) {
    std::string message = "OnNewDocument, AddTemplateToDBLibrary: ";
    message += reason;
    if (!templateName.empty()) {
        message += "\n\nClaim Template Name: ";
        message += templateName;
    }
    qv::messages().inform(message, ProgramCaption, qv::MessageIcon::Error);
}

// The folder the template files are in: the profile's, else the folder of the database file.
fs::path templateFolder(const qv::Database& db) {
    // A configured path is returned without a test for existence; importTemplateFiles makes that
    // test.
    const std::string configured = GetProfileString("Defaults", "Memorized Claims Path", "");
    if (!configured.empty()) return fs::path(configured);
    fs::path folder = db.path().parent_path();
    // A database opened by its bare file name has no parent path, and the current folder stands in
    // for it.
    return folder.empty() ? fs::path(".") : folder;
}

std::optional<std::string> readWholeFile(const fs::path& path, std::string& reason) {
    // Binary mode hands over the bytes unchanged for decodeArchivedText; text mode on Windows
    // would translate the line ends and could stop at a control character.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "The file \"" + path.string() + "\" could not be opened.";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. An empty file yields an empty string rather than nullopt.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = "The file \"" + path.string() + "\" could not be read.";
        return std::nullopt;
    }
    return bytes;
}

// Reads every template file of the folder into the two template tables. Only files directly in
// the folder are taken, and no link that leads out of it. A file that cannot be read is
// reported and passed over; the files stay where they are.
void importTemplateFiles(qv::Database& db) {
    std::error_code error;
    const fs::path configured = templateFolder(db);
    // A missing folder means there is nothing to import, so the step goes on without a message.
    if (!fs::is_directory(configured, error)) return;
    // The resolved form is needed for the comparison with each file's resolved parent below; a
    // folder given as "." or through a link would otherwise match none of its own files.
    const fs::path folder = fs::canonical(configured, error);
    if (error) return;

    // The names are collected before any file is imported, so a listing that breaks off halfway
    // imports nothing instead of a part.
    std::vector<fs::path> files;
    fs::directory_iterator entry(folder, error);
    // The error is tested before the iterator is used. A failed increment ends the loop and is
    // told apart from a normal end by the test after it.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (qv::textscan::endsWithIgnoringCase(entry->path().filename().string(), ".qvc")) files.push_back(entry->path());
    }
    if (error) {
        reportUnreadableFile("The folder \"" + folder.string() + "\" could not be read: " + error.message(), "");
        return;
    }
    // Directory order is not specified; sorting makes the order of import, and with it the
    // numbering of the new rows, the same for the same files.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const std::string fileName = file.filename().string();
        // The last four characters are the extension matched above, whatever its case: "Visit.QVC"
        // becomes "Visit".
        const std::string templateName = fileName.substr(0, fileName.size() - 4);
        std::error_code fileError;
        const fs::path target = fs::canonical(file, fileError);
        // Resolving the file follows links. A link to a file elsewhere has another parent folder
        // and is refused, and so is a subfolder whose name happens to end in the extension. A link
        // to another file within the folder passes.
        if (fileError || target.parent_path() != folder || !fs::is_regular_file(target, fileError)) {
            reportUnreadableFile("The file \"" + file.string() + "\" is not a template file of the folder.", templateName);
            continue;
        }
        std::string reason;
        const std::optional<std::string> bytes = readWholeFile(target, reason);
        if (!bytes) {
            reportUnreadableFile(reason, templateName);
            continue;
        }
        std::string text;
        try {
            // The exception is caught inside the loop, so one undecodable file does not keep the
            // remaining ones from being imported.
            text = decodeArchivedText(*bytes);
        } catch (const TemplateFileError& failure) {
            reportUnreadableFile("The file \"" + file.string() + "\" could not be read. " + failure.what(), templateName);
            continue;
        }
        // The result is not used because a database or value failure has already been shown to the
        // user there, and the loop goes on with the next file.
        AddTemplateToDBLibrary(db, templateName, text);
    }
}

// ---- Step 39: export parameters -----------------------------------------------------------

constexpr Column ExportParamsTable[] = {
    text("ExportFormat", 80), text("ReceiverName", 80), text("ReceiverID", 80), text("ReceiverCode", 80),
    integer("ZipFile"),
};

void createExportParams(UpgradeRun& run) {
    createTableIfMissing(run.schema, "Export Params", ExportParamsTable);
    // The pair of format and receiver name identifies a row; splitReceiverIdentifiers finds the
    // rows it updates by the same pair.
    makePrimaryIndex(run.schema, "Export Params", "ExportFormatReceiverName", {"ExportFormat", "ReceiverName"});
}

// ---- Step 47: auto-fill lists -------------------------------------------------------------

constexpr Column AutoFillTable[] = {
    autoNumber("AutoFillRecID"),  text("AutoFillType", 75),   text("AutoFillField1", 75), text("AutoFillField2", 75),
    text("AutoFillField3", 75), text("AutoFillField4", 75), text("AutoFillField5", 75),
};

void createAutoFillTable(UpgradeRun& run) {
    // The profile is written only in the pass that creates the table. A run for the schema alone
    // leaves the workstation's profile untouched.
    if (createTableIfMissing(run.schema, "AutoFill Table", AutoFillTable) && !run.schemaOnly) {
        // The next start-up then imports the workstation's older lists without asking. A profile
        // that cannot take the mark fails the step, so the table comes again next time.
        if (!WriteProfileInt("Defaults", "ImportAutoFill", -1))
            throw std::runtime_error("The profile value ImportAutoFill could not be written.");
    }
    makePrimaryIndex(run.schema, "AutoFill Table", "AutoFillRecID", {"AutoFillRecID"});
}

// ---- Step 48: claim templates -------------------------------------------------------------

constexpr Column ClaimFormLibraryTable[] = {
    autoNumber("ClaimLibraryID"), full(text("ClaimLibraryName", 255), false, "Name"),
    text("Diagnosis1", 20),       text("Diagnosis2", 75),
    text("Diagnosis3", 20),       text("Diagnosis4", 20),
};

// These are not part of ClaimFormLibraryTable, so new and existing tables get them the same way,
// through addColumnIfMissing, and both pass through the reset to 0 that goes with it.
constexpr const char* ClaimTemplateProviderColumns[] = {"RenderingPhyFID", "FacilityClaimFID", "SupervisingPhyFID",
                                                        "OrderingPhyFID"};

void createClaimFormLibraryTable(UpgradeRun& run) {
    const std::string table = "Claim Form Library Table";
    createTableIfMissing(run.schema, table, ClaimFormLibraryTable);
    makePrimaryIndex(run.schema, table, "ClaimLibraryID", {"ClaimLibraryID"});
    // Names must be present and unique. A template whose name is already stored fails in
    // AddTemplateToDBLibrary with a DbError, which is reported to the user.
    makeIndex(run.schema, table, "ClaimLibraryName", true, true);
    for (const char* column : ClaimTemplateProviderColumns) {
        // The reset runs only when the column has just been added, so provider numbers entered
        // later are not touched when the step runs again.
        if (addColumnIfMissing(run.schema, table, longInt(column))) {
            const std::string c = qv::quoteIdentifier(column);
            // Null and -1 both become 0 in rows that existed before the column did. The column
            // name cannot be bound and is therefore quoted into the statement; -1 is bound.
            run.db.prepare(R"(UPDATE "Claim Form Library Table" SET )" + c + " = 0 WHERE " + c + " IS NULL OR " + c +
                           " = ?")
                .bind(1, -1)
                .exec();
        }
    }
}

// ---- Step 49: service lines of claim templates --------------------------------------------

constexpr Column BillingItemLibraryTable[] = {
    autoNumber("BillingItemLibID"),
    longInt("ClaimLibraryID"),
    text("CPT", 48),
    text("Place", 5),
    text("Type", 5),
    text("Modifier", 20),
    text("Diagnosis", 10),
    currency("Charges"),
    text("EPSDT", 5),
    text("EMG", 5),
    text("COB", 5),
    currency("AmountPaid"),
    single("fDays"),
    currency("AllowedAmount"),
    currency("PayorAmountPaid"),
    currency("PurSvcCharge"),
    text("PurSvcProvNPI", 15),
    text("TextCol1", 20),
    text("TextCol2", 20),
    text("TextCol3", 20),
    text("TextCol4", 20),
    text("TextCol5", 20),
    text("TextCol6", 20),
    text("TextCol7", 20),
    text("TextCol8", 20),
    text("TextCol9", 20),
    text("CoPayRef2", 20),
    text("InsPayRef2", 20),
    text("SecInsPayRef2", 20),
    currency("CurrencyCol1"),
    currency("CurrencyCol2"),
    currency("CurrencyCol3"),
    currency("CurrencyCol4"),
    currency("CurrencyCol5"),
    currency("CurrencyCol6"),
    currency("CurrencyCol7"),
    currency("CurrencyCol8"),
    text("LineItemDesc", 255),
    text("ReservedLarge", 100),
    text("ProductCode", 50),
    full(text("PrintLineItem", 5), false, "-1"),
    full(text("AttachCMN", 5), false, "0"),
    full(text("ResponsibleParty", 5), false, "1"),
    date("RespChangeDate"),
    date("OtherAdjDate"),
};

// Creates or completes the service line table, then imports the old template files if the table is
// new. The column additions also serve tables that were created with fewer columns.
void billingItemLibraryTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = "Billing Item Library Table";
    // Kept until the end of the step, because after this call the table exists in either case and
    // its existence no longer tells whether the import is due.
    const bool created = createTableIfMissing(schema, table, BillingItemLibraryTable);
    makePrimaryIndex(schema, table, "BillingItemLibID", {"BillingItemLibID"});
    // Not unique, since one template has a row for each of its service lines; required, since a
    // line without its template could not be found again.
    makeIndex(schema, table, "ClaimLibraryID", false, true);
    // A new table already has both date columns from the list above; these two calls matter for a
    // table made without them.
    addColumnIfMissing(schema, table, date("RespChangeDate"));
    addColumnIfMissing(schema, table, date("OtherAdjDate"));
    // This column and ApprovedAmt are missing from the list above, so a new table gets them here
    // as well. Existing rows are set to 0 once, in the pass that adds the column.
    if (addColumnIfMissing(schema, table, currency("CoPayAmountDue")))
        run.db.execute(R"(UPDATE "Billing Item Library Table" SET "CoPayAmountDue" = 0)");
    if (addColumnIfMissing(schema, table, currency("ApprovedAmt")))
        run.db.execute(R"(UPDATE "Billing Item Library Table" SET "ApprovedAmt" = 0)");
    // A new table has 20 characters already; this is for one whose Modifier column was made with
    // 10.
    widenColumn(schema, table, "Modifier", 10, 20);

    // Comes last because the import inserts into this table and into Claim Form Library Table from
    // step 48, and both have to be complete with their columns and indexes by then.
    if (created && !run.schemaOnly) importTemplateFiles(run.db);
}

// ---- Step 51: recurring claims ------------------------------------------------------------

constexpr Column RecurringClaimsTable[] = {
    autoNumber("RecurringID"), full(longInt("ClaimFID"), true, "0"),    date("dtmDateToEnter"),
    full(longInt("ClaimNewFID"), true, "0"), date("dtmEnteredDate"),
};

void createRecurringClaimsTable(UpgradeRun& run) {
    const std::string table = "Recurring Claims";
    createTableIfMissing(run.schema, table, RecurringClaimsTable);
    makePrimaryIndex(run.schema, table, "RecurringID", {"RecurringID"});
    // Neither claim index is unique or required, so one claim can have several schedules.
    makeIndex(run.schema, table, "ClaimFID", false, false);
    makeIndex(run.schema, table, "ClaimNewFID", false, false);

    // The name is the parent and child table names run together. It is what the existence test
    // looks for, so changing it would make the step attempt a second relation on databases that
    // have the first.
    const std::string relation = "Claim Form TableRecurring Claims";
    // The clean-up and the relation belong together: once the relation exists, neither runs again.
    if (!run.schema.relationExists(relation)) {
        // Schedules of claims deleted before the relation existed would keep it from being made.
        run.db.execute(R"(DELETE FROM "Recurring Claims" WHERE NOT EXISTS
                          (SELECT 1 FROM "Claim Form Table" WHERE "Claim Form Table"."ClaimID" = "Recurring Claims"."ClaimFID"))");
        qv::RelationDef definition;
        definition.name = relation;
        definition.parentTable = "Claim Form Table";
        definition.parentColumn = "ClaimID";
        definition.childTable = table;
        // Only the source claim is tied by this relation; ClaimNewFID is indexed but not part of
        // it.
        definition.childColumn = "ClaimFID";
        run.schema.createRelation(definition);
    }
}

// ---- TemplateAndReceiverSteps 52 and 53: receiver library ----------------------------------------------------

constexpr Column ReceiverLibraryTable[] = {
    autoNumber("ID"),
    text("EntryName", 100),
    text("AuthorizationInformationQualifier_ISA01", 2),
    text("AuthorizationInformation_ISA02", 10),
    text("SubmitterPassword_ISA04", 10),
    text("SenderIDQualifier_ISA05", 2),
    text("SenderID_ISA06", 15),
    text("ReceiverIDQualifier_ISA07", 2),
    text("ReceiverID_ISA08", 15),
    integer("AcknowledgementRequested_ISA14"),
    text("TestProductionIndicator_ISA15", 1),
    text("SenderCode_GS02", 15),
    text("ReceiverCode_GS03", 15),
    text("PayerName_NM103", 35),
    text("PayerID_NM109", 80),
    text("ReceiverIDQualifier_NM108", 2),
    text("ReceiverIDCode_NM109", 80),
    text("SubmitterName_NM103", 35),
    text("SubmitterID_NM109", 80),
    text("SubmitterContact_PER02", 60),
    text("SubmitterTelephone_PER04", 80),
    text("ReceiverName_NM103", 35),
    integer("StripChars"),
    text("SecurityInfoQual_ISA03", 2),
    integer("ZipFile"),
    text("ReceiverNotes", 255),
    text("SubmitterFirstName_NM104", 25),
    text("SubmitterQualifier_NM102", 1),
    text("SubmitterContactQual_PER03", 2),
    text("RecLibExportFormat", 80),
};

// Targets of splitSubmitterFields on the Contract Table. They have to be added before it runs and
// are read again by fillReceiverLibrary.
constexpr Column ContractSubmitterColumns[] = {
    text("SenderIDQual_ISA05", 2),
    text("SubmitterNameQual_NM102", 2),
    text("SubmitterFirstName_NM104", 25),
    text("SubmitterPhoneQual", 2),
};

// Column assignments for one row, written with one bound UPDATE.
using Assignments = std::vector<std::pair<const char*, std::optional<std::string>>>;

// Turns an empty part of a split value into null, so "*123" leaves the qualifier null instead of
// storing an empty text.
std::optional<std::string> orNull(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

// Sets the assigned columns of the rows that match where; the key values follow the assignments.
template <typename... Keys>
void updateRow(qv::Database& db, std::string_view table, const Assignments& assignments, std::string_view where,
               const Keys&... keys) {
    // With nothing to assign, the statement would have no column after SET and fail to prepare.
    // The early return also lets callers pass rows that need no change.
    if (assignments.empty()) return;
    std::string sql = "UPDATE " + qv::quoteIdentifier(table) + " SET ";
    // Two assignments to SenderID and SubName give SET "SenderID" = ?, "SubName" = ? and the
    // condition follows with its own markers.
    for (std::size_t i = 0; i < assignments.size(); ++i)
        sql += (i ? ", " : "") + qv::quoteIdentifier(assignments[i].first) + " = ?";
    sql += " WHERE ";
    sql += where;
    qv::Statement update = db.prepare(sql);
    // Unnumbered markers are counted from left to right, so the assignments take the first
    // positions and the keys the next ones. The keys must be passed in the order in which their
    // markers stand in the condition.
    int position = 1;
    for (const auto& assignment : assignments) update.bind(position++, assignment.second);
    (update.bind(position++, keys), ...);
    update.exec();
}

// Older releases kept the receiver's qualifier, identifier and code in ReceiverID, joined by "*".
void splitReceiverIdentifiers(qv::Database& db) {
    struct Row {
        std::string format, receiver, receiverId;
    };
    // The rows are read completely and the query is closed by its scope before the first update,
    // because the updates change ReceiverID, the column the query filters on.
    std::vector<Row> rows;
    {
        qv::Statement select = db.prepare(
            R"(SELECT "ExportFormat", "ReceiverName", "ReceiverID" FROM "Export Params" WHERE "ReceiverID" IS NOT NULL)");
        while (select.step()) rows.push_back({select.getText(0), select.getText(1), select.getText(2)});
    }
    for (const Row& row : rows) {
        const CStringTools id(row.receiverId);
        // The parts are taken before their number is known; the switch below uses only those that
        // the field count vouches for.
        const std::string part1 = id.GetField('*', 0), part2 = id.GetField('*', 1), part3 = id.GetField('*', 2);
        Assignments assignments;
        // Three parts are qualifier, identifier and code: "ZZ*12345*AB" is stored as ZZ, 12345 and
        // AB. One part alone, or more than three, leaves the assignments empty and the row
        // unchanged.
        switch (id.GetFieldCount('*')) {
        case 3:
            // A first part longer than a qualifier cannot be one: such a row is kept as it is
            // rather than failing the upgrade on every start.
            if (qv::utf8::characterCount(part1) <= 2) {
                assignments = {{"ReceiverIDQual_ISA07", orNull(part1)},
                               {"ReceiverID", orNull(part2)},
                               {"ReceiverIDCode_NM109", orNull(part3)}};
            }
            break;
        case 2:
            // Two parts can mean two things, and the length of the first decides. "ZZ*12345" has a
            // two-character start and is read as qualifier and identifier, while "12345*AB" is
            // read as identifier and code.
            if (qv::utf8::characterCount(part1) == 2)
                assignments = {{"ReceiverIDQual_ISA07", orNull(part1)}, {"ReceiverID", orNull(part2)}};
            else
                assignments = {{"ReceiverID", orNull(part1)}, {"ReceiverIDCode_NM109", orNull(part2)}};
            break;
        default: break;
        }
        // The old ReceiverID is part of the condition, so the row is changed only while it still
        // holds the value that was split. The new value no longer matches it.
        updateRow(db, "Export Params", assignments, R"("ExportFormat" = ? AND "ReceiverName" = ? AND "ReceiverID" = ?)",
                  row.format, row.receiver, row.receiverId);
    }
}

// Older releases kept the sender, submitter and telephone qualifiers in front of their values,
// joined by "*"; a person's submitter name was one text.
void splitSubmitterFields(qv::Database& db) {
    // The texts are optional so that null stays apart from an empty text: a null column is skipped
    // altogether, and its qualifier is not set either.
    struct Row {
        std::int64_t contract;
        std::optional<std::string> senderId, subName, subTelephone;
    };
    // As in splitReceiverIdentifiers, reading is finished before the updates to the same table
    // begin.
    std::vector<Row> rows;
    {
        qv::Statement select =
            db.prepare(R"(SELECT "ContractID", "SenderID", "SubName", "SubTelephone" FROM "Contract Table")");
        while (select.step()) {
            rows.push_back({select.getInt64(0), select.getOptionalText(1), select.getOptionalText(2),
                            select.getOptionalText(3)});
        }
    }
    for (const Row& row : rows) {
        Assignments assignments;
        if (row.senderId) {
            const CStringTools sender(*row.senderId);
            // A value without "*" counts as one field and stays as it is, so text that was never
            // joined is not cut.
            if (sender.GetFieldCount('*') == 2) {
                // Both parts are cut by characters, not bytes, so a multi-byte character is not
                // split: "ZZ*12345" gives the qualifier ZZ and the identifier 12345.
                assignments.push_back({"SenderIDQual_ISA05", orNull(qv::utf8::firstCharacters(sender.GetField('*', 0), 2))});
                assignments.push_back({"SenderID", orNull(qv::utf8::firstCharacters(sender.GetField('*', 1), 10))});
            }
        }
        if (row.subName) {
            const CStringTools name(*row.subName);
            // A name without a joined qualifier gets "2", and SubName itself is not assigned, so
            // "North Billing" stays as stored.
            std::string qualifier = "2";
            std::optional<std::string> subName;
            std::optional<std::string> firstName;
            if (name.GetFieldCount('*') == 2) {
                qualifier = qv::utf8::firstCharacters(name.GetField('*', 0), 1);
                // This holds the whole second part and remains the result for any qualifier other
                // than "1", and for a person's name of a single word.
                subName = name.GetField('*', 1);
                // Qualifier "1" marks a person, whose name is split at its spaces: "1*First Last"
                // gives the first name "First" and the submitter name "Last".
                if (qualifier == "1") {
                    const std::string person = trimmedSpaces(StripCharacters(*subName, ",.", true));
                    // The name was trimmed, so a space found here lies between two words, and the
                    // text after the last space cannot be empty.
                    const auto firstSpace = person.find(' ');
                    if (firstSpace != std::string::npos) {
                        // The first name column holds 25 characters, as the last name is cut to.
                        firstName = qv::utf8::firstCharacters(person.substr(0, firstSpace), 25);
                        subName = qv::utf8::firstCharacters(person.substr(person.rfind(' ') + 1), 25);
                    }
                }
            }
            // Assigned for each row with a submitter name, split or not. The other two follow only
            // if the steps above gave them a value.
            assignments.push_back({"SubmitterNameQual_NM102", orNull(qualifier)});
            if (subName) assignments.push_back({"SubName", orNull(*subName)});
            if (firstName) assignments.push_back({"SubmitterFirstName_NM104", orNull(*firstName)});
        }
        if (row.subTelephone) {
            const CStringTools telephone(*row.subTelephone);
            // "TE*5550100" is stored as the qualifier TE and the number 5550100; a number without
            // "*" keeps its column and gets no qualifier.
            if (telephone.GetFieldCount('*') == 2) {
                assignments.push_back({"SubmitterPhoneQual", orNull(qv::utf8::firstCharacters(telephone.GetField('*', 0), 2))});
                assignments.push_back({"SubTelephone", orNull(telephone.GetField('*', 1))});
            }
        }
        updateRow(db, "Contract Table", assignments, R"("ContractID" = ?)", row.contract);
    }
}

// The export formats whose receivers are not configured through the library.
constexpr const char* FormatsWithoutLibraryEntry[] = {
    "MedAvant", "MedUnite", "Print Image", "Portava", "Portava 837", "EClaims", "EClaims 837", "Quorvia EDI",
};

// One library entry for every pair of export format and patient group with a submitter identifier.
void fillReceiverLibrary(UpgradeRun& run) {
    struct Source {
        const char* target;
        std::string expression;
    };
    // Target and expression stand side by side so that the column list and the select list, both
    // built from this list, cannot get out of step. In EntryName each operand is wrapped in
    // COALESCE because joining with || gives null as soon as one operand is null.
    const std::vector<Source> sources = {
        {"RecLibExportFormat", R"(e."ExportFormat")"},
        {"EntryName", R"(COALESCE(e."ReceiverName", '') || ' - ' || COALESCE(c."CompanyName", '') || ' - ' || )"
                      R"(COALESCE(c."SubID", '') || ' - ' || COALESCE(e."ExportFormat", ''))"},
        {"SubmitterPassword_ISA04", R"(c."Password")"},
        {"SenderIDQualifier_ISA05", R"(c."SenderIDQual_ISA05")"},
        {"SenderID_ISA06", R"(c."SenderID")"},
        {"ReceiverIDQualifier_ISA07", R"(e."ReceiverIDQual_ISA07")"},
        {"ReceiverID_ISA08", R"(e."ReceiverID")"},
        {"ReceiverIDCode_NM109", R"(e."ReceiverIDCode_NM109")"},
        {"AcknowledgementRequested_ISA14", R"(c."AckRequested")"},
        {"TestProductionIndicator_ISA15", R"(c."SubIndicator")"},
        {"SenderCode_GS02", R"(c."SenderCode")"},
        {"ReceiverCode_GS03", R"(e."ReceiverCode")"},
        {"SubmitterQualifier_NM102", R"(c."SubmitterNameQual_NM102")"},
        {"SubmitterName_NM103", R"(c."SubName")"},
        {"SubmitterFirstName_NM104", R"(c."SubmitterFirstName_NM104")"},
        {"SubmitterID_NM109", R"(c."SubID")"},
        {"SubmitterContact_PER02", R"(c."SubContact")"},
        {"SubmitterContactQual_PER03", R"(c."SubmitterPhoneQual")"},
        {"SubmitterTelephone_PER04", R"(c."SubTelephone")"},
        {"ReceiverName_NM103", R"(e."ReceiverName")"},
        {"StripChars", R"(c."StripChars")"},
        {"ZipFile", R"(e."ZipFile")"},
    };
    std::string targets, values;
    for (const Source& source : sources) {
        // The separator depends on the targets alone, which is enough because both texts grow by
        // one item in each pass.
        if (!targets.empty()) {
            targets += ", ";
            values += ", ";
        }
        targets += qv::quoteIdentifier(source.target);
        // An action query cut a text to the size of the column it went into; the library's
        // columns are narrower than the ones they are filled from.
        const int size = run.schema.columnSize("Receiver Library Table", source.target);
        // A target with a size gets its expression cut to it: SenderID_ISA06 holds 15 characters
        // and is filled from SUBSTR(c."SenderID", 1, 15). A column that reports no size takes the
        // expression as it is.
        values += size > 0 ? "SUBSTR(" + source.expression + ", 1, " + std::to_string(size) + ")" : source.expression;
    }
    std::string excluded;
    // One marker for each excluded format, so the list above can grow without a change to the
    // statement.
    for (std::size_t i = 0; i < std::size(FormatsWithoutLibraryEntry); ++i) excluded += i ? ", ?" : "?";
    // The two tables are joined without a condition, which makes the pairs: three receivers and
    // two groups with a submitter identifier give six entries. Groups whose SubID is null are left
    // out, as are the excluded formats.
    qv::Statement insert = run.db.prepare(R"(INSERT INTO "Receiver Library Table" ()" + targets + ") SELECT " + values +
                                          R"( FROM "Export Params" AS e, "Contract Table" AS c WHERE c."SubID" IS NOT NULL )"
                                          R"(AND e."ExportFormat" NOT IN ()" + excluded + ")");
    int position = 1;
    for (const char* format : FormatsWithoutLibraryEntry) insert.bind(position++, format);
    insert.exec();

    // A stored password "blank" meant none; an entry with a password gets the qualifier "03".
    run.db
        .prepare(R"(UPDATE "Receiver Library Table" SET "SubmitterPassword_ISA04" = NULL,
                    "AuthorizationInformationQualifier_ISA01" = ? WHERE "SubmitterPassword_ISA04" = ?)")
        .bind(1, "03")
        .bind(2, "blank")
        .exec();
    run.db
        .prepare(R"(UPDATE "Receiver Library Table" SET "AuthorizationInformationQualifier_ISA01" = ?
                    WHERE "SubmitterPassword_ISA04" IS NOT NULL)")
        .bind(1, "03")
        .exec();
}

void createReceiverLibraryTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    // The existence test guards the whole step, not just the creation. Once the table is there,
    // the splitting and filling below do not run again, so entries edited since are not
    // overwritten or doubled.
    if (schema.tableExists("Receiver Library Table")) return;
    createTableIfMissing(schema, "Receiver Library Table", ReceiverLibraryTable);
    // The order from here on matters: the new columns must exist before the split writes to them,
    // and both splits must be done before fillReceiverLibrary copies the separated values into the
    // library.
    addColumnIfMissing(schema, "Export Params", text("ReceiverIDQual_ISA07", 2));
    addColumnIfMissing(schema, "Export Params", text("ReceiverIDCode_NM109", 80));
    splitReceiverIdentifiers(run.db);
    // The submitter columns come first for the same reason; splitSubmitterFields names them in its
    // updates.
    for (const Column& column : ContractSubmitterColumns) addColumnIfMissing(schema, "Contract Table", column);
    splitSubmitterFields(run.db);
    fillReceiverLibrary(run);
}

// Completes the table of step 52. A table just created there has both columns already and gets its
// primary index here; an older one may lack the columns too.
void updateReceiverLibraryTable(UpgradeRun& run) {
    const std::string table = "Receiver Library Table";
    addColumnIfMissing(run.schema, table, text("SubmitterContactQual_PER03", 2));
    addColumnIfMissing(run.schema, table, text("RecLibExportFormat", 80));
    makePrimaryIndex(run.schema, table, "ID", {"ID"});
}

// ---- Step 81: the claim files between their marks and their place -------------------------

// A claim file whose claims are marked as sent but which may not be in its place yet: the marks
// and this row are committed together, the file is renamed into place after, and the row goes
// once it is. A row left by a stop names the temporary that still has to be put in place.
constexpr Column ClaimFileTable[] = {
    autoNumber("ClaimFileID"), {"FileName", ColumnType::Memo}, {"TempFileName", ColumnType::Memo},
    text("BatchNumber", 14), real("FileSize"), text("Checksum", 64), date("dtmCreated"),
};

// Both calls test for what they create, so running the step again on a finished database changes
// nothing.
void createClaimFileTable(UpgradeRun& run) {
    createTableIfMissing(run.schema, "Claim File Table", ClaimFileTable);
    makePrimaryIndex(run.schema, "Claim File Table", "ClaimFileID", {"ClaimFileID"});
}

// The order carries dependencies: step 49 imports into the table of step 48, step 52 reads and
// extends the Export Params table of step 39, and step 53 completes the table of step 52. A new
// step belongs after those whose tables it uses.
const UpgradeStep TemplateAndReceiverSteps[] = {
    {39, "UpdateDB Create Export Params", createExportParams},
    {47, "UpdateDB Create AutoFill Table", createAutoFillTable},
    {48, "UpdateDB Create Claim Form Library Table", createClaimFormLibraryTable},
    {49, "UpdateDB Billing Item Library Table", billingItemLibraryTable},
    {51, "UpdateDB Create Recurring Claims Table", createRecurringClaimsTable},
    {52, "UpdateDB Create Receiver Library Table", createReceiverLibraryTable},
    {53, "UpdateDB Update Receiver Library Table", updateReceiverLibraryTable},
    {81, "UpdateDB Create Claim File Table", createClaimFileTable},
};

}  // namespace

// The span points to a constant array that lives as long as the program, so a caller may keep it.
std::span<const UpgradeStep> templateAndReceiverUpgradeSteps() { return TemplateAndReceiverSteps; }


// Stores one template, its header row and its service lines, in one transaction and returns true
// only after the commit. A DbError or an unreadable value is reported and gives false; other
// exceptions pass to the caller. The transaction is declared inside the try block, so it has ended
// before a handler shows its message.
bool AddTemplateToDBLibrary(qv::Database& db, std::string_view templateName, std::string_view templateText) {
    // Declared outside the try block because the handlers show it. It shrinks from the front as
    // lines are stored.
    std::string_view unread = templateText;
    try {
        qv::Transaction transaction(db);

        // A first line of exactly four fields holds the template's diagnoses.
        std::array<std::string, 4> diagnoses;
        const std::size_t firstBreak = unread.find('\n');
        // A text without any line feed, or one that starts with an empty line, has no diagnoses
        // line.
        if (firstBreak != std::string_view::npos && firstBreak > 0) {
            const CStringTools line(lineWithoutReturn(unread.substr(0, firstBreak)));
            // Four fields mean three tabs, so a line with two diagnoses and two empty fields still
            // counts. With any other number the line is not removed and is read below as the first
            // service line.
            if (line.GetFieldCount('\t') == 4) {
                for (int i = 0; i < 4; ++i) diagnoses[static_cast<std::size_t>(i)] = line.GetField('\t', i);
                unread.remove_prefix(firstBreak + 1);
            }
        }
        qv::Statement header = db.prepare(
            R"(INSERT INTO "Claim Form Library Table" ("ClaimLibraryName", "Diagnosis1", "Diagnosis2", "Diagnosis3",
                "Diagnosis4") VALUES (?, ?, ?, ?, ?))");
        header.bind(1, templateName);
        // Marker 1 is the name, so the diagnoses take 2 to 5. Without a diagnoses line they are
        // bound as four empty texts.
        for (int i = 0; i < 4; ++i) header.bind(i + 2, diagnoses[static_cast<std::size_t>(i)]);
        header.exec();
        // Must be read before the first service line is inserted, because each insert into a table
        // with automatic numbers replaces the last number.
        const std::int64_t claimLibraryId = db.lastInsertId();

        // Each line that a line feed ends is a service line; a following line of more than 11
        // tabs continues it. A last line without a line feed is not read.
        std::size_t lineEnd;
        while ((lineEnd = unread.find('\n')) != std::string_view::npos) {
            std::vector<std::pair<const char*, LineValue>> values;
            collectFields(lineWithoutReturn(unread.substr(0, lineEnd)), ServiceLineFields, values);
            // These two columns appear in neither field list, so adding them here cannot name a
            // column twice. The values are the same as the defaults in the table's definition.
            values.emplace_back("PrintLineItem", std::string("-1"));
            values.emplace_back("AttachCMN", std::string("0"));
            std::size_t consumed = lineEnd + 1;
            // When the service line was the last one, this is an empty text, which holds no tabs
            // and so is not taken as a continuation.
            const std::string_view rest = unread.substr(consumed);
            const std::size_t nextEnd = rest.find('\n');
            const std::string_view next = rest.substr(0, nextEnd);
            // A line with 27 tabs continues the current one, while a line with 11 is left for the
            // next pass as a service line of its own. The continuation also needs its own line
            // feed, without which nextEnd could not be used to move past it.
            if (std::count(next.begin(), next.end(), '\t') > 11 && nextEnd != std::string_view::npos) {
                collectFields(lineWithoutReturn(next), ContinuationFields, values);
                consumed += nextEnd + 1;
            }
            // Both lines go into one row, so the insert has to wait until the continuation has
            // been looked at.
            insertLine(db, claimLibraryId, values);
            // Moving on only after the insert keeps the failing line at the front of the unread
            // text for the message.
            unread.remove_prefix(consumed);
        }
        transaction.commit();
        return true;
    } catch (const qv::DbError& error) {
        // This also covers a failing commit; by then all complete lines have been passed, so the
        // message shows at most a last line without a line feed.
        reportTemplateFailure(error.description(), templateName, unread);
    } catch (const TemplateValueError& error) {
        reportTemplateFailure(error.what(), templateName, unread);
    }
    return false;
}
