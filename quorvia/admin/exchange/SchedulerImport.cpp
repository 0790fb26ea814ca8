// Reads the scheduler's patient and appointment files at each start into patients and service lines.
#include "quorvia/admin/exchange/SchedulerImport.h"

#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Currency.h"
#include "platform/types/Guid.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/UserLocale.h"
#include "quorvia/admin/exchange/ExchangeFiles.h"
#include "quorvia/admin/exchange/ExchangeText.h"
#include "quorvia/app/LineTokenizer.h"
#include "quorvia/base/BirthDate.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientSet.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Files longer than this show their progress.
constexpr std::size_t ProgressLines = 200;

std::unique_ptr<qv::Progress> progressFor(std::size_t lines, const std::string& caption) {
    // 200 lines give no progress display, 201 do. The null pointer is a normal answer: step()
    // accepts it, so the import loops need no test of their own.
    if (lines <= ProgressLines) return nullptr;
    auto progress = qv::messages().beginProgress(caption, false);
    progress->setRange(static_cast<std::int64_t>(lines));
    return progress;
}

void step(qv::Progress* progress, std::size_t done) {
    // The loops pass the index of the line they are about to start, which is also the number of
    // lines behind them. The display moves at each fiftieth line, not at each one.
    if (progress != nullptr && done % 50 == 0) progress->setPosition(static_cast<std::int64_t>(done));
}

// --- patients ---------------------------------------------------------------------------------

// The two recordsets of the patient import: one narrowed to the patient a line updates, one
// that only adds. Looking a code up through the ExternalFID index keeps a line's cost independent
// of the number of patients.
struct PatientWriters {
    // When several patients carry the same code, the query settles on the lowest PatientID. Both
    // recordsets open narrowed to PatientID 0 rather than reading the patient table;
    // importPatientLine later gives the first one the filter of the patient it found.
    explicit PatientWriters(qv::Database& database) : db(database), existing(&db), added(&db), find(db.prepare(
        R"(SELECT "PatientID" FROM "Patient Table" WHERE "ExternalFID" = ?1 ORDER BY "PatientID" LIMIT 1)")) {
        existing.SetFilter("[PatientID] = 0");
        existing.Open(RecordsetType::Dynaset);
        added.SetFilter("[PatientID] = 0");
        added.Open(RecordsetType::Dynaset);
    }
    qv::Database& db;
    CPatientSet existing;
    CPatientSet added;
    qv::Statement find;
};

// The writes of a file go in batches, one transaction each; a batch is committed before every
// question, so no write lock waits on the user.
class PatientBatch {
public:
    explicit PatientBatch(qv::Database& db) : db_(db) {}
    void begin() {
        // Calling this with a transaction already open joins that one, so importPatientLine can
        // call it for each line and the lines up to the next commit share a transaction.
        if (!open_) open_.emplace(db_);
    }
    void commit() {
        // With nothing open this does nothing, so two questions in a row are no problem. After the
        // reset the next begin() starts a new transaction.
        if (open_) open_->commit();
        open_.reset();
    }

private:
    qv::Database& db_;
    std::optional<qv::Transaction> open_;
};

std::string birthDateRefusal(const std::filesystem::path& file, std::size_t lineNumber, const std::string& birthDate,
                             qv::BirthDateFault fault, const std::string& line) {
    return "Line " + std::to_string(lineNumber) + " of " + file.string() + ": the birth date '" + birthDate + "' " +
           qv::BirthDateRowReason(fault) +
           ".  The following record will be skipped; correct the birth date in the scheduler and export the "
           "patient again:\n\n" + line;
}

