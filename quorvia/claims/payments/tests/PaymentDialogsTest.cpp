// The payment dialogs offscreen, driven by their control ids: Line Item Payments and Zero Claim.
#include "platform/testing/RecordingMessageService.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/claims/payments/LineItemPaymentsDlg.h"
#include "quorvia/claims/payments/ZeroClaimDlg.h"
#include "quorvia/controls/DateTimeEditCtrl.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/db/MarkClaimPaid.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using qv::ui::findControl;

// Drives both payment dialogs through their control ids and checks the widgets, the messages and
// the stored rows. The fixture seeds one service line of $200.00 with one payment of $5.00,
// PaymentID 1, and swaps the message service for a recorder that answers from a queue instead of
// showing boxes. A test therefore queues an answer before the click that asks the question. Stored
// amounts are in ten-thousandths of a dollar, so 50000 is $5.00, and the queries leave out
// PaymentID 1 to see only what a dialog wrote.
class PaymentDialogsTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        // The service in place before is kept for TearDown; from here on each message a dialog
        // shows lands in recorder.
        previous_ = qv::installMessageService(recorder);
        // Default options are set explicitly, so options set earlier in the same process can't
        // change what the dialogs offer.
        DataEntryOptions::Set(DataEntryOptionValues{});
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName") VALUES (9, 'Doe'))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (5, 9))");
        // The charge 2000000 is the $200.00 that inputs() passes as text, and the GUID and the
        // three ids match inputs() as well; change them together.
        db.execute(R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "Charges", "LineItemGUID") )"
                   R"(VALUES (40, 5, 9, 2000000, '{6F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}'))");
        // This row is the $5.00 each Line Item Payments test starts with: one grid row below the
        // headings, and a table count of 1 until something is saved.
        db.execute(R"(INSERT INTO "Billing Item Payments Table" ("PaymentID", "BillingItemFID", "ClaimFID", "PatientFID", )"
                   R"("PaymentType", "PaymentClass", "PaymentAmount", "PaymentDate") VALUES )"
                   R"((1, 40, 5, 9, 'Patient Pmt', 'Patient Pmt', 50000, '2024-01-02'))");
        // The only adjustment code, which makes the Zero Claim reason list two rows long: the
        // blank one and CO45.
        db.execute(R"(INSERT INTO "Code Libraries" ("LibField", "LibCode", "LibDescription", "ContractID") )"
                   R"(VALUES ('Adjustment Codes', 'CO45', 'Over fee', 0))");
    }
    // Puts the earlier service back, so messages of later tests don't go to this test's recorder.
    void TearDown() override { qv::installMessageService(previous_); }

    claims::LinePaymentInputs inputs() const {
        claims::LinePaymentInputs in;
        in.billingItemFid = 40;
        in.claimFid = 5;
        in.patientFid = 9;
        in.lineGuid = "{6F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}";
        in.charge = "$200.00";
        in.defaultPatientAmountDue = "$20.00";
        return in;
    }
    // The texts of the messages recorded so far in this test; the list grows over the whole test,
    // so a size of 1 checked again later means nothing more was said.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& message : recorder->shown()) all.push_back(message.text);
        return all;
    }
    template <typename T>
    static T* control(QWidget* dialog, int id) {
        T* found = findControl<T>(dialog, id);
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value; the id is printed to tell which control is missing.
        EXPECT_NE(found, nullptr) << id;
        return found;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();

private:
    std::shared_ptr<qv::MessageService> previous_;
};

