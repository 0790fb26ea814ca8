// Every window of Vaultry, shown offscreen at the size it opens with and at its minimum size and
// audited for cut texts, identifier captions, overlapping controls and a jumping Tab order.
#include "utilities/vaultry/ui/AboutDlg.h"
#include "utilities/vaultry/ui/BackupRestoreDlg.h"
#include "utilities/vaultry/ui/CompactRepairDlg.h"
#include "utilities/vaultry/ui/VaultryDlg.h"

#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/uitesting/WindowAudit.h"
#include "quorvia/db/tests/BillingDatabaseMark.h"

#include <gtest/gtest.h>

namespace {

TEST(VaultryWindowAudit, EveryWindowReadsWhole) {
    qv::test::SettingsSandbox sandbox;
    const std::filesystem::path database = sandbox.folder() / "QvData.mdb";
    qvtest::createDatabase(database, "CREATE TABLE \"Patient Table\" (\"PatientName\" TEXT);");
    qv::test::markAsBillingDatabase(database);
    std::string active = database.string();
    QStringList findings;
    CVaultryDlg main({active, sandbox.folder().string() + "/"});
    findings << qv::ui::auditAtOpeningAndMinimumSize(&main, QStringLiteral("Database Utilities"));
    CBackupDataDlg backup(active, "");
    findings << qv::ui::auditAtOpeningAndMinimumSize(&backup, QStringLiteral("Backup Data"));
    CRestoreDataDlg restore(active);
    findings << qv::ui::auditAtOpeningAndMinimumSize(&restore, QStringLiteral("Restore Data"));
    CCompactRepairDlg compact(active);
    findings << qv::ui::auditAtOpeningAndMinimumSize(&compact, QStringLiteral("Repair and Compact"));
    CAboutDlg about;
    findings << qv::ui::auditAtOpeningAndMinimumSize(&about, QStringLiteral("About"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
