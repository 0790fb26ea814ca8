// Speed and memory of posting a staged remittance: a billing database of 100,000 claims with
// three lines each (all but 10,000 claims already paid, one payment row per line) and a staged
// 835 paying the 10,000 unpaid claims, every line with a CO and a PR adjustment, half of the
// claims matched by their lines' 6R references and half by the matching passes. Measured: Apply,
// start to commit, and a rerun on the posted database that posts nothing.
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "quorvia/db/UpdateDB.h"

#include "bench/PostingBench.h"
#include "bench/RunFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kClaims = 100000;
constexpr int kUnpaidClaims = 10000;
constexpr int kLinesPerClaim = 3;
constexpr std::int64_t kCharge = 1000000;  // 100.00 in ten-thousandths
constexpr std::int64_t kPaid = 800000, kContractual = 150000, kPatient = 50000;
const char* const kCodes[kLinesPerClaim] = {"99211", "99212", "99213"};

// The GUID as a 6R reference carries it: no braces or hyphens, its first two digits dropped.
std::string referenceOf(const std::string& guid) {
    std::string digits;
    for (char c : guid) {
        if (c != '{' && c != '}' && c != '-') digits.push_back(c);
    }
    return digits.substr(2);
}

// The prepared database in a private folder, made once; each measured run works on a copy.
class PostingDatabase {
public:
    static const PostingDatabase& get() {
        static const PostingDatabase database;
        return database;
    }
    const fs::path& prepared() const { return prepared_; }
    fs::path working() const { return folder_ / "QvData.db"; }

private:
    PostingDatabase() {
        for (const char* variable : {"QV_USER_SETTINGS_DIR", "QV_MACHINE_SETTINGS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            setenv(variable, (folder_ / "settings").c_str(), 1);
        prepared_ = folder_ / "prepared.db";
        CreateInstalledDatabase(prepared_);
        qv::Database db;
        db.open(prepared_);
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        qv::Statement patient = db.prepare(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (?1, ?2, 0))");
        qv::Statement claim = db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                                         R"(VALUES (?1, ?2, ?3, ?4, ?5))");
        qv::Statement line = db.prepare(R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "CPT", "FromDate", )"
                                        R"("Place", "Charges", "AmountPaid", "LineItemGUID") VALUES (?1, ?2, ?3, ?4, '2023-01-05', '11', ?5, ?6, ?7))");
        qv::Statement payment = db.prepare(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", )"
                                           R"("PaymentAmount", "PaymentClass", "PaymentType", "PaymentDate", "PaymentRef1") )"
                                           R"(VALUES (?1, ?2, ?3, ?4, 'Insurance Pmt', 'Insurance Pmt', '2022-12-01', 'OLDTRACE'))");
        // The claim amounts the analyzer stages, so that posting checks every balance rule.
        qv::Statement staged = db.prepare(R"(INSERT INTO "Claim Payment Table" ("ClaimPaymentLinkID", "ClaimFID", "ClaimStatusCode", )"
                                          R"("PaymentTraceNumber", "ClaimPaymentDate", "FacilityTypeCode", "PayeeName", "PatientLastName", )"
                                          R"("PatientControlNumber", "PayerClaimControlNumber", "TotalClaimChargeAmount", )"
                                          R"("ClaimPaymentAmount", "ClaimAdjustmentAmount") )"
                                          R"(VALUES (?1, ?1, '1', 'TRACE835', '2023-01-15', '11', 'Good Clinic', ?2, ?1 || '-A', )"
                                          R"('ICN' || ?1, ?3, ?4, 0))");
        qv::Statement stagedLine = db.prepare(
            R"(INSERT INTO "Service Line Payment Table" ("ServicePaymentLinkID", "ClaimPaymentLinkFID", "CompositeProcedureCode", )"
            R"("ServicePeriodStart", "LineItemChargeAmount", "LineItemProviderPaymentAmount") VALUES (?1, ?2, ?3, '2023-01-05', ?4, ?5))");
        qv::Statement adjustment = db.prepare(
            R"(INSERT INTO "Service Line Adjustment Table" ("ServicePaymentLinkFID", "AdjustmentGroupCode", "AdjustmentReasonCode", )"
            R"("AdjustmentAmount") VALUES (?1, ?2, ?3, ?4))");
        qv::Statement reference = db.prepare(
            R"(INSERT INTO "Service Line Reference Table" ("ServicePaymentLinkFID", "RefIDQualifier", "RefIDNumber") VALUES (?1, '6R', ?2))");
        const auto run = [](qv::Statement& statement) {
            statement.exec();
            statement.reset();
            statement.clearBindings();
        };
        for (int c = 1; c <= kClaims; ++c) {
            const bool unpaid = c <= kUnpaidClaims;
            const std::string name = "PATIENT" + std::to_string(c);
            patient.bind(1, c).bind(2, name);
            run(patient);
            const std::int64_t total = kCharge * kLinesPerClaim;
            claim.bind(1, c).bind(2, c).bind(3, total).bind(4, unpaid ? 0 : total).bind(5, unpaid ? total : 0);
            run(claim);
            if (unpaid) {
                staged.bind(1, c).bind(2, name).bind(3, total).bind(4, kPaid * kLinesPerClaim);
                run(staged);
            }
            for (int l = 0; l < kLinesPerClaim; ++l) {
                const int id = (c - 1) * kLinesPerClaim + l + 1;
                const std::string guid = qv::bench::posting::lineGuid(c, l, kLinesPerClaim);
                line.bind(1, id).bind(2, c).bind(3, c).bind(4, kCodes[l]).bind(5, kCharge).bind(6, unpaid ? 0 : kCharge).bind(7, guid);
                run(line);
                if (!unpaid) {
                    payment.bind(1, id).bind(2, c).bind(3, c).bind(4, kCharge);
                    run(payment);
                    continue;
                }
                stagedLine.bind(1, id).bind(2, c).bind(3, kCodes[l]).bind(4, kCharge).bind(5, kPaid);
                run(stagedLine);
                adjustment.bind(1, id).bind(2, "CO").bind(3, "45").bind(4, kContractual);
                run(adjustment);
                adjustment.bind(1, id).bind(2, "PR").bind(3, "2").bind(4, kPatient);
                run(adjustment);
                if (c % 2 == 0) {
                    reference.bind(1, id).bind(2, referenceOf(guid));
                    run(reference);
                }
            }
        }
        transaction.commit();
        db.close();
    }
    qv::bench::RunFolder folder_{"qv-bench-posting"};
    fs::path prepared_;
};

// Argument: 0 measures the first Apply, 1 a rerun after it.
void BM_ApplyPayments(benchmark::State& state) {
    const PostingDatabase& database = PostingDatabase::get();
    qv::bench::measureApplyPayments(state, database.prepared(), database.working(), true);
}

BENCHMARK(BM_ApplyPayments)->Arg(0)->Arg(1)->ArgName("rerun")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
