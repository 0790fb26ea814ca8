// The three recurring-claims dialogs driven by their controls, offscreen, on a billing database.
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "platform/uitesting/WindowAudit.h"
#include "quorvia/base/Profile.h"
#include "quorvia/claims/engine/Recurring.h"
#include "quorvia/claims/recurring/RecurringClaims.h"
#include "quorvia/claims/recurring/RecurringCreateDlg.h"
#include "quorvia/claims/recurring/RecurringEdit.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

using qv::DateValue;

// For literals that are known dates: the optional is dereferenced without a check, so an
// unreadable text must not be passed.
DateValue day(const char* mdy) { return *claims::ParseScheduleDate(mdy); }

class RecurringDialogsTest : public qvtest::BillingDatabaseTest {
protected:
    // The base class goes first, since db is used right after. Adams has the higher PatientID but
    // the earlier name, which lets a test tell name order from order of insertion.
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID")
                      VALUES (9, 'O''Brien', 'Ann', 0), (10, 'Adams', 'Bea', 0))");
    }
    // Returns the new row's ID, which serves as the claim ID in the dialogs and as ClaimFID in the
    // schedule rows.
    long claim(long patient, const char* firstDate) {
        db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID", "dtmFirstClaimDate") VALUES (?1, 0, ?2))")
            .bind(1, static_cast<std::int64_t>(patient))
            .bind(2, day(firstDate))
            .exec();
        return static_cast<long>(db.lastInsertId());
    }
    // With entered left at 0 the row is still to come; any other value is the ID of the claim it
    // was entered as. That claim need not exist: the tests use numbers such as 57 or 77 with no
    // claim row behind them.
    void schedule(long claimId, const DateValue& date, long entered = 0) {
        db.prepare(R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID") VALUES (?1, ?2, ?3))")
            .bind(1, static_cast<std::int64_t>(claimId))
            .bind(2, date)
            .bind(3, static_cast<std::int64_t>(entered))
            .exec();
    }
    // The texts of the messages shown so far, oldest first, so back() is the latest one and the
    // size counts them all.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& message : shown()) all.push_back(message.text);
        return all;
    }
    // A control that is not found is reported with its ID, but the null is still returned: EXPECT
    // does not stop the test, and a caller that uses the pointer at once would crash after the
    // report.
    template <class T = QWidget>
    static T* control(QWidget* dialog, int id) {
        T* found = qv::ui::findControl<T>(dialog, id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    static std::vector<std::string> column(QTreeWidget* list, int column) {
        std::vector<std::string> all;
        for (int i = 0; i < list->topLevelItemCount(); ++i) all.push_back(list->topLevelItem(i)->text(column).toStdString());
        return all;
    }
    static std::vector<std::string> dates(QListWidget* list) {
        std::vector<std::string> all;
        for (int i = 0; i < list->count(); ++i) all.push_back(list->item(i)->text().toStdString());
        return all;
    }
    // Reads the rows back through LoadSchedule, not from the dialog, so it shows what was really
    // saved. A star marks an entered row: 02/05/2026* is entered, 03/05/2026 is still to come.
    std::vector<std::string> storedDates(long claimId) {
        std::vector<std::string> all;
        for (const claims::ScheduleDate& row : claims::LoadSchedule(db, claimId))
            all.push_back(claims::ScheduleDateText(row.date) + (row.entered() ? "*" : ""));
        return all;
    }
};

TEST_F(RecurringDialogsTest, EntersTheCheckedDueRowsAndKeepsAFailedOneChecked) {
    const DateValue today = DateValue::today();
    const long obrien = claim(9, "01/05/2026");
    const long adams = claim(10, "01/07/2026");
    // Due yesterday, due today and due in five days: the first two are offered at opening, the
    // third is not.
    schedule(obrien, today.addDays(-1));
    schedule(adams, today);
    schedule(adams, today.addDays(5));
    // Must be written before the dialog is built, which is when the check box takes its state from
    // the profile.
    WriteProfileInt("Defaults", "CopyAdjRecurringClaims", 1);
    CRecurringClaims dialog(db);
    QTreeWidget* list = dialog.List();
    // In name order, although the O'Brien row was inserted first and is a day older. The row five
    // days ahead is missing.
    EXPECT_EQ(column(list, CRecurringClaims::NameColumn), (std::vector<std::string>{"Adams, Bea", "O'Brien, Ann"}));
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(list->isColumnHidden(CRecurringClaims::RecurringIdColumn));
    auto* copy = control<QCheckBox>(&dialog, CRecurringClaims::IDC_COPY_ADJUSTMENTS);
    EXPECT_TRUE(copy->isChecked());
    copy->setChecked(false);
    // The Adams source is refused at its last step: that row stays checked and nothing of it stays.
    db.execute(R"(CREATE TRIGGER refuse BEFORE UPDATE ON "Recurring Claims" WHEN OLD."ClaimFID" = )" +
               std::to_string(adams) + R"( BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    // Control 1 is the button that enters the checked rows.
    control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    const std::vector<std::string> shownTexts = texts();
    // One message for the refused row, then the total, which counts only the row that went
    // through. The ASSERT guards the two indexes below.
    ASSERT_EQ(shownTexts.size(), 2u);
    EXPECT_EQ(shownTexts[0].rfind("Copy Recurring Claim: ", 0), 0u);
    EXPECT_EQ(shownTexts[1], "1 Recurring claim entered successfully.");
    // The run stored the unticked box, so the 1 written above is now 0.
    EXPECT_EQ(GetProfileInt("Defaults", "CopyAdjRecurringClaims", 1), 0);
    // Two source claims and the one copy for O'Brien. The copy begun for Adams was undone with its
    // failed update, or there would be 4.
    EXPECT_EQ(count("Claim Form Table"), 3);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A second row of a date entered already, as an older save could leave it: listed but never
// ticked, named at opening, refused when ticked by hand, and left in the table for the clerk.
TEST_F(RecurringDialogsTest, ARowOfAnEnteredDateIsNamedNeverTickedAndRefused) {
    const DateValue due = DateValue::today().addDays(-1);
    const long obrien = claim(9, "01/05/2026");
    // Three rows of one claim: the date entered as claim 77, the same date again and still to
    // come, and the day before, which is an ordinary due row.
    schedule(obrien, due, 77);
    schedule(obrien, due);
    schedule(obrien, due.addDays(-1));
    CRecurringClaims dialog(db);
    QTreeWidget* list = dialog.List();
    // The row that carries 77 is not listed. The day before comes first and the second row of the
    // entered date follows it.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTreeWidgetItem* second = list->topLevelItem(1);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(second->checkState(0), Qt::Unchecked);
    // The opening message writes the date in the user's short format, while the refusal further
    // down uses ScheduleDateText; the two expected texts are therefore built differently.
    const std::string shortDue = qv::locale::formatShortDate(due);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "These rows are for dates entered already and are not entered again:\nClaim ID " +
                              std::to_string(obrien) + " of " + shortDue +
                              ", entered as Claim ID 77\n\nCheck them and delete them with \"Delete Selected Entries\".");
    control<QPushButton>(&dialog, CRecurringClaims::IDC_SELECT_ALL)->click();
    EXPECT_EQ(second->checkState(0), Qt::Unchecked);
    // Select All passed over this row just above, so ticking the item itself is the way to bring
    // it before the entry.
    second->setCheckState(0, Qt::Checked);
    control<QPushButton>(&dialog, 1)->click();
    // The message at opening, the refusal of the second row and the total, in that order. The
    // refusal does not stop the run: the ordinary row is still entered.
    ASSERT_EQ(texts().size(), 3u);
    EXPECT_EQ(texts()[1], "Claim ID " + std::to_string(obrien) + ": its recurring claim of " +
                              claims::ScheduleDateText(due) +
                              " was entered already, as Claim ID 77. This second row of that date is not entered: "
                              "check it and delete it with \"Delete Selected Entries\".");
    EXPECT_EQ(texts()[2], "1 Recurring claim entered successfully.");
    // The source and one copy. A third claim would mean that the entered date was billed again.
    EXPECT_EQ(count("Claim Form Table"), 2);
    // The one row left with 0 is the refused one: it is neither marked as entered nor deleted.
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Recurring Claims" WHERE "ClaimNewFID" = 0)"), "1");
}