TEST_F(PaymentDialogsTest, TypedEntryIsAddedAndSavedByGotoNext) {
    CLineItemPaymentsDlg dialog(db, inputs());
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* grid = control<CVSFlexGrid>(&dialog, CLineItemPaymentsDlg::kGrid);
    // Two rows are the headings and the seeded payment.
    EXPECT_EQ(grid->GetRows(), 2);
    EXPECT_EQ(grid->GetTextMatrix(1, 0), "Del");
    EXPECT_EQ(grid->GetTextMatrix(1, 2), "$5.00");
    EXPECT_EQ(control<QPushButton>(&dialog, CLineItemPaymentsDlg::kDefaultDue)->text(),
              "&Enter $20.00 for Patient Amount Due");
    auto* type = control<QComboBox>(&dialog, CLineItemPaymentsDlg::kType);
    EXPECT_EQ(type->currentText(), "Insurance Pmt");
    auto* next = control<QPushButton>(&dialog, 1);
    EXPECT_EQ(next->text(), "&Goto Next Service Line");
    auto* amount = control<QLineEdit>(&dialog, CLineItemPaymentsDlg::kAmount);
    amount->setFocus();
    amount->selectAll();
    // A percentage is taken of the line's charge when the edit is left: 15% of $200.00 becomes
    // $30.00. The button text changes already while typing, before the amount is worked out.
    QTest::keyClicks(amount, "15%");
    EXPECT_EQ(next->text(), "Add and &Goto Next Service Line");
    QTest::keyClick(amount, Qt::Key_Return);   // leaving the edit
    EXPECT_EQ(amount->text(), "$30.00");
    // Return has finished the amount without closing the dialog.
    EXPECT_EQ(dialog.result(), 0);
    // The apostrophe checks that a quote in a reference reaches the table unchanged.
    QTest::keyClicks(control<QLineEdit>(&dialog, CLineItemPaymentsDlg::kRef1), "O'Hara");
    QTest::mouseClick(control<QPushButton>(&dialog, CLineItemPaymentsDlg::kAdd), Qt::LeftButton);
    EXPECT_EQ(grid->GetRows(), 3);
    // After an insurance payment the next entry is offered as a contract adjustment.
    EXPECT_EQ(type->currentText(), "Contract Adj");
    // The seeded $5.00 and the new $30.00 make $35.00 applied, which leaves $165.00 of the $200.00
    // charge.
    EXPECT_EQ(control<QLabel>(&dialog, CLineItemPaymentsDlg::kApplied)->text(), "$35.00");
    EXPECT_EQ(control<QLabel>(&dialog, CLineItemPaymentsDlg::kBalance)->text(), "$165.00");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const claims::LinePaymentResults results = dialog.Results();
    EXPECT_TRUE(results.gotoNext);
    EXPECT_EQ(results.insurance.ref1, "O'Hara");
    EXPECT_EQ(results.responsibleParty, "3");
    EXPECT_EQ(count("Billing Item Payments Table"), 2);
    EXPECT_EQ(scalar(R"(SELECT "PaymentRef1" FROM "Billing Item Payments Table" WHERE "PaymentID" <> 1)"), "O'Hara");
}

// The type list offers the payment classes alone. After a contract adjustment the entry line has no
// type chosen; an amount typed there is refused at Close with a word and kept until a type is
// chosen, never dropped unseen.
TEST_F(PaymentDialogsTest, TheTypeListOffersThePaymentClassesAndAnEntryNeedsOne) {
    CLineItemPaymentsDlg dialog(db, inputs());
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* type = control<QComboBox>(&dialog, CLineItemPaymentsDlg::kType);
    QStringList offered;
    for (int i = 0; i < type->count(); ++i) offered << type->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Patient Pmt", "Insurance Pmt", "Contract Adj", "Sec Ins Pmt", "Other Adj"}));
    auto* amount = control<QLineEdit>(&dialog, CLineItemPaymentsDlg::kAmount);
    auto* add = control<QPushButton>(&dialog, CLineItemPaymentsDlg::kAdd);
    control<CDateTimeEditCtrl>(&dialog, CLineItemPaymentsDlg::kDate)->setText("1/3/2024");
    for (const char* typed : {"80", "20"}) {   // the insurance payment, then the contract adjustment offered
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, typed);
        QTest::keyClick(amount, Qt::Key_Return);
        QTest::mouseClick(add, Qt::LeftButton);
    }
    // The first pass adds $80.00 as Insurance Pmt and the second $20.00 as the Contract Adj
    // offered after it; the type is then left unchosen, which the rest of this test depends on.
    EXPECT_EQ(type->currentIndex(), -1) << "no type chosen for the next entry";
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, "12");
    QTest::keyClick(amount, Qt::Key_Return);
    QTest::mouseClick(control<QPushButton>(&dialog, CLineItemPaymentsDlg::kClose), Qt::LeftButton);
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].text, "Choose the Payment Type of this entry: nothing is added without one.");
    EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
    EXPECT_EQ(amount->text(), "$12.00");
    // The two rows added above are still held by the dialog alone: the refused Close has written
    // nothing, so only the seeded payment is stored.
    EXPECT_EQ(count("Billing Item Payments Table"), 1);

    type->setFocus();
    // From no choice, the Down key selects the first entry, and as a keyboard choice it also emits
    // activated, which setCurrentIndex would not.
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(type->currentText(), "Patient Pmt");
    QTest::mouseClick(control<QPushButton>(&dialog, CLineItemPaymentsDlg::kClose), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The rows are sorted in the inner query so that they are joined in the order of their ids.
    // The $80.00, $20.00 and $12.00 appear as 800000, 200000 and 120000, which shows that the
    // second Close saved the pending entry together with the two listed ones.
    EXPECT_EQ(scalar(R"(SELECT group_concat("PaymentType" || ' ' || "PaymentAmount", ', ') FROM )"
                     R"((SELECT * FROM "Billing Item Payments Table" WHERE "PaymentID" <> 1 ORDER BY "PaymentID"))"),
              "Insurance Pmt 800000, Contract Adj 200000, Patient Pmt 120000");
}

