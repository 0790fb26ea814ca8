// Every window of Vaultry, shown offscreen on a desk's 1280x800 screen at the size it opens with
// and at its minimum size and audited for cut texts and titles, identifier captions, overlapping
// controls, a jumping Tab order, an Alt letter two controls share, a captioned control without
// one and lists wider than they show.
#include "utilities/vaultry/ui/AboutDlg.h"
#include "utilities/vaultry/ui/BackupRestoreDlg.h"
#include "utilities/vaultry/ui/CompactRepairDlg.h"
#include "utilities/vaultry/ui/DatabasePasswordDlg.h"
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
    auto audit = [&findings](QWidget* window, const QString& name) { findings << qv::ui::auditEveryCheck(window, name); };
    CVaultryDlg main({active, sandbox.folder().string() + "/"});
    audit(&main, QStringLiteral("Database Utilities"));
    CBackupDataDlg backup(active, "");
    audit(&backup, QStringLiteral("Backup Data"));
    CRestoreDataDlg restore(active);
    audit(&restore, QStringLiteral("Restore Data"));
    CCompactRepairDlg compact(active);
    audit(&compact, QStringLiteral("Repair and Compact"));
    CDatabasePasswordDlg password(active, true);
    audit(&password, QStringLiteral("Database Password"));
    CDatabasePasswordDlg firstPassword(active, false);
    audit(&firstPassword, QStringLiteral("Database Password, none yet"));
    CAboutDlg about;
    audit(&about, QStringLiteral("About"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