void importPatientLine(PatientWriters& writers, PatientBatch& batch, const CLineTokenizer& fields,
                       std::string_view currentGroup) {
    const std::string& code = fields.GetField(0);
    writers.find.bind(1, code);
    const std::optional<std::int64_t> found = writers.find.step() ? std::optional(writers.find.getInt64(0)) : std::nullopt;
    // The id is copied out before the reset. The reset has to come before the question, or the
    // unfinished query would still be reading the database while the user decides.
    writers.find.reset();
    if (found) {
        // The lines before this one are made permanent here, whatever the answer is. On No the
        // function leaves with no transaction open, and the next line that writes starts a new
        // batch.
        batch.commit();
        const std::string question = qv::DisplayPersonName(fields.GetField(2), fields.GetField(1)) +
                                     " already exists in Quorvia.  Do you want to update the record?";
        if (ProgramBox(question, qv::MessageButtons::YesNo, qv::MessageIcon::Question) != qv::MessageAnswer::Yes) return;
    }
    batch.begin();
    // Nested in the batch's transaction: if this line throws before its own commit, its changes
    // are undone while the earlier lines of the batch stand.
    qv::Transaction line(writers.db);
    CPatientSet* patients = &writers.added;
    if (!found) {
        patients->AddNew();
        patients->SetNewPatientDefaults(currentGroup);
        // Set after the defaults, so they cannot replace it. The code is what lets the next import
        // find this patient instead of adding a second one.
        patients->m_ExternalFID = code;
    } else {
        patients = &writers.existing;
        patients->SetFilter("[PatientID] = ?1", {static_cast<std::int32_t>(*found)});
        patients->Requery();
        // The line's transaction ends here without a commit; the batch stays open for the lines
        // that follow.
        if (patients->IsEOF()) return;   // deleted meanwhile by another workstation
        patients->Edit();
    }
    const auto setUpper = [&](std::string& member, int field) {
        // An empty field leaves the column alone: an existing patient keeps the stored value, a
        // new one keeps its default. An import can therefore change these columns but not blank
        // them, unlike the birth date below.
        if (!fields.GetField(field).empty()) member = exchange::UpperText(fields.GetField(field));
    };
    setUpper(patients->m_PatientFirstName, 1);
    setUpper(patients->m_PatientLastName, 2);
    setUpper(patients->m_PatientPhoneNo, 3);
    setUpper(patients->m_PatientStreetAddress, 5);
    setUpper(patients->m_PatientCity, 7);
    setUpper(patients->m_PatientState, 8);
    if (!fields.GetField(9).empty()) patients->m_PatientZipCode = fields.GetField(9);
    // The day the birth-date rule read before the line came here, also from bare digits; an empty
    // field clears it.
    SetDateFieldValue(*patients, "PatientBirthDate", NormalizeDateText(fields.GetField(13)));
    patients->Update();
    // This hands the line over to the batch. It becomes permanent with the next batch commit,
    // which comes before a question or at the end of the file.
    line.commit();
}

void importPatientFile(PatientWriters& writers, const std::filesystem::path& file, std::string_view currentGroup) {
    auto taken = exchange::TakenFile::take(file);
    if (!taken) return;   // another workstation has it
    int error = 0;
    const auto lines = exchange::ReadCp1252Lines(taken->path(), error);
    // The file is not removed on this path, so its patients can be imported at a later start.
    if (!lines) {
        ProgramBox("Can't open file " + file.string() + ", error = " + std::to_string(error) +
                   "\n\nThe new patient data has not been imported.");
        return;
    }
    const auto progress = progressFor(lines->size(), "Importing scheduler patients");
    bool imported = false;
    // Told after the file's last commit, so no message box holds the database's write lock.
    std::vector<std::string> refused;
    PatientBatch batch(writers.db);
    CLineTokenizer fields;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        step(progress.get(), i);
        const int count = fields.Split((*lines)[i], SchedulerImportConfig);
        // A patient line has 16 or 17 fields; the highest index used is 13, so both lengths hold
        // what importPatientLine reads. Other lines, and lines without a code, are passed over
        // without a message.
        if ((count != 17 && count != 16) || fields.GetField(0).empty()) continue;
        // Set before the birth date is judged, so a file whose single patient line is refused is
        // still removed. The refusal text carries the whole line for that reason: the user has the
        // record there.
        imported = true;
        // A birth date the patient page would refuse leaves the whole line out, asked nothing.
        if (const auto fault = qv::BirthDateFaultOf(fields.GetField(13))) {
            refused.push_back(birthDateRefusal(file, i + 1, fields.GetField(13), *fault, (*lines)[i]));
            continue;
        }
        try {
            importPatientLine(writers, batch, fields, currentGroup);
        } catch (const qv::DbError& dbError) {
            // An error can leave either recordset in the middle of an add or edit. It is cancelled
            // here so that the next line can start a new AddNew or Edit on the same recordsets.
            for (CPatientSet* patients : {&writers.existing, &writers.added})
                if (patients->IsOpen() && patients->GetEditMode() != EditMode::None) patients->CancelUpdate();
            ProgramBox("ImportQvSchedulePatientRecords: " + dbError.description());
        }
    }
    try {
        batch.commit();
    } catch (const qv::DbError& dbError) {
        // The file goes back under its name: what it held is not in the database.
        ProgramBox("ImportQvSchedulePatientRecords: " + dbError.description());
        return;
    }
    // Must follow the last commit, since the file is the other copy of this data. A file in which
    // no patient line was recognized is not removed.
    if (imported) taken->remove();
    for (const std::string& text : refused) ProgramBox(text);
}

