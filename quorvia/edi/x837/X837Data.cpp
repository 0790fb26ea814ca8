// The rows the 837 writer reads, each through one statement prepared once for the whole run.
#include "quorvia/edi/x837/X837Data.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Cp1252.h"
#include "quorvia/base/ClaimDescription.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

// Looks up database rows through cached statements and hands them out as self-contained X837Row
// objects. A look-up passes its SQL text to query(), which finds or prepares the statement and
// keeps the shared read transaction open; parameters are then bound, and all() steps through the
// result and converts each cell, with one() as the short form for a single numeric key. Rows of
// one statement share its column map and own their cell texts, so they stay usable after the
// statement runs again. EndReads() closes the transaction but keeps the prepared statements, and
// the next look-up opens a new one.
struct X837Data::Query {
    qv::Statement statement;
    std::shared_ptr<const X837Row::Columns> columns;
};

// A default-constructed row has no column map, so the null test must come before the search. The
// accessors below treat a nullptr from here like a null cell.
const X837Row::Cell* X837Row::cell(std::string_view column) const {
    if (!columns_) return nullptr;
    const auto found = columns_->find(column);
    return found == columns_->end() ? nullptr : &cells_[found->second];
}

bool X837Row::isNull(std::string_view column) const {
    const Cell* c = cell(column);
    return c == nullptr || c->null;
}

std::string X837Row::text(std::string_view column) const {
    const Cell* c = cell(column);
    return c == nullptr || c->null ? std::string() : c->text;
}

std::optional<std::int64_t> X837Row::integer(std::string_view column) const {
    const Cell* c = cell(column);
    if (c == nullptr || c->null) return std::nullopt;
    if (c->integer) return c->number;
    if (c->isReal) return static_cast<std::int64_t>(c->real);
    std::int64_t value = 0;
    const char* begin = c->text.data();
    while (begin != c->text.data() + c->text.size() && *begin == ' ') ++begin;
    const auto [end, error] = std::from_chars(begin, c->text.data() + c->text.size(), value);
    if (error != std::errc() || begin == end) return std::nullopt;
    return value;
}

// Accepts integer cells only and passes the stored number to fromRaw unchanged; a real or text
// cell gives nullopt instead of being converted.
std::optional<qv::Currency> X837Row::currency(std::string_view column) const {
    const Cell* c = cell(column);
    if (c == nullptr || c->null || !c->integer) return std::nullopt;
    return qv::Currency::fromRaw(c->number);
}