TEST_F(RecurringDialogsTest, ShowAllListsEveryRowUncheckedAndHeadersSort) {
    const DateValue today = DateValue::today();
    const long obrien = claim(9, "01/05/2026");
    schedule(obrien, today.addDays(10));
    schedule(obrien, today.addDays(-2));
    schedule(claim(10, "01/07/2026"), today.addDays(3));
    CRecurringClaims dialog(db);
    QTreeWidget* list = dialog.List();
    // Of the three rows only the one two days old is due; those 10 and 3 days ahead wait for Show
    // All.
    EXPECT_EQ(list->topLevelItemCount(), 1);
    // Ticking the box fills the list anew, and the row that was due and ticked a moment ago comes
    // back unticked with the others.
    control<QCheckBox>(&dialog, CRecurringClaims::IDC_SHOW_ALL)->setChecked(true);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Unchecked);
    }
    const std::string first = qv::locale::formatShortDate(today.addDays(-2));
    const std::string third = qv::locale::formatShortDate(today.addDays(10));
    // Emits the header's own signal in place of a mouse click. The first click on a column sorts
    // it upwards, the second on the same column turns the order round.
    list->header()->sectionClicked(CRecurringClaims::NewDateColumn);
    EXPECT_EQ(column(list, CRecurringClaims::NewDateColumn).front(), first);
    list->header()->sectionClicked(CRecurringClaims::NewDateColumn);
    EXPECT_EQ(column(list, CRecurringClaims::NewDateColumn).front(), third);
    // With Show All on, Select All takes in the rows that are not due as well, so the deletion
    // covers all three.
    control<QPushButton>(&dialog, CRecurringClaims::IDC_SELECT_ALL)->click();
    control<QPushButton>(&dialog, CRecurringClaims::IDC_DELETE)->click();
    EXPECT_EQ(texts().back(), "3 Recurring claim entries deleted successfully.");
    // Gone from the table and, in the check below, from the list too, without the dialog being
    // opened again.
    EXPECT_EQ(count("Recurring Claims"), 0);
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST_F(RecurringDialogsTest, CreateShowsTheWholeUntilDateAtItsMinimumSize) {
    CRecurringCreateDlg dialog(db);
    dialog.SetStartDate(claim(9, "01/31/2026"), day("01/31/2026"));
    dialog.show();
    // The smallest size the layout allows is the hard case for the field's width. The events must
    // run before measuring, so that the layout has taken the new size.
    dialog.resize(dialog.minimumSizeHint());
    QApplication::processEvents();
    auto* until = control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL);
    ASSERT_EQ(until->text(), "12/31/2026");
    // The text must be narrower than the whole field, not equal to it, since the frame and margins
    // take some of the width.
    EXPECT_LT(until->fontMetrics().horizontalAdvance(until->text()), until->width());
}