// --- appointments -----------------------------------------------------------------------------

// Ends the whole file: the transaction is undone and the file stays.
struct FindClaimFailure {
    // Deliberately no DbError: the handler for a single line would not catch it, so it leaves the
    // loop and reaches the handler around the whole file.
    std::string text;
};

struct OpenClaim {
    // The claim's ClaimExternalFID, empty when the claim has none yet. Service lines and totals
    // reach the claim through it, not through the ClaimID.
    std::string link;
    std::int64_t claimId = 0;
};

const char* const OpenClaimSelect =
    R"(SELECT c."ClaimExternalFID", c."ClaimID" FROM "Patient Table" AS p )"
    R"(INNER JOIN "Claim Form Table" AS c ON p."PatientID" = c."PatientID" WHERE )";
// A claim counts as open while it has neither an export nor a print date. The descending order
// puts the newest claim first, and findOpenClaim reads just that row.
const char* const OpenClaimCondition = R"( AND c."dtmExported" IS NULL AND c."dtmPrinted" IS NULL ORDER BY c."ClaimID" DESC)";

// The claim takes its contract, provider, facility and injury date from the patient row. As an
// INSERT from a SELECT it adds one claim for each patient the appended condition matches: none for
// an unknown code, two when two patients share it. That row count is what findOrCreateClaim works
// with.
const char* const NewClaimInsert =
    R"(INSERT INTO "Claim Form Table" ("ClaimNote", "ChargesLocked", "PatientID", "ContractID", "RenderingPhyFID", )"
    R"("FacilityClaimFID", "dtmDateOfCurrent", "Diagnosis1", "Diagnosis2", "Diagnosis3", "Diagnosis4", )"
    R"("PriorAuthorizationNo", "ClaimExternalFID") )"
    R"(SELECT ?1, 0, p."PatientID", p."ContractID", p."RenderingProviderFID", p."FacilityFID", p."DateOfInjury", )"
    R"(COALESCE(?2, p."Diagnosis1"), COALESCE(?3, p."Diagnosis2"), COALESCE(?4, p."Diagnosis3"), )"
    R"(COALESCE(?5, p."Diagnosis4"), p."PriorAuthorizationNo", ?6 FROM "Patient Table" AS p WHERE )";

// The appointment gives only the date, used as both first and last day; the other service details
// are the patient's defaults. The claim is found by its link, so the link must be stored on the
// claim before this runs.
const char* const ServiceLineInsert =
    R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "Place", "Type", "Modifier", )"
    R"("Diagnosis", "Charges", "fDays", "EPSDT", "EMG", "COB", "ReservedLarge", "CPT", "CurrencyCol1", "CurrencyCol2", )"
    R"("CurrencyCol3", "CurrencyCol4", "CurrencyCol5", "CurrencyCol6", "CurrencyCol7", "CurrencyCol8", "AllowedAmount", )"
    R"("PayorAmountPaid", "PurSvcCharge") )"
    R"(SELECT c."ClaimID", p."PatientID", ?1, ?1, p."DefaultPlace", p."DefaultType", p."DefaultModifier", )"
    R"(p."DefaultDiagnosisCode", p."DefaultCharge", p."DefaultfDays", p."DefaultEPSDT", p."DefaultEMG", p."DefaultCOB", )"
    R"(p."DefaultReserved", p."DefaultProcedure", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 )"
    R"(FROM "Claim Form Table" AS c LEFT JOIN "Patient Table" AS p ON p."PatientID" = c."PatientID" )"
    R"(WHERE c."ClaimExternalFID" = ?2)";

