// A primary payer's remittance posted, then the claim sent to the secondary payer: the later
// payer's line adjudication (loop 2430) reports the patient's share as the primary named it, PR by
// reason, on both schemas; and the balances, the aging row and the claim and line totals read
// what they read where posting keeps no share (a database without its columns).
#include "ediscope/engine/tests/EngineTestSupport.h"

#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "quorvia/db/PatientBalance.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "quorvia/edi/x837/WriteClaims.h"
#include "quorvia/edi/x837/tests/PracticeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Claim 30 of the practice's patient with Medicare first and a Medigap plan second: one 85025
// billed 20.00, to go to the Medigap plan once Medicare has paid.
const char* const kClaimSql[] = {
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "bBillSecondary",
        "dtmFirstClaimDate", "RenderingPhyFID", "TotalCharge", "AmountPaid", "BalanceDue", "Paid", "dtmBillDate")
        VALUES (30, 1, 'Submitted', '250.00', 1, '2024-04-01', 2, 200000, 0, 200000, 'Not Paid', '2024-04-02'))",
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT",
        "Diagnosis", "Charges", "AmountPaid", "fDays", "PrintLineItem", "Type", "ResponsibleParty", "CoPayAmountDue",
        "LineItemGUID", "ReservedLarge")
        VALUES (300, 30, 1, '2024-04-01', '2024-04-01', '11', '85025', '1', 200000, 0, 1, '-1', '1', '1', 0,
                '{0A1B2C3D-7777-2222-3333-444455556666}', '0300'))",
    // For the institutional file.
    R"(INSERT INTO "UB92 Table" ("UB92ClaimFID", "UB92TypeOfBill", "UB92PatientStatus", "UB92AdmissionType",
        "UB92AdmissionSource") VALUES (30, '131', '01', '3', '1'))",
};

// Medicare's 835 for the claim: check `check` (status 1 pays, 22 reverses), the line's SVC and
// its adjustments as the payer sent them, the claim's loop sent `loops` times.
std::string remittance(const std::string& check, const std::string& status, const std::string& paid,
                       const std::string& adjustments, int loops = 1) {
    const std::string sign = status == "22" ? "-" : "";
    std::string body = "BPR*I*" + paid + "*C*CHK************20240410~TRN*1*" + check +
                       "*1111111111~N1*PR*MEDICARE PART B*XV*15202~N1*PE*RIVERSIDE FAMILY PRACTICE*XX*1234567893~LX*1~";
    for (int loop = 0; loop < loops; ++loop) {
        body += "CLP*30-PEN1001*" + status + "*" + sign + "20*" + paid + "*0*MB*ICN30~NM1*QC*1*PENA*RENEE~"
                "SVC*HC:85025*" + sign + "20*" + paid + "**" + sign + "1~DTM*472*20240401~" + adjustments;
    }
    const auto segments = std::count(body.begin(), body.end(), '~') + 2;   // with ST and SE
    return "ISA*00*          *00*          *ZZ*MEDICARE       *ZZ*RIVERSIDE      *240410*0900*^*00501*000000010*0*P*:~"
           "GS*HP*MEDICARE*RIVERSIDE*20240410*0900*10*X*005010X221A1~ST*835*1001~" + body + "SE*" +
           std::to_string(segments) + "*1001~GE*1*10~IEA*1*000000010~";
}

const std::string kCoinsurance = remittance("CHK100", "1", "14", "CAS*CO*45*2~CAS*PR*2*4~");
const std::string kReversal = remittance("CHK200", "22", "-14", "CAS*CO*45*-2~CAS*PR*2*-4~");

