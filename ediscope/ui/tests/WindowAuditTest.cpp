// Every window of the analyzer, shown offscreen at the size it opens with and at its minimum size
// and audited for cut texts and titles, identifier captions, overlapping controls, a jumping Tab
// order, Alt letters two controls share or a control lacks, and lists wider than they show.
// The remittance window is audited over a staged 835; with QV_SCREENSHOTS_DIR set
// (scripts/screenshots) it is also drawn there as analyzer-835.png.
#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/model/cls278.h"
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/ui/frm837RulesList.h"
#include "ediscope/ui/frmANSI278Data.h"
#include "ediscope/ui/frmANSI835Data.h"
#include "ediscope/ui/frmANSI835Options.h"
#include "ediscope/ui/frmANSI835ReportOptions.h"
#include "ediscope/ui/frmFileFormats.h"
#include "ediscope/ui/frmMain.h"
#include "ediscope/ui/frmMessageBox.h"
#include "ediscope/ui/tests/UiTestSupport.h"
#include "platform/uitesting/WindowAudit.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ediscope::testing::WindowTest;

class AnalyzerWindowAudit : public WindowTest {
protected:
    enum class Columns { Whole, WiderThanTheScreen };
    // The result windows' grids hold a column for each element of their transaction set (the
    // 835's claims need some 3,300 px, the 278's 1,200): they open as wide as their screen allows
    // and scroll the rest sideways, so the test's small screen cannot show them whole.
    void expectWhole(QWidget& window, const char* name, const QString& picture = {}, Columns columns = Columns::Whole) {
        QStringList findings = qv::ui::auditEveryCheck(&window, QString::fromLatin1(name), picture);
        if (columns == Columns::WiderThanTheScreen) {
            findings.removeIf([](const QString& finding) { return finding.contains(QStringLiteral(": columns need ")); });
        }
        EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(AnalyzerWindowAudit, TheMainWindowAndTheSmallDialogsReadWhole) {
    frmMain main;
    expectWhole(main, "Main window");
    frmFileFormats formats;
    expectWhole(formats, "Unknown File Type");
    frm837RulesList rules;
    expectWhole(rules, "837 rule sets");
    frmMessageBox message;
    message.SetMessage("The file could not be read.");
    expectWhole(message, "Message Box");
    frmANSI835Options options;
    expectWhole(options, "835 options");
    modAnalyze::AnalyzedFilePath((folder_ / "remit.835").string());
    frmANSI835ReportOptions reports;
    expectWhole(reports, "835 report options");
}

TEST_F(AnalyzerWindowAudit, TheRemittanceWindowOverAStaged835ReadsWhole) {
    prepareDatabase();
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    // The analysis engine's fixture: this folder has no 835 of its own.
    const std::filesystem::path remittance =
        (std::filesystem::path(QV_TEST_DATA) / "../../../engine/tests/data/835-claim-with-service-lines.x12").lexically_normal();
    const std::string path = folder_.write("remit.835", ediscope::testing::readBytes(remittance)).string();
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    frmANSI835Data window;
    ASSERT_GT(window.findChild<QTableView*>("fg")->model()->rowCount(), 2) << "the staged lines are listed";
    const QString pictures = qEnvironmentVariable("QV_SCREENSHOTS_DIR");
    expectWhole(window, "835 window", pictures.isEmpty() ? QString() : pictures + QStringLiteral("/analyzer-835.png"),
                Columns::WiderThanTheScreen);
}

TEST_F(AnalyzerWindowAudit, TheAuthorizationWindowOverA278ReadsWhole) {
    auto model = std::make_shared<cls278>();
    auto subscriber = model->cls278_2000A_Col()->Add()->cls278_2000B_Col()->Add()->cls278_2000C_Col()->Add();
    subscriber->NM103_SubscriberLastName("Ames");
    subscriber->NM104_SubscriberNameFirst("Pat");
    auto provider = subscriber->cls278_2000E_Col()->Add();
    provider->NM103_ServiceProviderNameLast("Lee");
    auto service = provider->cls278_2000F_Col()->Add();
    service->UM02_CertificationType("I");
    service->HCR02_CertificationNumber("AUTH1");
    service->HSD01_QuantityQualifier("FL");
    service->HSD02_Quantity("10");
    modAnalyze::Current278(model);
    modAnalyze::AnalyzedFilePath((folder_ / "auth.278").string());
    frmANSI278Data window;
    expectWhole(window, "278 window", {}, Columns::WiderThanTheScreen);
    modAnalyze::Current278(nullptr);
}

}  // namespace