TEST_F(RecurringDialogsTest, CreateListsElevenMonthsAndSavesTheRule) {
    const long source = claim(9, "01/31/2026");
    CRecurringCreateDlg dialog(db);
    dialog.SetStartDate(source, day("01/31/2026"));
    // The first date plus eleven months: January 31 gives December 31 of the same year.
    EXPECT_EQ(control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL)->text(), "12/31/2026");
    const std::vector<std::string> listed = dates(dialog.Dates());
    // February to December make 11 dates; the first service date is not one of them.
    ASSERT_EQ(listed.size(), 11u);
    // February has no 31st, so the date falls back to the 28th. The last date is the 31st again:
    // the shorter month does not pull the later ones down.
    EXPECT_EQ(listed[0], "02/28/2026");
    EXPECT_EQ(listed[10], "12/31/2026");
    control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetScheduleText(), "Recur every 1 Month(s) until 12/31/2026");
    EXPECT_EQ(storedDates(source).size(), 11u);
}

// Enter straight after typing the Until date saves the series up to that date, as Save does
// after the field is left.
TEST_F(RecurringDialogsTest, CreateSavesOnEnterInTheUntilField) {
    const long source = claim(9, "01/31/2026");
    CRecurringCreateDlg dialog(db);
    dialog.SetStartDate(source, day("01/31/2026"));
    dialog.show();
    // Key events and focus need an active window, and the dialog's event filter acts on a focus
    // loss only while isActiveWindow() holds.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* until = control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL);
    until->setFocus();
    until->selectAll();
    // Typed key by key because textEdited comes from typing and not from setText. It is what
    // empties the list and marks it outdated.
    QTest::keyClicks(until, "04/30/2026");
    // Enter presses the default button while the focus is still in the field, so no focus loss has
    // made the list again; onSave has to do it before saving.
    QTest::keyClick(until, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetScheduleText(), "Recur every 1 Month(s) until 04/30/2026");
    // Month ends again: 28, 31 and 30. The Until date itself is included.
    EXPECT_EQ(storedDates(source), (std::vector<std::string>{"02/28/2026", "03/31/2026", "04/30/2026"}));
    // The claim had no schedule before, so no date is removed and no question is asked.
    EXPECT_TRUE(texts().empty());
}

TEST_F(RecurringDialogsTest, EditSavesOnEnter) {
    const long source = claim(9, "01/05/2026");
    CRecurringEdit dialog(db);
    // The claim has no stored rows, so the list starts empty whatever the text says.
    dialog.SetScheduleText(source, "Recur every 1 Month(s) until 03/05/2026");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* toAdd = control<QLineEdit>(&dialog, CRecurringDatesDlg::IDC_DATE_TO_ADD);
    toAdd->setText("04/05/2026");
    control<QPushButton>(&dialog, CRecurringDatesDlg::IDC_ADD_DATE)->click();
    toAdd->setFocus();
    // The field still holds the date just added. Were Enter to press Add Date, the duplicate
    // message would come and the dialog would stay open; Accepted shows that OK was pressed.
    QTest::keyClick(toAdd, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(storedDates(source), (std::vector<std::string>{"04/05/2026"}));
}

TEST_F(RecurringDialogsTest, CreateRefusesABadEveryAndABadDateAndMarksHandEdits) {
    const long source = claim(9, "03/01/2026");
    // An entered date that falls outside the rules tried below, so its place in each list comes
    // from the entered dates and not from the series.
    schedule(source, day("03/08/2026"), 55);
    CRecurringCreateDlg dialog(db);
    dialog.SetStartDate(source, day("03/01/2026"));
    auto* every = control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_EVERY);
    auto* unit = control<QComboBox>(&dialog, CRecurringCreateDlg::IDC_UNIT);
    auto* until = control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL);
    // Just below the range, just above it, and no number. setText does not mark the list outdated,
    // so OnShowDates is called directly here.
    for (const char* bad : {"0", "1000", "x"}) {
        every->setText(bad);
        EXPECT_FALSE(dialog.OnShowDates()) << bad;
        EXPECT_EQ(texts().back(), "Please enter an integer between 1 and 999.");
    }
    every->setText("2");
    unit->setEditText("Week(s)");
    until->setText("03/29/2026");
    ASSERT_TRUE(dialog.OnShowDates());
    // The date entered already stays listed, as entered, among the new series.
    EXPECT_EQ(dates(dialog.Dates()), (std::vector<std::string>{"03/08/2026  (entered)", "03/15/2026", "03/29/2026"}));
    unit->setEditText("weeks");   // lower case counts in months
    until->setText("05/01/2026");
    // Every 2 months after 03/01 gives 05/01. The dates of the series before are gone; only the
    // entered one is carried over.
    ASSERT_TRUE(dialog.OnShowDates());
    EXPECT_EQ(dates(dialog.Dates()), (std::vector<std::string>{"03/08/2026  (entered)", "05/01/2026"}));

    auto* toAdd = control<QLineEdit>(&dialog, CRecurringDatesDlg::IDC_DATE_TO_ADD);
    // A well-formed text for a day that does not exist: it is refused and the list keeps its two
    // rows.
    toAdd->setText("02/30/2026");
    control<QPushButton>(&dialog, CRecurringDatesDlg::IDC_ADD_DATE)->click();
    EXPECT_EQ(texts().back(), "That is not a valid date!  Please type the date to add as MM/DD/YYYY, MMDDYYYY or M/D/YY.");
    EXPECT_EQ(dialog.Dates()->count(), 2);
    // Hyphens and a two-digit year are read as 06/02/2026. Adding it by hand sets custom_, which
    // is why the saved text is the custom one and not the rule still in the fields.
    toAdd->setText("6-2-26");
    control<QPushButton>(&dialog, CRecurringDatesDlg::IDC_ADD_DATE)->click();
    control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(dialog.GetScheduleText(), "Custom recurring schedule");
    EXPECT_EQ(storedDates(source), (std::vector<std::string>{"03/08/2026*", "05/01/2026", "06/02/2026"}));
}

