// Edit states by rights and boxes, validation questions and the certificate caption.
#include "ClaimEntryFixture.h"

namespace claimstest {
namespace {

using namespace claims;
using qv::MessageAnswer;

// The first four values are the user's rights and the page's two boxes; the last two are what
// EnableStatusControls must make of them.
struct StateCase {
    bool security, chargesEntry, permanent, paid;
    bool claimEditable, amountsEditable;
};

class EditStatesByRightsAndBoxes : public ClaimEntryTest, public ::testing::WithParamInterface<StateCase> {};

// The two remaining rights are the same for every row: no right to change locked claims, but the
// right to change paid ones. That is why the Permanent box is enabled only with security off,
// while the Paid box stays enabled throughout.
TEST_P(EditStatesByRightsAndBoxes, FollowTheTable) {
    const StateCase& c = GetParam();
    UserSecurity().bSecurityEnabled = c.security;
    UserSecurity().bChargesEntry = c.chargesEntry;
    UserSecurity().bChangeLockedClaims = false;
    UserSecurity().bChangePaidClaims = true;
    entry->fields.checked[ids::Permanent] = c.permanent;
    entry->fields.checked[ids::Paid] = c.paid;
    entry->EnableStatusControls();
    EXPECT_EQ(entry->states.claimEditable, c.claimEditable);
    EXPECT_EQ(entry->states.amountsEditable, c.amountsEditable);
    EXPECT_EQ(entry->states.permanentEnabled, !c.security);
    EXPECT_TRUE(entry->states.paidEnabled);
    entry->AddServiceLine("3/1/2024", false);
    // A line cell follows the two boxes alone. In the second row the user lacks the charges right
    // and claimEditable is false, yet the code cell can still be edited. The applied column is
    // closed in every row.
    EXPECT_EQ(entry->CanEditLineCell(0, ColCode), !c.permanent && !c.paid);
    EXPECT_FALSE(entry->CanEditLineCell(0, ColApplied));
}

// With security off, the missing charges right in the first row does not matter. Permanent locks
// the claim but leaves the amounts open (third row), while Paid closes both, even for a user who
// may change paid claims (fourth row).
INSTANTIATE_TEST_SUITE_P(Rights, EditStatesByRightsAndBoxes,
                         ::testing::Values(StateCase{false, false, false, false, true, true},
                                           StateCase{true, false, false, false, false, false},
                                           StateCase{true, true, true, false, false, true},
                                           StateCase{true, true, false, true, false, false},
                                           StateCase{true, true, false, false, true, true}));

// The two questions mirror each other: a certificate on the claim that no line is attached to, and
// a line marked as attached while the claim has no certificate. Either one lets the save go on
// after Yes and stops it after No.
TEST_F(ClaimEntryTest, CertificateQuestionsStopTheSaveOnNo) {
    entry->AddServiceLine("3/1/2024", false);
    entry->fields.text[ids::CmnText] = "TEMP";
    answer(MessageAnswer::No);
    EXPECT_FALSE(entry->ValidateClaim());
    EXPECT_EQ(texts(), std::vector<std::string>{"A CMN has been selected but not 'attached' to any service lines.  Do "
                                                "you want to continue?"});
    entry->fields.text[ids::CmnText] = "";
    // "-1" is the checked state of the line's certificate cell.
    entry->lines.setCell(0, ColCmn, "-1");
    answer(MessageAnswer::Yes);
    EXPECT_TRUE(entry->ValidateClaim());
    // The recorder keeps the first question as well, so only the last text is compared.
    EXPECT_EQ(texts().back(),
              "A CMN is required for 1 or more service lines but a CMN as not been selected.  Do you want to continue?");
}

TEST_F(ClaimEntryTest, AuthorizationUnitsAndDatesAreChecked) {
    options([](DataEntryOptionValues& o) { o.ValidateAuths = true; o.AuthReminderUnits = 0; });
    // The certification number holds a quote, so the lookup has to match A'1 as plain text. The
    // star in '971*' stands for the rest of the code, and the question shows the code without it.
    db.execute(R"(INSERT INTO "278_2000F_ServiceLevel" ("PatientFID", "278_2000C_NM109_SubscriberIdentificationCode", "278_HCR02_CertificationNumber", )"
               R"("278_HI01_6_Quantity", "278_DTP03_DateStart", "278_DTP03_DateEnd", "278_HI01_2_ProcedureCode", )"
               R"("278ProductCode") VALUES (9, 'M1', 'A''1', 3, '2024-03-01', '2024-03-31', '971*', '971*'))");
    entry->fields.text[ids::PriorAuth] = "A'1";
    for (const char* date : {"3/30/2024", "3/31/2024", "4/1/2024"}) {
        entry->AddServiceLine(date, false);
        entry->lines.setCell(entry->lines.lineCount() - 1, ColCode, "97110");
        entry->lines.setCell(entry->lines.lineCount() - 1, ColUnits, "2");
    }
    entry->AddServiceLine("3/15/2024", false);
    // A line whose date cannot be read adds nothing to the units: the total stays at 4.00 although
    // its code also matches 971*.
    entry->lines.setCell(3, ColFrom, "not a date");
    entry->lines.setCell(3, ColCode, "97112");
    // Yes to the unit question only leads on to the date question; No to that one is what stops
    // the save.
    answer(MessageAnswer::Yes);
    answer(MessageAnswer::No);
    EXPECT_FALSE(entry->ValidateClaim());
    EXPECT_EQ(texts(),
              (std::vector<std::string>{
                  "You are over the unit limit with authorization 'A'1'\n\n4.00 are used but only 3.00 are allowed.  Do "
                  "you want to continue saving the claim?\n\nClick Yes to save the claim and continue.\nClick No to "
                  "edit the claim.",
                  "At least one service date for procedure code '971' is outside the authorized date range of 3/1/2024 "
                  "to 3/31/2024.  Do you want to continue saving the claim?\n\nClick Yes to save the claim and "
                  "continue.\nClick No to edit the claim."}));
    entry->newClaim = false;
    EXPECT_TRUE(entry->ValidateClaim()) << "a saved claim is never checked again";
}

// No authorization row is inserted, so X9 cannot be found for the patient. That asks a question
// rather than refusing the claim, and here the No makes ValidateClaim return false.
TEST_F(ClaimEntryTest, AMissingAuthorizationIsAQuestion) {
    options([](DataEntryOptionValues& o) { o.ValidateAuths = true; });
    entry->AddServiceLine("3/1/2024", false);
    entry->fields.text[ids::PriorAuth] = "X9";
    answer(MessageAnswer::No);
    EXPECT_FALSE(entry->ValidateClaim());
    EXPECT_EQ(texts().front().rfind("Authorization 'X9' is not on file for this patient.", 0), 0u);
}

// The form code is the element after LQ*UT* and ends at the ~, and other segments may stand before
// it, as XX*1~ does. A code without a caption of its own and a text without such an element both
// give the general "attached" caption; only an empty text offers to attach a form. The & is part
// of the caption and is compared as it stands.
TEST_F(ClaimEntryTest, CertificateCaptionComesFromTheFormCode) {
    for (const auto& [text, caption] : std::vector<std::pair<const char*, const char*>>{
             {"", "Attach C&MN Form"},
             {"XX*1~LQ*UT*48403~", "Oxygen C&MN"},
             {"LQ*UT*0702B~", "Power Operated Vehicle C&MN"},
             {"LQ*UT*9999~", "C&MN Form Attached"},
             {"no element", "C&MN Form Attached"}}) {
        entry->fields.text[ids::CmnText] = text;
        EXPECT_EQ(entry->CertificateCaption(), caption) << text;
    }
}

}  // namespace
}  // namespace claimstest

