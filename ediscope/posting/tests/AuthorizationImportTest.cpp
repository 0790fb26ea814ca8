// The authorization import and its multi-column finder, on a real installed billing database:
// the rows of an analyzed 278, a second import that adds nothing, the product code and cancel
// rules, a patient that is not found, and the finder's positioning rules.
#include "ediscope/engine/tests/EngineTestSupport.h"

#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/model/cls278.h"
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/posting/clsADOMultiFind.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/Statement.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the authorization import and the finder against a copy of an installed billing database,
// reached through the process-wide connection. SetUp names the copy in the settings, connects and
// adds a few patients and physicians. A test then makes an analyzed 278 the current one, by
// running the analyzer or by building a small tree in memory, calls Write278Records and compares
// the stored rows as joined text. The finder test works on the same table through a recordset of
// its own. TearDown clears the connection and the current 278, so that neither reaches the next
// test.
class AuthorizationImport : public ediscope::testing::EngineTest {
protected:
    // The order matters: ConnectToDB opens the database the settings name, so the settings must
    // exist, the copy must be in place and the "Database" entry must point to it first.
    void SetUp() override {
        EngineTest::SetUp();
        modOptions::CreateProgramSettings();
        const std::string path = db_ / "QvData.db";
        qv::test::copyInstalledDatabase(path);
        modOptions::ProgramSettings()->WriteEntry("Database", path);
        ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
        // Patient 7 and physician 4 are the intended matches for SUB123 and PROV9. The rows beside
        // them make a lookup that ignores its criterion give a wrong number. The doubled quote is
        // SQL escaping: the stored ID is O'NEIL-1.
        db().execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID", "InsuredIDNo") )"
                     R"(VALUES (5, 'OTHER', 0, 'X1'), (7, 'DOE', 0, 'SUB123'), (9, 'ONEIL', 0, 'O''NEIL-1'))");
        db().execute(R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyName", "PhyPrimaryIDCode") )"
                     R"(VALUES (3, 'A', 'OTHER'), (4, 'WELBY', 'PROV9'))");
    }
    // Runs even when the assertion in SetUp fails, hence the check for a null connection. The
    // database is closed here, before db_, the folder holding its file, is destroyed.
    void TearDown() override {
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        modAnalyze::Current278(nullptr);
        EngineTest::TearDown();
    }
    qv::Database& db() { return *modWriteToDB::gDBConnection(); }

    // Takes one SQL expression, since just the first result column is read; a test joins several
    // columns with '|'. A null operand makes the whole joined text null, so columns that may be
    // null need COALESCE. Rows come in the order of their ID, which the expected lists rely on.
    std::vector<std::string> rows(const std::string& columns) {
        qv::Statement query =
            db().prepare("SELECT " + columns + " FROM \"278_2000F_ServiceLevel\" ORDER BY \"278_2000F_ID\"");
        std::vector<std::string> out;
        while (query.step()) out.push_back(query.getText(0));
        return out;
    }

    // A tree of one subscriber and one provider holding the certifications.
    static std::shared_ptr<cls278> treeOf(const std::string& insuredId,
                                          const std::vector<std::shared_ptr<cls278_2000F_CertInfo>>& certifications,
                                          const std::string& providerId = "PROV9",
                                          const std::string& providerFirstName = "JOHN") {
        // The default provider PROV9 is physician 4 from SetUp; a test passes another ID to leave
        // the provider unmatched.
        auto tree = std::make_shared<cls278>();
        auto subscriber = tree->cls278_2000A_Col()->Add()->cls278_2000B_Col()->Add()->cls278_2000C_Col()->Add();
        subscriber->NM109_SubscriberIdentificationCode(insuredId);
        subscriber->NM103_SubscriberLastName("DOE");
        auto provider = subscriber->cls278_2000E_Col()->Add();
        provider->NM109_ServiceProviderIdentificationCode(providerId);
        provider->NM103_ServiceProviderNameLast("SMITH");
        provider->NM104_ServiceProviderNameFirst(providerFirstName);
        for (const auto& certification : certifications) {
            // The tree's own node receives a copy of the values, so the caller's certification is
            // not shared with the tree.
            auto added = provider->cls278_2000F_Col()->Add();
            *added = *certification;
        }
        return tree;
    }
    static std::shared_ptr<cls278_2000F_CertInfo> certification(const std::string& procedure, const std::string& number,
                                                                const std::string& type, const std::string& message,
                                                                const std::string& expiration = {}) {
        // Start, end and quantity are the same for all certifications, so that differences in the
        // stored rows come from the arguments. An empty expiration leaves that date unset; any
        // other text must be a valid ISO date, because the parsed result is dereferenced
        // unchecked.
        auto c = std::make_shared<cls278_2000F_CertInfo>();
        c->HI01_2_ProcedureCode(procedure);
        c->HCR02_CertificationNumber(number);
        c->UM02_CertificationType(type);
        c->MSG_Message(message);
        c->HI01_6_Quantity("4");
        c->DTP03_DateStart(*qv::DateValue::fromParts(2023, 3, 1));
        c->DTP03_DateEnd(*qv::DateValue::fromParts(2023, 3, 31));
        if (!expiration.empty()) c->DTP_03_ExpirationDate(*qv::DateValue::fromIso(expiration));
        return c;
    }

    qv::test::TempFolder db_{"ediscope-auth"};
};

