// The rows the 837 writer reads, each looked up by one prepared statement that is kept for the
// whole run: a claim, its patient, its exported lines, payers, providers and their identifiers,
// the claim's supplements and the receiver entry. Texts arrive as the Windows-1252 bytes the file
// is written in, so every width the writer cuts counts bytes.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "platform/types/TextScan.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One row by column name (any case). A column the row does not have reads as null.
class X837Row {
public:
    struct Cell {
        bool null = true;
        bool integer = false;
        std::int64_t number = 0;
        double real = 0;
        bool isReal = false;
        std::string text;   // Windows-1252 text, or the decimal text of a number
    };
    // Column names compared as the engine compares them (ASCII), whatever their case.
    using Columns = std::map<std::string, std::size_t, qv::textscan::LessIgnoringCase>;   // name -> position

    X837Row() = default;
    X837Row(std::shared_ptr<const Columns> columns, std::vector<Cell> cells)
        : columns_(std::move(columns)), cells_(std::move(cells)) {}

    bool isNull(std::string_view column) const;
    std::string text(std::string_view column) const;
    // A whole number; a text column holding one ("-1") reads as that number.
    std::optional<std::int64_t> integer(std::string_view column) const;
    long longOr0(std::string_view column) const { return static_cast<long>(integer(column).value_or(0)); }
    std::optional<qv::Currency> currency(std::string_view column) const;
    std::optional<double> real(std::string_view column) const;
    std::optional<qv::DateValue> date(std::string_view column) const;
    bool empty() const { return cells_.empty(); }

private:
    const Cell* cell(std::string_view column) const;
    std::shared_ptr<const Columns> columns_;
    std::vector<Cell> cells_;
};

class X837Data {
public:
    explicit X837Data(qv::Database& db);
    ~X837Data();
    X837Data(const X837Data&) = delete;
    X837Data& operator=(const X837Data&) = delete;

    qv::Database& database() { return db_; }

    // The look-ups share one read transaction, renewed now and then, so that a long file does
    // not take and give back the database's read lock for every row it reads. Before anything
    // else uses the connection to write (a control number, the claim rows) the reads end here.
    void EndReads();

    std::optional<X837Row> claim(long claimId);
    std::optional<X837Row> patient(long patientId);
    // Lines marked for export ([PrintLineItem] '-1'), by from date, to date and line id.
    std::vector<X837Row> exportedLines(long claimId);
    // The same lines as the saved query [Billing Items Summary] gives them (like lines added
    // together for a patient with Summarize set), in the same order.
    std::vector<X837Row> summaryLines(long claimId);
    std::optional<X837Row> payer(long payerKey);
    std::optional<X837Row> physician(long phyRecId);
    // Identifier rows of a provider valid for every payer or for payerKey; all payers when
    // allPayers is set.
    std::vector<X837Row> physicianIds(long phyRecId, long payerKey, bool allPayers);
    std::optional<X837Row> ambulance(long claimId);
    std::optional<X837Row> chiropractic(long claimId);
    std::optional<X837Row> ub92(long claimId);
    std::optional<X837Row> receiver(long id);
    std::optional<X837Row> firstReceiver();

private:
    struct Query;
    std::optional<X837Row> one(Query& query, std::int64_t key);
    std::vector<X837Row> all(Query& query);
    Query& query(std::string_view sql);

    qv::Database& db_;
    std::map<std::string, std::unique_ptr<Query>, std::less<>> queries_;
    std::optional<qv::Transaction> reading_;
    int readsInTransaction_ = 0;
};

// The claim and its patient for a writer; nullopt after telling the user which one is missing.
std::optional<std::pair<X837Row, X837Row>> ClaimAndPatient(X837Data& data, long claimId);
// "The claim dated 3/5/2024 for Lee, Kim" ("The claim number 10 for ..." without its date), in UTF-8.
std::string ClaimDescription(const X837Row& claim, const X837Row& patient);
// Tells the user that a claim without lines marked for export is skipped.
void TellNoLinesToExport(const X837Row& claim, const X837Row& patient);