TEST_F(RecurringDialogsTest, CreateWithoutAClaimSavesNothing) {
    CRecurringCreateDlg dialog(db);
    // With claim 0 no schedule is read, yet the series is listed from the first date. Save then
    // returns at once, so the dialog neither closes nor writes a row.
    dialog.SetStartDate(0, day("03/01/2026"));
    control<QPushButton>(&dialog, 1)->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(count("Recurring Claims"), 0);
}

TEST_F(RecurringDialogsTest, EditShowsEnteredDatesWithoutSchedulingThemAgain) {
    const long source = claim(9, "01/05/2026");
    schedule(source, day("02/05/2026"), 77);
    schedule(source, day("03/05/2026"));
    CRecurringEdit dialog(db);
    dialog.SetScheduleText(source, "Recur every 1 Month(s) until 03/05/2026");
    EXPECT_EQ(dates(dialog.Dates()), (std::vector<std::string>{"02/05/2026  (entered)", "03/05/2026"}));
    EXPECT_EQ(control<QLabel>(&dialog, CRecurringEdit::IDC_CURRENT_SCHEDULE)->text(),
              "Recur every 1 Month(s) until 03/05/2026");
    // The entered date is neither selected nor deleted, nor added again.
    QListWidget* list = dialog.Dates();
    // An entered item has no flags at all, so a user cannot select it.
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsSelectable);
    // Makes the entered row current from code, which the missing flags do not prevent. Delete then
    // has a current row and must leave it alone because it is not selected and is entered.
    list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    control<QPushButton>(&dialog, CRecurringDatesDlg::IDC_DELETE_DATE)->click();
    auto* toAdd = control<QLineEdit>(&dialog, CRecurringDatesDlg::IDC_DATE_TO_ADD);
    // One date entered already and one still to come, the second in a short form, to show that the
    // comparison is by date. Each has its own message.
    for (const char* again : {"02/05/2026", "3/5/26"}) {
        toAdd->setText(again);
        control<QPushButton>(&dialog, CRecurringDatesDlg::IDC_ADD_DATE)->click();
    }
    EXPECT_EQ(texts(), (std::vector<std::string>{"02/05/2026 was entered already.", "03/05/2026 is in the list already."}));
    EXPECT_EQ(list->count(), 2);
    // Neither the ignored Delete nor the refused dates count as changes by hand, so the label
    // keeps the rule.
    EXPECT_EQ(control<QLabel>(&dialog, CRecurringEdit::IDC_CURRENT_SCHEDULE)->text(),
              "Recur every 1 Month(s) until 03/05/2026");
    toAdd->setText("04/05/2026");
    control<QPushButton>(&dialog, CRecurringDatesDlg::IDC_ADD_DATE)->click();
    // The first date really added turns the label to the custom text at once, before any save.
    EXPECT_EQ(control<QLabel>(&dialog, CRecurringEdit::IDC_CURRENT_SCHEDULE)->text(), "Custom recurring schedule");
    control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(storedDates(source), (std::vector<std::string>{"02/05/2026*", "03/05/2026", "04/05/2026"}));

    CRecurringEdit clearing(db);
    clearing.SetScheduleText(source, "Custom recurring schedule");
    control<QPushButton>(&clearing, CRecurringEdit::IDC_CLEAR_ALL)->click();
    EXPECT_EQ(dates(clearing.Dates()), (std::vector<std::string>{"02/05/2026  (entered)"}));
    // Queued before the click, since the question is asked and answered inside it. Clearing leaves
    // March and April to be removed, hence the question.
    sandbox.queueAnswer(qv::MessageAnswer::Yes);
    control<QPushButton>(&clearing, 1)->click();
    // With nothing left to come the claim's text is empty, although an entered date is still
    // listed.
    EXPECT_EQ(clearing.GetScheduleText(), "");
    EXPECT_EQ(storedDates(source), (std::vector<std::string>{"02/05/2026*"}));
}

// Types the text into the Until field over what it holds, then presses the key.
void typeUntil(CRecurringCreateDlg& dialog, const char* text, Qt::Key key) {
    // The result is not checked, so the dialog must have its Until field, which its constructor
    // makes.
    auto* until = qv::ui::findControl<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL);
    until->setFocus();
    until->selectAll();
    // Real key events, so textEdited marks the list outdated. Tab then makes the list again
    // through the focus loss, Enter through the save.
    QTest::keyClicks(until, text);
    QTest::keyClick(until, key);
}

