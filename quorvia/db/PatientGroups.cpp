// Patient groups: the current group, new groups and the group defaults. Group numbers are
// given by the program, so finding the highest number and adding the next one happen in one
// write-locking transaction: two workstations adding a group at once get different numbers.
#include "quorvia/db/PatientGroups.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/ContractSet.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/FieldHelpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps the current group in the program state and adds, defaults and deletes rows of Contract
// Table. Group numbers arrive mostly as text and pass through groupNumber before they reach a
// query. AddNewContractInfo commits its new row first and then calls SetDefaultContractInfo, which
// runs in a transaction of its own. The functions that set, add or default a group show a DbError
// as a warning, while CurrentGroupNumber, PatientGroupNameExists and DeletePatientGroup leave it
// to the caller.
const std::string ProductName = "Quorvia";

// Profile texts that older releases kept and that become the columns of group 0.
constexpr struct {
    const char* section;
    const char* key;
    // Receives the text stored under section and key. The names mostly agree, but the last entry
    // puts PatSigDateText into DfltPatSigDate.
    const char* column;
} GroupZeroProfileTexts[] = {
    {"SubmitterInfo", "SubID", "SubID"},
    {"SubmitterInfo", "SubName", "SubName"},
    {"SubmitterInfo", "SubAddr1", "SubAddr1"},
    {"SubmitterInfo", "SubAddr2", "SubAddr2"},
    {"SubmitterInfo", "SubCity", "SubCity"},
    {"SubmitterInfo", "SubState", "SubState"},
    {"SubmitterInfo", "SubZip", "SubZip"},
    {"SubmitterInfo", "SubContact", "SubContact"},
    {"SubmitterInfo", "SubTelephone", "SubTelephone"},
    {"SubmitterInfo", "SubType", "SubType"},
    {"SubmitterInfo", "SubIndicator", "SubIndicator"},
    {"Defaults", "Box31Date", "Box31Date"},
    {"Defaults", "Box31Signed", "Box31Signed"},
    {"Defaults", "Box33Address", "Box33Address"},
    {"Defaults", "Box33City", "Box33City"},
    {"Defaults", "Box33Grp", "Box33Grp"},
    {"Defaults", "Box33Name", "Box33Name"},
    {"Defaults", "Box33Phone", "Box33Phone"},
    {"Defaults", "Box33Pin", "Box33Pin"},
    {"Defaults", "PatSigDateText", "DfltPatSigDate"},
};

// The settings every group is given, whatever it held before.
constexpr struct {
    // An entry's place in this table gives its parameter number in the UPDATE: the first is ?1,
    // and with nine entries the group number in the WHERE clause is ?10.
    const char* column;
    long value;
} FixedGroupDefaults[] = {
    {"DfltAcceptAssignment", 0}, {"DfltAnotherPlan", 0},       {"DfltPatientSigOnFile", 0},
    {"DfltInsuredSigOnFile", 0}, {"DfltPatSigCurrentDate", 0}, {"DfltPhyPrintDate", 0},
    {"DfltPhySigOnFile", 1},     {"DfltBillingPhyFID", 0},     {"StripChars", 1},
};

// A group's number given as text: blanks around it and a sign allowed, nothing else.
std::optional<std::int32_t> groupNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars reads a minus sign itself but rejects a plus, so the plus is taken off first: +7
    // gives 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number beyond 32 bits, such as 3000000000, sets error, and 7b leaves end before the end of
    // the text; both give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Reports bad text as a DbError, so SetCurrentContract can handle it in the same catch block as a
// failed query.
std::int32_t requireGroupNumber(std::string_view text) {
    if (const auto number = groupNumber(text)) return *number;
    throw qv::DbError::fromCode(qv::DbError::TypeMismatch, {}, "'" + std::string(text) + "' is not a patient group number");
}

}  // namespace

void SetCurrentContract(std::string_view group) {
    ProgramState& program = Program();
    program.currentContract = group.empty() ? std::string("0") : std::string(group);
    // Cleared before the look-up, so that a missing row or an error leaves an empty name and not
    // the name of the previous group.
    program.currentContractName.clear();
    try {
        CContractSet contracts;
        // Text that is not a number throws here, inside the try: the warning is shown, but the
        // text stays in currentContract and CurrentGroupNumber will throw on it later.
        contracts.SetFilter("[ContractID] = ?1", {requireGroupNumber(program.currentContract)});
        contracts.Open();
        if (!contracts.IsEOF()) program.currentContractName = contracts.m_CompanyName;
        contracts.Close();
    } catch (const qv::DbError& error) {
        ProgramWarning("LoadContractInfo 1: " + error.description());
    }
}

std::int32_t CurrentGroupNumber() {
    return requireGroupNumber(Program().currentContract);
}