// A line not yet paid has no AmountPaid; its balance is its whole charge, not unknown.
const char* const ClaimSums =
    R"(SELECT SUM(b."Charges"), SUM(b."AmountPaid"), SUM(COALESCE(b."Charges", 0) - COALESCE(b."AmountPaid", 0)) FROM "Claim Form Table" AS c )"
    R"(LEFT JOIN "Billing Item Table" AS b ON c."ClaimID" = b."ClaimID" WHERE c."ClaimExternalFID" = ?1)";

// Returns the claim to unprinted, unpaid and ready for export with the new totals. With
// dtmExported and dtmPrinted empty it also still counts as open, so the patient's next appointment
// joins the same claim.
const char* const ClaimReset =
    R"(UPDATE "Claim Form Table" SET "TotalCharge" = ?1, "AmountPaid" = ?2, "BalanceDue" = ?3, )"
    R"("dtmFirstClaimDate" = ?4, "Printed" = 'Not Printed', "Paid" = 'Not Paid', "dtmExported" = NULL, )"
    R"("dtmSecExported" = NULL, "bReadyForExport" = 1, "dtmPrinted" = NULL, "dtmSecPrinted" = NULL, )"
    R"("dtmPaidDate" = NULL, "dtmBillDate" = NULL, "dtmSecBillDate" = NULL, "strBatchNumber" = NULL, )"
    R"("strFileName" = NULL, "dtmRecurUntil" = NULL, "RecurringTimeFrame" = NULL, "ClaimQBTransferred" = NULL, )"
    R"("ClaimQBInvoiceNumber" = NULL, "ClaimQBTxnID" = NULL WHERE "ClaimExternalFID" = ?5)";

// The code as a PatientID when it is all digits and fits one.
std::optional<std::int64_t> codeAsPatientId(const std::string& code) {
    // Up to 18 digits fit a 64-bit number whatever they are, so stoll cannot overflow. An empty
    // code would pass this test and make stoll throw; the import loop drops such lines beforehand.
    // "00000042" gives 42.
    if (KeepDigits(code) != code || code.size() > 18) return std::nullopt;
    return std::stoll(code);
}

std::string noteText(std::string_view note) {
    std::string text;
    for (char c : note) {
        // Quotes are dropped and a bar stands for a line break: the note  Pt's knee|left  is
        // stored as  Pts knee  and, on the next line,  left.
        if (c == '"' || c == '\'') continue;
        if (c == '|') text += "\r\n";
        else text += c;
    }
    return text;
}

FieldValue money(const std::optional<qv::Currency>& value) {
    // An absent amount becomes a null column value, not zero.
    return value ? FieldValue(*value) : FieldValue();
}

// The statements of one appointment file, each compiled once for all its lines.
class AppointmentStatements {
public:
    AppointmentStatements(qv::Database& db, std::vector<std::string>& told) : db_(db), told_(told) {}

    qv::Statement& prepared(const std::string& sql) {
        // The full SQL text is the key, so the same statement with another patient condition is a
        // separate entry. Map entries do not move when others are added, so a returned reference
        // stays good. The reset lets a statement be bound again even if an error left it half
        // read.
        auto found = cache_.find(sql);
        if (found == cache_.end()) found = cache_.emplace(sql, db_.prepare(sql)).first;
        found->second.reset();
        return found->second;
    }
    // A change as ExecuteQuery makes it: the rows it changed, or 0 after its message (which waits,
    // with the file's other messages, until the file is committed).
    long change(const std::string& sql, const SqlValues& values) {
        try {
            qv::Statement& statement = prepared(sql);
            BindFieldValues(statement, values);
            return static_cast<long>(statement.exec());
        } catch (const qv::DbError& error) {
            told_.push_back("Global::ExecuteQuery::" + error.description() + "\n\n" + sql);
            return 0;
        }
    }
    std::optional<OpenClaim> findOpenClaim(const std::string& condition, const FieldValue& key) {
        const std::string sql = std::string(OpenClaimSelect) + condition + OpenClaimCondition;
        try {
            qv::Statement& query = prepared(sql);
            BindFieldValues(query, {key});
            std::optional<OpenClaim> found;
            // The values are copied out before the reset, which ends the query so that it is not
            // left reading while the claim is changed.
            if (query.step()) found = OpenClaim{query.getText(0), query.getInt64(1)};
            query.reset();
            return found;
        } catch (const qv::DbError& error) {
            // Thrown rather than noted and passed over, because going on as if no claim were open
            // would give the patient a second one.
            throw FindClaimFailure{"ImportQvScheduleApptRecords::Find Claim ID::" + error.description() + "\n\n" + sql};
        }
    }

