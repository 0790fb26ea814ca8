// The claim transfer on a large practice: 100,000 patients, 300,000 claims and about 1,000,000
// service lines and payment rows. 1,000 claims of 3 lines go over with their 3,000 payments as
// separate received payments, the test company answering at once. The live heap of the run is
// sampled as it goes, the company's own records and the harness's request log emptied at each
// claim, so the figures are the program's and the library's alone.
// The billing database lies on disk (/var/tmp) and on a memory file system (/dev/shm), side by
// side: the transfer keeps one durable mark per accounting commit, so on disk it waits for the
// disk. Target: under 5 s in memory (the transfer's own work); the disk figure has no target.
#include "bench/BenchFolders.h"
#include "bench/BenchQvLink.h"
#include "bench/HeapAccounting.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "plimbex/testing/CompanyResponder.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/TransferClaims.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Builds one large billing database, then times the transfer of its first 1,000 claims into a
// scripted company, on a fresh copy of the database for each iteration. The base is made once, on
// the first call of setting(), and both benchmarks share it. The seeding, the company and the
// transfer list each derive their IDs and names from the claim or patient number, so they have to
// agree with one another. While the transfer runs, its progress calls come back into the
// benchmark, which empties the company's records there and samples the heap.
constexpr long Patients = 100000;
constexpr long Claims = 300000;
constexpr long Transferred = 1000;   // claims 1..Transferred: 3 lines, each with one payment
constexpr const char* Classes[] = {"Insurance Pmt", "Patient Pmt", "Contract Adj"};

struct Setting {
    fs::path base;
    long lines = 0;
    long payments = 0;
};

// Must match the names seeded in setting(): patient 7 is stored as "Name7" and "First", and is
// "Name7, First" to the company.
std::string CustomerName(long patient) { return "Name" + std::to_string(patient) + ", First"; }

Setting& setting() {
    static const qv::bench::Workspace workspace("qv-bench-qvlink-transfer");
    static Setting made = [] {
        Setting s;
        s.base = workspace.installDatabase("base.db");
        qv::Database db;
        db.open(s.base);
        // One transaction holds all the inserts, so the rows do not commit one by one.
        db.execute("BEGIN");
        qv::Statement patient = db.prepare(
            R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", "Active", )"
            R"("PatientQBListID") VALUES (?1, ?2, 'First', ?3, 1, ?4))");
        for (long i = 1; i <= Patients; ++i) {
            patient.bind(1, i).bind(2, "Name" + std::to_string(i)).bind(3, i % 20);
            // Only the patients of the transferred claims get a list ID, "C1" to "C1000", the same
            // ones MakeCompany gives its customers.
            patient.bind(4, i <= Transferred ? "C" + std::to_string(i) : std::string()).exec();
        }
        qv::Statement claim = db.prepare(
            R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "dtmBillDate", "dtmFirstClaimDate") )"
            R"(VALUES (?1, ?2, ?3, '2024-03-05', '2024-03-01'))");
        for (long c = 1; c <= Claims; ++c) {
            // Deals the claims out in rounds: claims 1, 100001 and 200001 go to patient 1. For the
            // first 1,000 claims the owner equals the claim number, which TransferList relies on.
            const long owner = (c - 1) % Patients + 1;
            claim.bind(1, c).bind(2, owner).bind(3, owner % 20).exec();
        }
        qv::Statement line = db.prepare(
            R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "CPT", "Charges", )"
            R"("fDays") VALUES (?1, ?2, ?3, ?4, ?5, 2500000, 1))");
        qv::Statement payment = db.prepare(
            R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", )"
            R"("PaymentAmount", "PaymentDate", "PaymentRef1") VALUES (?1, ?2, ?3, ?4, 100000, '2024-04-02', ?5))");
        const char* codes[] = {"97110", "97140", "99213"};
        for (long c = 1; c <= Claims; ++c) {
            const long owner = (c - 1) % Patients + 1;
            // A transferred claim has 3 lines whatever its number; of the others, those divisible
            // by 3 have 3 and the rest 2, which makes 700,667 lines. A count above 3 would run
            // past the end of codes.
            const int count = c <= Transferred || c % 3 == 0 ? 3 : 2;
            for (int k = 0; k < count; ++k) {
                const long id = ++s.lines;
                line.bind(1, id).bind(2, c).bind(3, owner).bind(4, "2024-03-0" + std::to_string(k + 1));
                line.bind(5, codes[k]).exec();
                if (c <= Transferred || id % 7 < 3) {
                    ++s.payments;
                    payment.bind(1, id).bind(2, c).bind(3, owner).bind(4, Classes[k % 3]);
                    payment.bind(5, "EOB" + std::to_string(id)).exec();
                }
            }
        }
        db.execute("COMMIT");
        return s;
    }();
    return made;
}

std::shared_ptr<plimbex::test::CompanyResponder> MakeCompany() {
    auto company = std::make_shared<plimbex::test::CompanyResponder>();
    // Adjustments is the account the benchmark writes into ContractAdjAccount, and the item names
    // below are the CPT codes seeded in setting(); a change on one side needs the same on the
    // other.
    company->accounts = {{"Accounts Receivable", "AccountsReceivable"}, {"Income", "Income"},
                         {"Adjustments", "OtherExpense"}};
    company->items = {{"97110", "ItemService"}, {"97140", "ItemService"}, {"99213", "ItemService"}};
    company->customers.reserve(Transferred);
    for (long i = 1; i <= Transferred; ++i) {
        company->AddCustomer(CustomerName(i));
        // The ID is written straight into the record after AddCustomer, so Reindex runs once the
        // last one is set.
        company->customers.back().listId = "C" + std::to_string(i);
    }
    company->Reindex();
    return company;
}

