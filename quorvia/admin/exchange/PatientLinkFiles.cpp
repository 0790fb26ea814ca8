// Appends the patient link lines the outside document program and the scheduler read.
#include "quorvia/admin/exchange/PatientLinkFiles.h"

#include "platform/db/PrivateWrite.h"
#include "platform/db/Transaction.h"
#include "platform/types/DateValue.h"
#include "quorvia/admin/exchange/ExchangeText.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/PatientSet.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

using exchange::LineValue;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens for appending; tells the user and gives null when that fails.
// The file holds patients' names, birth dates and member IDs: owner-only, never written through
// a symbolic link or into another account's file.
File openLinkFile(const std::filesystem::path& path) {
    const int descriptor = qv::openPrivateAppend(path);
    File file(descriptor < 0 ? nullptr : ::fdopen(descriptor, "ab"));
    if (!file) {
        const int cause = errno;
        if (descriptor >= 0) ::close(descriptor);
        const std::string refused =
            cause == ELOOP || cause == EPERM ? " (" + qv::privateWriteProblem(cause) + ")" : std::string();
        ProgramBox("Can't open file " + path.string() + ", error = " + std::to_string(cause) + refused +
                   "\n\nThe new patient data has not been exported to the link file.");
    }
    return file;
}

bool writeLine(std::FILE* file, std::string_view line) {
    return std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fwrite("\r\n", 1, 2, file) == 2;
}

std::string usDate(const qv::DateValue& date, bool fullYear) {
    return qv::twoDigits(date.month()) + "/" + qv::twoDigits(date.day()) + "/" +
           (fullYear ? std::to_string(date.year()) : qv::twoDigits(date.year()));
}

std::string cut(std::string value, std::size_t width) {
    if (value.size() > width) value.resize(width);
    return value;
}

const char* const LinkColumns =
    R"("PatientID", "PatientLastName", "PatientFirstName", "PatientMI", "PatientSex", "PatientBirthDate", )"
    R"("BillingProviderFID", "PatientStreetAddress", "PatientCity", "PatientState", "PatientZipCode", )"
    R"("PatientPhoneNo", "SubscriberSSN", "InsuredIDNo", "InsuredGroupNo", "OtherInsuredIDNo", "OtherPolicyNo", )"
    R"("ExternalFID")";

PatientLinkRow readLinkRow(const qv::Statement& row) {
    PatientLinkRow r;
    r.patientId = static_cast<std::int32_t>(row.getInt64(0));
    r.lastName = row.getText(1);
    r.firstName = row.getText(2);
    r.middleInitial = row.getText(3);
    r.sex = static_cast<std::int16_t>(row.getOptionalInt(4).value_or(0));
    r.birthDate = row.getOptionalDate(5);
    r.billingProviderFID = static_cast<std::int32_t>(row.getOptionalInt64(6).value_or(0));
    r.street = row.getText(7);
    r.city = row.getText(8);
    r.state = row.getText(9);
    r.zip = row.getText(10);
    r.phone = row.getText(11);
    r.subscriberSSN = row.getText(12);
    r.insuredIDNo = row.getText(13);
    r.insuredGroupNo = row.getText(14);
    r.otherInsuredIDNo = row.getText(15);
    r.otherPolicyNo = row.getText(16);
    r.externalFID = row.getText(17);
    return r;
}

// The count of a bulk export once all its lines are on disk; a failed write is told instead.
void reportBulkExport(std::FILE* out, bool written, const std::filesystem::path& file, const std::string& title, long passed) {
    if (std::fflush(out) == 0 && written) {
        ProgramBox(title + " Export Complete!\n\n" + std::to_string(passed) + " Records Exported.");
    } else {
        ProgramBox("Can't write file " + file.string() + ", error = " + std::to_string(errno) +
                   "\n\nThe new patient data has not been exported to the link file.");
    }
}

}  // namespace