// Opens the create dialog of the claim, shown and active so that keys and focus work.
void openShown(CRecurringCreateDlg& dialog, long claimId, const DateValue& first) {
    // The rows are listed before the window is shown. No schedule text is passed, so a claim with
    // dates to come opens with its rows beside the fallback rule of 1 Month(s).
    dialog.SetStartDate(claimId, first);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // ASSERT leaves only this helper, not the test that called it: after a failure here the test
    // goes on with a window that is not active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

TEST_F(RecurringDialogsTest, CreateTakesTheUntilDateInEveryFormTheClaimGridTakes) {
    const long source = claim(9, "01/01/2027");
    const std::vector<std::string> fiveMonths = {"02/01/2027", "03/01/2027", "04/01/2027", "05/01/2027", "06/01/2027"};
    // Digits alone with a long and a short year, slashes with and without leading zeros, hyphens,
    // and year first: one date in each form. A new dialog is opened for every one.
    for (const char* typed : {"06012027", "060127", "06/01/2027", "6/1/2027", "6/1/27", "06-01-2027", "2027-06-01"}) {
        CRecurringCreateDlg dialog(db);
        openShown(dialog, source, day("01/01/2027"));
        // Leaving the field shows the date as the dialog writes dates and lists the series.
        typeUntil(dialog, typed, Qt::Key_Tab);
        EXPECT_EQ(control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL)->text(), "06/01/2027") << typed;
        EXPECT_EQ(dates(dialog.Dates()), fiveMonths) << typed;
        // Typed over again in the raw form, so the save itself must read it and not rely on the
        // text that Tab had tidied.
        typeUntil(dialog, typed, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
        EXPECT_EQ(dialog.GetScheduleText(), "Recur every 1 Month(s) until 06/01/2027") << typed;
        // From the second form on, the claim already holds these five dates. Saving the same ones
        // neither doubles them nor removes any, so no question comes either.
        EXPECT_EQ(storedDates(source), fiveMonths) << typed;
    }
    EXPECT_TRUE(texts().empty());
}

TEST_F(RecurringDialogsTest, CreateRefusesAnUnreadableUntilDateWhereItIsTyped) {
    const long source = claim(9, "01/01/2027");
    for (const char* month : {"02/01/2027", "03/01/2027", "04/01/2027", "05/01/2027", "06/01/2027"})
        schedule(source, day(month));
    const std::vector<std::string> stored = storedDates(source);
    const std::string refusal = "That is not a valid date!  Please type the Until date as MM/DD/YYYY, MMDDYYYY or M/D/YY.";
    // A month and day out of range, seven digits, a month in letters, and February 30 written
    // without separators.
    for (const char* typed : {"13/45/2027", "0701202", "July 1", "02302027"}) {
        CRecurringCreateDlg dialog(db);
        openShown(dialog, source, day("01/01/2027"));
        auto* until = control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL);
        typeUntil(dialog, typed, Qt::Key_Tab);
        EXPECT_EQ(texts().back(), refusal) << typed;
        // Tab had moved the focus on; the refusal brings it back to the field.
        EXPECT_TRUE(until->hasFocus()) << typed;
        // The typed text is left as it was, for the user to correct, and not tidied or emptied.
        EXPECT_EQ(until->text(), typed);
        // Enter meets the same refusal: OnShowDates returns false, and onSave stops before it
        // reaches saveDates.
        typeUntil(dialog, typed, Qt::Key_Return);
        EXPECT_EQ(texts().back(), refusal) << typed;
        EXPECT_TRUE(dialog.isVisible()) << typed;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << typed;
        // The typing had already emptied the list on the screen, so a save at this point would
        // have taken the five stored dates away.
        EXPECT_EQ(storedDates(source), stored) << typed;
    }
}