// A $0.00 payment typed and answered No: nothing is added or stored, the entry line keeps what was
// typed and Close is plain Close again; typed again and answered Yes at Close, it is recorded.
TEST_F(PaymentDialogsTest, ZeroPaymentIsAskedAboutAndNoKeepsTheEntry) {
    CLineItemPaymentsDlg dialog(db, inputs());
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* grid = control<CVSFlexGrid>(&dialog, CLineItemPaymentsDlg::kGrid);
    auto* type = control<QComboBox>(&dialog, CLineItemPaymentsDlg::kType);
    auto* amount = control<QLineEdit>(&dialog, CLineItemPaymentsDlg::kAmount);
    auto* ref1 = control<QLineEdit>(&dialog, CLineItemPaymentsDlg::kRef1);
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, "0");
    QTest::keyClick(amount, Qt::Key_Return);
    QTest::keyClicks(ref1, "DENIED");
    auto* close = control<QPushButton>(&dialog, CLineItemPaymentsDlg::kClose);
    EXPECT_EQ(close->text(), "Add and &Close");
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    recorder->queueAnswer(qv::MessageAnswer::No);
    QTest::mouseClick(control<QPushButton>(&dialog, CLineItemPaymentsDlg::kAdd), Qt::LeftButton);
    const std::vector<qv::Message> asked = recorder->shown();
    ASSERT_EQ(asked.size(), 1u);
    // rfind with position 0 tests for a prefix, so the wording after the first sentence is left
    // open.
    EXPECT_EQ(asked[0].text.rfind("The amount of this Insurance Pmt is $0.00.", 0), 0u) << asked[0].text;
    EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
    EXPECT_EQ(grid->GetRows(), 2) << "no row added";
    EXPECT_EQ(type->currentText(), "Insurance Pmt");
    EXPECT_EQ(amount->text(), "$0.00");
    EXPECT_EQ(ref1->text(), "DENIED");
    EXPECT_EQ(close->text(), "&Close") << "refused: Close no longer adds it";
    EXPECT_EQ(count("Billing Item Payments Table"), 1);

    // Editing the entry makes it pending again, so Close offers to add it and asks about the zero
    // amount once more. The keys go in behind the text already there, giving DENIED BY PAYER.
    QTest::keyClicks(ref1, " BY PAYER");
    EXPECT_EQ(close->text(), "Add and &Close");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(scalar(R"(SELECT "PaymentAmount" || '|' || "PaymentRef1" FROM "Billing Item Payments Table" )"
                     R"(WHERE "PaymentID" <> 1)"),
              "0|DENIED BY PAYER");
}