PatientLinkRow PatientLinkRow::fromPatientSet(const CPatientSet& p) {
    PatientLinkRow r;
    r.patientId = p.m_PatientID;
    r.lastName = p.m_PatientLastName;
    r.firstName = p.m_PatientFirstName;
    r.middleInitial = p.m_PatientMI;
    r.sex = p.m_PatientSex;
    r.birthDate = p.m_PatientBirthDate;
    r.billingProviderFID = p.m_BillingProviderFID;
    r.street = p.m_PatientStreetAddress;
    r.city = p.m_PatientCity;
    r.state = p.m_PatientState;
    r.zip = p.m_PatientZipCode;
    r.phone = p.m_PatientPhoneNo;
    r.subscriberSSN = p.m_SubscriberSSN;
    r.insuredIDNo = p.m_InsuredIDNo;
    r.insuredGroupNo = p.m_InsuredGroupNo;
    r.otherInsuredIDNo = p.m_OtherInsuredIDNo;
    r.otherPolicyNo = p.m_OtherPolicyNo;
    r.externalFID = p.m_ExternalFID;
    return r;
}

std::string MakeExternalFID(std::int64_t patientId) {
    char text[32];
    std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(patientId));
    const std::string digits = text;
    return digits.substr(digits.size() - 8);
}

std::optional<std::string> TurboDocLine(const PatientLinkRow& row, std::string_view physicianName,
                                        const qv::DateValue& today) {
    if (row.lastName.empty() || row.firstName.empty() || row.sex == 0 || !row.birthDate) return std::nullopt;
    const std::string sex = row.sex == 1 ? "M" : row.sex == 2 ? "F" : "";
    const std::string values[29] = {
        row.lastName, row.firstName, row.middleInitial.substr(0, 1), "", sex, "", row.birthDate->toCcyymmdd(),
        std::to_string(row.patientId), usDate(today, true), std::string(physicianName), row.street, "", row.city,
        row.state, row.zip, row.phone, "", "", row.subscriberSSN, "", "", "", "", row.insuredIDNo,
        row.insuredGroupNo, "", row.otherInsuredIDNo, row.otherPolicyNo, ""};
    std::string line;
    for (std::size_t i = 0; i < 29; ++i) {
        if (i > 0) line += "\",\"";
        line += LineValue(values[i], true);
    }
    return exchange::UpperCp1252(std::move(line));
}

std::optional<std::string> SchedulerLine(const PatientLinkRow& row) {
    if (row.lastName.empty() || row.firstName.empty()) return std::nullopt;
    const std::string firstName = row.middleInitial.empty() ? row.firstName : row.firstName + " " + row.middleInitial;
    const std::string birth = row.birthDate ? usDate(*row.birthDate, false) : std::string();
    const std::pair<std::string, std::size_t> fields[17] = {
        {row.externalFID, 8}, {firstName, 30}, {row.lastName, 20}, {row.phone, 14}, {"", 14}, {row.street, 40},
        {"", 40},   {row.city, 25}, {row.state, 2}, {row.zip, 10},  {"", 14}, {"", 14},
        {"", 40},   {birth, 8},     {"", 25},       {"", 25},       {"", 8}};
    std::string line;
    for (std::size_t i = 0; i < 17; ++i) {
        if (i > 0) line += ',';
        line += '"' + cut(LineValue(fields[i].first, true), fields[i].second) + '"';
    }
    return exchange::UpperCp1252(std::move(line));
}

bool AppendLinkLine(const std::filesystem::path& file, std::string_view line) {
    const File out = openLinkFile(file);
    return out && writeLine(out.get(), line);
}

std::string BillingProviderName(qv::Database& db, std::int32_t phyRecId) {
    if (phyRecId == 0) return {};
    qv::Statement query =
        db.prepare(R"(SELECT "PhyName" FROM "Physician Library Table" WHERE "PhyRecID" = ?1 ORDER BY "PhyRecID")");
    query.bind(1, phyRecId);
    return query.step() ? query.getText(0) : std::string();
}