TEST_F(AuthorizationImport, AnAnalyzedFileIsImportedOnceHoweverOftenItRuns) {
    const std::filesystem::path fixture =
        (std::filesystem::path(QV_TEST_DATA) / "../../../engine/tests/data/278-subscriber-dependent-two-services.x12")
            .lexically_normal();
    const std::string path = folder_.write("auth.278", ediscope::testing::readBytes(fixture));
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "278") << testing::PrintToString(shownTexts());
    // The second pass imports the same analysis again and must leave the same two rows: each
    // certification is found by patient, procedure code and number and overwritten, not added.
    // AUTH556 has no quantity qualifier, which COALESCE turns into an empty part. MARCUS comes
    // from the analyzed file, as the library row holds just WELBY.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(modWriteToDB::Write278Records()) << "run " << run;
        EXPECT_EQ(rows("PatientFID || '|' || \"278_HCR02_CertificationNumber\" || '|' || \"278_HI01_2_ProcedureCode\" || "
                       "'|' || \"278_DTP03_DateStart\" || '|' || \"278_DTP03_DateEnd\" || '|' || \"278_HI01_6_Quantity\" "
                       "|| '|' || COALESCE(\"278_HSD01_QuantityQualifier\", '') || '|' || \"278ProductCode\" || '|' || RenderingPhyFID "
                       "|| '|' || \"278_2010E_NM1_ServiceProviderName\" || '|' || \"278_2000C_NM109_SubscriberIdentificationCode\""),
                  (std::vector<std::string>{
                      "7|AUTH555|97110|2023-03-05|2023-03-05|1.0|Visit(s)|97110|4|WELBY, MARCUS|SUB123",
                      "7|AUTH556|97112|2023-04-10|2023-04-10|1.0||97112|4|WELBY, MARCUS|SUB123"}))
            << "run " << run;
    }
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(AuthorizationImport, ProductCodeAndCancelRules) {
    struct Case {
        std::shared_ptr<cls278_2000F_CertInfo> certification;
        const char* stored;  // product code | quantity | end date
    };
    // The marker eicode= is matched in lower case only, and up to five characters after it are
    // kept: AB123X gives EI=AB123, AB gives EI=AB. Without it the procedure code is stored. Type 3
    // with the marker cancels: an expiration after the start (A4, March 20) becomes the end date
    // and the product code is null, while none (A5) or one on the start day (A6) stores Canceled
    // and quantity 0. Type 3 without the marker (A7) is stored like an ordinary certification.
    const Case cases[] = {
        {certification("97110", "A1", "I", "SEE eicode=AB123X"), "EI=AB123|4.0|2023-03-31"},
        {certification("97110", "A2", "I", "SEE EICODE=AB123"), "97110|4.0|2023-03-31"},
        {certification("97110", "A3", "I", "eicode=AB"), "EI=AB|4.0|2023-03-31"},
        {certification("97110", "A4", "3", "eicode=AB123", "2023-03-20"), "NULL|4.0|2023-03-20"},
        {certification("97110", "A5", "3", "eicode=AB123"), "Canceled|0.0|2023-03-31"},
        {certification("97110", "A6", "3", "eicode=AB123", "2023-03-01"), "Canceled|0.0|2023-03-31"},
        {certification("97110", "A7", "3", "no code"), "97110|4.0|2023-03-31"},
    };
    // All cases go through one import. Their certification numbers differ because patient and
    // procedure are the same, and equal numbers would overwrite one another's row.
    std::vector<std::shared_ptr<cls278_2000F_CertInfo>> all;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        all.push_back(c.certification);
        expected.push_back(c.stored);
    }
    modAnalyze::Current278(treeOf("SUB123", all));
    ASSERT_TRUE(modWriteToDB::Write278Records());
    EXPECT_EQ(rows("COALESCE(\"278ProductCode\", 'NULL') || '|' || \"278_HI01_6_Quantity\" || '|' || \"278_DTP03_DateEnd\""),
              expected);
}