namespace claimstest {
namespace {

using namespace claims;
using qv::MessageAnswer;

// OnPaid runs in steps: the question, a save through saveView, the Zero Claim dialog, then the
// posting. The first pass ends at the dialog with the claim saved but nothing posted; the second
// goes through to the end.
TEST_F(ClaimEntryTest, PayOffPostsNothingOnCancelAndPaysEveryLineOnOk) {
    options([](DataEntryOptionValues& o) { o.EnterCharge = false; });
    entry->AddServiceLine("3/1/2024", false);
    entry->lines.setCell(0, ColCharge, "$10.00");
    entry->RecalcTotals();
    entry->saveView = [this] { return entry->Save().saved; };
    // The pay-off posts on the program's shared connection, as the page's own connection is in the program.
    SharedDatabase().open(path());
    std::optional<ZeroClaimPayment> given;
    // The handler reads given each time it is called. Empty, it acts as Cancel; once filled below,
    // the same handler returns a payment to post.
    SetZeroClaimDialog([&given] { return given; });
    entry->fields.checked[ids::Paid] = true;
    answer(MessageAnswer::Yes);
    entry->OnPaid();
    EXPECT_EQ(count("Billing Item Payments Table"), 0) << "Cancel in the Zero Claim dialog posts nothing";
    EXPECT_NE(entry->claimId, -1) << "the claim was saved first";

    given = ZeroClaimPayment{"Insurance Pmt", "3/20/2024", "", "", "CHK1", ""};
    // Each OnPaid call asks again, so each needs its own Yes.
    answer(MessageAnswer::Yes);
    entry->OnPaid();
    // Amounts are stored in ten-thousandths, so $10.00 becomes 100000. The check number given in
    // the dialog ends up in PaymentRef2.
    EXPECT_EQ(scalar(R"(SELECT "PaymentAmount" || '|' || "PaymentRef2" FROM "Billing Item Payments Table")"), "100000|CHK1");
    ASSERT_EQ(entry->lines.lineCount(), 1);
    EXPECT_EQ(cell(0, ColApplied), "$10.00");
    EXPECT_EQ(entry->fields.get(ids::Balance), "$0.00");
    // The handler refers to the local variable given, so it must be removed before the test
    // returns.
    SetZeroClaimDialog(nullptr);
    SharedDatabase().close();
}

}  // namespace
}  // namespace claimstest