// The desk payment of the clerk's day: Patient Pmt $20.00 CASH added and listed, then $5.00 typed
// without a type. Add refuses it, and from then on Close is plain Close again, also once the amount
// is back to $0.00: Close saves the listed payment and leaves the refused entry out.
TEST_F(PaymentDialogsTest, ARefusedEntryGivesClosePlainAgainAndCloseKeepsTheListedRow) {
    CLineItemPaymentsDlg dialog(db, inputs());
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.show();   // as the claim page opens it: Add is the button Enter presses
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* type = control<QComboBox>(&dialog, CLineItemPaymentsDlg::kType);
    auto* amount = control<QLineEdit>(&dialog, CLineItemPaymentsDlg::kAmount);
    auto* close = control<QPushButton>(&dialog, CLineItemPaymentsDlg::kClose);
    auto* next = control<QPushButton>(&dialog, 1);
    // Replaces the amount and leaves the edit with Tab, which finishes the amount without sending
    // Enter to the shown dialog and its Add button.
    auto typeAmount = [amount](const char* typed) {
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, typed);
        QTest::keyClick(amount, Qt::Key_Tab);
    };
    type->setCurrentIndex(type->findText("Patient Pmt"));
    // setCurrentIndex alone doesn't emit activated, so the signal is sent by hand to stand for the
    // user's choice.
    emit type->activated(type->currentIndex());
    typeAmount("20");
    QTest::keyClicks(control<QLineEdit>(&dialog, CLineItemPaymentsDlg::kRef1), "CASH");
    QTest::mouseClick(control<QPushButton>(&dialog, CLineItemPaymentsDlg::kAdd), Qt::LeftButton);
    EXPECT_EQ(control<CVSFlexGrid>(&dialog, CLineItemPaymentsDlg::kGrid)->GetRows(), 3);
    EXPECT_EQ(control<QLabel>(&dialog, CLineItemPaymentsDlg::kApplied)->text(), "$25.00");
    // The refusal below needs an entry without a type, so the test stops here if one is still
    // chosen.
    ASSERT_EQ(type->currentIndex(), -1);

    typeAmount("5");
    EXPECT_EQ(close->text(), "Add and &Close");
    // Close tries to add the pending $5.00 first; with no type it is refused, and the dialog
    // neither closes nor saves the listed row yet.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(texts(), std::vector<std::string>{"Choose the Payment Type of this entry: nothing is added without one."});
    EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
    EXPECT_EQ(amount->text(), "$5.00") << "the refused entry stays as typed";
    EXPECT_EQ(close->text(), "&Close");
    EXPECT_EQ(next->text(), "&Goto Next Service Line");

    // Typed again it is pending again; cleared back to no amount it holds nothing to add.
    typeAmount("7");
    EXPECT_EQ(close->text(), "Add and &Close");
    typeAmount("0");
    EXPECT_EQ(amount->text(), "$0.00");
    EXPECT_EQ(close->text(), "&Close");
    EXPECT_EQ(next->text(), "&Goto Next Service Line");

    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Still the one message from the refusal: the second Close had no pending entry to ask about.
    EXPECT_EQ(texts().size(), 1u) << "nothing more asked";
    EXPECT_EQ(scalar(R"(SELECT "PaymentType" || ' ' || "PaymentAmount" || ' ' || "PaymentRef1" FROM )"
                     R"("Billing Item Payments Table" WHERE "PaymentID" <> 1)"),
              "Patient Pmt 200000 CASH");
    // The seeded $5.00 and the listed $20.00; the refused $5.00 and the later $7.00 are not
    // counted.
    EXPECT_EQ(dialog.Results().totalApplied, qv::parseCurrency("25"));
}

// Every way out but a closing button, after a row was added: the question names the row, and Enter
// (No) keeps the dialog open with the row listed; Yes discards it and stores nothing.
class LeavingLineItemPayments : public PaymentDialogsTest,
                                public ::testing::WithParamInterface<std::pair<const char*, void (*)(QDialog&)>> {};

