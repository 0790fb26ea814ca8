// QvLink's claim list in a process of its own on the database a first start of the main program
// made for a new user: with the new user's settings it lists the charges and payments of the
// group the main program works in that were not transferred yet.
#include "e2e/tests/PrivateHomeTest.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class QvLinkClaimList : public PrivateHomeTest {
protected:
    QvLinkClaimList() : PrivateHomeTest("qv-e2e-qvlink-list") {}
};

TEST_F(QvLinkClaimList, ListsTheNewUsersGroupNotYetTransferred) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    {
        qv::Database database;
        database.open(mainDatabase());
        database.execute(R"(
INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (3, 'Other Group');
INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", "Active") VALUES
  (1, 'Adams', 'Ann', 0, 1), (2, 'Baker', 'Bob', 3, 1);
INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "ClaimStatus", "TotalCharge",
    "ClaimQBTransferred") VALUES
  (11, 1, 0, 'Submitted', 1000000, NULL), (12, 1, 0, 'Submitted', 500000, '2024-03-01 10:00:00'),
  (13, 2, 3, 'Submitted', 700000, NULL);
INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "CPT", "Charges")
  VALUES (21, 11, 1, '2024-01-05', '2024-01-05', '97110', 1000000);
INSERT INTO "Billing Item Payments Table" ("PaymentID", "BillingItemFID", "PatientFID", "ClaimFID", "PaymentClass",
    "PaymentDate", "PaymentAmount") VALUES (31, 21, 1, 11, 'Insurance Pmt', '2024-02-01', 400000);
)");
    }
    ASSERT_EQ(run({QV_QVLINK_LIST_DRIVER}), 0) << output_;
    // The name is last name, first name and middle initial; Ann has none, and no blank stands for it.
    EXPECT_NE(output_.find("11|Adams, Ann|Claim Charges\n"), std::string::npos) << output_;
    EXPECT_NE(output_.find("11|Adams, Ann|Insurance Pmt\n"), std::string::npos) << output_;
    EXPECT_NE(output_.find("rows: 2\n"), std::string::npos) << output_;
}

TEST_F(QvLinkClaimList, RefusesWithoutTheDatabase) {
    EXPECT_EQ(run({QV_QVLINK_LIST_DRIVER}), 1) << output_;
    EXPECT_NE(output_.find("exiting program"), std::string::npos) << output_;
}

}  // namespace
