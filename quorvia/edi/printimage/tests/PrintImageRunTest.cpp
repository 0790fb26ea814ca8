// A print-image export run as the dialog starts it: the file's bytes, the claim rows it marks,
// and what a missing layout leaves alone.
#include "quorvia/edi/printimage/PrintImageRun.h"

#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/edi/export/ExportClaims.h"
#include "quorvia/edi/export/ExportFiles.h"
#include "quorvia/edi/printimage/ExportPRN.h"
#include "quorvia/edi/printimage/tests/PrintImageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* const MoreClaims[] = {
    // Claim 11 bills the secondary payer and was denied before; claim 12 has no line to export.
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "bBillSecondary", "dtmBillDate")
        VALUES (11, 1, 'Denied', 1, '2024-01-02'), (12, 1, 'Unbilled', 0, NULL))",
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "CPT", "Charges", "fDays",
        "PrintLineItem") VALUES (110, 11, 1, '2024-03-05', '99213', 800000, 1, '-1'))",
};

// A page with the CPT code at line 2, column 3, as the claim file holds it (CR LF line ends).
std::string filePage(const std::string& cpt) {
    std::string page;
    for (int line = 0; line < CExportPRN::PageLines; ++line) {
        std::string text(84, ' ');
        if (line == 2) text.replace(3, cpt.size(), cpt);
        page += text + "\r\n";
    }
    return page;
}

class PrintImageRunTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        qvtest::BillingDatabaseTest::SetUp();
        for (const char* sql : printimagetest::Rows) db.execute(sql);
        for (const char* sql : MoreClaims) db.execute(sql);
        SetDatabasePathInMemory(path().string());
        previousMessages = qv::installMessageService(recorder);
        previousWriter = InstallPrintImageWriter(nullptr);
        InstallPrintImageExport();
        ui.saveAs = [this](const fs::path&) -> std::optional<fs::path> { return target; };
        ui.copyToClipboard = [](const std::string&) {};
    }
    void TearDown() override {
        InstallPrintImageWriter(previousWriter);
        qv::installMessageService(previousMessages);
    }
    void writeLayout() { std::ofstream(folder.file("layout.txt")) << "0\n104,Cpt,2,3,5\n"; }
    void run() {
        ExportClaimsRequest request;
        request.format = "Print Image";
        request.databasePath = path();
        request.start = *qv::DateValue::fromParts(2024, 3, 15, 9, 5, 7);
        recorder->queueAnswer(qv::MessageAnswer::No);   // no exported-claims report
        ExportClaims(db, request,
                     {{10, "Lee", "03/01/2024", "1", true}, {12, "Lee", "03/04/2024", "2", true},
                      {11, "Lee", "03/05/2024", "3", true}}, ui);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& m : recorder->shown()) all.push_back(m.text);
        return all;
    }
    std::string row(long claimId) {
        return scalar(R"(SELECT "ClaimStatus" || '|' || IFNULL("dtmExported", '-') || '|' || IFNULL("dtmBillDate", '-')
            || '|' || IFNULL("dtmSecExported", '-') || '|' || IFNULL("dtmSecBillDate", '-') || '|' ||
            IFNULL("strBatchNumber", '-') || '|' || "bReadyForExport" FROM "Claim Form Table" WHERE "ClaimID" = )" +
                      std::to_string(claimId));
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previousMessages;
    PrintImageWriter previousWriter;
    qv::test::TempFolder out;
    fs::path target = out.file("a-long-folder-name-for-the-claim-file-" + std::string(20, 'x') + ".txt");
    ExportClaimsUi ui;
};