// A list that came out empty (an Until date before the first one, every date deleted, Clear
// All Dates) removes a schedule only on the user's Yes; No keeps it and the dialog open.
TEST_F(RecurringDialogsTest, AFullScheduleIsEmptiedOnlyAfterAConfirmation) {
    const long source = claim(9, "01/01/2027");
    for (const char* month : {"02/01/2027", "03/01/2027", "04/01/2027", "05/01/2027", "06/01/2027"})
        schedule(source, day(month));
    // A sixth row, entered as claim 41, which must outlast every attempt below.
    schedule(source, day("01/15/2027"), 41);
    const std::vector<std::string> stored = storedDates(source);
    ASSERT_EQ(stored.size(), 6u);
    // January 15 is still listed, as entered: the list is not empty, nothing in it is left to enter.
    const std::string question = "Every date left in the list was entered already: saving it removes the 5 dates of "
                                 "this claim's recurring schedule that are not entered yet (02/01/2027, 03/01/2027, "
                                 "04/01/2027, 05/01/2027, 06/01/2027).\n\nRemove them?";
    {
        CRecurringCreateDlg dialog(db);
        openShown(dialog, source, day("01/01/2027"));
        // A single answer for a single question, queued before Enter because the question is asked
        // during the key press.
        sandbox.queueAnswer(qv::MessageAnswer::No);
        // December 1, 2026 lies before the first service date of January 1, 2027, so the series
        // has no dates and only the entered row is left in the list.
        typeUntil(dialog, "12012026", Qt::Key_Return);
        EXPECT_EQ(texts().back(), question);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(storedDates(source), stored);
    }
    {
        CRecurringEdit dialog(db);
        dialog.SetScheduleText(source, "Recur every 1 Month(s) until 06/01/2027");
        // The other way to an empty list. The edit dialog saves through the same saveDates, so the
        // question is the same to the letter.
        control<QPushButton>(&dialog, CRecurringEdit::IDC_CLEAR_ALL)->click();
        sandbox.queueAnswer(qv::MessageAnswer::No);
        control<QPushButton>(&dialog, 1)->click();
        EXPECT_EQ(texts().back(), question);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(storedDates(source), stored);
    }
    // The two refusals changed nothing, so this third dialog opens on the full schedule again and
    // the Yes removes all five dates at once.
    CRecurringCreateDlg dialog(db);
    openShown(dialog, source, day("01/01/2027"));
    sandbox.queueAnswer(qv::MessageAnswer::Yes);
    typeUntil(dialog, "12012026", Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(storedDates(source), (std::vector<std::string>{"01/15/2027*"}));
}

// Make this Claim a Recurring Claim on a claim whose January was entered, with February to June
// to come: the dialog opens on that schedule, and the Until date typed over and saved by Enter
// shortens, lengthens or keeps it. The entered January stays as it is, never scheduled again;
// months go only after a question that names them, whose No keeps the dialog and its list.
struct UntilCase {
    // Used as the end of the test's name, so only letters and digits may stand in it, and no two
    // cases may share one.
    const char* name;
    const char* typed;
    std::vector<qv::MessageAnswer> answers;   // to the removal question, in turn
    std::vector<std::string> listed;          // after the first Enter
    std::vector<std::string> stored;          // after the last
    // Expected both from GetScheduleText() and in the claim's RecurringTimeFrame.
    const char* text;
};

// Adds the parameter to the common fixture, so the cases use the same patients and helpers as the
// plain tests.
class RecurringUntilTest : public RecurringDialogsTest, public ::testing::WithParamInterface<UntilCase> {};

// The first of each month in 2027, written as the dialog writes it: 2 gives 02/01/2027, and 10
// would get no leading zero.
std::vector<std::string> months(std::initializer_list<int> numbers) {
    std::vector<std::string> all;
    for (int month : numbers) all.push_back((month < 10 ? "0" : "") + std::to_string(month) + "/01/2027");
    return all;
}

TEST_P(RecurringUntilTest, KeepsTheEnteredMonthAndAsksBeforeMonthsGo) {
    const UntilCase& c = GetParam();
    const long source = claim(9, "12/01/2026");
    schedule(source, day("01/01/2027"), 57);
    for (const std::string& month : months({2, 3, 4, 5, 6})) schedule(source, day(month.c_str()));
    db.execute(R"(UPDATE "Recurring Claims" SET "dtmEnteredDate" = '2027-01-01' WHERE "ClaimNewFID" = 57)");
    const std::string text = "Recur every 1 Month(s) until 06/01/2027";
    // No WHERE is needed: the test has a single claim, which the last check also relies on.
    db.prepare(R"(UPDATE "Claim Form Table" SET "RecurringTimeFrame" = ?1)").bind(1, text).exec();
    // Three columns joined in one string, so a change to any of them shows in one comparison. A
    // NULL in one would make the whole string NULL, so the row needs the entered date set above.
    const std::string january = R"(SELECT "RecurringID" || ' ' || "ClaimNewFID" || ' ' || "dtmEnteredDate"
                                   FROM "Recurring Claims" WHERE "dtmDateToEnter" = '2027-01-01')";
    const std::string enteredRow = scalar(january);

    CRecurringCreateDlg dialog(db);
    dialog.SetStartDate(source, day("12/01/2026"), text);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* until = control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL);
    // Comes from the schedule text passed in, which holds a rule that can be read, and not from
    // the last stored row.
    EXPECT_EQ(until->text(), "06/01/2027");
    std::vector<std::string> opened = {"01/01/2027  (entered)"};
    for (const std::string& month : months({2, 3, 4, 5, 6})) opened.push_back(month);
    EXPECT_EQ(dates(dialog.Dates()), opened);

    for (const qv::MessageAnswer answer : c.answers) sandbox.queueAnswer(answer);
    until->setFocus();
    until->selectAll();
    QTest::keyClicks(until, c.typed);
    QTest::keyClick(until, Qt::Key_Return);
    std::vector<std::string> listed = {"01/01/2027  (entered)"};
    listed.insert(listed.end(), c.listed.begin(), c.listed.end());
    // The list after the first Enter, whether it was saved or stopped by a No: the new series
    // stands in it either way.
    EXPECT_EQ(dates(dialog.Dates()), listed);
    if (!c.answers.empty()) {
        // Checked by ASSERT because texts()[0] is read next. Of the three cases only the shortened
        // one has answers, and there May and June go: the 2 dates of the question.
        ASSERT_EQ(texts().size(), 1u);
        EXPECT_EQ(texts()[0], "Saving this list removes the 2 dates of this claim's recurring schedule that are not "
                              "entered yet (05/01/2027, 06/01/2027).\n\nRemove them?");
    }
    if (c.answers.size() == 2) {
        // No kept the dialog open on its list; Enter asks again.
        EXPECT_TRUE(dialog.isVisible());
        // Still the entered January and the five months to come: the No wrote nothing.
        EXPECT_EQ(storedDates(source).size(), 6u);
        // The list is no longer outdated, so this Enter saves it as it stands. The plan is made
        // anew, which is why the question comes a second time and takes the queued Yes.
        QTest::keyClick(until, Qt::Key_Return);
        EXPECT_EQ(texts().size(), 2u);
    }
    // One message for each answer and none besides: lengthening or keeping the schedule asks
    // nothing.
    EXPECT_EQ(texts().size(), c.answers.size());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetScheduleText(), c.text);
    std::vector<std::string> stored = {"01/01/2027*"};
    stored.insert(stored.end(), c.stored.begin(), c.stored.end());
    EXPECT_EQ(storedDates(source), stored);
    // January keeps its row ID, its claim number and its entered date through every change of the
    // months around it.
    EXPECT_EQ(scalar(january), enteredRow);
    EXPECT_EQ(scalar(R"(SELECT "RecurringTimeFrame" FROM "Claim Form Table")"), c.text);
}

