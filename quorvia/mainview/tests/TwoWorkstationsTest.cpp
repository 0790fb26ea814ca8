// Two workstations as two processes on one database file: a patient the other one holds can be
// neither loaded (the refusal says which workstation holds it since when) nor deleted here, and is
// free again once the other one has ended.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/shell/ChildProcess.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitForFile.h"
#include "quorvia/mainview/PatientListDlg.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include <chrono>
#include <filesystem>

namespace {

class TwoWorkstationsTest : public mainviewtest::MainViewTest {};

TEST_F(TwoWorkstationsTest, APatientTheOtherProcessHoldsCanNeitherBeLoadedNorDeleted) {
    // The other workstation holds patient 12.
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", "Active")
                  VALUES (12, 'Held', 'Ann', 0, 1))");
    qv::test::TempFolder handshake{"two-workstations"};
    qv::StartResult started = qv::startProcess({QV_SECOND_WORKSTATION, "hold", path().string(), handshake.path().string()});
    ASSERT_TRUE(started.started()) << started.reason;
    qv::ChildProcess& second = started.process;
    ASSERT_TRUE(qv::test::waitForFile(handshake.file("ready"), &second)) << "the second workstation did not start";

    view->LoadPatient("12", false);
    // The refusal names the other workstation as it registered and when it took the patient.
    const std::string name = scalar(R"(SELECT u."ComputerName" FROM "Record Lock Table" r JOIN "User Table" u )"
                                    R"(ON u."ComputerID" = r."strUserName" WHERE r."lngPatientFID" = 12)");
    const std::optional<qv::DateValue> since = qv::DateValue::fromIso(
        scalar(R"(SELECT COALESCE(r."dtmLocked", u."SessionStart") FROM "Record Lock Table" r JOIN "User Table" u )"
               R"(ON u."ComputerID" = r."strUserName" WHERE r."lngPatientFID" = 12)"));
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(since.has_value());
    EXPECT_EQ(lastMessage(),
              "That patient is currently locked by another user.  Please select a different patient or wait and try again."
              "\n\nIt is open on the workstation \"" + name + "\" since " + qv::locale::formatDateTime(*since) + ".");
    EXPECT_TRUE(view->IsNewPatient());

    CPatientListDlg list;
    ASSERT_TRUE(list.Prepare());
    list.List()->selectAll();
    qv::ui::findControl<QPushButton>(&list, CPatientListDlg::IDC_DELETE)->click();   // the recorder answers Yes
    EXPECT_EQ(lastMessage(), "One or more patients were skipped because another workstation is using them.");
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Patient Table" WHERE "PatientID" = 12)"), "1");

    handshake.write("quit", "");
    ASSERT_TRUE(second.waitForExit(std::chrono::seconds(120)));
    EXPECT_EQ(second.exitCode(), 0);
    view->LoadPatient("12", false);
    EXPECT_FALSE(view->IsNewPatient());
    EXPECT_EQ(edit(1003)->text(), "Held");
}

}  // namespace
