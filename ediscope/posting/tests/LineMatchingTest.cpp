// A payer's service line found by all it says, through the analyzer into a billing database and
// posted twice, on the current schema and the older one: its modifiers as a set of codes (in any
// order, as the bill keeps them apart and the staging joined), the date of service it states, and
// the procedure it says was billed (SVC06), with and without its REF*6R. What agrees posts to the
// cent on its line; a reference that names a line of other modifiers or another date holds the
// claim whole, every billing column as it was, naming both.
#include "ediscope/engine/tests/EngineTestSupport.h"

#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "ediscope/posting/tests/BillingTables.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/types/Guid.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr const char* NamedGuid = "{0A1B2C3D-1111-2222-3333-444455556666}";

// A billed line of claim 2001, charging 215.00; the one `named` carries the GUID a REF*6R names.
struct ClaimLine {
    const char* cpt;
    const char* modifiers;   // as the claim page keeps them; null: none
    const char* from;
    const char* to;   // null: none
};

struct PaidLineCase {
    const char* name;
    std::vector<ClaimLine> lines;
    int named;             // the line whose GUID the REF*6R carries
    const char* service;   // the SVC with its dates, as the payer sent it, paying 172.00 of 215.00
    bool reference;        // the service line carries the REF*6R
    bool claimDate;        // the claim states its period (DTM*232 of 2/12/2024)
    bool stagingWithoutOwnDates;   // a staging of the level before the lines' own dates were kept
    int postedTo;          // the line paid; -1: held back
    const char* told;      // in the closing message where held back
};

void PrintTo(const PaidLineCase& c, std::ostream* out) { *out << c.name; }

std::string remittanceOf(const PaidLineCase& c) {
    std::string claim = "CLP*2001-AB*1*215*172*0*12*ICN1*11~NM1*QC*1*DOE*JOHN~";
    if (c.claimDate) claim += "DTM*232*20240212~";
    claim += c.service;
    claim += "CAS*CO*45*43~";
    if (c.reference) claim += "REF*6R*" + LineItemControlNumber(NamedGuid, false) + "~";
    const std::string body = "BPR*I*172*C*CHK************20240310~TRN*1*CHK100*1111111111~N1*PR*PAYER A*XV*AAA~"
                             "N1*PE*GOOD CLINIC*XX*1234567893~LX*1~" + claim;
    const auto segments = std::count(body.begin(), body.end(), '~') + 2;   // with ST and SE
    return "ISA*00*          *00*          *ZZ*PAYERA         *ZZ*RECEIVERID     *240310*0900*^*00501*000000010*0*P*:~"
           "GS*HP*PAYERA*RECEIVERID*20240310*0900*10*X*005010X221A1~ST*835*1001~" + body + "SE*" +
           std::to_string(segments) + "*1001~GE*1*10~IEA*1*000000010~";
}

class LineMatching : public ediscope::testing::EngineTest, public ::testing::WithParamInterface<std::tuple<PaidLineCase, bool>> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modOptions::CreateProgramSettings();
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    }
    void TearDown() override {
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        EngineTest::TearDown();
    }

    void makeDatabase(const PaidLineCase& c, bool older) {
        const std::filesystem::path path = folder_ / "QvData.db";
        std::filesystem::copy_file(qv::test::installedDatabase(), path);
        qv::Database db;
        db.open(path.string());
        if (c.stagingWithoutOwnDates) qv::SchemaEditor(db).dropColumn("Service Line Payment Table", "OwnServiceDates");
        if (older) {
            for (const std::string& view : db.views()) db.execute("DROP VIEW " + qv::quoteIdentifier(view));
            db.execute(R"(DROP TABLE "Billing Item Payments Table")");
        }
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'DOE', 0))");
        const std::int64_t total = 2150000 * static_cast<std::int64_t>(c.lines.size());
        db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                   R"(VALUES (2001, 9, ?1, 0, ?1))")
            .bind(1, total)
            .exec();
        qv::Statement line = db.prepare(
            R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "Modifier", "FromDate", "ToDate", "Place", )"
            R"("Charges", "AmountPaid", "LineItemGUID") VALUES (2001, 9, ?1, ?2, ?3, ?4, '11', 2150000, 0, ?5))");
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const ClaimLine& billed = c.lines[i];
            line.reset();
            line.bind(1, billed.cpt)
                .bind(2, billed.modifiers != nullptr ? std::optional<std::string>(billed.modifiers) : std::nullopt)
                .bind(3, billed.from)
                .bind(4, billed.to != nullptr ? std::optional<std::string>(billed.to) : std::nullopt)
                .bind(5, static_cast<int>(i) == c.named ? std::string(NamedGuid) : qv::NewGuidText())
                .exec();
        }
        modOptions::ProgramSettings()->WriteEntry("Database", path.string());
    }

    qv::Database& db() { return *modWriteToDB::gDBConnection(); }
    // Every row of the billing tables, column by column: what a claim held back keeps.
    std::string billing() {
        return ediscope::testing::rowsOf(db(), {"Billing Item Table", "Billing Item Payments Table", "Claim Form Table"});
    }
    std::string told() const {
        std::string all;
        for (const std::string& text : shownTexts()) all += text + "\n";
        return all;
    }
};

