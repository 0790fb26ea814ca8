// The saved claim as the claim form reads it: the claim, its patient and its printable service
// lines (the saved query [Billing Items Summary]), read by column name, and the look-ups of
// providers, their other IDs, the payer and the ambulance trip. Reads only; bound values only.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "platform/types/TextScan.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One row by column name (any case). A missing column reads as null.
class RecordValues {
public:
    using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

    static RecordValues fromRow(const qv::Statement& row);
    void set(std::string_view column, Cell value);

    bool isNull(std::string_view column) const;
    std::string text(std::string_view column) const;                 // numbers as their decimal text
    long integer(std::string_view column) const;                     // 0 for null or text
    std::optional<double> number(std::string_view column) const;
    qv::Currency currency(std::string_view column) const;            // 0 for null
    std::optional<qv::Currency> optionalCurrency(std::string_view column) const;
    std::optional<qv::DateValue> date(std::string_view column) const;   // nullopt: null or no date

private:
    const Cell* find(std::string_view column) const;
    std::map<std::string, Cell, qv::textscan::LessIgnoringCase> cells_;
};

struct ClaimFormData {
    RecordValues claim;
    RecordValues patient;
    std::vector<RecordValues> lines;   // by [FromDate], [ToDate], [BillingItemID]
};

// The claim and its printable lines; nullopt when the claim is not there. A claim without a
// patient row has an empty patient record. DbError to the caller.
std::optional<ClaimFormData> ReadClaimFormData(qv::Database& db, long claimId);

// Reads claims one after another on statements prepared once, for a batch of many claims.
class ClaimFormReader {
public:
    explicit ClaimFormReader(qv::Database& db) : db_(db) {}
    // As ReadClaimFormData.
    std::optional<ClaimFormData> claim(long claimId);

private:
    qv::Database& db_;
    std::optional<qv::Statement> claim_, patient_, lines_;
};

// The patient alone, for the patient sheet: an empty claim; nullopt when the patient is not there.
std::optional<ClaimFormData> ReadPatientFormData(qv::Database& db, long patientId);

// The look-ups of the boxes, kept for one print run: providers, their other IDs and payers are
// read once each, the statements prepared once. Each gives nullopt when there is no such row;
// DbError to the caller.
class ClaimFormLookups {
public:
    explicit ClaimFormLookups(qv::Database& db) : db_(db) {}
    std::optional<RecordValues> physician(long phyRecId);
    // The provider's row for the payer when there is one, else its row for all payers (payer 0).
    std::optional<RecordValues> otherId(long phyRecId, long payerKey);
    std::optional<RecordValues> ambulance(long claimId);
    std::optional<RecordValues> payer(long payerKey);

private:
    std::optional<RecordValues> first(std::optional<qv::Statement>& statement, std::string_view sql, long key,
                                      std::optional<long> second = std::nullopt);
    qv::Database& db_;
    std::optional<qv::Statement> physicianQuery_, otherIdQuery_, ambulanceQuery_, payerQuery_;
    std::map<long, std::optional<RecordValues>> physicians_;
    std::map<std::pair<long, long>, std::optional<RecordValues>> otherIds_;
    std::map<long, std::optional<RecordValues>> payers_;
};
