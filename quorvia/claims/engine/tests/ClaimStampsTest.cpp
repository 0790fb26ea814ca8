// Clearing one of a claim's print and export stamps.
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/claims/engine/ClaimStamps.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below. The choice goes to claims::ClearTimeStamp, and left is the text the
// query must then give: a mark for each stamp still set, in the fixed order P, E, SP, SE, followed
// by the Printed column. Clearing the export stamp, for example, drops only "E," and leaves
// "P,SP,SE,Printed".
struct StampCase {
    int choice;
    const char* left;   // the stamps still set afterwards, and Printed
};
class ClearTimeStamp : public qvtest::BillingDatabaseTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(ClearTimeStamp, ClearsOnlyTheChosenStamp) {
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID") VALUES (9))");
    // All four stamps start out set, so a stamp cleared by mistake shows up as a missing mark.
    db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "Printed", "dtmPrinted", "dtmExported", )"
               R"("dtmSecPrinted", "dtmSecExported") VALUES (5, 9, 'Printed', '2024-01-01', '2024-01-02', '2024-01-03', '2024-01-04'))");
    EXPECT_TRUE(claims::ClearTimeStamp(db, 5, GetParam().choice));
    // A CASE without a match gives NULL, and NULL would swallow the whole || chain, so COALESCE
    // turns it into an empty text.
    EXPECT_EQ(scalar(R"(SELECT COALESCE(CASE WHEN "dtmPrinted" IS NOT NULL THEN 'P,' END, '') || )"
                     R"(COALESCE(CASE WHEN "dtmExported" IS NOT NULL THEN 'E,' END, '') || )"
                     R"(COALESCE(CASE WHEN "dtmSecPrinted" IS NOT NULL THEN 'SP,' END, '') || )"
                     R"(COALESCE(CASE WHEN "dtmSecExported" IS NOT NULL THEN 'SE,' END, '') || "Printed" FROM "Claim Form Table")"),
              GetParam().left);
}

// Only ResetPrint also turns Printed into "Not Printed"; the secondary print choice leaves that
// column alone. The choice 2 clears nothing, yet the call still returns true.
INSTANTIATE_TEST_SUITE_P(Choices, ClearTimeStamp,
                         ::testing::Values(StampCase{claims::ResetExport, "P,SP,SE,Printed"},
                                           StampCase{claims::ResetPrint, "E,SP,SE,Not Printed"},
                                           StampCase{claims::ResetSecondaryExport, "P,E,SP,Printed"},
                                           StampCase{claims::ResetSecondaryPrint, "P,E,SE,Printed"},
                                           StampCase{2, "P,E,SP,SE,Printed"}));

TEST(ClearTimeStampFailure, IsReportedWithTheEnginesText) {
    auto recorder = std::make_shared<qv::RecordingMessageService>();
    const auto previous = qv::installMessageService(recorder);
    // This database is never opened, which is what makes the call fail.
    qv::Database closed;
    EXPECT_FALSE(claims::ClearTimeStamp(closed, 5, claims::ResetPrint));
    // The previous service goes back before the ASSERT, which would leave the test early and keep
    // the recorder installed.
    qv::installMessageService(previous);
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].text.rfind("Error changing status: ", 0), 0u);
}

}  // namespace
