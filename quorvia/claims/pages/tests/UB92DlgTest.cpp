// UB-92 Information driven by its controls, offscreen: the question on OK, the last type of bill,
// a refused save that keeps the dialog, delete, the previous claim's values, the quantity codes offered
// and the Alt letters of its captions.
#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/claims/engine/UB92Record.h"
#include "quorvia/claims/pages/UB92Dlg.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

// Opens the dialog on one of two claims of the same patient, works its controls and compares the
// stored row with what the screen showed. The dialog is not run modally: a click on a button
// finishes its work at once, and result() then tells whether it closed as accepted. Rows are
// prepared and read back through the claims functions, past the dialog. Two things outlast a
// single dialog within a test: the recorder's list of messages, and the profile entry
// DefaultTypeOfBill, which fills the type of bill of a claim without a row.
class UB92DlgTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        previous_ = qv::installMessageService(recorder);
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'Doe', 0))");
        // Claim 1 is the earlier of the two, so its values are the ones that claim 2 can copy. The
        // patient row goes in first because both claims refer to it.
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "dtmFirstClaimDate") VALUES
                      (1, 9, 0, '2026-01-05'), (2, 9, 0, '2026-03-05'))");
    }
    void TearDown() override { qv::installMessageService(previous_); }

    // Both ids must be set before OnInitDialog(), which uses the claim id to load the row into the
    // controls.
    std::unique_ptr<CUB92Dlg> open(long claimId, long patientId = 9) {
        auto dialog = std::make_unique<CUB92Dlg>(db);
        dialog->m_lClaimID = claimId;
        dialog->m_lPatientID = patientId;
        dialog->OnInitDialog();
        return dialog;
    }
    // On screen and active, so that Alt letters and the focus work as for the clerk.
    static void showActive(CUB92Dlg& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    static QLineEdit* edit(CUB92Dlg& dialog, int id) { return qv::ui::findControl<QLineEdit>(&dialog, id); }
    // click() runs the button's handler before it returns, so results can be checked on the next
    // line. Button 1 is OK.
    static void click(CUB92Dlg& dialog, int id) { qv::ui::findControl<QPushButton>(&dialog, id)->click(); }
    // The list grows through the whole test, so loops look at the last entry or compare the size
    // before and after.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& m : recorder->shown()) all.push_back(m.text);
        return all;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();

private:
    std::shared_ptr<qv::MessageService> previous_;
};

// The row count is checked along with the result, so a dialog that stayed open but had saved would
// be noticed.
TEST_F(UB92DlgTest, BothEmptyAsksAndOnlyYesSaves) {
    // With a default left in the profile the type of bill would be filled on opening and the
    // question would not come up.
    WriteProfileString("Defaults", "DefaultTypeOfBill", "");
    struct Case {
        qv::MessageAnswer answer;
        bool saved;
    };
    // Yes comes last because it stores a row; after Cancel and No the table must still be empty.
    for (const Case c : {Case{qv::MessageAnswer::Cancel, false}, Case{qv::MessageAnswer::No, false},
                         Case{qv::MessageAnswer::Yes, true}}) {
        auto dialog = open(1);
        // This gives the dialog something to lose: the typed 1 has to be there after each answer.
        edit(*dialog, 1829)->setText("1");
        recorder->queueAnswer(c.answer);
        click(*dialog, 1);
        EXPECT_EQ(texts().back(),
                  "The type of bill and/or patient status is not populated.  Do you still want to save the data and "
                  "close the window?");
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.saved);
        EXPECT_EQ(count("UB92 Table"), c.saved ? 1 : 0);
        EXPECT_EQ(edit(*dialog, 1829)->text(), "1");
    }
}

