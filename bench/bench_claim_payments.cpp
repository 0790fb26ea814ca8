// Line payments and the payment reference lookup on a large database: 100,000 patients, 300,000
// claims, 1,000,000 lines and 1,000,000 payment rows, one line holding 200 of them. Offscreen,
// with private settings.
// Measured: opening Line Item Payments for the line of 200 payments (engine alone and the dialog),
// saving 10 new rows, and the reference lookup exact and with "12*".
#include "bench/BenchApplication.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/claims/engine/PaymentReferences.h"
#include "quorvia/claims/payments/LineItemPaymentsDlg.h"
#include "quorvia/claims/payments/PaymentRef.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "platform/ui/ControlId.h"

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// The seed loops and busyLine() derive claim and patient IDs from these counts with the same
// remainders, so a changed count moves both together. BusyLine has to stay within 1 to Lines, or
// its payments would point at no stored line.
constexpr int Patients = 100000;
constexpr int Claims = 300000;
constexpr int Lines = 1000000;
constexpr int Payments = 1000000;
constexpr long BusyLine = 500000;
constexpr int BusyPayments = 200;

using qv::bench::lineGuid;

struct Setting {
    std::unique_ptr<qv::Database> db;
};

// Built on the first call and shared by the benchmarks below. Each calls it before its timing
// loop, which keeps the seeding out of the figures.
Setting& setting() {
    // Declared before `made`, so it is destroyed after it: the database object goes first, the
    // workspace holding its file last. It also has to exist before application() starts Qt, since
    // the workspace chooses the offscreen platform.
    static const qv::bench::Workspace space("qv-bench-claim-payments");
    static Setting made = [] {
        Setting s;
        const fs::path database = space.installDatabase("QvData.mdb");
        s.db = std::make_unique<qv::Database>();
        s.db->open(database);
        qv::Database& db = *s.db;
        // One transaction around all 2,400,000 inserts; without it each exec() would commit on its
        // own.
        db.execute("BEGIN");
        qv::Statement patient = db.prepare(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", )"
                                           R"("PatientFirstName", "ContractID") VALUES (?1, ?2, 'First', 0))");
        for (long i = 1; i <= Patients; ++i) patient.bind(1, i).bind(2, "Name" + std::to_string(i)).exec();
        qv::Statement claim = db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "Paid") )"
                                         R"(VALUES (?1, ?2, 0, 'Not Paid'))");
        for (long c = 1; c <= Claims; ++c) claim.bind(1, c).bind(2, (c - 1) % Patients + 1).exec();
        qv::Statement line = db.prepare(
            R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "CPT", "Charges", )"
            R"("LineItemGUID") VALUES (?1, ?2, ?3, '2024-03-01', '97110', 2500000, ?4))");
        for (long l = 1; l <= Lines; ++l) {
            const long c = (l - 1) % Claims + 1;
            line.bind(1, l).bind(2, c).bind(3, (c - 1) % Patients + 1).bind(4, lineGuid(l)).exec();
        }
        qv::Statement payment = db.prepare(
            R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", )"
            R"("PaymentType", "PaymentAmount", "PaymentDate", "PaymentRef1", "PaymentRef2", "BillingItemGUID") )"
            R"(VALUES (?1, ?2, ?3, ?4, ?4, 10000, ?5, ?6, ?7, ?8))");
        const char* classes[] = {"Insurance Pmt", "Patient Pmt", "Contract Adj", "Sec Ins Pmt", "Other Adj"};
        for (long p = 1; p <= Payments; ++p) {
            const long l = p <= BusyPayments ? BusyLine : (p * 7919) % Lines + 1;
            const long c = (l - 1) % Claims + 1;
            payment.bind(1, l).bind(2, c).bind(3, (c - 1) % Patients + 1).bind(4, classes[p % 5]);
            payment.bind(5, qv::DateValue::fromParts(2024, 1, 1)->addDays(static_cast<int>(p % 300)));
            // The first reference is the payment number, so "123457" is on one row and 11,111 rows
            // start with 12: 12 itself, 120 to 129, 1200 to 1299 and so on up to 129999. Every
            // third payment has a second reference, such as DEP3 for payment 3; the others store
            // an empty string.
            payment.bind(6, std::to_string(p)).bind(7, p % 3 == 0 ? "DEP" + std::to_string(p % 1000) : std::string());
            payment.bind(8, lineGuid(l)).exec();
        }
        db.execute("COMMIT");
        DataEntryOptionValues options;
        options.ConfirmLineDeletes = false;
        DataEntryOptions::Set(options);
        qv::bench::application("bench_claim_payments");
        return s;
    }();
    return made;
}

