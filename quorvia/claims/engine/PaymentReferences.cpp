// The reference search over the saved query [All References].
#include "quorvia/claims/engine/PaymentReferences.h"

#include "platform/db/Database.h"
#include "platform/types/PersonDisplayName.h"
#include "quorvia/claims/engine/ClaimText.h"

namespace claims {

namespace {

// The column order here is what FindPaymentReferences reads by index, 0 to 6. The LEFT JOINs keep
// a payment whose line, claim or patient is gone, with nulls in those columns. The name comes from
// the claim's patient, the PatientID column from the line.
const std::string Search =
    "SELECT " + qv::DisplayPersonNameSql(R"(p."PatientLastName")", R"(p."PatientFirstName")", R"(p."PatientMI")") +
    R"( AS "Full Name", r."FromDate" AS "Service Date", r."PaymentType" AS "Type", )"
    R"(r."PaymentAmount" AS "Amount", b."LineItemGUID", b."ClaimID", b."PatientID" )"
    R"(FROM "All References" r LEFT JOIN "Billing Item Table" b ON r."BillingItemID" = b."BillingItemID" )"
    R"(LEFT JOIN "Claim Form Table" c ON b."ClaimID" = c."ClaimID" )"
    R"(LEFT JOIN "Patient Table" p ON c."PatientID" = p."PatientID" )";

}  // namespace

// Typed "AB*1_?" becomes "AB%1\__": the star and the question mark turn into wildcards, while the
// typed underscore is escaped and matches only itself.
std::string ReferenceLikePattern(std::string_view typed) {
    std::string pattern;
    for (char c : typed) {
        switch (c) {
        case '*': pattern += '%'; break;
        case '?': pattern += '_'; break;
        case '%': case '_': case '\\': pattern += '\\'; pattern += c; break;
        default: pattern += c;
        }
    }
    return pattern;
}

std::vector<PaymentReferenceRow> FindPaymentReferences(qv::Database& db, ReferenceField field, std::string_view typed) {
    // Exact and wildcard searches both go through LIKE: the comparison ignores letter case either way.
    const std::string column = field == ReferenceField::Reference1 ? R"(r."PaymentRef")" : R"(r."PaymentRef2")";
    // The ESCAPE clause must name the same character that ReferenceLikePattern writes, or escaped
    // signs would no longer match themselves.
    qv::Statement query = db.prepare(std::string(Search) + "WHERE " + column + R"( LIKE ?1 ESCAPE '\')");
    query.bind(1, ReferenceLikePattern(typed));
    std::vector<PaymentReferenceRow> rows;
    while (query.step()) {
        PaymentReferenceRow row;
        row.fullName = query.getText(0);
        row.serviceDate = DateText(query.getOptionalDate(1));
        row.type = query.getText(2);
        row.amount = query.getOptionalCurrency(3).value_or(qv::Currency());
        row.lineGuid = query.getText(4);
        // A null id leaves the text empty, so that a missing claim is not shown as claim 0.
        if (!query.isNull(5)) row.claimId = std::to_string(query.getInt64(5));
        if (!query.isNull(6)) row.patientId = std::to_string(query.getInt64(6));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace claims