TEST_F(PrintImageRunTest, WritesThePagesAndMarksTheWrittenClaims) {
    db.execute(R"(UPDATE "Claim Form Table" SET "bReadyForExport" = 1, "ChargesLocked" = 0)");
    writeLayout();
    const DataEntryOptionValues before = DataEntryOptions::Current();
    DataEntryOptionValues autoPerm = before;
    autoPerm.AutoPerm = true;
    DataEntryOptions::Set(autoPerm);
    run();
    DataEntryOptions::Set(before);

    EXPECT_EQ(qv::test::readFileBytes(target), filePage("97110") + "\f" + filePage("99213"));
    EXPECT_EQ(row(10), "Submitted|2024-03-15 09:05:07|2024-03-15|-|-|20240315090507|0");
    EXPECT_EQ(row(11), "Resubmitted|-|2024-01-02|2024-03-15 09:05:07|2024-03-15|20240315090507|0");
    EXPECT_EQ(row(12), "Unbilled|-|-|-|-|-|1");
    EXPECT_EQ(scalar(R"(SELECT "strFileName" FROM "Claim Form Table" WHERE "ClaimID" = 10)"),
              target.string().substr(0, 50));
    EXPECT_EQ(texts().back(), ExportedCountMessage(2, target.string()));
    // The data-entry option makes the exported claims permanent.
    EXPECT_EQ(scalar(R"(SELECT group_concat("ClaimID") FROM "Claim Form Table" WHERE "ChargesLocked" <> 0)"), "10,11");
}

TEST_F(PrintImageRunTest, MissingLayoutWritesAndMarksNothing) {
    run();
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(row(10), "Unbilled|-|-|-|-|-|" + scalar(R"(SELECT "bReadyForExport" FROM "Claim Form Table" WHERE "ClaimID" = 10)"));
    const std::vector<std::string> shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(kLayoutMissing)), shown.end());
}

}  // namespace

namespace {

// An analysis, and the send that marks its claims itself, write the file and mark nothing.
struct UnmarkedCase {
    bool analysis;
    bool markClaims;
};

class PrintImageUnmarked : public PrintImageRunTest, public ::testing::WithParamInterface<UnmarkedCase> {};

TEST_P(PrintImageUnmarked, WritesTheFileOnly) {
    writeLayout();
    PrintImageRequest request;
    request.format = "MedAvant";
    request.path = target;
    request.claims = {10, 11};
    request.analysis = GetParam().analysis;
    request.markClaims = GetParam().markClaims;
    const PrintImageResult result = RunPrintImage(db, request);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.written, (std::vector<long>{10, 11}));
    EXPECT_EQ(result.total, 2);
    EXPECT_EQ(qv::test::readFileBytes(target).size(), 2u * 68 * 86 + 1);
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim Form Table" WHERE "strBatchNumber" IS NOT NULL)"), "0");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintImageUnmarked,
                         ::testing::Values(UnmarkedCase{true, true}, UnmarkedCase{false, false}));

}  // namespace

namespace {

// The MedAvant run sends ims.clm at once; its claims are marked only when the send went through.
class MedAvantSendTest : public PrintImageRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MedAvantSendTest, MarksTheClaimsOnlyAfterTheTransfer) {
    writeLayout();
    const bool sent = GetParam();
    std::vector<std::string> sentFiles;
    ui.sendProxyMed = [&](const fs::path& file, const fs::path& archive, bool zip, long claims) {
        sentFiles.push_back(file.filename().string() + "|" + archive.filename().string() + "|" +
                            (zip ? "zip" : "plain") + "|" + std::to_string(claims));
        return sent;
    };
    ExportClaimsRequest request;
    request.format = "MedAvant";
    request.databasePath = path();
    request.start = *qv::DateValue::fromParts(2024, 3, 15, 9, 5, 7);
    if (sent) recorder->queueAnswer(qv::MessageAnswer::No);   // no exported-claims report
    const ExportClaimsOutcome outcome =
        ExportClaims(db, request, {{10, "Lee", "03/01/2024", "1", true}, {11, "Lee", "03/05/2024", "3", true}}, ui);
    EXPECT_EQ(sentFiles, std::vector<std::string>{"ims.clm|ims.zip|plain|2"});
    EXPECT_TRUE(fs::exists(folder.file("ims.clm")));
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Claim Form Table" WHERE "strBatchNumber" = '20240315090507')"),
              sent ? "2" : "0");
    EXPECT_EQ(outcome.closeDialog, sent);
    for (const ExportListRow& row : outcome.rows) {
        EXPECT_EQ(row.selected, !sent) << row.claimId;
    }
    EXPECT_EQ(recorder->pendingAnswers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sent, MedAvantSendTest, ::testing::Bool());

}  // namespace