TEST_F(AuthorizationImport, CodesWithQuotesAndMissingCodesMatchTheirStoredRow) {
    // An empty procedure or number is stored as null, and in SQL null never equals null, so the
    // second run finds its row only if the lookup treats missing codes specially. The quotes in
    // the patient ID and in O'1 would end a literal if pasted into the statement. The empty
    // provider ID gives RenderingPhyFID 0.
    const auto tree = treeOf("O'NEIL-1", {certification("", "O'1", "I", ""), certification("97110", "", "I", "")}, "");
    for (int run = 0; run < 2; ++run) {
        modAnalyze::Current278(tree);
        ASSERT_TRUE(modWriteToDB::Write278Records());
    }
    EXPECT_EQ(rows("PatientFID || '|' || COALESCE(\"278_HCR02_CertificationNumber\", 'NULL') || '|' || "
                   "COALESCE(\"278_HI01_2_ProcedureCode\", 'NULL') || '|' || RenderingPhyFID"),
              (std::vector<std::string>{"9|O'1|NULL|0", "9|NULL|97110|0"}));
}

// The provider's name is stored as every list shows a name: one without a first name has no comma
// after it.
TEST_F(AuthorizationImport, TheProvidersNameIsStoredByTheOneNameRule) {
    modAnalyze::Current278(treeOf("SUB123", {certification("97110", "N1", "I", "")}, "PROV9", ""));
    ASSERT_TRUE(modWriteToDB::Write278Records());
    EXPECT_EQ(rows("\"278_2010E_NM1_ServiceProviderName\""), std::vector<std::string>{"SMITH"});
}

TEST_F(AuthorizationImport, APatientNotFoundIsAskedAboutEachTime) {
    // Three certifications but two answers: Yes after the first goes on to the second, No after
    // that ends the import with false, and the third is never asked about.
    modAnalyze::Current278(treeOf("NOBODY", {certification("1", "A", "I", ""), certification("2", "B", "I", ""),
                                             certification("3", "C", "I", "")}));
    messages_->queueAnswer(qv::MessageAnswer::Yes);
    messages_->queueAnswer(qv::MessageAnswer::No);
    EXPECT_FALSE(modWriteToDB::Write278Records());
    const auto texts = shownTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Could not find a patient with a Insured ID of 'NOBODY'\r\n\r\nThe authorization record will "
                        "not be added.\r\n\r\nDo you want to continue importing the authorizations in the rest of the "
                        "file?");
    EXPECT_EQ(messages_->shown()[0].icon, qv::MessageIcon::Warning);
    EXPECT_TRUE(rows("\"278_2000F_ID\"").empty());
}

TEST_F(AuthorizationImport, NoModelOrNoTableImportsNothing) {
    // No 278 is current here, while the table still exists; the second call has a model but no
    // table. Both count as a finished import, without a message.
    EXPECT_TRUE(modWriteToDB::Write278Records());
    db().execute("DROP TABLE \"278_2000F_ServiceLevel\"");
    modAnalyze::Current278(treeOf("SUB123", {certification("1", "A", "I", "")}));
    EXPECT_TRUE(modWriteToDB::Write278Records());
    EXPECT_TRUE(shownTexts().empty());
}

