// The monitor window offscreen at the size it opens with and at its minimum size, audited for
// cut texts and titles, identifier captions, overlapping controls, a jumping Tab order, an Alt
// letter two controls or menu items share, a captioned control without one and lists wider than
// they show.
#include "utilities/qvmonitor/ui/frmMain.h"

#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/uitesting/WindowAudit.h"

#include <gtest/gtest.h>

namespace {

TEST(MonitorWindowAudit, TheWindowReadsWhole) {
    qv::test::SettingsSandbox sandbox;
    const std::filesystem::path path = sandbox.folder() / "QvData.mdb";
    qvtest::createDatabase(path, "CREATE TABLE \"User Table\" (\"ComputerName\" TEXT, \"ComputerID\" TEXT, \"SessionStart\" TEXT);"
                                 "CREATE TABLE \"Record Lock Table\" (\"lngPatientFID\" INTEGER PRIMARY KEY, \"strUserName\" TEXT, \"dtmLocked\" TEXT);"
                                 "INSERT INTO \"User Table\" VALUES ('front-desk', '{A1}', '2026-03-07 13:45:00');");
    ASSERT_TRUE(qv::SettingsStore(qv::SettingsRoot::CurrentUser)
                    .write("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "Database", path.string()));
    frmMain window;
    const QStringList findings = qv::ui::auditEveryCheck(&window, QStringLiteral("Monitor"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
