// Recurring claims on a large database: 100,000 patients, 300,000 claims, 1,000,000 lines with
// 1,000,000 payment rows, 10,000 due schedule rows, 500 of them of source claims of 5 lines each
// with a contract adjustment per line. Measured: the due list of the 10,000 rows, and entering
// the 500 due claims with their adjustments copied (each entry its own transaction).
#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "quorvia/claims/engine/Recurring.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using qv::bench::isoDay;
using qv::bench::lineGuid;

// Seeds one large database on the first call of setting() and keeps it open for both benchmarks,
// which time loading the due list and entering the 500 source claims. The source claims are
// numbered after the ordinary ones and carry the contract adjustments; the IDs of their due rows
// are kept for the entering. Entering changes the shared database, so each round puts the schedule
// rows back afterwards, while the claims it added stay.
constexpr long Patients = 100000;
constexpr long Claims = 300000;
constexpr long Lines = 1000000;
constexpr long DueRows = 10000;
constexpr long Sources = 500;          // the claims entered, of SourceLines lines each
constexpr int SourceLines = 5;

struct Setting {
    // Held by pointer, so the reference taken while seeding stays good when the Setting is
    // returned.
    std::unique_ptr<qv::Database> db;
    std::vector<long> sources;
    std::vector<long> sourceRows;   // the due row of each source, by its RecurringID
};

Setting& setting() {
    // Constructed before made and so destroyed after it: the database object goes first, then its
    // folder's.
    static const qv::bench::Workspace space("qv-bench-recurring");
    static Setting made = [] {
        Setting s;
        const fs::path database = space.installDatabase("QvData.mdb");
        s.db = std::make_unique<qv::Database>();
        s.db->open(database);
        qv::Database& db = *s.db;
        db.execute("BEGIN");
        qv::Statement patient = db.prepare(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName",
            "PatientFirstName", "ContractID") VALUES (?1, ?2, 'First', 0))");
        // The names repeat every 5,000 patients, so 20 patients share each one.
        for (long i = 1; i <= Patients; ++i) patient.bind(1, i).bind(2, "Name" + std::to_string(i % 5000)).exec();
        qv::Statement claim = db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "Paid",
            "Printed", "dtmFirstClaimDate") VALUES (?1, ?2, 0, 'Not Paid', 'Printed', ?3))");
        qv::Statement line = db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate",
            "CPT", "Charges", "AmountPaid", "CurrencyCol3", "fDays", "LineItemGUID") VALUES (?1, ?2, ?3, ?3, '97110',
            250000, 50000, ?4, 1, ?5))");
        qv::Statement payment = db.prepare(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID",
            "PatientFID", "PaymentClass", "PaymentType", "PaymentAmount", "PaymentDate", "PaymentRef1", "BillingItemGUID")
            VALUES (?1, ?2, ?3, ?4, 'Check', 50000, ?5, ?6, ?7))");
        // Writes a line and its one payment, tied by the line's row ID and by a common GUID. A
        // contract line has 50000 in CurrencyCol3 and the same amount in a Contract Adj payment;
        // other lines have 0 there, and their payments are Insurance for odd line numbers and
        // Patient Pmt for even ones.
        const auto addLine = [&](long claimId, long owner, int day, bool contract, long lineNumber) {
            line.bind(1, claimId).bind(2, owner).bind(3, isoDay(day)).bind(4, contract ? 50000 : 0).bind(5, lineGuid(lineNumber)).exec();
            // Read straight after the line's insert, because the payment's own insert changes it.
            payment.bind(1, db.lastInsertId())
                .bind(2, claimId)
                .bind(3, owner)
                .bind(4, contract ? "Contract Adj" : (lineNumber % 2 ? "Insurance" : "Patient Pmt"))
                .bind(5, isoDay(day + 100))
                .bind(6, "REF" + std::to_string(lineNumber % 100000))
                .bind(7, lineGuid(lineNumber))
                .exec();
        };
        // Leaves room for the source lines: 997,500 here and 500 times 5 below make 1,000,000. The
        // source lines count on from the returned number.
        long lineNumber = qv::bench::dealClaimsToPatients(
            Patients, Claims, Lines - Sources * SourceLines,
            [&](long c, long owner) { claim.bind(1, c).bind(2, owner).bind(3, isoDay(0)).exec(); },
            [&](long c, long owner, int l, long number) { addLine(c, owner, l, false, number); });
        for (long c = Claims + 1; c <= Claims + Sources; ++c) {
            // Claim 300001 goes to patient 2 and claim 300500 to patient 501.
            const long owner = c % Patients + 1;
            claim.bind(1, c).bind(2, owner).bind(3, isoDay(0)).exec();
            for (int l = 0; l < SourceLines; ++l) addLine(c, owner, 0, true, ++lineNumber);
            s.sources.push_back(c);
        }
        // Due rows: one for each source claim, the rest for claims spread over the table.
        qv::Statement due = db.prepare(
            R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID") VALUES (?1, ?2, 0))");
        for (long source : s.sources) {
            due.bind(1, source).bind(2, isoDay(31)).exec();
            s.sourceRows.push_back(static_cast<long>(db.lastInsertId()));
        }
        // Takes every 29th claim: 1, 30, 59 and so on up to 275,472, so no claim comes twice and
        // none is a source claim. The dates run from isoDay(31) to isoDay(330).
        for (long r = 0; r < DueRows - Sources; ++r) due.bind(1, r * 29 % Claims + 1).bind(2, isoDay(31 + r % 300)).exec();
        db.execute("COMMIT");
        return s;
    }();
    return made;
}

void BM_DueListOf10000Rows(benchmark::State& state) {
    qv::Database& db = *setting().db;
    for (auto _ : state) {
        const std::vector<claims::RecurringRow> rows = claims::LoadRecurringList(db, false);
        if (rows.size() != static_cast<std::size_t>(DueRows)) state.SkipWithError("the due list is not 10,000 rows");
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_DueListOf10000Rows)->Unit(benchmark::kMillisecond);

void BM_Enter500DueClaimsOf5LinesWithAdjustments(benchmark::State& state) {
    Setting& s = setting();
    qv::Database& db = *s.db;
    const qv::DateValue dueDate = *qv::DateValue::fromIso(isoDay(31));
    for (auto _ : state) {
        for (long row : s.sourceRows) claims::EnterRecurringClaim(db, row, true);
        state.PauseTiming();
        // Puts the schedule rows back as they were seeded, with ClaimNewFID at 0, so the next
        // round enters the same 500 again.
        db.execute(R"(UPDATE "Recurring Claims" SET "ClaimNewFID" = 0, "dtmEnteredDate" = NULL)");
        state.ResumeTiming();
    }
    // Counts over all rounds, since the entered claims are not removed: 2,500 adjustments copied a
    // round make 7,500 after three. Seeded payments are dated isoDay(day + 100), which keeps them
    // apart from copies dated on the due day.
    const std::string copied = [&] {
        qv::Statement query = db.prepare(R"(SELECT count(*) FROM "Billing Item Payments Table" WHERE "PaymentDate" = ?1)");
        query.bind(1, dueDate);
        query.step();
        return std::to_string(query.getInt64(0));
    }();
    state.counters["adjustments_copied"] = std::stod(copied);
}
BENCHMARK(BM_Enter500DueClaimsOf5LinesWithAdjustments)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