// Runs each way out twice on one dialog with a listed row. The first time no answer is queued and
// the dialog must stay; the second time Yes is queued and it must end as rejected.
TEST_P(LeavingLineItemPayments, AsksBeforeItDropsARowAddedAndEnterKeepsIt) {
    CLineItemPaymentsDlg dialog(db, inputs());
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.show();   // as the claim page opens it: Add is the button Enter presses
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* type = control<QComboBox>(&dialog, CLineItemPaymentsDlg::kType);
    type->setCurrentIndex(type->findText("Patient Pmt"));
    emit type->activated(type->currentIndex());
    auto* amount = control<QLineEdit>(&dialog, CLineItemPaymentsDlg::kAmount);
    amount->setFocus();
    amount->selectAll();
    // The amount gets no Tab or Return here, yet the row must be listed as $20.00.
    QTest::keyClicks(amount, "20");
    QTest::keyClicks(control<QLineEdit>(&dialog, CLineItemPaymentsDlg::kRef1), "CASH");
    QTest::mouseClick(control<QPushButton>(&dialog, CLineItemPaymentsDlg::kAdd), Qt::LeftButton);
    auto* grid = control<CVSFlexGrid>(&dialog, CLineItemPaymentsDlg::kGrid);
    ASSERT_EQ(grid->GetRows(), 3);

    GetParam().second(dialog);
    ASSERT_EQ(texts().size(), 1u);
    // The date was never typed, so the row carries today's date, formatted here as the dialog is
    // expected to format it.
    EXPECT_EQ(texts()[0], "This payment was added or changed here and is not saved yet:\n\nPatient Pmt $20.00 on " +
                              qv::locale::formatShortDate(qv::DateValue::today()) +
                              " (CASH)\n\nDiscard it?  No keeps it listed: Close saves it.");
    EXPECT_EQ(recorder->shown()[0].defaultButton, 1) << "Enter answers No";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(grid->GetRows(), 3) << "the row is still listed";

    recorder->queueAnswer(qv::MessageAnswer::Yes);
    GetParam().second(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Only the seeded payment remains, so the discarded row was never written.
    EXPECT_EQ(count("Billing Item Payments Table"), 1);
}

// Each parameter pairs a name with the action that leaves the dialog. The name becomes the end of
// the test's name, so it must consist of letters, digits or underscores and be unique in the
// suite.
INSTANTIATE_TEST_SUITE_P(
    WaysOut, LeavingLineItemPayments,
    ::testing::Values(
        std::pair<const char*, void (*)(QDialog&)>{
            "Cancel", [](QDialog& dialog) { QTest::mouseClick(findControl<QPushButton>(&dialog, 2), Qt::LeftButton); }},
        std::pair<const char*, void (*)(QDialog&)>{"Esc", [](QDialog& dialog) {
                                                       // The key goes to the Note edit, as it would for a
                                                       // user typing there, and has to reach the dialog
                                                       // from its child.
                                                       QTest::keyClick(findControl(&dialog, CLineItemPaymentsDlg::kNote),
                                                                       Qt::Key_Escape);
                                                   }},
        std::pair<const char*, void (*)(QDialog&)>{"WindowClose", [](QDialog& dialog) { dialog.close(); }}),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(PaymentDialogsTest, ReadOnlyHidesTheEntryLineAndCancelWritesNothing) {
    claims::LinePaymentInputs in = inputs();
    in.readOnly = true;
    CLineItemPaymentsDlg dialog(db, in);
    // Children of a dialog that isn't shown report isVisible() as false, so without this call the
    // checks for hidden controls would pass whatever the dialog did.
    dialog.show();
    ASSERT_TRUE(dialog.OnInitDialog());
    for (int id : {CLineItemPaymentsDlg::kType, CLineItemPaymentsDlg::kAmount, CLineItemPaymentsDlg::kAdd,
                   CLineItemPaymentsDlg::kDefaultDue, CLineItemPaymentsDlg::kHint}) {
        EXPECT_FALSE(findControl(&dialog, id)->isVisible()) << id;
    }
    EXPECT_FALSE(findControl(&dialog, CLineItemPaymentsDlg::kParty)->isEnabled());
    // A writable dialog has Del in this cell; read-only, the row offers no deletion.
    EXPECT_EQ(control<CVSFlexGrid>(&dialog, CLineItemPaymentsDlg::kGrid)->GetTextMatrix(1, 0), "");
    QTest::mouseClick(control<QPushButton>(&dialog, 2), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(count("Billing Item Payments Table"), 1);
}

TEST_F(PaymentDialogsTest, ZeroClaimOkUntouchedGivesInsuranceTodayAndEmptyValues) {
    CZeroClaimDlg dialog(db);
    auto* reasons = control<QComboBox>(&dialog, CZeroClaimDlg::kReason);
    EXPECT_EQ(reasons->count(), 2);
    // The list shows no type, yet the value returned below is Insurance Pmt: it comes from the
    // member's initial value, not from the list.
    EXPECT_EQ(control<QComboBox>(&dialog, CZeroClaimDlg::kType)->currentIndex(), -1);
    QTest::mouseClick(control<QPushButton>(&dialog, 1), Qt::LeftButton);
    const ZeroClaimPayment values = dialog.Values();
    EXPECT_EQ(values.type, "Insurance Pmt");
    EXPECT_EQ(values.date, qv::locale::formatShortDate(qv::DateValue::today()));
    // Joined, the four values are empty only if each of them is.
    EXPECT_EQ(values.ref1 + values.ref2 + values.reasonCode + values.note, "");
}

TEST_F(PaymentDialogsTest, ZeroClaimTakesTheChosenTypeAndCode) {
    CZeroClaimDlg dialog(db);
    auto* type = control<QComboBox>(&dialog, CZeroClaimDlg::kType);
    type->setCurrentIndex(type->findText("Contract Adj"));
    // Both lists need activated sent by hand, because the dialog takes the type and the reason
    // from that signal and not from the lists at OK.
    emit type->activated(type->currentIndex());
    auto* reasons = control<QComboBox>(&dialog, CZeroClaimDlg::kReason);
    // Row 0 is the blank reason, so row 1 is the seeded code; the value returned is the code
    // alone, without its description.
    reasons->setCurrentIndex(1);
    emit reasons->activated(1);
    QTest::keyClicks(control<QLineEdit>(&dialog, CZeroClaimDlg::kRef2), "1001");
    // Ref 2 is copied from its edit here; Values() called earlier would return it empty.
    dialog.accept();
    const ZeroClaimPayment values = dialog.Values();
    EXPECT_EQ(values.type, "Contract Adj");
    EXPECT_EQ(values.reasonCode, "CO45");
    EXPECT_EQ(values.ref2, "1001");
}

}  // namespace