    // Steps 2.3 to 2.6 of a line: the claim it goes to and how many claims matched its code.
    long findOrCreateClaim(const CLineTokenizer& fields, std::string& link) {
        const std::string& code = fields.GetField(0);
        const auto patientId = codeAsPatientId(code);
        std::optional<OpenClaim> open = findOpenClaim(R"(p."ExternalFID" = ?1)", code);
        // The code is tried as the patient's ExternalFID first and as a PatientID second, so
        // "00000042" reaches patient 42 only when the first search finds no open claim.
        if (!open && patientId) open = findOpenClaim(R"(p."PatientID" = ?1)", static_cast<std::int32_t>(*patientId));
        if (!open) {
            // The order follows the placeholders: the note is ?1, the four diagnoses ?2 to ?5, the
            // link ?6 and the code ?7. The code must stay last, since the second attempt replaces
            // the last value.
            SqlValues values{noteText(fields.GetField(6)), fields.GetField(2), fields.GetField(3), fields.GetField(4),
                             fields.GetField(5), link, code};
            long matched = change(std::string(NewClaimInsert) + R"(p."ExternalFID" = ?7)", values);
            if (matched == 0 && patientId) {
                values.back() = static_cast<std::int32_t>(*patientId);
                // The condition on ExternalFID keeps a patient who has a code of their own from
                // being matched by a number that merely equals their PatientID.
                matched = change(std::string(NewClaimInsert) + R"(p."PatientID" = ?7 AND p."ExternalFID" IS NULL)", values);
            }
            return matched;
        }
        if (open->link.empty()) {
            // An open claim without a link gets the new one now, because the service line and the
            // totals look the claim up by it.
            return change(R"(UPDATE "Claim Form Table" SET "ClaimExternalFID" = ?1 WHERE "ClaimID" = ?2)",
                          {link, static_cast<std::int32_t>(open->claimId)});
        }
        // The claim keeps the link it has, and the caller's new one is given up. The caller goes
        // on with this value, so link is both input and result.
        link = open->link;
        return 1;
    }

    // Steps 2.9 and 2.10: the service line and the claim's totals and state.
    void addServiceLine(const std::string& link, const qv::DateValue& date) {
        // Without a new service line the claim's totals and state are left as they were.
        if (change(ServiceLineInsert, {date, link}) == 0) return;
        qv::Statement& sums = prepared(ClaimSums);
        sums.bind(1, link);
        std::optional<qv::Currency> charges, paid, balance;
        if (sums.step()) {
            charges = sums.getOptionalCurrency(0);
            paid = sums.getOptionalCurrency(1);
            // Two lines, one of 100 not yet paid and one of 50 with 20 paid, give charges 150,
            // paid 20 and balance 130. If no line has a payment, the paid sum is null and is
            // stored as null.
            balance = sums.getOptionalCurrency(2);
        }
        sums.reset();
        change(ClaimReset, {money(charges), money(paid), money(balance), date, link});
    }

private:
    qv::Database& db_;
    std::vector<std::string>& told_;
    std::map<std::string, qv::Statement> cache_;
};

}  // namespace

