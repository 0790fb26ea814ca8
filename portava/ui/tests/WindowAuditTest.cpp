// Every window of Portava, shown offscreen at the size it opens with and at its minimum size and
// audited for cut texts and titles, identifier captions, overlapping controls, a jumping Tab
// order, Alt letters two controls share or a control lacks, and lists wider than they show.
#include "portava/ui/ChangePasswordDlg.h"
#include "portava/ui/frmBackupRestore.h"
#include "portava/ui/frmLoginSetup.h"
#include "portava/ui/frmMain.h"
#include "portava/ui/frmOptions.h"

#include "platform/uitesting/WindowAudit.h"
#include "portava/core/tests/PortavaTestSupport.h"

namespace {

class PortavaWindowAudit : public portava::test::PortavaTest {
protected:
    void expectWhole(QWidget& window, const char* name) {
        const QStringList findings = qv::ui::auditEveryCheck(&window, QString::fromLatin1(name));
        EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    }
    CProgramOptions options_;
    portava::test::StandInTool tool_{folder_ / "tool"};
};

TEST_F(PortavaWindowAudit, EveryWindowReadsWhole) {
    ASSERT_TRUE(options_.JavaExecutable(tool_.path().string()));
    ASSERT_TRUE(options_.ClaimsPath((folder_ / "claims").string()));
    ASSERT_TRUE(options_.ReportsPath((folder_ / "reports").string()));
    tool_.version("openjdk version \"17.0.9\" 2023-10-17\n");
    write("claims/claims-0104.837", "ISA");
    write("reports/batch-0104.REC", "report");
    frmMain main({});
    expectWhole(main, "Main window");
    frmOptions options(options_);
    expectWhole(options, "Program Options");
    frmLoginSetup login(options_);
    expectWhole(login, "Log-in setup");
    ChangePasswordDlg password("Enter new password.");
    expectWhole(password, "Change password");
    frmBackupRestore backup(options_);
    expectWhole(backup, "Backup and restore");
}

}  // namespace