TEST_F(UB92DlgTest, ATypeOfBillSavesWithoutAskingAndStartsTheNextClaim) {
    auto dialog = open(1);
    edit(*dialog, CUB92Dlg::IDC_TYPE_OF_BILL)->setText("111");
    edit(*dialog, 1827)->setText("1/2/2026");
    edit(*dialog, 1820)->setText("$12.50");
    edit(*dialog, CUB92Dlg::IDC_QUANTITY)->setText("2.5");
    // Row 7 of the list holds code 7, and the code is what is stored, not the words beside it.
    qv::ui::findControl<CMultiColumnComboBox>(dialog.get(), CUB92Dlg::IDC_ADMISSION_SOURCE)->setCurrentIndex(7);
    click(*dialog, 1);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const auto stored = claims::LoadUB92(db, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get("UB92AdmissionSource"), "7");
    // The amount is kept as the text typed, dollar sign included, while the quantity is stored as
    // a number.
    EXPECT_EQ(stored->get("UB92ValueCodeAmount1"), "$12.50");
    EXPECT_EQ(stored->quantity, 2.5);
    // The status is empty and still no question came: one of the two fields is enough.
    EXPECT_EQ(stored->get("UB92PatientStatus"), "");

    // Claim 2 has no row, so it starts with the type of bill saved last; the admission date
    // belongs to claim 1 and is not carried over.
    auto next = open(2);
    EXPECT_EQ(edit(*next, CUB92Dlg::IDC_TYPE_OF_BILL)->text(), "111");
    EXPECT_EQ(edit(*next, 1827)->text(), "");
    auto again = open(1);
    EXPECT_EQ(edit(*again, 1827)->text(), "1/2/2026");
    auto* source = qv::ui::findControl<CMultiColumnComboBox>(again.get(), CUB92Dlg::IDC_ADMISSION_SOURCE);
    // The window text is the bare code used for storing; the closed box adds the meaning for the
    // reader.
    EXPECT_EQ(source->GetWindowText(), "7");
    EXPECT_EQ(source->ClosedText(source->currentIndex()), "7 - Emergency") << "closed, the box shows code and words";
}

TEST_F(UB92DlgTest, ARefusedSaveKeepsTheDialogAndItsValues) {
    auto dialog = open(1);
    // A valid type of bill gets past the checks in OnOK(), so that the save itself is what fails.
    edit(*dialog, CUB92Dlg::IDC_TYPE_OF_BILL)->setText("111");
    // There is no month 13 and no day 45, so the save is refused after OK has been pressed.
    edit(*dialog, 1812)->setText("13/45/2026");
    click(*dialog, 1);
    ASSERT_EQ(texts().size(), 1u);
    // rfind with position 0 tests for a beginning: the message has to start with this prefix, and
    // what follows is left open.
    EXPECT_EQ(texts()[0].rfind("CUB92Dlg::SaveFields: ", 0), 0u);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(edit(*dialog, CUB92Dlg::IDC_TYPE_OF_BILL)->text(), "111");
    EXPECT_EQ(count("UB92 Table"), 0);

    // Claim id 0 means none was set: SaveFields() reports it and the dialog stays open.
    auto noClaim = open(0);
    edit(*noClaim, CUB92Dlg::IDC_TYPE_OF_BILL)->setText("111");
    click(*noClaim, 1);
    EXPECT_EQ(texts().back(), "There is no Claim ID set for this UB92 record, data will not be saved.");
    EXPECT_NE(noClaim->result(), QDialog::Accepted);
}

TEST_F(UB92DlgTest, AdmissionHourTakesAtMostFourDigits) {
    auto dialog = open(1);
    QLineEdit* hour = edit(*dialog, CUB92Dlg::IDC_ADMISSION_HOUR);
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Refused keys are skipped and later ones still count: 12a3 becomes 123, and -9:30 loses its
    // sign and colon to give 930.
    for (const Case c : {Case{"12a3", "123"}, Case{"123456", "1234"}, Case{"-9:30", "930"}}) {
        hour->clear();
        // Sent key by key because setText() is not checked by a validator in Qt.
        QTest::keyClicks(hour, QString::fromUtf8(c.typed));
        EXPECT_EQ(hour->text().toStdString(), c.kept) << c.typed;
    }
}