void ExportPatientRecord(CPatientSet& patients, const std::filesystem::path& folder, std::string_view target,
                         bool keepEditing) {
    if (target == "TurboDoc") {
        const PatientLinkRow row = PatientLinkRow::fromPatientSet(patients);
        if (!TurboDocLine(row, {}, qv::DateValue::today())) return;
        std::string physician;
        try {
            physician = BillingProviderName(patients.GetDatabase(), row.billingProviderFID);
        } catch (const qv::DbError& error) {
            ProgramBox("PrintPatientData: ExportPatientRecord: " + error.description());
        }
        AppendLinkLine(folder / TurboDocLinkFile, *TurboDocLine(row, physician, qv::DateValue::today()));
    } else if (target == "QvSchedule") {
        if (patients.m_PatientLastName.empty() || patients.m_PatientFirstName.empty()) return;
        if (patients.m_ExternalFID.empty()) {
            if (patients.GetEditMode() == EditMode::None) patients.Edit();
            patients.m_ExternalFID = MakeExternalFID(patients.m_PatientID);
            patients.Update();
            if (keepEditing) patients.Edit();
        }
        AppendLinkLine(folder / SchedulerLinkFile, *SchedulerLine(PatientLinkRow::fromPatientSet(patients)));
    }
}

void ExportAllPatientRecords(qv::Database& db, const std::filesystem::path& folder, const LinkFileSwitches& switches,
                             std::int32_t currentGroup, bool keysHeld) {
    if (GetProfileInt("Exports", "ExportAll", 0) != 1 && !keysHeld) return;
    const bool yes =
        qv::messages().show({"Do you want to export Quorvia's active patient data for processing?", "Export Records",
                             qv::MessageButtons::YesNo, qv::MessageIcon::Question}) == qv::MessageAnswer::Yes;
    WriteProfileInt("Exports", "ExportAll", 0);
    if (!yes) return;

    if (switches.turboDoc) {
        // One open for the whole run: an unwritable folder is told once, not once a patient,
        // and then no count of exported records is claimed.
        if (const File out = openLinkFile(folder / TurboDocLinkFile)) {
            const qv::DateValue today = qv::DateValue::today();
            std::map<std::int32_t, std::string> physicians;
            qv::Statement rows = db.prepare(std::string("SELECT ") + LinkColumns +
                                            R"( FROM "Patient Table" WHERE "Active" <> 0 ORDER BY "PatientID")");
            long passed = 0;
            bool written = true;
            while (rows.step()) {
                ++passed;
                const PatientLinkRow row = readLinkRow(rows);
                if (!TurboDocLine(row, {}, today)) continue;
                auto physician = physicians.find(row.billingProviderFID);
                if (physician == physicians.end())
                    physician = physicians.emplace(row.billingProviderFID, BillingProviderName(db, row.billingProviderFID)).first;
                written = writeLine(out.get(), *TurboDocLine(row, physician->second, today)) && written;
            }
            reportBulkExport(out.get(), written, folder / TurboDocLinkFile, "TurboDoc", passed);
        }
    }

    if (switches.scheduler) {
        const std::string selection = std::string("SELECT ") + LinkColumns +
                                      R"( FROM "Patient Table" WHERE "Active" <> 0 AND "ContractID" = ?1 ORDER BY "PatientID")";
        // The missing codes are stored first, in one transaction, so no line names a code the
        // database does not keep.
        {
            qv::Transaction transaction(db, qv::TransactionMode::Immediate);
            qv::Statement rows = db.prepare(selection);
            rows.bind(1, currentGroup);
            qv::Statement store = db.prepare(R"(UPDATE "Patient Table" SET "ExternalFID" = ?1 WHERE "PatientID" = ?2)");
            std::vector<std::int32_t> missing;
            while (rows.step()) {
                const PatientLinkRow row = readLinkRow(rows);
                if (!row.lastName.empty() && !row.firstName.empty() && row.externalFID.empty())
                    missing.push_back(row.patientId);
            }
            for (const std::int32_t id : missing) {
                store.bind(1, MakeExternalFID(id)).bind(2, id);
                store.exec();
            }
            transaction.commit();
        }
        if (const File out = openLinkFile(folder / SchedulerLinkFile)) {
            qv::Statement rows = db.prepare(selection);
            rows.bind(1, currentGroup);
            long passed = 0;
            bool written = true;
            while (rows.step()) {
                ++passed;
                if (const auto line = SchedulerLine(readLinkRow(rows))) written = writeLine(out.get(), *line) && written;
            }
            reportBulkExport(out.get(), written, folder / SchedulerLinkFile, "Q-V Schedule", passed);
        }
    }
}
