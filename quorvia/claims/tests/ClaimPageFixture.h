// Test helper: the claim page offscreen on a billing database with one patient (9, "Doe, Jo"),
// a message recorder the test answers into, and the page's controls by id.
#pragma once

#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/app/DataEntryOptions.h"
#include "quorvia/app/ProgramState.h"
#include "quorvia/app/UserSecurity.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QTest>

#include <memory>

namespace claimspagetest {

class ClaimPageFixture : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        previous_ = qv::installMessageService(recorder);
        DataEntryOptions::Set(DataEntryOptionValues{});
        UserSecurity().bSecurityEnabled = false;
        Program().currentContract.clear();
        Program().databaseFolder = folder.path().string() + "/";
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", )"
                   R"("PrimaryPayerFKey", "DefaultProcedure", "DefaultfDays") VALUES (9, 'Doe', 'Jo', 0, 4, '99213', 1))");
        page = std::make_unique<CClaimPage>(db);
        page->resize(1200, 900);
        page->OnInitDialog();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        ASSERT_TRUE(page->LoadClaim(9, -1, true));
    }
    void TearDown() override {
        page.reset();
        qv::installMessageService(previous_);
        UserSecurity().bSecurityEnabled = true;
        Program().databaseFolder.clear();
    }
    template <class T = QWidget>
    T* control(int id) {
        T* found = qv::ui::findControl<T>(page.get(), id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::unique_ptr<CClaimPage> page;

private:
    std::shared_ptr<qv::MessageService> previous_;
};

}  // namespace claimspagetest