// The list of the transfer: each claim's charge row, then its payments' rows.
qvlink::ClaimList TransferList(qv::Database& db) {
    qvlink::ClaimList list;
    list.shape = qvlink::ClaimListShape::AllTransactions;
    qv::Statement payments = db.prepare(
        R"(SELECT "PaymentID", "BillingItemFID" FROM "Billing Item Payments Table" WHERE "ClaimFID" = ?1 ORDER BY "PaymentID")");
    // Adds 4 rows for each claim: claim 1 takes positions 1 to 4, claim 2 starts at 5 and claim c
    // at 4c - 3. The heap sampling in the benchmark counts on this spacing.
    for (long c = 1; c <= Transferred; ++c) {
        qvlink::ClaimListRow row;
        row.checked = true;
        row.text = CustomerName(c);
        row.values["Claim ID"] = std::to_string(c);
        row.values["PatientID"] = std::to_string(c);
        row.values["PatientQBListID"] = "C" + std::to_string(c);
        row.values["BillingItemTableID"] = "";
        row.position = static_cast<int>(list.rows.size() + 1);
        list.rows.push_back(row);
        payments.bind(1, c);
        while (payments.step()) {
            // The payment rows reuse the claim's row, changing only the line, the payment and the
            // position. push_back copies, so the charge row already in the list keeps its empty
            // BillingItemTableID.
            row.values["BillingItemTableID"] = std::to_string(payments.getInt64(1));
            row.values["PaymentTableID"] = std::to_string(payments.getInt64(0));
            row.position = static_cast<int>(list.rows.size() + 1);
            list.rows.push_back(row);
        }
        payments.reset();
    }
    return list;
}

struct BenchView : qvlink::TransferView {
    // Has to be set before the transfer starts: calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(int)> onProgress;
    int unchecked = 0;
    void SetStatus(const std::string&) override {}
    void SetProgressMaximum(int) override {}
    void SetProgressValue(int value) override { onProgress(value); }
    void UncheckRow(int) override { ++unchecked; }
    void LoadInvoices() override {}
};

void BM_TransferThousandClaims(benchmark::State& state, const char* parent) {
    // Called ahead of the timed loop, so the seeding done by the first call stays out of the
    // measure.
    const Setting& s = setting();
    std::error_code missing;
    if (!fs::is_directory(parent, missing)) {
        state.SkipWithError((std::string(parent) + " is not a folder here").c_str());
        return;
    }
    const qv::bench::RunFolder folder(parent, "qv-bench-qvlink-transfer-run");
    const fs::path database = folder / "run.db";
    long long quarterHeap = 0, endHeap = 0, startHeap = 0;
    int unchecked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The transfer leaves its marks in the database, so each iteration starts from a copy that
        // has none.
        qv::bench::useDatabaseCopy(s.base, database);
        gQBSettings().WriteEntry("ContractAdjAccount", "Adjustments");
        auto company = MakeCompany();
        auto scripted = qv::bench::connectToCompany(company);
        gDatabase().open(database);
        qvlink::TransferRequest request;
        request.list = TransferList(gDatabase());
        const int rows = static_cast<int>(request.list.rows.size());
        BenchView view;
        view.onProgress = [&](int value) {
            // A claim's charge row: the company's records and the harness's log of the claims before go.
            if ((value - 1) % 4 != 0) return;
            company->invoices.clear();
            company->payments.clear();
            company->answered.clear();
            scripted->requests.clear();
            scripted->requestTickets.clear();
            scripted->calls.clear();
            const long long live = qv::bench::liveBytes.load();
            if (value == 1) startHeap = live;
            // With 4,000 rows this is position 1001, the charge row of claim 251, when 250 claims
            // are done; rows - 3 is 3997, the charge row of claim 1000. The second span covers 749
            // claims, so memory kept at a steady rate per claim shows there as about three times
            // the growth of the first quarter.
            if (value == rows / 4 + 1) quarterHeap = live;
            if (value == rows - 3) endHeap = live;
        };
        state.ResumeTiming();
        qvlink::TransferClaims(request, view);
        state.PauseTiming();
        unchecked = view.unchecked;
        // Closed before the next iteration copies the base to the same path.
        gDatabase().close();
        qv::bench::disconnectFromCompany();
        state.ResumeTiming();
    }
    // Each iteration overwrites the unchecked and heap figures, so these counters show the last
    // one.
    state.counters["rows_unchecked"] = unchecked;
    state.counters["heap_at_start_kb"] = static_cast<double>(startHeap) / 1024;
    state.counters["heap_growth_first_quarter_kb"] = static_cast<double>(quarterHeap - startHeap) / 1024;
    state.counters["heap_growth_last_three_quarters_kb"] = static_cast<double>(endHeap - quarterHeap) / 1024;
    state.counters["db_lines"] = static_cast<double>(s.lines);
    state.counters["db_payments"] = static_cast<double>(s.payments);
}
BENCHMARK_CAPTURE(BM_TransferThousandClaims, disk, "/var/tmp")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_TransferThousandClaims, memory, "/dev/shm")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