// A recordset over the authorization table, for the finder.
class Authorizations : public RecordsetBase {
public:
    // The bound members take the values of the current row, so the finder test reads id to see
    // where the target stands. Construction does not open the recordset; Open must follow.
    explicit Authorizations(qv::Database* database)
        : RecordsetBase(database, "278_2000F_ServiceLevel", RecordsetType::Dynaset) {
        bind("278_2000F_ID", id);
        bind("278_HCR02_CertificationNumber", number);
    }
    std::int32_t id = 0;
    std::string number;
};

TEST_F(AuthorizationImport, TheFinderSearchesForwardFromTheCurrentRowAndReturnsOnAMiss) {
    Authorizations empty(&db());
    empty.Open();
    clsADOMultiFind finder;
    finder.RecordSource(empty);
    // The prefix ends in WHERE because the criterion given to FindFirst completes the statement.
    // It is set once and still serves after the target changes below.
    finder.SQLPrefix("SELECT \"278_2000F_ID\" FROM \"278_2000F_ServiceLevel\" WHERE");
    finder.PrimaryKey("278_2000F_ID", 1);
    EXPECT_FALSE(finder.FindFirst("1 = 1")) << "an empty target";
    empty.Close();

    db().execute(R"(INSERT INTO "278_2000F_ServiceLevel" ("278_2000F_ID", "278_HCR02_CertificationNumber", )"
                 R"("278_2000C_NM109_SubscriberIdentificationCode") VALUES (10, 'A', 'S'), (20, 'B', 'S'), (30, 'A', 'S'), )"
                 R"((40, 'C', 'S'))");
    Authorizations target(&db());
    target.Open();
    finder.RecordSource(target);
    finder.PrimaryKey("278_2000F_ID", 1);
    // The search includes the current row: the target stands on 10 after opening, and 10 is the
    // first match. The matches for A are 10 and 30.
    EXPECT_TRUE(finder.FindFirst("\"278_HCR02_CertificationNumber\" = ?1", {std::string("A")}));
    EXPECT_EQ(target.id, 10);
    EXPECT_FALSE(finder.MovePrevious()) << "the matches are at their start";
    EXPECT_EQ(target.id, 10);
    EXPECT_TRUE(finder.FindFirst("\"278_HCR02_CertificationNumber\" = ?1", {std::string("A")}));
    EXPECT_TRUE(finder.FindNext());
    EXPECT_EQ(target.id, 30);
    EXPECT_FALSE(finder.FindNext());
    EXPECT_FALSE(finder.FindNext()) << "and every further one";
    EXPECT_EQ(target.id, 30);

    // B is row 20, behind the current row 30, so it counts as a miss.
    EXPECT_FALSE(finder.FindFirst("\"278_HCR02_CertificationNumber\" = ?1", {std::string("B")}))
        << "the search starts at the current row and does not wrap";
    EXPECT_EQ(target.id, 30) << "back on its row after a miss";
    EXPECT_FALSE(finder.FindFirst("\"278_HCR02_CertificationNumber\" = ?1", {std::string("none")}));
    EXPECT_EQ(target.id, 30);

    // Row 50 is inserted after the target was opened, so the query can find it but the target has
    // no such row to move to. MoveFirst rules out the starting position as the cause of the miss.
    db().execute(R"(INSERT INTO "278_2000F_ServiceLevel" ("278_2000F_ID", "278_HCR02_CertificationNumber", )"
                 R"("278_2000C_NM109_SubscriberIdentificationCode") VALUES (50, 'D', 'S'))");
    target.MoveFirst();
    EXPECT_FALSE(finder.FindFirst("\"278_HCR02_CertificationNumber\" = ?1", {std::string("D")}))
        << "a row the target does not hold";
    EXPECT_EQ(target.id, 10);

    // Never opened, so the finder refuses it and keeps its earlier target and key; the next search
    // runs forward from row 10 to 40.
    Authorizations closed(&db());
    EXPECT_THROW(finder.RecordSource(closed), MultiFindError);
    EXPECT_TRUE(finder.FindFirst("\"278_2000F_ID\" = ?1", {std::int32_t{40}})) << "the previous target stays";
    EXPECT_EQ(target.id, 40);
}

}  // namespace
