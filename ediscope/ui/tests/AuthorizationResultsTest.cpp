// The authorization results window over a 278 model filled in code: rows in file order with
// their code texts, the workbook beside the file, and the import's outcome.
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/model/cls278.h"
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/ui/frmANSI278Data.h"
#include "ediscope/ui/tests/UiTestSupport.h"

#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using ediscope::testing::WindowTest;

class AuthorizationResults : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto model = std::make_shared<cls278>();
        auto requester = model->cls278_2000A_Col()->Add()->cls278_2000B_Col()->Add();
        for (const char* name : {"Ames", "Baker"}) {
            auto subscriber = requester->cls278_2000C_Col()->Add();
            subscriber->NM103_SubscriberLastName(name);
            subscriber->NM104_SubscriberNameFirst("Pat");
            subscriber->cls278_2000E_Col()->Add();  // a provider without services adds no row
            auto provider = subscriber->cls278_2000E_Col()->Add();
            // Only Ames gets a named provider, so the provider column is tested both filled, "Lee,
            // Kim", and empty in Baker's rows.
            if (std::string(name) == "Ames") {
                provider->NM103_ServiceProviderNameLast("Lee");
                provider->NM104_ServiceProviderNameFirst("Kim");
            }
            for (const char* type : {"I", "X"}) {
                auto service = provider->cls278_2000F_Col()->Add();
                service->UM02_CertificationType(type);
                // The number joins name and type, such as "BakerX", so one cell shows which
                // subscriber and service a row came from.
                service->HCR02_CertificationNumber(std::string(name) + type);
                if (std::string(type) == "I") {
                    // The full case: quantity 10 with FL is expected as "10 Unit(s)", and WK with
                    // 2 as "2 Week(s)".
                    service->HSD01_QuantityQualifier("FL");
                    service->HSD02_Quantity("10");
                    service->HSD03_UnitOfBasisForMeasurementCode("WK");
                    service->HSD04_SampleSelectionModulus("2");
                    service->DTP03_DateStart(*qv::DateValue::fromParts(2004, 3, 1));
                } else {
                    // The sparse case: ZZ is expected to add no unit name, leaving "3 " with its
                    // trailing blank, and the missing period leaves a single blank.
                    service->HSD01_QuantityQualifier("ZZ");
                    service->HSD02_Quantity("3");
                }
            }
        }
        modAnalyze::Current278(model);
        // The quotation marks in the file name carry over into the workbook path, so saving is
        // tried with them as well.
        modAnalyze::AnalyzedFilePath((folder_ / "auth \"1\".278").string());
        // The replacement counts its calls and reads importSucceeds_ at each one, so a test can
        // change the outcome between clicks. It captures this, so it must be taken out again
        // before the fixture goes away.
        previousImport_ = frmANSI278Data::SetAuthorizationImport([this] {
            ++imports_;
            return importSucceeds_;
        });
    }
    void TearDown() override {
        frmANSI278Data::SetAuthorizationImport(previousImport_);
        // Drops the model, so the next test does not start with this one's data.
        modAnalyze::Current278(nullptr);
        WindowTest::TearDown();
    }
    frmANSI278Data::AuthorizationImport previousImport_;
    int imports_ = 0;
    bool importSucceeds_ = true;
};

TEST_F(AuthorizationResults, ListsEveryServiceInFileOrderWithItsTexts) {
    frmANSI278Data window;
    EXPECT_EQ(window.windowTitle(), "ANSI 278 Health Care Services Review - Version 1 Release 0");
    auto* grid = window.findChild<QTableWidget*>("fg");
    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 14);
    EXPECT_EQ(grid->horizontalHeaderItem(13)->text(), "Message");
    struct Expected {
        int row, column;
        const char* text;
    };
    const Expected cells[] = {
        {0, 0, "Initial"}, {1, 0, ""},           {0, 1, "Ames"},     {2, 1, "Baker"},  {3, 5, "BakerX"},
        {0, 9, "10 Unit(s)"}, {1, 9, "3 "},     {0, 10, "2 Week(s)"}, {1, 10, " "},    {0, 12, "Lee, Kim"},
        {2, 12, ""},       {0, 6, "3/1/2004"},   {1, 6, ""},         {1, 13, ""},
    };
    // The row and column are added to a failure, since the loop would otherwise not show which
    // cell differed.
    for (const Expected& cell : cells) {
        EXPECT_EQ(grid->item(cell.row, cell.column)->text().toStdString(), cell.text) << cell.row << "," << cell.column;
    }
    // The grid shows this cell as an empty text, but the row data behind it must hold a null.
    EXPECT_TRUE(std::holds_alternative<modUtilities::Null>(window.Rows()[1][13])) << "an empty value is null";
}

TEST_F(AuthorizationResults, SavesAnOwnerOnlyWorkbookBesideTheFile) {
    frmANSI278Data window;
    // Queued before the click, because the question comes up while click() is still running. "No"
    // declines the offer to open the workbook.
    messages_->queueAnswer(qv::MessageAnswer::No);
    window.findChild<QPushButton*>("cmdExportToExcel")->click();
    const std::string path = modAnalyze::AnalyzedFilePath() + ".xlsx";
    EXPECT_EQ(frmANSI278Data::WorkbookPath(), path);
    const std::string bytes = ediscope::testing::readBytes(path);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 2), "PK") << "a workbook is a zip package";
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode. 0600 leaves read and write to the owner and
    // nothing to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].text, "The data has been saved to:\n\n" + path + "\n\nDo you want to open the file now?");
}

TEST_F(AuthorizationResults, ImportSaysHowItWent) {
    frmANSI278Data window;
    auto* import = window.findChild<QPushButton*>("cmdImportAuths");
    import->click();
    importSucceeds_ = false;
    import->click();
    EXPECT_EQ(imports_, 2);
    // Compares the whole list, so the order of the messages counts and an extra one would fail the
    // test.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Authorization import complete!", "Authorization import failed!"}));
    EXPECT_EQ(window.findChild<QTableWidget*>("fg")->rowCount(), 4) << "the grid does not change";
}

}  // namespace