std::string AddNewContractInfo(std::string_view name) {
    std::int32_t added = 0;
    try {
        CContractSet contracts;
        contracts.Open();
        qv::Transaction transaction(contracts.GetDatabase(), qv::TransactionMode::Immediate);
        // The rows read by Open may be older than the write lock. Reading them again under the
        // lock keeps a number just added by another workstation from being given out twice.
        contracts.Requery();
        std::int32_t highest = 0;
        // Starting from 0 makes the first number 1 in an empty table. Gaps are not filled: with
        // groups 0, 1 and 4 the new one is 5.
        for (; !contracts.IsEOF(); contracts.MoveNext()) highest = std::max(highest, contracts.m_ContractID);
        // highest + 1 would overflow at this value, so the addition is refused and ends in the
        // warning below.
        if (highest == std::numeric_limits<std::int32_t>::max()) {
            throw qv::DbError::fromCode(qv::DbError::ReservedError, {}, "there is no group number left");
        }
        contracts.AddNew();
        contracts.m_ContractID = highest + 1;
        SetStringFieldValue(contracts, "CompanyName", name);
        contracts.Update();
        // Goes to the row just written, so that the number returned is the one read from that
        // record.
        contracts.SetBookmark(contracts.GetLastModifiedBookmark());
        added = contracts.m_ContractID;
        contracts.Close();
        transaction.commit();
    } catch (const qv::DbError& error) {
        ProgramWarning("AddNewContractInfo: " + error.description());
        // New numbers start at 1, so "0" cannot be mistaken for a group that was added.
        return "0";
    }
    // A failure here is shown by SetDefaultContractInfo; the group exists all the same.
    SetDefaultContractInfo(std::to_string(added));
    return std::to_string(added);
}

bool SetDefaultContractInfo(qv::Database& db, std::int32_t group) {
    try {
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        qv::Statement find = db.prepare(R"(SELECT COUNT(*) FROM "Contract Table" WHERE "ContractID" = ?1)");
        find.bind(1, group);
        find.step();
        // A row that already exists keeps its name and its profile columns; only the fixed
        // settings further down are overwritten.
        if (find.getInt64(0) == 0) {
            std::string columns = R"("ContractID", "CompanyName")";
            std::string values = "?1, ?2";
            std::vector<std::string> texts;
            if (group == 0) {
                for (const auto& entry : GroupZeroProfileTexts) {
                    columns += ", " + qv::quoteIdentifier(entry.column);
                    // ?1 and ?2 are the number and the name, so the text at index 0 is ?3 and the
                    // twentieth is ?22. The size must be taken before push_back; the bind loop
                    // below uses the same offset of 3.
                    values += ", ?" + std::to_string(texts.size() + 3);
                    texts.push_back(GetProfileString(entry.section, entry.key, ""));
                }
            }
            qv::Statement add = db.prepare(R"(INSERT INTO "Contract Table" ()" + columns + ") VALUES (" + values + ")");
            add.bind(1, group);
            add.bind(2, group == 0 ? GetProfileString("Defaults", "CompanyName", ProductName) : ProductName);
            for (std::size_t i = 0; i < texts.size(); ++i) add.bind(static_cast<int>(i) + 3, texts[i]);
            add.exec();
        }
        std::string assignments;
        for (const auto& entry : FixedGroupDefaults) {
            if (!assignments.empty()) assignments += ", ";
            // The index comes from the entry's address, which works only while the loop variable
            // is a reference into the table and not a copy.
            assignments += qv::quoteIdentifier(entry.column) + " = ?" + std::to_string(&entry - FixedGroupDefaults + 1);
        }
        qv::Statement defaults = db.prepare(R"(UPDATE "Contract Table" SET )" + assignments + R"( WHERE "ContractID" = ?)" +
                                            std::to_string(std::size(FixedGroupDefaults) + 1));
        int position = 1;
        for (const auto& entry : FixedGroupDefaults) defaults.bind(position++, static_cast<std::int64_t>(entry.value));
        // After the loop position is one past the last setting, which is the parameter of the
        // WHERE clause.
        defaults.bind(position, group);
        defaults.exec();
        transaction.commit();
        return true;
    } catch (const qv::DbError& error) {
        ProgramWarning("SetDefaultContractInfo: " + error.description());
        return false;
    }
}

// Answers text that is no group number with a warning and false, before any database access; a
// valid number goes to the other overload with the shared connection.
bool SetDefaultContractInfo(std::string_view group) {
    const std::optional<std::int32_t> number = groupNumber(group);
    if (!number) {
        ProgramWarning("SetDefaultContractInfo: " +
             qv::DbError::fromCode(qv::DbError::TypeMismatch, {}, "'" + std::string(group) + "' is not a patient group number")
                 .description());
        return false;
    }
    return SetDefaultContractInfo(SharedDatabase(), *number);
}

bool PatientGroupNameExists(qv::Database& db, std::string_view name) {
    qv::Statement query = db.prepare(R"(SELECT 1 FROM "Contract Table" WHERE "CompanyName" = ?1 LIMIT 1)");
    query.bind(1, std::string(name));
    return query.step();
}

void DeletePatientGroup(qv::Database& db, std::int32_t group) {
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    // Patients are removed before the group row they refer to through ContractID, and neither
    // deletion is committed without the other.
    for (const char* sql : {R"(DELETE FROM "Patient Table" WHERE "ContractID" = ?1)",
                            R"(DELETE FROM "Contract Table" WHERE "ContractID" = ?1)"}) {
        db.prepare(sql).bind(1, group).exec();
    }
    transaction.commit();
}