TEST_P(LineMatching, PostsToTheLineThePayerNamesOrHoldsTheClaimWhole) {
    const auto& [c, older] = GetParam();
    makeDatabase(c, older);
    const std::string file = folder_.write("remit.835", remittanceOf(c)).string();
    ASSERT_EQ(modMain::Main({"/File", file, "/Detail", "Database"}), modMain::ExitAnalyzed) << told();
    ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
    const std::string before = billing();
    std::string expected;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        expected += std::string(i == 0 ? "" : ",") + (static_cast<int>(i) == c.postedTo ? "2150000/430000" : "0/0");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const modApplyPayments::Outcome outcome = modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging(""));
        const std::string told = messages_->shown().back().text;
        if (c.postedTo < 0) {
            EXPECT_EQ(outcome, modApplyPayments::Outcome::PostedWithheld) << told;
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
            EXPECT_NE(told.find("What helps: ask the payer for a corrected remittance whose REF*6R names the line it pays"),
                      std::string::npos)
                << told;
            EXPECT_EQ(billing(), before);
        } else {
            EXPECT_EQ(outcome, modApplyPayments::Outcome::Posted) << told;
            EXPECT_EQ(ediscope::testing::lineCredits(db(), older), expected);
        }
    }
}

// Two beds on one day, NU KX first: only the modifier sets tell them apart.
const std::vector<ClaimLine> Beds = {{"E0260", "NU KX", "2024-03-01", nullptr}, {"E0260", "RR KX", "2024-03-01", nullptr}};
// One visit a week, a REF*6R naming the second.
const std::vector<ClaimLine> Visits = {{"99213", nullptr, "2024-02-12", nullptr}, {"99213", nullptr, "2024-02-19", nullptr}};
// A bed rented for February.
const std::vector<ClaimLine> Rental = {{"E0260", "RR", "2024-02-01", "2024-02-29"}};
// A visit billed as 99214-25 beside a 99213.
const std::vector<ClaimLine> Recoded = {{"99213", nullptr, "2024-03-01", nullptr}, {"99214", "25", "2024-03-01", nullptr}};

constexpr const char* BedHeld =
    "service line E0260 of 3/1/2024 (charge 215.00, paid 172.00): its REF*6R names the E0260 line of 3/1/2024, which bills "
    "215.00 as E0260-RR KX, but the remittance pays E0260-";
constexpr const char* VisitHeld =
    "service line 99213 of 2/12/2024 (charge 215.00, paid 172.00): its REF*6R names the 99213 line of 2/19/2024, which "
    "bills 215.00 as 99213, but the remittance pays it for 2/12/2024 (its DTM)";

const PaidLineCase PaidLineCases[] = {
    {"SameSet", Beds, 1, "SVC*HC:E0260:RR:KX*215*172**1~DTM*472*20240301~", true, false, false, 1, nullptr},
    {"SameSetInAnotherOrder", Beds, 1, "SVC*HC:E0260:KX:RR*215*172**1~DTM*472*20240301~", true, false, false, 1, nullptr},
    {"SameSetInSvc06", Beds, 1, "SVC*HC:E0262:RR*215*172**1*HC:E0260:KX:RR~DTM*472*20240301~", true, false, false, 1, nullptr},
    {"NoModifierNamed", Beds, 1, "SVC*HC:E0260*215*172**1~DTM*472*20240301~", true, false, false, 1, nullptr},
    {"Subset", Beds, 1, "SVC*HC:E0260:RR*215*172**1~DTM*472*20240301~", true, false, false, -1, "E0260-RR KX, but the remittance pays E0260-RR (SVC01)"},
    {"Superset", Beds, 1, "SVC*HC:E0260:RR:KX:GA*215*172**1~DTM*472*20240301~", true, false, false, -1, "pays E0260-RR KX GA (SVC01)"},
    {"Disjoint", Beds, 1, "SVC*HC:E0260:NU*215*172**1~DTM*472*20240301~", true, false, false, -1, BedHeld},
    {"SameSetWithoutReference", Beds, -1, "SVC*HC:E0260:KX:RR*215*172**1~DTM*472*20240301~", false, false, false, 1, nullptr},
    {"ReferenceOfAnotherDate", Visits, 1, "SVC*HC:99213*215*172**1~DTM*472*20240212~", true, false, false, -1, VisitHeld},
    {"ReferenceOfItsDate", Visits, 1, "SVC*HC:99213*215*172**1~DTM*472*20240219~", true, false, false, 1, nullptr},
    {"ReferenceWithoutADateOfItsOwn", Visits, 1, "SVC*HC:99213*215*172**1~", true, true, false, 1, nullptr},
    {"ReferenceOfAnotherDateOnAnEarlierStaging", Visits, 1, "SVC*HC:99213*215*172**1~DTM*472*20240212~", true, false, true, 1, nullptr},
    {"RangeAgrees", Rental, 0, "SVC*HC:E0260:RR*215*172**1~DTM*150*20240201~DTM*151*20240229~", true, false, false, 0, nullptr},
    {"OneDateOfARange", Rental, 0, "SVC*HC:E0260:RR*215*172**1~DTM*472*20240201~", true, false, false, 0, nullptr},
    {"RangeEndingElsewhere", Rental, 0, "SVC*HC:E0260:RR*215*172**1~DTM*150*20240201~DTM*151*20240315~", true, false, false, -1,
     "as E0260-RR, but the remittance pays it for 2/1/2024 to 3/15/2024 (its DTM)"},
    {"Svc06FindsTheLineBilled", Recoded, -1, "SVC*HC:99213*215*172**1*HC:99214:25~DTM*472*20240301~", false, false, false, 1, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Schemas, LineMatching, ::testing::Combine(::testing::ValuesIn(PaidLineCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Older" : "");
                         });

}  // namespace