TEST_F(UB92DlgTest, DeleteAsksAndClosesAsCancelled) {
    claims::UB92Values values;
    values.text["UB92TypeOfBill"] = "111";
    // Stored directly, so the delete test does not depend on the dialog's own save.
    claims::SaveUB92(db, 1, values);
    auto kept = open(1);
    recorder->queueAnswer(qv::MessageAnswer::No);
    click(*kept, CUB92Dlg::IDC_DELETE);
    EXPECT_EQ(texts().back(), "Are you sure you want to delete this record?");
    EXPECT_EQ(count("UB92 Table"), 1);
    auto dialog = open(1);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    click(*dialog, CUB92Dlg::IDC_DELETE);
    EXPECT_EQ(count("UB92 Table"), 0);
    // Delete ends the dialog as cancelled, so nothing on screen is saved again after the row has
    // gone.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Claim 2 has no row: the question is still asked, and answering Yes brings no further
    // message.
    auto none = open(2);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    click(*none, CUB92Dlg::IDC_DELETE);
    EXPECT_EQ(texts().back(), "Are you sure you want to delete this record?");
}

TEST_F(UB92DlgTest, QuantityCodesAreOfferedWithTheirMeaningsAfterNone) {
    auto dialog = open(2);
    const auto* list = qv::ui::findControl<CMultiColumnComboBox>(dialog.get(), CUB92Dlg::IDC_QUANTITY_CODE);
    std::vector<std::string> rows;
    for (int i = 0; i < list->count(); ++i)
        rows.push_back((list->ColumnText(i, 0) + "|" + list->ColumnText(i, 1)).toStdString());
    // The first entry, a lone bar, is the empty row for no code; the others are code and meaning
    // from columns 0 and 1.
    EXPECT_EQ(rows, (std::vector<std::string>{"|", "CA|Covered Actual", "CD|Co-insured - Actual",
                                              "LA|Life-time Reserve - Actual", "NA|Non-covered Days"}));
}

TEST_F(UB92DlgTest, CopyPreviousTakesTheLatestClaimsValuesWithAWholeQuantity) {
    // Tried before any row is stored, so the search for earlier data comes back empty.
    auto first = open(2);
    click(*first, CUB92Dlg::IDC_COPY_PREVIOUS);
    EXPECT_EQ(texts().back(), "No previous UB-92 data was found.");
    claims::UB92Values values;
    // The qualifier is stored in small letters on purpose: the list still has to find its entry
    // CA.
    values.text = {{"UB92TypeOfBill", "131"}, {"UB92PatientStatus", "01"}, {"UB92QtyQualifier", "ca"}};
    values.quantity = 2.5;
    claims::SaveUB92(db, 1, values);
    auto dialog = open(2);
    click(*dialog, CUB92Dlg::IDC_COPY_PREVIOUS);
    EXPECT_EQ(edit(*dialog, CUB92Dlg::IDC_TYPE_OF_BILL)->text(), "131");
    // The 2.5 of the earlier claim arrives as 2; the source row keeps its 2.5, as the last check
    // shows.
    EXPECT_EQ(edit(*dialog, CUB92Dlg::IDC_QUANTITY)->text(), "2");
    EXPECT_EQ(qv::ui::findControl<CMultiColumnComboBox>(dialog.get(), CUB92Dlg::IDC_QUANTITY_CODE)->GetWindowText(), "CA");
    click(*dialog, 1);
    // Copying fills the controls; it is OK that stores the values under claim 2.
    EXPECT_EQ(claims::LoadUB92(db, 2)->get("UB92TypeOfBill"), "131");
    EXPECT_EQ(claims::LoadUB92(db, 1)->quantity, 2.5);
}