// From June, the first case goes back to April and drops two months, the second goes on to August
// and adds two, and the third types the same date. Only the first needs answers, a No and then a
// Yes.
INSTANTIATE_TEST_SUITE_P(
    Until, RecurringUntilTest,
    ::testing::Values(
        UntilCase{"Shortened", "04012027", {qv::MessageAnswer::No, qv::MessageAnswer::Yes}, months({2, 3, 4}),
                  months({2, 3, 4}), "Recur every 1 Month(s) until 04/01/2027"},
        UntilCase{"Lengthened", "08012027", {}, months({2, 3, 4, 5, 6, 7, 8}), months({2, 3, 4, 5, 6, 7, 8}),
                  "Recur every 1 Month(s) until 08/01/2027"},
        UntilCase{"Unchanged", "06/01/2027", {}, months({2, 3, 4, 5, 6}), months({2, 3, 4, 5, 6}),
                  "Recur every 1 Month(s) until 06/01/2027"}),
    [](const ::testing::TestParamInfo<UntilCase>& info) { return std::string(info.param.name); });

// A claim whose every date was entered gets a new series beside them, never over them.
TEST_F(RecurringDialogsTest, CreateOnAnEnteredScheduleOffersANewSeriesBesideIt) {
    const long source = claim(9, "01/31/2026");
    // The only row is entered, so nothing is to come: the dialog starts a new series and does not
    // open on the stored rows.
    schedule(source, day("02/28/2026"), 57);
    CRecurringCreateDlg dialog(db);
    dialog.SetStartDate(source, day("01/31/2026"), "");
    EXPECT_EQ(control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL)->text(), "12/31/2026");
    const std::vector<std::string> listed = dates(dialog.Dates());
    // February to December, where the entered February 28 takes the place of the same date in the
    // series. Listed twice it would make 12.
    ASSERT_EQ(listed.size(), 11u);
    EXPECT_EQ(listed[0], "02/28/2026  (entered)");
    EXPECT_EQ(listed[1], "03/31/2026");
    control<QPushButton>(&dialog, 1)->click();
    // Ten new rows beside the entered one. The last check makes sure that February 28 was not
    // scheduled a second time.
    EXPECT_EQ(storedDates(source).size(), 11u);
    EXPECT_EQ(storedDates(source)[0], "02/28/2026*");
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Recurring Claims" WHERE "dtmDateToEnter" = '2026-02-28')"), "1");
}

// A custom schedule opens on its dates, Until its last one; Save keeps it as it is.
TEST_F(RecurringDialogsTest, CreateOpensOnACustomScheduleAsStored) {
    const long source = claim(9, "12/01/2026");
    schedule(source, day("01/15/2027"), 57);
    // March is inserted before February: the list must come out in date order, and the Until field
    // depends on it, since it takes the last row's date.
    schedule(source, day("03/02/2027"));
    schedule(source, day("02/07/2027"));
    CRecurringCreateDlg dialog(db);
    dialog.SetStartDate(source, day("12/01/2026"), claims::CustomSchedule);
    EXPECT_EQ(control<QLineEdit>(&dialog, CRecurringCreateDlg::IDC_UNTIL)->text(), "03/02/2027");
    EXPECT_EQ(dates(dialog.Dates()), (std::vector<std::string>{"01/15/2027  (entered)", "02/07/2027", "03/02/2027"}));
    // Nothing was typed, so the list is not outdated and the save takes it as shown. Generating
    // the fallback rule of 1 Month(s) shown in the fields would replace these dates with firsts of
    // the month.
    control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(dialog.GetScheduleText(), claims::CustomSchedule);
    EXPECT_EQ(storedDates(source), (std::vector<std::string>{"01/15/2027*", "02/07/2027", "03/02/2027"}));
    EXPECT_TRUE(texts().empty());
}

// What the Recurring Claims dialog says when a run over the checked rows ends: how many, in the
// right number, or that none was entered or deleted and why.
struct RunCase {
    const char* name;
    // The ID of the button to press, passed to control() as it is.
    int command;     // Enter Selected Claims (1) or Delete Selected Entries
    int dueRows;
    bool refused;    // the database refuses every row
    bool deselect;   // Deselect All first
    const char* told;
};

