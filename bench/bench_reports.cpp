// Speed of a report run: on a database of 100,000 claims of 3 service lines, a claims report
// over "All Data" that selects 10,000 claims by bill date, laid out and written to PDF.
// Target: under 3 s.
#include "bench/BenchApplication.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFormula.h"
#include "platform/report/ui/ReportPrinting.h"
#include "quorvia/db/UpdateDB.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Times a claims report over a seeded database, once through to the PDF file and once up to the
// finished layout. The report definition and the database are made together on the first use of
// workspace(), and both benchmarks read them from there. The seeding gives each block of 100
// claims the next bill date, and the selection formula picks 100 of those days, so the constants,
// the dates in the formulas and the expected row count have to change together.
constexpr int Claims = 100'000;
constexpr int LinesPerClaim = 3;
constexpr int ClaimsPerDay = 100;   // bill dates run over 1,000 days: 100 days select 10,000 claims

// Sorts by bill date and then by claim, and starts a new group at each claim. The group header
// prints the claim and its date, the footer the sum of its charges, and the report footer the line
// count and the grand total. Charges and both sums share x and width, so the amounts stand in one
// column.
const char* const Report = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1">
  <summary><title>Claims by Bill Date</title><keywords>All Data</keywords></summary>
  <source table="All Data"/>
  <sort field="{All Data.dtmBillDate}"/>
  <sort field="{All Data.Claim Form Table.ClaimID}"/>
  <group field="{All Data.Claim Form Table.ClaimID}"/>
  <section kind="page-header" height="20"><special name="title" x="0" width="300" bold="true"/><special name="page" x="440" width="100" align="right"/></section>
  <section kind="group-header" height="13">
    <field ref="{All Data.Claim Form Table.ClaimID}" x="0" width="60"/>
    <field ref="{All Data.dtmBillDate}" x="70" width="80" format="date"/>
  </section>
  <section kind="detail" height="12">
    <field ref="{All Data.CPT}" x="160" width="60"/>
    <field ref="{All Data.FromDate}" x="230" width="80" format="date"/>
    <field ref="{All Data.Charges}" x="320" width="80" format="money" align="right"/>
  </section>
  <section kind="group-footer" height="14"><sum ref="{All Data.Charges}" x="320" width="80" format="money" align="right"/></section>
  <section kind="report-footer" height="16"><count x="0" width="80"/><sum ref="{All Data.Charges}" x="320" width="80" format="money" align="right"/></section>
</report>
)";

class Workspace {
public:
    // The member folder_ is constructed before this body runs, so both steps can already write
    // into it.
    Workspace() {
        folder_.write("claims.rpt", Report);
        makeDatabase();
    }
    fs::path database() const { return folder_ / "billing.db"; }
    fs::path report() const { return folder_ / "claims.rpt"; }
    fs::path pdf() const { return folder_ / "claims.pdf"; }

private:
    void makeDatabase() {
        CreateInstalledDatabase(database());
        qv::Database db;
        db.open(database());
        qv::Transaction transaction(db);
        auto patient = db.prepare("INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"ContractID\") "
                                  "VALUES (?1, ?2, 0)");
        auto claim = db.prepare("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", "
                                "\"dtmBillDate\") VALUES (?1, ?2, 0, ?3)");
        auto line = db.prepare("INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"FromDate\", \"CPT\", "
                               "\"Charges\") VALUES (?1, ?2, ?3, '99213', ?4)");
        const qv::DateValue first = *qv::DateValue::fromParts(2020, 1, 1);
        std::string billed;
        qv::bench::claimsPatientByPatient(
            Claims, 3, LinesPerClaim,
            [&](long patientId) { patient.bind(1, patientId).bind(2, "Patient " + std::to_string(patientId)).exec(); },
            [&](long id, long patientId) {
                // Claim 10,001 gives (10001 - 1) / 100 = 100 days after 1 January 2020, which is
                // 10 April. The line callback writes the same billed as FromDate, so each claim's
                // callback has to run before those of its lines.
                billed = first.addDays(static_cast<int>((id - 1) / ClaimsPerDay)).toIsoDate();
                claim.bind(1, id).bind(2, patientId).bind(3, billed).exec();
            },
            [&](long id, long patientId, int n, long) {
                line.bind(1, id).bind(2, patientId).bind(3, billed).bind(4, qv::Currency::fromRaw(750000 + n)).exec();
            });
        transaction.commit();
    }

    qv::bench::Workspace folder_{"bench-reports"};
};

Workspace& workspace() {
    // Built on the first call, so whichever benchmark runs first makes the database and the other
    // reuses it.
    static Workspace instance;
    return instance;
}

void BM_ClaimsReportToPdf(benchmark::State& state) {
    workspace();   // first: it chooses the offscreen platform the application then starts on
    qv::bench::application("bench_reports");
    qv::Database db;
    db.open(workspace().database());
    for (auto _ : state) {
        // A new engine for each iteration, so opening the report file is timed too. The job is not
        // freed here and is used only while its engine lives.
        qv::report::CReportEngine engine(true);
        qv::report::CReportJob* job = engine.OpenJob(workspace().report());
        if (job == nullptr) {
            state.SkipWithError(engine.GetErrorText().c_str());
            return;
        }
        // Both ends count: 10 April is day 100 and 18 July day 199 after 1 January 2020, so claims
        // 10,001 to 20,000 are selected. The formula and the data source are both set before
        // Start.
        job->SetSelectionFormula("{All Data.dtmBillDate} >= Date(2020,04,10) and {All Data.dtmBillDate} <= Date(2020,07,18)");
        job->SetDataSource(db.readOnlyPeer());
        if (!job->Start()) {
            state.SkipWithError(job->GetErrorText().c_str());
            return;
        }
        // The detail section comes once per service line, so 10,000 claims must give 30,000 rows.
        // If the formula and the seeding drift apart, the run ends here with an error instead of a
        // time for some other amount of work.
        if (job->document().detailRows != 10'000u * LinesPerClaim) {
            state.SkipWithError(("the report selected " + std::to_string(job->document().detailRows) + " lines").c_str());
            return;
        }
        // An empty string means success. Each iteration writes to the same path.
        const std::string error = qv::report::WriteReportPdf(job->document(), QString::fromStdString(workspace().pdf().string()));
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
}
// Rated by elapsed time, so waits for the disk and work on other threads count.
BENCHMARK(BM_ClaimsReportToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The query and the layout alone, without the PDF: where the time of the whole run goes.
void BM_ClaimsReportLayoutOnly(benchmark::State& state) {
    qv::Database db;
    db.open(workspace().database());
    for (auto _ : state) {
        qv::report::CReportEngine engine(true);
        qv::report::CReportJob* job = engine.OpenJob(workspace().report());
        // The same range as in BM_ClaimsReportToPdf, so the gap between the two times is mainly
        // the cost of writing the PDF.
        job->SetSelectionFormula("{All Data.dtmBillDate} >= Date(2020,04,10) and {All Data.dtmBillDate} <= Date(2020,07,18)");
        job->SetDataSource(db.readOnlyPeer());
        if (!job->Start()) state.SkipWithError(job->GetErrorText().c_str());
        state.counters["pages"] = static_cast<double>(job->document().pages.size());
    }
}
BENCHMARK(BM_ClaimsReportLayoutOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