namespace claimstest {
namespace {

using namespace claims;

// The other-fields view shows the other billing than the normal view, where the patient has a
// secondary payer: a patient without one has only the primary's, and no "Sec" captions.
TEST_F(ClaimEntryTest, TheOtherFieldsViewShowsTheSecondaryBillingOnlyWhereThereIsOne) {
    // The other-fields view flips the billing only when secondaryPayer is not 0. With payer 2, a
    // checked Bill Secondary box and the other view give the primary billing again. With payer 0
    // the view has no effect and the box alone decides, so the last case still shows the
    // secondary.
    struct Case {
        bool billSecondary;
        bool otherFields;
        long secondaryPayer;
        bool secondaryShown;
    };
    for (const Case& c : {Case{false, false, 2, false}, Case{false, true, 2, true}, Case{true, false, 2, true},
                          Case{true, true, 2, false}, Case{false, true, 0, false}, Case{true, true, 0, true}}) {
        entry->fields.checked[ids::BillSecondary] = c.billSecondary;
        entry->otherFieldsShown = c.otherFields;
        entry->patient.secondaryPayer = c.secondaryPayer;
        EXPECT_EQ(entry->ShowsSecondaryBilling(), c.secondaryShown)
            << c.billSecondary << " " << c.otherFields << " " << c.secondaryPayer;
    }
}

TEST_F(ClaimEntryTest, BillSecondaryShowsTheSecondaryStatusAndMayMarkReadyForEdi) {
    options([](DataEntryOptionValues& o) { o.SetReadyForEDIOnSecondary = true; });
    entry->AddServiceLine("3/1/2024", false);
    entry->fields.checked[ids::ReadyForEdi] = false;
    // The claim must have a row before its stamps can be set below.
    ASSERT_TRUE(entry->Save().saved);
    // One stamp of each billing is set and the other left empty, so a status text that mixes up
    // the two billings cannot pass.
    db.execute(R"(UPDATE "Claim Form Table" SET "dtmPrinted" = '2024-01-02', "dtmSecExported" = '2024-02-03 13:45:00')");
    // Loading again brings the stamps just written to the page, where the status text is made from
    // them.
    ASSERT_TRUE(entry->LoadClaim(Patient, entry->claimId, false));
    EXPECT_EQ(entry->fields.get(ids::StatusText), "Printed: 1/2/2024\nNot Exported");
    EXPECT_FALSE(entry->fields.isChecked(ids::ReadyForEdi));
    entry->fields.checked[ids::BillSecondary] = true;
    // Changing the box in the fields triggers nothing by itself; the handler is called as a click
    // would call it. It switches the status to the secondary stamps and, with the option set
    // above, also checks Ready for EDI.
    entry->OnBillSecondary();
    // A stamp with a time of day is shown with it, 13:45 as 1:45:00 PM, while the date-only stamp
    // above shows just the date.
    EXPECT_EQ(entry->fields.get(ids::StatusText), "Sec Not Printed\nSec Exported: 2/3/2024 1:45:00 PM");
    EXPECT_TRUE(entry->fields.isChecked(ids::ReadyForEdi));
    EXPECT_FALSE(entry->HasFollowUps()) << scalar(R"(SELECT quote("dtmFollowUp") FROM "Claim Form Table")");
    db.execute(R"(UPDATE "Claim Form Table" SET "dtmFollowUp" = '2024-01-01')");
    // There is no reload after the UPDATE, so HasFollowUps has to look at the stored row and not
    // at what the page loaded.
    EXPECT_TRUE(entry->HasFollowUps());
}

}  // namespace
}  // namespace claimstest