claims::LinePaymentInputs busyLine() {
    claims::LinePaymentInputs in;
    const long c = (BusyLine - 1) % Claims + 1;
    in.billingItemFid = BusyLine;
    in.claimFid = c;
    in.patientFid = (c - 1) % Patients + 1;
    in.lineGuid = lineGuid(BusyLine);
    in.charge = "$250.00";
    return in;
}

void BM_OpenLineOf200PaymentsEngine(benchmark::State& state) {
    qv::Database& db = *setting().db;
    std::size_t rows = 0;
    for (auto _ : state) {
        claims::LinePayments payments(db, busyLine());
        payments.Open();
        benchmark::DoNotOptimize(payments.Totals());
        rows = payments.rows().size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenLineOf200PaymentsEngine)->Unit(benchmark::kMillisecond);

void BM_OpenLineOf200PaymentsDialog(benchmark::State& state) {
    qv::Database& db = *setting().db;
    for (auto _ : state) {
        CLineItemPaymentsDlg dialog(db, busyLine());
        dialog.OnInitDialog();
        dialog.show();
        // Handles the events show() leaves waiting, so that they fall inside the timing.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenLineOf200PaymentsDialog)->Unit(benchmark::kMillisecond);

void BM_Save10NewRows(benchmark::State& state) {
    qv::Database& db = *setting().db;
    for (auto _ : state) {
        // Opening the line and adding the ten entries stay out of the figure; Save() is what is
        // timed.
        state.PauseTiming();
        claims::LinePayments payments(db, busyLine());
        payments.Open();
        for (int k = 0; k < 10; ++k) {
            payments.entry.type = "Patient Pmt";
            payments.entry.amount = "$1.00";
            payments.entry.date = "3/1/2024";
            payments.entry.ref1 = "NEW" + std::to_string(k);
            payments.entryPending = true;
            payments.Add();
        }
        state.ResumeTiming();
        if (!payments.Save()) state.SkipWithError("save failed");
        state.PauseTiming();
        // Puts the table back, so that each save meets the same rows. The seeded first references
        // are all digits, so the NEW prefix picks out just the rows added here.
        db.execute(R"(DELETE FROM "Billing Item Payments Table" WHERE "PaymentRef1" LIKE 'NEW%')");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Save10NewRows)->Unit(benchmark::kMillisecond);

void BM_ReferenceLookup(benchmark::State& state, const char* typed) {
    qv::Database& db = *setting().db;
    std::size_t found = 0;
    for (auto _ : state) {
        // Opened anew in each pass, so the cost of a fresh connection is part of the figure.
        qv::Database reader = db.readOnlyPeer().open();
        found = claims::FindPaymentReferences(reader, claims::ReferenceField::Reference1, typed).size();
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_ReferenceLookup, Exact, "123457")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReferenceLookup, Prefix12, "12*")->Unit(benchmark::kMillisecond);

// The whole dialog: search, grid and grouping totals.
void BM_ReferenceLookupDialog(benchmark::State& state, const char* typed) {
    qv::Database& db = *setting().db;
    for (auto _ : state) {
        PaymentRef dialog(db);
        qv::ui::findControl<QLineEdit>(&dialog, PaymentRef::kRef1)->setText(QString::fromUtf8(typed));
        dialog.Search(1);
    }
}
BENCHMARK_CAPTURE(BM_ReferenceLookupDialog, Exact, "123457")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReferenceLookupDialog, Prefix12, "12*")->Unit(benchmark::kMillisecond);

}  // namespace