// Keys past a field's room or rule are refused as they are typed; what the field shows is what OK
// stores, never a text cut on the way.
TEST_F(UB92DlgTest, TypedCodesStopAtTheirLengthAndWhatIsShownIsStored) {
    struct Case {
        int id;
        const char* column;
        std::string typed;
        std::string kept;
    };
    // Some rules go beyond length: 1x3y1 loses its letters and becomes 131, while a condition code
    // takes letters and stops at two characters, A1. Forty digits stop at thirty in the value
    // code.
    const Case cases[] = {{CUB92Dlg::IDC_TYPE_OF_BILL, "UB92TypeOfBill", "12345678", "123"},
                          {CUB92Dlg::IDC_TYPE_OF_BILL, "UB92TypeOfBill", "1x3y1", "131"},
                          {CUB92Dlg::IDC_PATIENT_STATUS, "UB92PatientStatus", "0130", "01"},
                          {1829, "UB92AdmissionType", "12", "1"},
                          {1972, "UB92ConditionCode1", "A1B2C3", "A1"},
                          {1819, "UB92ValueCode1", std::string(40, '8'), std::string(30, '8')}};
    for (const Case& c : cases) {
        auto dialog = open(1);
        // Every dialog needs a valid type of bill, or OK would refuse it or ask; the cases for
        // that field itself clear it again below.
        edit(*dialog, CUB92Dlg::IDC_TYPE_OF_BILL)->setText("111");
        QLineEdit* field = edit(*dialog, c.id);
        // The field has to be emptied first, since one that is already full would refuse the new
        // keys.
        field->clear();
        QTest::keyClicks(field, QString::fromStdString(c.typed));
        EXPECT_EQ(field->text().toStdString(), c.kept) << c.column << " typed " << c.typed;
        click(*dialog, 1);
        ASSERT_EQ(dialog->result(), QDialog::Accepted) << c.column;
        const auto stored = claims::LoadUB92(db, 1);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->get(c.column), c.kept);
        // Removes the row so that the next case opens on a claim without stored values.
        claims::DeleteUB92(db, 1);
    }
}


// Alt and a caption's letter goes to the field it captions: a row's caption to the row's first
// field, a caption inside the row to the field after it; nothing is typed into the field at hand.
TEST_F(UB92DlgTest, EachCaptionsAltLetterGoesToItsField) {
    auto dialog = open(2);
    showActive(*dialog);
    QLineEdit* typeOfBill = edit(*dialog, CUB92Dlg::IDC_TYPE_OF_BILL);
    typeOfBill->setFocus();
    // Remembered before the first letter, to prove at the end that none of the Alt letters was
    // typed into the field.
    const QString typed = typeOfBill->text();
    // The letters are pressed one after another, so each starts from the field the last one
    // reached; T at the end leads back to the type of bill.
    const std::pair<Qt::Key, int> letters[] = {
        {Qt::Key_P, CUB92Dlg::IDC_PATIENT_STATUS}, {Qt::Key_E, 1827},   // the admission date, its row's first field
        {Qt::Key_Y, 1829},                         {Qt::Key_O, CUB92Dlg::IDC_QUANTITY_CODE},
        {Qt::Key_3, 1974},                         {Qt::Key_R, 1823},
        {Qt::Key_N, 1825},                         {Qt::Key_T, CUB92Dlg::IDC_TYPE_OF_BILL}};
    for (const auto& [key, id] : letters) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QWidget* field = qv::ui::findControl(dialog.get(), id);
        QWidget* focus = QApplication::focusWidget();
        // A list with an edit line inside may give the focus to that inner widget, so a child of
        // the expected field counts too.
        EXPECT_TRUE(focus == field || field->isAncestorOf(focus))
            << QKeySequence(key).toString().toStdString() << " reached " << qv::ui::controlId(focus);
    }
    EXPECT_EQ(typeOfBill->text(), typed);
}

// Alt+T to the type of bill and on by Alt+Y to the admission type, as a clerk goes: the digit lands
// in the admission type and the type of bill keeps its three.
TEST_F(UB92DlgTest, AltYAfterAltTTakesTheDigitToTheAdmissionType) {
    auto dialog = open(2);
    showActive(*dialog);
    QLineEdit* typeOfBill = edit(*dialog, CUB92Dlg::IDC_TYPE_OF_BILL);
    typeOfBill->setText("131");
    // Focus starts in the admission date, so Alt+T has to move it before the next step means
    // anything.
    edit(*dialog, 1827)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), typeOfBill);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    // Sent to whichever field has the focus: had Alt+Y failed, the 3 would not reach the admission
    // type.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    EXPECT_EQ(typeOfBill->text(), "131");
    EXPECT_EQ(edit(*dialog, 1829)->text(), "3");
    click(*dialog, 1);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(claims::LoadUB92(db, 2)->get("UB92TypeOfBill"), "131");
    EXPECT_EQ(claims::LoadUB92(db, 2)->get("UB92AdmissionType"), "3");
}