// Text is parsed from its first character, without the blank skipping of integer(), and whatever
// follows the number is ignored.
std::optional<double> X837Row::real(std::string_view column) const {
    const Cell* c = cell(column);
    if (c == nullptr || c->null) return std::nullopt;
    if (c->isReal) return c->real;
    if (c->integer) return static_cast<double>(c->number);
    double value = 0;
    const auto [end, error] = std::from_chars(c->text.data(), c->text.data() + c->text.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

// Only a text cell can hold a date here: integer and real cells are turned away before their
// decimal text could reach fromIso.
std::optional<qv::DateValue> X837Row::date(std::string_view column) const {
    const Cell* c = cell(column);
    if (c == nullptr || c->null || c->integer || c->isReal) return std::nullopt;
    return qv::DateValue::fromIso(c->text);
}

X837Data::X837Data(qv::Database& db) : db_(db) {}

X837Data::~X837Data() {
    EndReads();
}

// Does nothing when no transaction is open, so it can be called before each write without a test.
// The transaction object and the counter are cleared even when the commit throws a DbError, which
// lets the next query() start afresh.
void X837Data::EndReads() {
    if (!reading_) return;
    try {
        reading_->commit();
    } catch (const qv::DbError&) {
        // Nothing was written in it: what ends it does not matter.
    }
    reading_.reset();
    readsInTransaction_ = 0;
}

X837Data::Query& X837Data::query(std::string_view sql) {
    // Other workstations wait for the read lock to be given back before they commit: it is held
    // for a bounded number of look-ups only.
    constexpr int ReadsPerTransaction = 4000;
    // The look-up that opens a transaction is not counted, because reading_ is still empty then.
    // The following 3999 raise the counter to 3999, and the next one reaches 4000 and starts a new
    // transaction, so each covers at most 4000 look-ups. Renewal comes before the statement is
    // handed out and bound, so it does not fall between the bind and the steps of a look-up.
    if (reading_ && ++readsInTransaction_ >= ReadsPerTransaction) EndReads();
    if (!reading_) reading_.emplace(db_, qv::TransactionMode::Deferred);
    // The map is keyed by the SQL text itself: a statement is reused only when its text matches to
    // the byte, spaces and line breaks included.
    auto found = queries_.find(sql);
    if (found == queries_.end()) found = queries_.emplace(std::string(sql), nullptr).first;
    auto& slot = found->second;
    if (!slot) {
        slot = std::make_unique<Query>();
        slot->statement = db_.prepare(sql);
        auto columns = std::make_shared<X837Row::Columns>();
        // The position stored for a name must be the index all() gives the cell; both count from
        // column 0 of the statement.
        for (int i = 0; i < slot->statement.columnCount(); ++i) (*columns)[slot->statement.columnName(i)] = i;
        slot->columns = std::move(columns);
    }
    // The Query lives on the heap behind a map node, so this reference stays valid when later
    // look-ups add statements.
    return *slot;
}

// Expects the statement's parameters to be bound already. It reads the result to its end, so the
// statement is free for its next use when the rows are returned.
std::vector<X837Row> X837Data::all(Query& q) {
    std::vector<X837Row> rows;
    const int count = q.statement.columnCount();
    std::vector<qv::CellValue> raw(static_cast<std::size_t>(count));
    while (q.statement.step()) {
        q.statement.readCells(0, raw);
        std::vector<X837Row::Cell> cells(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            X837Row::Cell& cell = cells[i];
            switch (raw[i].kind) {
            // A new Cell is null by default, so nothing needs setting.
            case qv::CellValue::Kind::Null:
                break;
            case qv::CellValue::Kind::Integer:
                cell.null = false;
                cell.integer = true;
                cell.number = raw[i].integer;
                // The decimal text is kept beside the number so that text() works on a numeric
                // column too.
                cell.text = std::to_string(raw[i].integer);
                break;
            case qv::CellValue::Kind::Real: {
                cell.null = false;
                cell.isReal = true;
                cell.real = raw[i].real;
                // to_chars writes the shortest text that reads back as the same double, without
                // the locale: 2.50 becomes "2.5". 32 characters are enough for any double in this
                // form.
                std::array<char, 32> buffer{};
                const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), raw[i].real);
                cell.text.assign(buffer.data(), result.ptr);
                break;
            }
            case qv::CellValue::Kind::Text:
            case qv::CellValue::Kind::Binary:
                cell.null = false;
                // ASCII bytes are the same in UTF-8 and Windows-1252, so such text is copied
                // without a conversion. Binary cells take the same path as text.
                cell.text = qv::cp1252::isAscii(raw[i].text) ? std::string(raw[i].text)
                                                              : qv::cp1252::fromUtf8(raw[i].text);
                break;
            }
        }
        rows.emplace_back(q.columns, std::move(cells));
    }
    // The statement is kept for later look-ups and has to be reset before it is bound and stepped
    // again.
    q.statement.reset();
    return rows;
}

