// Code look-ups for the page's tips; the code and the group are bound, never spliced.
#include "quorvia/claims/engine/ClaimToolTip.h"
#include "quorvia/claims/engine/ClaimDefaults.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/claims/engine/ClaimControls.h"

#include <optional>
#include <utility>

namespace claims {

namespace {

// The first procedure row of the code: its charge and description.
std::optional<std::pair<qv::Currency, std::string>> procedureRow(qv::Database& db, const std::string& code,
                                                                 long contractId, bool allGroups) {
    // Parameter 2 exists in the statement only when the search is limited to one group, so the
    // condition here and the one around the second bind must stay the same.
    std::string sql = R"(SELECT "ProcCharge", "ProcDescription" FROM "Procedure Code Library" WHERE "ProcCode" = ?1)";
    if (!allGroups) sql += R"( AND "ProcContractID" = ?2)";
    // The order makes the choice repeatable when a code has several rows: the lowest "ProcID"
    // wins.
    qv::Statement row = db.prepare(sql + R"( ORDER BY "ProcID")");
    row.bind(1, code);
    if (!allGroups) row.bind(2, static_cast<std::int64_t>(contractId));
    if (!row.step()) return std::nullopt;
    // A null charge is given as zero, so a row without a price still yields a tip.
    return std::make_pair(row.getOptionalCurrency(0).value_or(qv::Currency()), row.getText(1));
}

// Joins charge and description, as in "$75.00 - Office visit"; a code without a row gives an empty
// text. Database errors pass through to the caller, which reports them.
std::string procedureTip(qv::Database& db, const std::string& code, long contractId, bool allGroups) {
    const auto found = procedureRow(db, code, contractId, allGroups);
    return found ? qv::locale::formatCurrency(found->first) + " - " + found->second : std::string();
}

// Follows the same pattern as the procedure look-up: the group condition and its bind go together,
// and the lowest "LibID" wins among duplicates.
std::string diagnosisTip(qv::Database& db, const std::string& code, long contractId, bool allGroups) {
    std::string sql =
        R"(SELECT "LibDescription" FROM "Code Libraries" WHERE "LibField" = 'Diagnostic Code' AND "LibCode" = ?1)";
    if (!allGroups) sql += R"( AND "ContractID" = ?2)";
    qv::Statement row = db.prepare(sql + R"( ORDER BY "LibID")");
    row.bind(1, code);
    if (!allGroups) row.bind(2, static_cast<std::int64_t>(contractId));
    return row.step() ? row.getText(0) : std::string();
}

}  // namespace

std::string CutTip(std::string tip) {
    if (tip.size() > ToolTipLength) {
        // Whole characters only.
        std::size_t cut = ToolTipLength;
        while (cut > 0 && (static_cast<unsigned char>(tip[cut]) & 0xC0) == 0x80) --cut;
        tip.resize(cut);
    }
    return tip;
}

std::string CodeToolTip(qv::Database& db, int controlId, const std::string& code, long contractId) {
    const bool procedure = controlId == ids::DefaultCode;
    // The range test relies on the four diagnosis control numbers being consecutive and in order.
    const bool diagnosis = controlId >= ids::Diagnosis1 && controlId <= ids::Diagnosis4;
    // Other controls and empty codes leave here, before the options are read or the database is
    // queried.
    if (code.empty() || (!procedure && !diagnosis)) return {};
    const bool allGroups = DataEntryOptions::Current().UseSameCodesAllGroups;
    std::string tip;
    try {
        tip = procedure ? procedureTip(db, code, contractId, allGroups) : diagnosisTip(db, code, contractId, allGroups);
    } catch (const qv::DbError& error) {
        ProgramBox((procedure ? "OnToolTip CPT Code Lookup: " : "OnToolTip Diag Code Lookup: ") + error.description());
        return {};
    }
    return CutTip(std::move(tip));
}

// For callers that have a diagnosis code but no control number; the outcome matches CodeToolTip
// for a diagnosis control.
std::string DiagnosisCodeTip(qv::Database& db, const std::string& code, long contractId) {
    if (code.empty()) return {};
    try {
        return CutTip(diagnosisTip(db, code, contractId, DataEntryOptions::Current().UseSameCodesAllGroups));
    } catch (const qv::DbError& error) {
        ProgramBox("OnToolTip Diag Code Lookup: " + error.description());
        return {};
    }
}

// Never returns an empty tip for want of a code: an empty code, an unknown code and a database
// error all give the fallback text. The charge is written with toShortText here, not in the user's
// currency format that procedureTip uses.
std::string ProcedureCodeTip(qv::Database& db, const std::string& code, long contractId) {
    const std::string fallback = "Default Procedure Code";
    if (code.empty()) return fallback;
    try {
        const auto found = procedureRow(db, code, contractId, DataEntryOptions::Current().UseSameCodesAllGroups);
        return found ? CutTip(found->first.toShortText() + " - " + found->second) : fallback;
    } catch (const qv::DbError& error) {
        ProgramBox("OnToolTip CPT Code Lookup: " + error.description());
        return fallback;
    }
}

}  // namespace claims