void ImportQvSchedulePatientRecords(qv::Database& db, const std::filesystem::path& folder, std::string_view currentGroup) {
    try {
        // Looked for first, so a start without scheduler files opens no recordsets. The writers
        // are then shared by the files found, and importPatientFile deals with the errors of
        // single lines itself.
        const auto files = exchange::FindFiles(folder, "*.QVO");
        if (files.empty()) return;
        PatientWriters writers(db);
        for (const auto& file : files) importPatientFile(writers, file, currentGroup);
    } catch (const qv::DbError& error) {
        ProgramBox("Open Patient Table: ImportQvSchedulePatientRecords: " + error.description());
    }
}

void ImportQvScheduleApptRecords(qv::Database& db, const std::filesystem::path& folder) {
    const auto files = exchange::FindFiles(folder, "QvSchedule.AXF");
    if (files.empty()) return;
    auto taken = exchange::TakenFile::take(files.front());
    if (!taken) return;   // another workstation has it
    int error = 0;
    const auto lines = exchange::ReadCp1252Lines(taken->path(), error);
    if (!lines) {
        ProgramBox("Can't open file " + files.front().string() + ", error = " + std::to_string(error) +
                   "\n\nThe new appt data has not been imported.");
        return;
    }
    // Told after the commit, so no message box holds the database's write lock.
    std::vector<std::string> told;
    long processed = 0;
    bool imported = false;
    try {
        // One transaction spans the file, with one nested in it for each line. If the file cannot
        // be finished, none of its claims remain and the file can be read again from the
        // beginning.
        qv::Transaction file(db);
        AppointmentStatements statements(db, told);
        const auto progress = progressFor(lines->size(), "Importing scheduler appointments");
        CLineTokenizer fields;
        for (std::size_t i = 0; i < lines->size(); ++i) {
            step(progress.get(), i);
            const std::string& line = (*lines)[i];
            const int count = fields.Split(line, SchedulerImportConfig);
            // An appointment line has exactly 8 fields: code, date, four diagnoses, the note in
            // field 6 and one field that is not read here.
            if (count != 8 || fields.GetField(0).empty()) continue;
            imported = true;
            const std::string& code = fields.GetField(0);
            // Checked before the line's transaction begins, so a line with a bad date has touched
            // nothing in the database.
            const auto date = qv::locale::parseDateTime(FormatDateDigits(fields.GetField(1)));
            if (!date) {
                told.push_back("The appointment date '" + fields.GetField(1) +
                               "' is not a date.  The following record will be skipped:\n\n" + line);
                continue;
            }
            // If adding the service line fails, this one is left without a commit, so a claim just
            // created for the line goes too and no empty claim stays behind.
            qv::Transaction lineSavepoint(db);
            // Made for each line in advance; it is used for a new claim or for an open one that
            // has no link yet.
            std::string link = qv::NewGuidText();
            const long matched = statements.findOrCreateClaim(fields, link);
            if (matched == 0) {
                told.push_back("A patient with code '" + code +
                               "' does not exist.  The following record will be skipped:\n\n" + line);
                lineSavepoint.commit();
                continue;
            }
            // The claims just added share one link, so a service line would go to each of them.
            // They are kept, but no service line is added and the user is told.
            if (matched > 1) {
                told.push_back("More than one claim was added because more than one patient has code '" + code + ".'");
                lineSavepoint.commit();
                continue;
            }
            try {
                statements.addServiceLine(link, date->dateOnly());
                lineSavepoint.commit();
                ++processed;
            } catch (const qv::DbError& lineError) {
                told.push_back("ImportQvScheduleApptRecords: " + lineError.description());
            }
        }
        file.commit();
    } catch (const FindClaimFailure& failure) {
        // The transactions have been undone by the time this runs. The messages gathered in told
        // are dropped with them, since they describe lines that are no longer stored.
        ProgramBox(failure.text);
        return;
    } catch (const qv::DbError& fileError) {
        ProgramBox("Open Patient Table: ImportQvScheduleApptRecords: " + fileError.description());
        return;
    }
    // Comes after the commit, so the appointments are stored before their file goes. Skipped lines
    // go with it; their messages quote the record.
    if (imported) taken->remove();
    for (const std::string& text : told) ProgramBox(text);
    if (processed > 0) {
        ProgramBox(std::to_string(processed) + (processed == 1 ? " Appointment was processed." : " Appointments were processed."),
                   qv::MessageButtons::Ok, qv::MessageIcon::Information);
    }
}