// How the line got what it has: remittances posted in turn, or payments typed by hand.
struct ShareCase {
    const char* name;
    std::vector<std::string> remittances;
    const char* byHand;       // SQL on the line instead, or null
    const char* recorded;     // deductible, coinsurance, co-payment, other amount and reason
    const char* adjudication;   // loop 2430 of the claim to the Medigap plan
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

const char* const kNothingRecorded = "NULL,NULL,NULL,NULL,NULL";

const ShareCase kCases[] = {
    {"Coinsurance", {kCoinsurance}, nullptr, "0,40000,0,0,NULL",
     "SVD*15202*14*HC:85025**1~CAS*CO*45*2*1~CAS*PR*2*4*1~DTP*573*D8*20240410~"},
    {"DeductibleAndCoinsurance", {remittance("CHK100", "1", "4", "CAS*CO*45*2~CAS*PR*1*10**2*4~")}, nullptr,
     "100000,40000,0,0,NULL", "SVD*15202*4*HC:85025**1~CAS*CO*45*2*1~CAS*PR*1*10*1*2*4*1~DTP*573*D8*20240410~"},
    {"CoPayment", {remittance("CHK100", "1", "8", "CAS*CO*45*2~CAS*PR*3*10~")}, nullptr, "0,0,100000,0,NULL",
     "SVD*15202*8*HC:85025**1~CAS*CO*45*2*1~CAS*PR*3*10*1~DTP*573*D8*20240410~"},
    {"AnotherPatientReason", {remittance("CHK100", "1", "14", "CAS*CO*45*2~CAS*PR*66*4~")}, nullptr, "0,0,0,40000,'66'",
     "SVD*15202*14*HC:85025**1~CAS*CO*45*2*1~CAS*PR*66*4*1~DTP*573*D8*20240410~"},
    {"ContractualOnly", {remittance("CHK100", "1", "18", "CAS*CO*45*2~")}, nullptr, kNothingRecorded,
     "SVD*15202*18*HC:85025**1~CAS*CO*45*2*1~DTP*573*D8*20240410~"},
    // Nothing tells what the 4.00 left is: it goes as an other adjustment, as before.
    {"PostedByHand", {},
     R"(UPDATE "Billing Item Table" SET "CurrencyCol2" = 140000, "CurrencyCol3" = 20000, "AmountPaid" = 160000,
          "TextCol3" = '4/10/2024', "ResponsibleParty" = '2' WHERE "BillingItemID" = 300)",
     kNothingRecorded, "SVD*15202*14*HC:85025**1~CAS*CO*45*2*1~CAS*OA*2*4*1~DTP*573*D8*20240410~"},
    {"ReversalHeldBack", {kCoinsurance, kReversal}, nullptr, "0,40000,0,0,NULL",
     "SVD*15202*14*HC:85025**1~CAS*CO*45*2*1~CAS*PR*2*4*1~DTP*573*D8*20240410~"},
    // Nothing paid: the claim goes without the other payer's line loop.
    {"ReversalAlone", {kReversal}, nullptr, kNothingRecorded, "(no SVD)"},
    {"Rerun", {kCoinsurance, kCoinsurance}, nullptr, "0,40000,0,0,NULL",
     "SVD*15202*14*HC:85025**1~CAS*CO*45*2*1~CAS*PR*2*4*1~DTP*573*D8*20240410~"},
    {"ClaimLoopSentTwice", {remittance("CHK100", "1", "14", "CAS*CO*45*2~CAS*PR*2*4~", 2)}, nullptr, "0,40000,0,0,NULL",
     "SVD*15202*14*HC:85025**1~CAS*CO*45*2*1~CAS*PR*2*4*1~DTP*573*D8*20240410~"},
};

const char* const kShareColumns[] = {"PrimaryDeductible", "PrimaryCoinsurance", "PrimaryCoPay", "PrimaryOtherPR",
                                     "PrimaryOtherPRReason"};