// What the institutional claim file would turn away is refused at OK by the field's name, with the
// cursor put there and everything typed kept; what it takes is saved.
TEST_F(UB92DlgTest, OkRefusesWhatTheClaimFileWouldNotTake) {
    // A null refusal marks a value that has to be saved; any other text must match the message
    // word for word.
    struct Case {
        int id;
        const char* typed;
        const char* refusal;   // nullptr: saved
    };
    // 13Q has the right length, so the check reaches its third character, while 137 passes because
    // 7 is in the list. An hour of 2500 would mean 25 o'clock, and 875 is neither an hour up to 23
    // nor a valid hour and minutes.
    const Case cases[] = {
        {CUB92Dlg::IDC_TYPE_OF_BILL, "3", "Type of Bill takes three digits, such as 131; \"3\" has 1."},
        {CUB92Dlg::IDC_TYPE_OF_BILL, "13", "Type of Bill takes three digits, such as 131; \"13\" has 2."},
        {CUB92Dlg::IDC_TYPE_OF_BILL, "13Q",
         "The third digit of Type of Bill, \"Q\", is no claim frequency the claim file can send (0, 1, 2, 3, 4, 5, 6, "
         "7, 8, 9, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, X, Y, Z)."},
        {CUB92Dlg::IDC_TYPE_OF_BILL, "137", nullptr},
        {CUB92Dlg::IDC_ADMISSION_HOUR, "2500",
         "The admission Hour takes the hour (0 to 23), or hour and minutes as HHMM such as 0830; \"2500\" is no time of "
         "day."},
        {CUB92Dlg::IDC_ADMISSION_HOUR, "875",
         "The admission Hour takes the hour (0 to 23), or hour and minutes as HHMM such as 0830; \"875\" is no time of "
         "day."},
        {CUB92Dlg::IDC_ADMISSION_HOUR, "8", nullptr},
        {CUB92Dlg::IDC_ADMISSION_HOUR, "2359", nullptr},
    };
    for (const Case& c : cases) {
        // Set again for every case, because saving 137 makes it the new default. The hour cases
        // also need a valid type of bill, which the new dialog takes from here.
        WriteProfileString("Defaults", "DefaultTypeOfBill", "111");
        auto dialog = open(1);
        showActive(*dialog);
        edit(*dialog, CUB92Dlg::IDC_PATIENT_STATUS)->setText("01");
        QLineEdit* field = edit(*dialog, c.id);
        // Set as an import or an older release may have stored it; the keys refuse a letter.
        field->setText(QString::fromUtf8(c.typed));
        // Moves the cursor away from the tested field, so finding it there afterwards proves that
        // the refusal put it back.
        edit(*dialog, 1829)->setFocus();
        // The recorder keeps the messages of earlier cases, so only the growth in number tells
        // whether this one was refused.
        const std::size_t shown = texts().size();
        click(*dialog, 1);
        if (!c.refusal) {
            EXPECT_EQ(texts().size(), shown) << c.typed;
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.typed;
            EXPECT_EQ(count("UB92 Table"), 1) << c.typed;
            // The saved row has to go, or the next refused case would not find the table empty.
            claims::DeleteUB92(db, 1);
            continue;
        }
        ASSERT_EQ(texts().size(), shown + 1) << c.typed;
        EXPECT_EQ(texts().back(), c.refusal);
        EXPECT_NE(dialog->result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(count("UB92 Table"), 0) << c.typed;
        // The refusal leaves the cursor in the field it names, with the refused text still there
        // to correct.
        EXPECT_EQ(QApplication::focusWidget(), field) << c.typed;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(edit(*dialog, CUB92Dlg::IDC_PATIENT_STATUS)->text(), "01");
        EXPECT_EQ(GetProfileString("Defaults", "DefaultTypeOfBill", ""), "111") << "a refused type of bill is no default";
    }
}

}  // namespace