// The key goes to ?1, so the SQL given here must use that parameter for its key. No match gives
// nullopt; of several rows the first is taken.
std::optional<X837Row> X837Data::one(Query& q, std::int64_t key) {
    q.statement.bind(1, key);
    std::vector<X837Row> rows = all(q);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::optional<X837Row> X837Data::claim(long claimId) {
    return one(query(R"(SELECT * FROM "Claim Form Table" WHERE "ClaimID" = ?1 LIMIT 1)"), claimId);
}

std::optional<X837Row> X837Data::patient(long patientId) {
    return one(query(R"(SELECT * FROM "Patient Table" WHERE "PatientID" = ?1 LIMIT 1)"), patientId);
}

std::vector<X837Row> X837Data::exportedLines(long claimId) {
    Query& q = query(R"(SELECT * FROM "Billing Item Table" WHERE "PrintLineItem" = '-1' AND "ClaimID" = ?1
                        ORDER BY "FromDate", "ToDate", "BillingItemID")");
    q.statement.bind(1, static_cast<std::int64_t>(claimId));
    return all(q);
}

std::vector<X837Row> X837Data::summaryLines(long claimId) {
    Query& q = query(R"(SELECT * FROM "Billing Items Summary" WHERE "ClaimID" = ?1
                        ORDER BY "FromDate", "ToDate", "BillingItemID")");
    q.statement.bind(1, static_cast<std::int64_t>(claimId));
    return all(q);
}

std::optional<X837Row> X837Data::payer(long payerKey) {
    return one(query(R"(SELECT * FROM "Payer Table" WHERE "PayerKey" = ?1 LIMIT 1)"), payerKey);
}

std::optional<X837Row> X837Data::physician(long phyRecId) {
    return one(query(R"(SELECT * FROM "Physician Library Table" WHERE "PhyRecID" = ?1 LIMIT 1)"), phyRecId);
}

// The two cases use different SQL and so have a cached statement each. With allPayers set,
// payerKey is ignored; otherwise a row whose payer is 0 counts for every payer. Neither statement
// has an ORDER BY, so the order of the rows must not be relied on.
std::vector<X837Row> X837Data::physicianIds(long phyRecId, long payerKey, bool allPayers) {
    if (allPayers) {
        Query& q = query(R"(SELECT * FROM "Physician ID Table" WHERE "PhyRecFID" = ?1)");
        q.statement.bind(1, static_cast<std::int64_t>(phyRecId));
        return all(q);
    }
    Query& q = query(R"(SELECT * FROM "Physician ID Table"
                        WHERE ("PhyIDPayerFID" = 0 OR "PhyIDPayerFID" = ?2) AND "PhyRecFID" = ?1)");
    q.statement.bind(1, static_cast<std::int64_t>(phyRecId));
    q.statement.bind(2, static_cast<std::int64_t>(payerKey));
    return all(q);
}

std::optional<X837Row> X837Data::ambulance(long claimId) {
    return one(query(R"(SELECT * FROM "Ambulance Table" WHERE "AmbClaimFID" = ?1 LIMIT 1)"), claimId);
}

std::optional<X837Row> X837Data::chiropractic(long claimId) {
    return one(query(R"(SELECT * FROM "Chiropractic Table" WHERE "ChiroClaimFID" = ?1 LIMIT 1)"), claimId);
}

std::optional<X837Row> X837Data::ub92(long claimId) {
    return one(query(R"(SELECT * FROM "UB92 Table" WHERE "UB92ClaimFID" = ?1 LIMIT 1)"), claimId);
}

std::optional<X837Row> X837Data::receiver(long id) {
    return one(query(R"(SELECT * FROM "Receiver Library Table" WHERE "ID" = ?1 LIMIT 1)"), id);
}

// The statement has no parameter, so it goes straight to all() rather than through one(), which
// binds a key. The entry with the lowest ID wins.
std::optional<X837Row> X837Data::firstReceiver() {
    std::vector<X837Row> rows = all(query(R"(SELECT * FROM "Receiver Library Table" ORDER BY "ID" LIMIT 1)"));
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::optional<std::pair<X837Row, X837Row>> ClaimAndPatient(X837Data& data, long claimId) {
    std::optional<X837Row> claim = data.claim(claimId);
    // The patient is searched for only when the claim was found. A claim with a null patient id
    // searches for key 0.
    std::optional<X837Row> patient = claim ? data.patient(claim->longOr0("PatientID")) : std::nullopt;
    if (!claim || !patient) {
        // A missing claim leaves the patient missing as well, so the test is on the claim: the
        // message then names the row that was really not found.
        qv::messages().inform(std::string("Could not find the ") + (claim ? "patient" : "claim") +
                                  ".\n\nClose and reopen Quorvia and try again.",
                              "Quorvia", qv::MessageIcon::Warning);
        return std::nullopt;
    }
    return std::make_pair(std::move(*claim), std::move(*patient));
}

std::string ClaimDescription(const X837Row& claim, const X837Row& patient) {
    // Rows hold Windows-1252 bytes while the description is UTF-8, so each name part is converted
    // back.
    return DescribeClaim(claim.date("dtmFirstClaimDate"), claim.longOr0("ClaimID"),
                         qv::cp1252::toUtf8(patient.text("PatientLastName")),
                         qv::cp1252::toUtf8(patient.text("PatientFirstName")),
                         qv::cp1252::toUtf8(patient.text("PatientMI")));
}

void TellNoLinesToExport(const X837Row& claim, const X837Row& patient) {
    qv::messages().inform(ClaimDescription(claim, patient) +
                              " does not have any line items marked for export and will be skipped.",
                          "Quorvia", qv::MessageIcon::Warning);
}