class PrimaryShare : public ediscope::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modOptions::CreateProgramSettings();
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    }
    void TearDown() override {
        disconnect();
        EngineTest::TearDown();
    }
    void disconnect() {
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
    }

    // The practice with claim 30, in a database of the current schema or of the older one
    // (without the payments table), with the columns of the primary's share or without them,
    // named in the settings. Each kind is made once for the test program.
    void makeDatabase(const std::string& name, bool older, bool withShares) {
        disconnect();
        const std::filesystem::path path = folder_ / name;
        const std::string kind = std::string("primary-share-") + (older ? "older" : "current") + (withShares ? "-shares.db" : ".db");
        qv::test::copyPreparedDatabase(kind, [&](const std::filesystem::path& prepared) { makePractice(prepared, older, withShares); },
                                       path);
        modOptions::ProgramSettings()->WriteEntry("Database", path.string());
    }

    static void makePractice(const std::filesystem::path& path, bool older, bool withShares) {
        qv::Database db;
        db.open(path);
        for (const char* sql : practice::Fixture) db.execute(sql);
        for (const char* sql : kClaimSql) db.execute(sql);
        if (!withShares) {
            for (const char* column : kShareColumns) qv::SchemaEditor(db).dropColumn("Billing Item Table", column);
        }
        if (older) {
            qv::Statement views = db.prepare(
                R"(SELECT name FROM sqlite_master WHERE type = 'view' AND sql LIKE '%Billing Item Payments Table%')");
            std::vector<std::string> names;
            while (views.step()) names.push_back(views.getText(0));
            views.reset();
            for (const std::string& view : names) db.execute("DROP VIEW " + qv::quoteIdentifier(view));
            db.execute(R"(DROP TABLE "Billing Item Payments Table")");
        }
    }

    // Each remittance analyzed into the database and posted, as the 835 window's apply command does.
    void post(const ShareCase& c) {
        int n = 0;
        for (const std::string& text : c.remittances) {
            const std::string file = folder_.write("remit" + std::to_string(++n) + ".835", text).string();
            ASSERT_EQ(modMain::Main({"/File", file, "/Detail", "Database"}), modMain::ExitAnalyzed) << told();
            // A reversal is held back whole.
            ASSERT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging("")),
                      text.find("*22*") == std::string::npos ? modApplyPayments::Outcome::Posted
                                                              : modApplyPayments::Outcome::PostedWithheld)
                << told();
        }
        if (c.byHand != nullptr) {
            ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
            db().execute(c.byHand);
        }
        if (!modWriteToDB::gDBConnection()) {
            ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
        }
    }

    qv::Database& db() { return *modWriteToDB::gDBConnection(); }

    std::string scalar(const std::string& sql) {
        qv::Statement query = db().prepare(sql);
        return query.step() ? query.getText(0) : std::string("(none)");
    }

    // What the office reads of the patient and the claim: the balances of the main screen, the
    // aging row, the claim's and the line's totals.
    std::string balances() {
        return PatientBalanceText(QueryPatientBalance(db(), 1)) + "\n" +
               scalar(R"(SELECT quote("Current") || ',' || quote("31To60Days") || ',' || quote("61To90Days") || ',' ||
                          quote("Over90Days") FROM "Aging Amounts" WHERE "PatientID" = 1)") +
               "\n" +
               scalar(R"(SELECT "TotalCharge" || ',' || "AmountPaid" || ',' || "BalanceDue" || ',' || "Paid" || ',' ||
                          "ClaimStatus" FROM "Claim Form Table" WHERE "ClaimID" = 30)") +
               "\n" +
               scalar(R"(SELECT quote("Charges") || ',' || quote("AmountPaid") || ',' || quote("ResponsibleParty") || ',' ||
                          quote("CurrencyCol2") || ',' || quote("CurrencyCol3") || ',' || quote("CurrencyCol4") || ',' ||
                          quote("CoPayAmountDue") FROM "Billing Item Table" WHERE "BillingItemID" = 300)");
    }

    std::string recorded() {
        std::string columns;
        for (const char* column : kShareColumns)
            columns += (columns.empty() ? "quote(" : " || ',' || quote(") + qv::quoteIdentifier(column) + ")";
        return scalar("SELECT " + columns + R"( FROM "Billing Item Table" WHERE "BillingItemID" = 300)");
    }

    // Claim 30 written in `format` to the payer it is billed to.
    std::string claimFile(const std::string& format) {
        X837Data data(db());
        long submission = 41, group = 7;
        CExport837 writer(data, {[&] { return std::optional<long>(++submission); }, [&] { return std::optional<long>(++group); }},
                          "0");
        writer.SetExportDate(*qv::DateValue::fromParts(2024, 4, 15, 9, 5, 0));
        writer.SetExportFormat(format);
        writer.ApplyFormatSettings();
        writer.SelectReceiver(1);
        MemoryOutput out;
        EXPECT_EQ(WriteClaims837(writer, {{30, "000141234567891A"}}, format, "claims.txt", out), std::vector<long>{30})
            << told();
        return out.bytes();
    }

    // The segments from SVD to the line's paid date (DTP*573).
    static std::string adjudication(const std::string& file) {
        const std::size_t from = file.find("SVD*");
        if (from == std::string::npos) return "(no SVD)";
        const std::size_t paid = file.find("DTP*573*", from);
        return file.substr(from, file.find('~', paid) + 1 - from);
    }

    std::string told() const {
        std::string all;
        for (const std::string& text : shownTexts()) all += text + "\n";
        return all;
    }
};

class SecondaryClaimAfterPosting : public PrimaryShare,
                                   public ::testing::WithParamInterface<std::tuple<ShareCase, bool>> {};

TEST_P(SecondaryClaimAfterPosting, ReportsThePrimarysShareAndChangesNoBalance) {
    const auto& [c, older] = GetParam();
    makeDatabase("without.db", older, false);
    post(c);
    const std::string before = balances();

    makeDatabase("QvData.db", older, true);
    post(c);
    EXPECT_EQ(recorded(), c.recorded);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(adjudication(claimFile("ANSI 837 w/~")), c.adjudication);
}

INSTANTIATE_TEST_SUITE_P(Remittances, SecondaryClaimAfterPosting,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_OlderSchema" : "_CurrentSchema");
                         });

// The institutional claim's lines and the claim of one line each report the share the same way.
TEST_F(PrimaryShare, EveryFormatReportsTheShareByReason) {
    makeDatabase("QvData.db", false, true);
    post(kCases[1]);
    EXPECT_EQ(adjudication(claimFile("ANSI 837 Institutional")),
              "SVD*15202*4*HC:85025*0300*1~CAS*CO*45*2*1~CAS*PR*1*10*1*2*4*1~DTP*573*D8*20240410~");
    // No line loop of its own: the claim's other-payer loop carries the share.
    const std::string perLine = claimFile("Ohio MACSIS 837");
    EXPECT_NE(perLine.find("\nCAS*PR*1*10*1*2*4*1\n"), std::string::npos) << perLine;
}

}  // namespace
