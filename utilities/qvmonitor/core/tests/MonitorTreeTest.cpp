// The monitor's tree from fixture rows: workstations with and without locks, operation locks,
// patients with parts of their name missing, and rows of one workstation kept together.
#include "utilities/qvmonitor/core/MonitorTree.h"

#include "platform/db/Database.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "utilities/qvmonitor/core/DatabaseStats.h"

#include <gtest/gtest.h>

namespace {

using qvmonitor::TreeItem;

std::string describe(const std::vector<TreeItem>& tree) {
    std::string out;
    for (const TreeItem& top : tree) {
        out += "[" + top.key + "] " + top.text + "\n";
        for (const TreeItem& child : top.children) out += "  [" + child.key + "] " + child.text + "\n";
    }
    return out;
}

class MonitorTree : public ::testing::Test {
protected:
    void SetUp() override {
        qvtest::createDatabase(path(), "CREATE TABLE \"User Table\" (\"ProgID\" TEXT, \"ComputerName\" TEXT, \"ComputerID\" TEXT, \"SessionStart\" TEXT);"
                   "CREATE TABLE \"Record Lock Table\" (\"lngPatientFID\" INTEGER PRIMARY KEY, \"strUserName\" TEXT, \"dtmLocked\" TEXT);"
                   "CREATE TABLE \"Patient Table\" (\"PatientID\" INTEGER PRIMARY KEY, \"PatientLastName\" TEXT, "
                   "\"PatientFirstName\" TEXT, \"PatientMI\" TEXT, \"PatientAccountNo\" TEXT);");
    }
    void TearDown() override { qv::holdDatabasePassword({}); }
    std::filesystem::path path() const { return folder_.file("QvData.mdb"); }
    void run(const std::string& sql) {
        qv::Database db;
        db.open(path());
        db.execute(sql);
    }
    qv::test::TempFolder folder_{"qv-monitor"};
};

TEST_F(MonitorTree, NoWorkstationGivesTheSingleNotice) {
    EXPECT_EQ(describe(qvmonitor::LoadMonitorTree(path())), "[] There are no Quorvia Pellimar users.\n");
}

TEST_F(MonitorTree, GroupsLocksUnderTheirWorkstationWithTheNameRules) {
    run("INSERT INTO \"User Table\" VALUES ('Quorvia', 'front', '{B2}', '2026-03-07 08:05:00'),"
        "  ('Quorvia', 'desk', '{A1}', '2026-03-07 13:45:00'), ('Quorvia', 'lab', '1234', '2026-03-07 09:00:00');"
        "INSERT INTO \"Patient Table\" VALUES (12, 'O''Neil', 'Ann', 'Q', 'ACC-1'), (14, 'Roe', 'Bo', NULL, NULL),"
        "  (15, NULL, NULL, NULL, 'ACC-9'), (16, 'Holloway', NULL, NULL, NULL), (17, NULL, ' Kim ', NULL, 'ACC-4');"
        // Locks of one workstation interleaved with another's: the tree keeps each under its own item.
        "INSERT INTO \"Record Lock Table\" VALUES (12, '{A1}', '2026-03-07 14:00:00'), (-3, '{B2}', '2026-03-07 08:10:00'),"
        "  (14, '{A1}', '2026-03-07 14:01:00'), (15, '{B2}', '2026-03-07 08:11:00'), (77, '{B2}', NULL),"
        "  (16, '{A1}', '2026-03-07 14:02:00'), (17, '{A1}', '2026-03-07 14:03:00');");
    EXPECT_EQ(describe(qvmonitor::LoadMonitorTree(path())),
              "[{A1}] desk - Quorvia Opened: 3/7/2026 1:45:00 PM\n"
              "  [12 D] O'Neil, Ann Q - ACC-1 - Opened: 3/7/2026 2:00:00 PM\n"
              "  [14 D] Roe, Bo - Opened: 3/7/2026 2:01:00 PM\n"
              "  [16 D] Holloway - Opened: 3/7/2026 2:02:00 PM\n"
              "  [17 D] Kim - ACC-4 - Opened: 3/7/2026 2:03:00 PM\n"
              "[{B2}] front - Quorvia Opened: 3/7/2026 8:05:00 AM\n"
              "  [-3 D] New Patient\n"
              "  [15 D] New Patient\n"
              "  [77 D] New Patient\n"
              "[1234 G] lab - Quorvia Opened: 3/7/2026 9:00:00 AM\n");
}

// A protected database: the tree and the row counts read with the password held (from
// QUORVIA_DBPASSWORD or "DBPassword -") as without one; with none or a wrong one both are refused
// with the text that names the file and how to give the password, and the file is left as it was.
TEST_F(MonitorTree, AProtectedDatabaseIsReadOnlyWithItsPassword) {
    run("INSERT INTO \"User Table\" VALUES ('Quorvia', 'desk', '{A1}', '2026-03-07 13:45:00');"
        "INSERT INTO \"Record Lock Table\" VALUES (-3, '{A1}', '2026-03-07 14:00:00');");
    const qv::DateValue now = *qv::DateValue::fromIso("2026-03-07 15:00:00");
    const std::string tree = describe(qvmonitor::LoadMonitorTree(path()));
    const std::string counts = qvmonitor::LoadDatabaseStats(path(), now);
    {
        qv::Database db;
        db.open(path());
        db.setPassword("", "Secret 1");
    }
    const std::string before = qv::test::readFileBytes(path());
    for (const char* held : {"", "secret 1"}) {
        SCOPED_TRACE(held);
        qv::holdDatabasePassword(held);
        const std::string refusal = qv::databasePasswordRefusal(path(), *held != '\0');
        for (const qv::DbError& refused : {qvtest::caughtError([&] { qvmonitor::LoadMonitorTree(path()); }),
                                           qvtest::caughtError([&] { qvmonitor::LoadDatabaseStats(path(), now); })}) {
            EXPECT_EQ(refused.code(), qv::DbError::NotValidPassword);
            EXPECT_EQ(refused.description(), refusal);
        }
        EXPECT_EQ(qv::test::readFileBytes(path()), before);
    }
    qv::holdDatabasePassword("Secret 1");
    EXPECT_EQ(describe(qvmonitor::LoadMonitorTree(path())), tree);
    EXPECT_EQ(qvmonitor::LoadDatabaseStats(path(), now), counts);
}

}  // namespace