// The common fixture with a RunCase as its parameter, so each run starts from the helpers and
// patients used above.
class RecurringRunTest : public RecurringDialogsTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RecurringRunTest, TellsHowManyOrWhyNone) {
    const RunCase& c = GetParam();
    const long source = claim(9, "01/05/2026");
    // One row for each of the last days, yesterday backwards. All are due, so they are ticked at
    // opening without a click.
    for (int k = 1; k <= c.dueRows; ++k) schedule(source, DateValue::today().addDays(-k));
    // Entering ends in an UPDATE of the schedule row and deleting in a DELETE, so one trigger for
    // each refuses both commands. They are made after the rows, whose INSERT they would not stop
    // anyway.
    if (c.refused)
        db.execute(R"(CREATE TRIGGER refuseUpdate BEFORE UPDATE ON "Recurring Claims" BEGIN SELECT RAISE(ABORT, 'refused'); END;
                      CREATE TRIGGER refuseDelete BEFORE DELETE ON "Recurring Claims" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    CRecurringClaims dialog(db);
    if (c.deselect) control<QPushButton>(&dialog, CRecurringClaims::IDC_DESELECT_ALL)->click();
    control<QPushButton>(&dialog, c.command)->click();
    const std::vector<std::string> told = texts();
    ASSERT_FALSE(told.empty());
    // The total always comes last, after any refusals, so it is read from the back.
    EXPECT_EQ(told.back(), c.told);
    // Each refusal was told before, once a row.
    EXPECT_EQ(told.size(), c.refused ? static_cast<std::size_t>(c.dueRows) + 1 : 1u);
    // The source claim, plus one copy a row only where the entry ran unhindered: EnteredTwo gives
    // 1 + 2 = 3. A refused entry, an empty selection or a deletion leaves it at 1.
    EXPECT_EQ(count("Claim Form Table"), 1 + (c.command == 1 && !c.refused && !c.deselect ? c.dueRows : 0));
}

// Covers one and several, for the singular and plural wording, and tells apart two reasons for
// none: every row refused, where the refusals were told before, and no row checked, which the
// total itself explains.
INSTANTIATE_TEST_SUITE_P(
    Runs, RecurringRunTest,
    ::testing::Values(
        RunCase{"EnteredTwo", 1, 2, false, false, "2 Recurring claims entered successfully."},
        RunCase{"EnteredOne", 1, 1, false, false, "1 Recurring claim entered successfully."},
        RunCase{"EnteringRefused", 1, 1, true, false, "No recurring claim was entered."},
        RunCase{"NothingCheckedToEnter", 1, 2, false, true, "No recurring claim was entered: no row was checked."},
        RunCase{"DeletedOne", CRecurringClaims::IDC_DELETE, 1, false, false,
                "1 Recurring claim entry deleted successfully."},
        RunCase{"DeletingRefused", CRecurringClaims::IDC_DELETE, 2, true, false, "No recurring claim entry was deleted."},
        RunCase{"NothingCheckedToDelete", CRecurringClaims::IDC_DELETE, 1, false, true,
                "No recurring claim entry was deleted: no row was checked."}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Alt+S presses Save and Close, never Show Dates; Show Dates has a letter of its own.
TEST_F(RecurringDialogsTest, CreateTakesAltSForSave) {
    CRecurringCreateDlg dialog(db);
    openShown(dialog, claim(9, "01/31/2026"), day("01/31/2026"));
    auto* save = control<QPushButton>(&dialog, 1);
    auto* show = control<QPushButton>(&dialog, CRecurringCreateDlg::IDC_SHOW_DATES);
    // A shortcut holds the button down for a moment before it clicks. The checks read that state
    // straight after the key, so they see which button was pressed without waiting for the save.
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(save->isDown());
    EXPECT_FALSE(show->isDown());
    // The letter underlined in Show Dates is the o, since S belongs to Save.
    QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(show->isDown());
}

// Each recurring dialog as the claim page and the menu open it, held to every check of the window audit.
struct AuditCase {
    const char* name;
    // Builds the dialog and fills it for the claim, returned as a QDialog so that one test can
    // hold all three. The caller owns it.
    std::function<std::unique_ptr<QDialog>(qv::Database& db, long claimId)> open;
};

class RecurringAuditTest : public RecurringDialogsTest, public ::testing::WithParamInterface<AuditCase> {};

TEST_P(RecurringAuditTest, PassesEveryCheck) {
    const long source = claim(9, "01/31/2026");
    // One entered row and one due yesterday, so that none of the three dialogs is audited with an
    // empty list.
    schedule(source, day("02/28/2026"), 57);
    schedule(source, DateValue::today().addDays(-1));
    std::unique_ptr<QDialog> dialog = GetParam().open(db, source);
    const QString name = QString::fromLatin1(GetParam().name);
    const QStringList findings = qv::ui::auditEveryCheck(dialog.get(), name);
    // All findings are joined into the failure text, one a line, so a single run shows every one
    // of them.
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, RecurringAuditTest,
    ::testing::Values(AuditCase{"RecurringClaims",
                                [](qv::Database& db, long) { return std::unique_ptr<QDialog>(std::make_unique<CRecurringClaims>(db)); }},
                      AuditCase{"CreateRecurringClaim",
                                [](qv::Database& db, long claimId) {
                                    auto dialog = std::make_unique<CRecurringCreateDlg>(db);
                                    // No schedule text is given, but the row due yesterday is
                                    // still to come, so the dialog opens on the stored rows with
                                    // the fallback rule.
                                    dialog->SetStartDate(claimId, day("01/31/2026"));
                                    return std::unique_ptr<QDialog>(std::move(dialog));
                                }},
                      AuditCase{"EditRecurringSchedule",
                                [](qv::Database& db, long claimId) {
                                    // Filled before it is handed over, as its list and label stay
                                    // empty until SetScheduleText is called.
                                    auto dialog = std::make_unique<CRecurringEdit>(db);
                                    dialog->SetScheduleText(claimId, "Custom recurring schedule");
                                    return std::unique_ptr<QDialog>(std::move(dialog));
                                }}),
    [](const ::testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

}  // namespace
