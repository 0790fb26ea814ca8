// The merge window as Fennick and as Brenlow show it, offscreen at the size it opens with and at
// its minimum size, audited for cut texts and titles, identifier captions, overlapping controls, a
// jumping Tab order, an Alt letter two controls or menu items share, a captioned control without
// one and lists wider than they show.
#include "utilities/merge/ui/frmMerge.h"

#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/uitesting/WindowAudit.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "utilities/merge/core/MergeDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(MergeWindowAudit, BothProgramsWindowsReadWhole) {
    qv::test::SettingsSandbox sandbox;
    const std::filesystem::path path = sandbox.folder() / "QvData.mdb";
    qv::test::copyInstalledDatabase(path);
    {
        qv::Database database;
        database.open(path);
        database.execute("INSERT INTO \"Payer Table\" (\"PayerKey\", \"PayerName\", \"PayerID\") VALUES (1, 'Acme Health', 'P1');"
                         "INSERT INTO \"Physician Library Table\" (\"PhyRecID\", \"PhyName\", \"PhyType\") VALUES (1, 'Ann Lee', 'Person')");
    }
    qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(qv::kBillingDatabaseKey, qv::kBillingDatabaseValue, path.string());
    QStringList findings;
    {
        frmMerge fennick(FennickWindow());
        findings << qv::ui::auditEveryCheck(&fennick, QStringLiteral("Fennick"));
    }
    merge::CloseDB();
    {
        frmMerge brenlow(BrenlowWindow());
        findings << qv::ui::auditEveryCheck(&brenlow, QStringLiteral("Brenlow"));
    }
    merge::CloseDB();
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
