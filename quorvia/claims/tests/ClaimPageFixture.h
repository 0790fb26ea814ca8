// Test helper: the claim page offscreen on a billing database with one patient (9, "Doe, Jo"),
// a message recorder the test answers into, and the page's controls by id.
#pragma once

#include "ClaimWindowTest.h"

#include "platform/ui/ControlId.h"
#include "quorvia/claims/ClaimPage.h"

#include <QTest>

#include <memory>

namespace claimspagetest {

class ClaimPageFixture : public claimswindowtest::ClaimWindowTest {
protected:
    void SetUp() override {
        ClaimWindowTest::SetUp();
        page = std::make_unique<CClaimPage>(db);
        page->resize(1200, 900);
        page->OnInitDialog();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        ASSERT_TRUE(page->LoadClaim(9, -1, true));
    }
    void TearDown() override {
        page.reset();
        ClaimWindowTest::TearDown();
    }
    void addPatient() override {
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", )"
                   R"("PrimaryPayerFKey", "DefaultProcedure", "DefaultfDays") VALUES (9, 'Doe', 'Jo', 0, 4, '99213', 1))");
    }
    template <class T = QWidget>
    T* control(int id) {
        T* found = qv::ui::findControl<T>(page.get(), id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    std::unique_ptr<CClaimPage> page;
};

}  // namespace claimspagetest
