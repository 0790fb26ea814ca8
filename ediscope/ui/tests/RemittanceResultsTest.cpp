// The remittance results window over a staged remittance: the rows and texts of its grid,
// re-sorting by heading, posting through Apply (buttons blocked while it runs, no window after
// it), the spreadsheet export, a staging another analysis replaced under the window (every read
// of it) and a missing staging table.
#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/ui/FlexADO.h"
#include "ediscope/ui/frmANSI835Data.h"
#include "ediscope/ui/tests/UiTestSupport.h"
#include "platform/types/Currency.h"
#include "platform/types/Guid.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ediscope::testing::WindowTest;

// Records, at the Payment Reference 2 question, which buttons could be pressed.
class AskingMessages : public qv::RecordingMessageService {
public:
    // The question arrives in the middle of the posting run, which makes it the moment to look at
    // the buttons and to try closing the window. The answer itself still comes from the base
    // class's queue.
    std::optional<std::string> askText(const qv::TextQuestion& question) override {
        if (window != nullptr) {
            // Replaces the starting -1, so that a count of 0 proves both that the question was
            // asked and that no button could be pressed.
            enabledDuringRun = 0;
            for (QPushButton* button : window->findChildren<QPushButton*>()) enabledDuringRun += button->isEnabled() ? 1 : 0;
            // close() returns false when the window refuses, which it must do while the run is
            // going on.
            closedDuringRun = window->close();
        }
        return RecordingMessageService::askText(question);
    }
    // The status line as the run's closing message finds it, once the message's events ran.
    qv::MessageAnswer show(const qv::Message& message) override {
        if (window != nullptr) {
            // Lets pending updates of the label run first, so the text read is what the user would
            // see behind the message.
            QCoreApplication::processEvents();
            statusAtMessage = window->findChild<QLabel*>("lblStatus")->text().toStdString();
        }
        return RecordingMessageService::show(message);
    }
    // Not owned. While it is null nothing is recorded, so a test sets it once its window is open.
    QWidget* window = nullptr;
    int enabledDuringRun = -1;
    // Starts as true, the failing value, so a question that is never asked cannot pass for a
    // refused close.
    bool closedDuringRun = true;
    std::string statusAtMessage;
};

// Every dialog opened while it lives, by name, each closed unanswered as soon as its events run.
class OpenedDialogs : public QObject {
public:
    // A filter on the application object sees the events of all its widgets, so dialogs need not
    // be known in advance.
    OpenedDialogs() { QCoreApplication::instance()->installEventFilter(this); }
    ~OpenedDialogs() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<std::string> names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr) {
            names.push_back(dialog->objectName().toStdString());
            // Queued because the dialog is still in the middle of opening during its Show event.
            // The reject runs when the event loop next gets control, and a modal dialog then
            // returns to its caller.
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        // False lets the event go on to its receiver; the filter merely watches.
        return false;
    }
};

// Sends a real press and release to the heading of a column. The events go to the header's
// viewport because a scroll area receives its mouse input there, and the position is counted from
// that viewport's edge.
void pressHeading(frmANSI835Data& window, int column, Qt::MouseButton button, Qt::KeyboardModifiers keys = {}) {
    QHeaderView* header = window.findChild<QTableView*>("fg")->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + 2, header->height() / 2);
    QTest::mousePress(header->viewport(), button, keys, at);
    QTest::mouseRelease(header->viewport(), button, keys, at);
}

// Presses the button of the report options that "Run Report" opens.
void runReport(frmANSI835Data& window, const char* button) {
    // Armed before the click below, since that click opens a modal dialog and does not return
    // until the dialog is closed.
    ediscope::testing::onNextModal([button](QDialog* options) { options->findChild<QPushButton*>(button)->click(); });
    window.findChild<QPushButton*>("cmdViewReport")->click();
}

// Stages one remittance with two claim payments beside a matching billing claim. Most tests change
// a row or two of it before they open the window, because the window reads the staging as it
// opens.
class RemittanceResults : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        prepareDatabase();
        db().execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'Doe', 0))");
        // Claim 40 is the one claim in the billing tables. Its charge of 1000000 is $100.00, as
        // money is stored in ten-thousandths.
        db().execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                     R"(VALUES (40, 9, 1000000, 0, 1000000))");
        db().prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Place", "Charges", )"
                     R"("AmountPaid", "LineItemGUID") VALUES (40, 9, '99213', '2004-03-01', '11', 1000000, 0, ?1))")
            .bind(1, qv::NewGuidText())
            .exec();
        // A claim without lines, and one whose line has three adjustments.
        stageClaim(1, 41, "Doe", "Ann", nullptr, "Smith", nullptr);
        // Names claim 40, which exists, so it can be posted. The payment staged before it names
        // claim 41, which has no row in the claim table.
        stageClaim(2, 40, "Roe", "Bob", "M", nullptr, "Kim");
        // A line of claim payment 2 charged at $100.00 and paid at $80.00, on the same procedure
        // and day as the billing item above.
        db().execute(R"(INSERT INTO "Service Line Payment Table" ("ServicePaymentLinkID", "ClaimPaymentLinkFID", )"
                     R"("CompositeProcedureCode", "MODS", "ServicePeriodStart", "LineItemChargeAmount", )"
                     R"("LineItemProviderPaymentAmount") VALUES (7, 2, '99213', 'AA', '2004-03-01', 1000000, 800000))");
        // The adjustments are $10.00, $5.00 and $5.00. With the $80.00 paid they make up the
        // $100.00 charged, so the claim balances; tests that want it out of balance raise one of
        // them.
        for (const char* values : {"'CO', '45', 100000", "'PR', '1', 50000", "'OA', '23', 50000"}) {
            db().execute(std::string(R"(INSERT INTO "Service Line Adjustment Table" ("ServicePaymentLinkFID", )"
                                     R"("AdjustmentGroupCode", "AdjustmentReasonCode", "AdjustmentAmount") VALUES (7, )") +
                         values + ")");
        }
        // The name has a space and quotes, so every step that uses the path has to carry them
        // unharmed.
        modAnalyze::AnalyzedFilePath((folder_ / "remit 'one'.835").string());
    }
    // Adds a claim payment with a fixed charge of $100.00, trace number and date. The link is what
    // service lines refer to, and the claim number may repeat, as when a remittance pays one claim
    // twice. A null name part is left out of the name on the grid.
    void stageClaim(int link, int claimFid, const char* last, const char* first, const char* middle,
                    const char* renderingLast, const char* renderingFirst) {
        db().prepare(R"(INSERT INTO "Claim Payment Table" ("ClaimPaymentLinkID", "ClaimFID", "ClaimStatusCode", )"
                     R"("PatientLastName", "PatientFirstName", "PatientMiddleName", "RenderingLastName", )"
                     R"("RenderingFirstName", "TotalClaimChargeAmount", "PaymentTraceNumber", "ClaimPaymentDate", "PayeeName") )"
                     R"(VALUES (?1, ?2, '1', ?3, ?4, ?5, ?6, ?7, 1000000, 'TRACE1', '2004-04-05', 'Clinic'))")
            .bind(1, link).bind(2, claimFid).bind(3, last).bind(4, first).bind(5, middle).bind(6, renderingLast)
            .bind(7, renderingFirst)
            .exec();
    }
    // Reads one column from top to bottom in plain form, without display formats.
    std::vector<std::string> column(FlexADO* data, int field) {
        std::vector<std::string> values;
        for (int r = 0; r < data->GetRecordCount(); ++r) values.push_back(data->GetData(field, r));
        return values;
    }
};

TEST_F(RemittanceResults, ListsOneRowPerAdjustmentSortedByPatient) {
    frmANSI835Data window;
    EXPECT_EQ(window.windowTitle(), "ANSI 835 Health Care Claim Payment/Advice - Version 1 Release 0");
    FlexADO* data = window.Data();
    ASSERT_NE(data, nullptr);
    // Stops here on a wrong count, since the checks below address columns by number up to 24.
    ASSERT_EQ(data->GetFieldCount(), 27);
    EXPECT_EQ(data->GetFieldName(1), "Patient Name");
    EXPECT_EQ(data->GetFieldName(24), "Adj Reason Description");
    // The claim without lines gives one row and the other claim's single line gives one per
    // adjustment: 1 + 3 = 4.
    ASSERT_EQ(data->GetRecordCount(), 4);
    EXPECT_EQ(column(data, 1), (std::vector<std::string>{"Doe, Ann", "Roe, Bob M", "Roe, Bob M", "Roe, Bob M"}));
    // One provider has just a last name and the other just a first name, and neither may bring a
    // stray comma.
    EXPECT_EQ(column(data, 22), (std::vector<std::string>{"Smith", "Kim", "Kim", "Kim"}));
    EXPECT_EQ(data->DisplayText(4, 0), "Balances");
    EXPECT_EQ(data->DisplayText(4, 1), "Balances");
    EXPECT_EQ(data->GetData(9, 0), "") << "the claim without lines has empty line columns";
    EXPECT_EQ(data->DisplayText(13, 1), "$80.00");
    EXPECT_EQ(data->DisplayText(11, 1), "3/1/2004");
    // The same stored form as the payment: 1000000 reads as 100 in plain text.
    EXPECT_EQ(data->GetData(12, 1), "100");
    EXPECT_EQ(data->DisplayText(14, 1), "Contractual Obligations");
    EXPECT_EQ(data->DisplayText(17, 1), "$10.00");
    // Each adjustment's reason, with the description the analyzer's code list gives its code.
    EXPECT_EQ(column(data, 15), (std::vector<std::string>{"", "CO-45", "PR-1", "OA-23"}));
    EXPECT_EQ(data->DisplayText(24, 0), "");
    EXPECT_EQ(data->DisplayText(24, 1), "Charges exceed your contracted/ legislated fee arrangement.");
    EXPECT_EQ(data->DisplayText(24, 2), "Deductible Amount");
    EXPECT_EQ(data->DisplayText(24, 3), "Payment adjusted because charges have been paid by another payer.");
    EXPECT_TRUE(shownTexts().empty());
}

// A reason code the analyzer's list lacks is shown as it came. The description column fits every
// reason of the remittance, a row far below the first ones too.
TEST_F(RemittanceResults, AnUnknownReasonCodeShowsAsItCameAndEveryDescriptionFits) {
    db().execute(R"(UPDATE "Service Line Adjustment Table" SET "AdjustmentReasonCode" = 'Z9' WHERE "AdjustmentGroupCode" = 'OA')");
    // Four more payments named Zed sort behind Roe, giving 1 + 3 + 4 = 8 rows. Of these just
    // payment 6 gets an adjustment, which puts its long description in row 7, the last one.
    for (int claim = 3; claim <= 6; ++claim) stageClaim(claim, 40, "Zed", "Al", nullptr, nullptr, nullptr);
    db().execute(R"(INSERT INTO "Service Line Payment Table" ("ServicePaymentLinkID", "ClaimPaymentLinkFID") VALUES (8, 6))");
    db().execute(R"(INSERT INTO "Service Line Adjustment Table" ("ServicePaymentLinkFID", "AdjustmentGroupCode", )"
                 R"("AdjustmentReasonCode", "AdjustmentAmount") VALUES (8, 'CO', '139', 0))");
    frmANSI835Data window;
    FlexADO* data = window.Data();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetRecordCount(), 8);
    EXPECT_EQ(data->DisplayText(15, 3), "OA-Z9");
    EXPECT_EQ(data->DisplayText(24, 3), "Z9");
    const std::string lastReason = data->DisplayText(24, 7);
    EXPECT_EQ(lastReason, "Contracted funding agreement - Subscriber is employed by the provider of services.");
    // The width must come from all rows. Measured on the first few alone, the column would cut
    // this text off.
    EXPECT_GE(window.findChild<QTableView*>("fg")->columnWidth(24),
              window.fontMetrics().horizontalAdvance(QString::fromStdString(lastReason)));
}

// The office's own words for a reason, kept in its code library, come before the analyzer's.
TEST_F(RemittanceResults, TheOfficesCodeLibraryNamesAReasonFirst) {
    // The library entry carries the bare code 45, without the group, and yet names the reason
    // shown as CO-45.
    db().execute(R"(INSERT INTO "Code Libraries" ("LibField", "LibCode", "LibDescription") )"
                 R"(VALUES ('Adjustment Codes', '45', 'Over our fee schedule'))");
    frmANSI835Data window;
    FlexADO* data = window.Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->DisplayText(24, 1), "Over our fee schedule");
    // The library has no entry for code 1, so the analyzer's own list still answers.
    EXPECT_EQ(data->DisplayText(24, 2), "Deductible Amount");
}

// The clerk sees a claim that will be held back before pressing Apply.
TEST_F(RemittanceResults, AClaimThatDoesNotBalanceSaysSoInItsRows) {
    // Raises the last adjustment to $50.00: 80 + 10 + 5 + 50 = 145 against a charge of 100.
    db().execute(R"(UPDATE "Service Line Adjustment Table" SET "AdjustmentAmount" = 500000 WHERE "AdjustmentGroupCode" = 'OA')");
    frmANSI835Data window;
    FlexADO* data = window.Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->DisplayText(4, 0), "Balances");
    // All three rows of the claim carry the notice, not just the one with the changed adjustment.
    // Row 0 belongs to the other claim and is unaffected.
    for (int row = 1; row < 4; ++row) {
        EXPECT_EQ(data->DisplayText(4, row), "Does not balance: held back") << row;
    }
    EXPECT_GE(window.findChild<QTableView*>("fg")->columnWidth(4),
              window.fontMetrics().horizontalAdvance("Does not balance: held back"));
}

// Posting holds a claim back whole: a claim the remittance pays twice says so in every row, the
// first payment's too. With one row on the grid the column still fits what that row says.
TEST_F(RemittanceResults, EveryRowOfAClaimHeldBackSaysSoAndTheColumnFitsIt) {
    // A second payment for claim 40. It has no lines and adds one row, the fifth.
    stageClaim(3, 40, "Roe", "Bob", "M", nullptr, "Kim");
    {
        frmANSI835Data window;
        FlexADO* data = window.Data();
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->GetRecordCount(), 5);
        std::vector<std::string> shown;
        for (int row = 0; row < data->GetRecordCount(); ++row) shown.push_back(data->DisplayText(4, row));
        // The first payment balances by itself, but the claim is held as a whole, so its three
        // rows say so. The reason stands in the row of the second payment.
        EXPECT_EQ(shown, (std::vector<std::string>{"Balances", "Claim held back", "Claim held back", "Claim held back",
                                                   "Paid twice: held back"}));
    }
    // Leaves payment 2 with a single adjustment of $50.00: 80 + 50 = 130 does not match 100. The
    // grid then has one row, and no other row's text can widen the column for it.
    db().execute(R"(DELETE FROM "Claim Payment Table" WHERE "ClaimPaymentLinkID" <> 2;)"
                 R"(DELETE FROM "Service Line Adjustment Table" WHERE "AdjustmentGroupCode" <> 'CO';)"
                 R"(UPDATE "Service Line Adjustment Table" SET "AdjustmentAmount" = 500000;)");
    frmANSI835Data window;
    ASSERT_EQ(window.Data()->GetRecordCount(), 1);
    ASSERT_EQ(window.Data()->DisplayText(4, 0), "Does not balance: held back");
    EXPECT_GE(window.findChild<QTableView*>("fg")->columnWidth(4),
              window.fontMetrics().horizontalAdvance("Does not balance: held back"));
}

TEST_F(RemittanceResults, AHeadingClickOrdersByItsColumnOtherPressesDoNot) {
    frmANSI835Data window;
    // Shown first so that the header has its layout and the column positions are real.
    window.show();
    pressHeading(window, 14, Qt::LeftButton);
    EXPECT_EQ(column(window.Data(), 14), (std::vector<std::string>{"", "CO", "OA", "PR"}));
    // Had either press sorted by name, the groups would be back in the order CO, PR, OA. The
    // unchanged CO, OA, PR shows that both were ignored.
    pressHeading(window, 1, Qt::RightButton);
    pressHeading(window, 1, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(column(window.Data(), 14), (std::vector<std::string>{"", "CO", "OA", "PR"}));
    pressHeading(window, 1, Qt::LeftButton);
    EXPECT_EQ(column(window.Data(), 14)[0], "");
    // The columns run from 0 to 26, so 27 and -1 both lie outside and give the default order.
    EXPECT_EQ(frmANSI835Data::SortExpression(27), frmANSI835Data::SortExpression(-1));
    // The expression for the name column begins with the whole default order and then adds to it.
    EXPECT_EQ(frmANSI835Data::SortExpression(1).find(frmANSI835Data::SortExpression(-1) + ", "), 0u)
        << "the name, then the claim";
}

TEST_F(RemittanceResults, ApplyPostsWithTheButtonsBlockedAndOpensNoReportsUnasked) {
    auto asking = std::make_shared<AskingMessages>();
    // Installed before the window is made, so the run's question and closing message both reach
    // the recording service.
    const auto previous = qv::installMessageService(asking);
    // Turns on the question for the second payment reference, which is where the recording service
    // takes its look at the window.
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_AskForRef2", "1");
    asking->queueTextAnswer("REF2");
    frmANSI835Data window;
    window.show();
    // Set after the window has loaded, so that the records are about the run alone.
    asking->window = &window;
    OpenedDialogs opened;
    // Returns when the whole run is over, with its question and its closing message answered.
    window.findChild<QPushButton*>("cmdApplyPayments")->click();
    // Put back ahead of the checks, because a failing ASSERT leaves the test at once and would
    // keep this service installed.
    qv::installMessageService(previous);

    // The run's closing message tells the posting; no window opens after it.
    ASSERT_EQ(asking->shown().size(), 1u);
    // The payment for claim 40 is posted. The one for claim 41 finds no such claim and is listed
    // by patient, with no control number because none was staged.
    EXPECT_EQ(asking->shown()[0].text,
              "Import Complete.\r\n\r\nClaims posted: 1\r\nClaim payments that name no claim in Quorvia: 1\r\n"
              "    patient control number (none), Doe, Ann: no payment amount");
    EXPECT_EQ(asking->statusAtMessage, "Import Complete") << "the run's last status, however fast it came";
    EXPECT_EQ(asking->enabledDuringRun, 0);
    EXPECT_FALSE(asking->closedDuringRun);
    EXPECT_EQ(opened.names, std::vector<std::string>{});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdClose")->isEnabled());
    // Once the message is closed the status line and the progress bar are back at rest, ready for
    // another run.
    EXPECT_EQ(window.findChild<QLabel*>("lblStatus")->text(), "Ready");
    EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1")->value(), 0);
    // group_concat would join further payments with commas, so this text also proves that exactly
    // one insurance payment was written: $80.00 with the reference typed in.
    EXPECT_EQ(scalar(R"(SELECT group_concat("PaymentAmount" || ' ' || "PaymentRef2") FROM "Billing Item Payments Table" )"
                     R"(WHERE "PaymentClass" = 'Insurance Pmt')"),
              "800000 REF2");
    // The reports open when asked for.
    window.findChild<QPushButton*>("cmdViewReport")->click();
    EXPECT_EQ(opened.names, std::vector<std::string>{"frmANSI835ReportOptions"});
}

// A claim the staging of this remittance set aside is named by Apply's closing message, the rest
// posted.
TEST_F(RemittanceResults, ApplyNamesAClaimTheStagingSetAside) {
    // Stages the notice of a claim that was left out, next to the two claim payments already
    // there. Its text quotes the element and both lengths so that the message can repeat them.
    db().prepare(R"(INSERT INTO "Set Aside Claim Table" ("PatientControlNumber", "PatientName", "Problems") )"
                 R"(VALUES ('1003-AB', 'ROE, ANN', ?1))")
        .bind(1, "REF*6R of service line 1 (99215), element REF02: \"{0A1B2C3D-1111-2222-3333-444455556668}\" has 38 "
                 "characters, more than the 30 the staging keeps")
        .exec();
    frmANSI835Data window;
    window.show();
    window.findChild<QPushButton*>("cmdApplyPayments")->click();
    ASSERT_FALSE(messages_->shown().empty());
    const std::string told = messages_->shown().back().text;
    // Compares the beginning of the message: the posted count comes first, then the claim set
    // aside with its control number, patient and problem.
    EXPECT_EQ(told.rfind("Posted in part.\r\n\r\nClaims posted: 1\r\nClaims set aside whole when the remittance was "
                         "staged, because an element of theirs cannot be kept: 1\r\n    patient control number 1003-AB, "
                         "ROE, ANN:\r\n        REF*6R of service line 1 (99215), element REF02",
                         0),
              0u)
        << told;
    EXPECT_EQ(window.findChild<QLabel*>("lblStatus")->text(), "Ready");
    // The claim left out does not hold up the others: claim 40 still gets its $80.00.
    EXPECT_EQ(scalar(R"(SELECT group_concat("PaymentAmount") FROM "Billing Item Payments Table" WHERE "PaymentClass" = 'Insurance Pmt')"),
              "800000");
}

// The window of this program's analysis shows and posts its staging only while the staging is
// still that analysis's: after another analysis replaced it, the window shows no
// rows, says whose analysis replaced it, and Apply posts nothing and says the same.
TEST_F(RemittanceResults, ShowsAndPostsTheStagingOnlyWhileItHoldsItsAnalysis) {
    // Both rounds differ in one step alone, so the refusal in the second can come from nothing but
    // the replaced staging.
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced by another analysis" : "still this analysis's");
        const auto staging = std::make_shared<modWriteToDB::BillingDatabaseStaging>();
        const std::shared_ptr<ediscope::RemittanceStaging> previous = ediscope::installRemittanceStaging(staging);
        // Marks the staging as that of mine.835 and remembers it in this object, which the window
        // later asks through the installed staging.
        ASSERT_TRUE(staging->ConnectToTables("/office/inbox/mine.835"));
        if (replaced) {
            // The free function works on the same tables without touching the object above, as a
            // different analysis would.
            ASSERT_TRUE(modWriteToDB::ConnectToTables("/office/inbox/other.835"));
        }
        // Connecting emptied the staging tables, so the claims of SetUp are gone and this one
        // makes the single row expected below.
        stageClaim(1, 41, "Doe", "Ann", nullptr, "Smith", nullptr);
        // The messages of both rounds collect in one list, so the checks count from here.
        const std::size_t before = messages_->shown().size();
        {
            // Lives in a block of its own, so the window is gone before the staging it relies on
            // is uninstalled.
            frmANSI835Data window;
            if (!replaced) {
                ASSERT_NE(window.Data(), nullptr);
                EXPECT_EQ(window.Data()->GetRecordCount(), 1);
                EXPECT_EQ(messages_->shown().size(), before);
            } else {
                EXPECT_EQ(window.Data(), nullptr);
                ASSERT_EQ(messages_->shown().size(), before + 1);
                const std::string told = messages_->shown().back().text;
                EXPECT_EQ(told.rfind("The remittance shown here is no longer staged: the analysis of "
                                     "\"/office/inbox/other.835\" by ",
                                     0),
                          0u)
                    << told;
                EXPECT_NE(told.find("replaced it.  Nothing was posted.  Analyze the file again, then post it."),
                          std::string::npos)
                    << told;
                // The window opened without data, yet Apply can still be pressed. It must check
                // the staging itself, repeat the message and write nothing.
                window.findChild<QPushButton*>("cmdApplyPayments")->click();
                ASSERT_EQ(messages_->shown().size(), before + 2);
                EXPECT_EQ(messages_->shown().back().text, told);
                EXPECT_EQ(scalar(R"(SELECT COUNT(*) FROM "Billing Item Payments Table")"), "0");
            }
        }
        ediscope::installRemittanceStaging(previous);
    }
}

// Each way the window reads the staging to show, save, print or post it, once another
// workstation's analysis replaced the staging under the open window.
struct StagingRead {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*read)(frmANSI835Data& window);
};
// GoogleTest finds this by its name and argument type and prints the case's name in place of its
// raw bytes.
void PrintTo(const StagingRead& read, std::ostream* out) { *out << read.name; }

// Here the staging comes from real analyses of fixture files, not from rows written by hand: first
// this program's own, then one made elsewhere while the window is open.
class AfterAnotherAnalysis : public RemittanceResults, public ::testing::WithParamInterface<StagingRead> {
protected:
    void SetUp() override {
        RemittanceResults::SetUp();
        // The options are program-wide. Saving to the database has to be on before the analysis,
        // or it would stage nothing for the window to show.
        modAnalyze::ProgramOptions().SaveResultsToDatabase = true;
        modAnalyze::ProgramOptions().OutputDetailLevel = 1;
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    }
    // A copy of one of the analysis engine's remittance fixtures in the test's folder.
    std::string remittance(const char* name, const char* fixture) {
        // The windows' tests have no copy of their own, so the path is resolved by its text.
        const std::filesystem::path data = std::filesystem::path(QV_TEST_DATA) / "../../../engine/tests/data";
        const std::string path = (folder_ / name).string();
        std::filesystem::copy_file((data / fixture).lexically_normal(), path);
        return path;
    }
    // The engine's own staging of the file in database mode, as an analysis on another
    // workstation makes it: in a run of its own, and this program's options, the file its windows
    // show and its staging stay as they were.
    void analyzeElsewhere(const std::string& path) {
        // Options, shown file and installed staging are shared by the whole program. They are
        // saved here and put back below, so that the window sees a change in the database and none
        // in its own program.
        const modAnalyze::Options options = modAnalyze::ProgramOptions();
        const std::string shown = modAnalyze::AnalyzedFilePath();
        const std::shared_ptr<ediscope::RemittanceStaging> own =
            ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
        modAnalyze::RunState elsewhere;
        // An EXPECT, because an ASSERT would return on failure and skip the lines that put the
        // program's state back.
        EXPECT_EQ(modAnalyze::Analyze(elsewhere, path, "ANSI", ""), "835");
        ediscope::installRemittanceStaging(own);
        modAnalyze::ProgramOptions() = options;
        modAnalyze::AnalyzedFilePath(shown);
    }
};

TEST_P(AfterAnotherAnalysis, NothingIsShownSavedPrintedOrPostedAndTheReplacementIsTold) {
    ASSERT_EQ(analyzeAlone(remittance("mine.835", "835-claim-with-service-lines.x12"), "ANSI", ""), "835");
    frmANSI835Data window;
    window.show();
    ASSERT_NE(window.Data(), nullptr);
    // The window must have had rows to begin with, otherwise the emptied grid checked later would
    // prove nothing.
    ASSERT_GT(window.Data()->GetRecordCount(), 0);
    const std::string other = remittance("other.835", "835-two-interchanges.x12");
    analyzeElsewhere(other);
    // The tables are not empty after the other analysis. A window that read them unchecked would
    // show or post someone else's claims.
    ASSERT_NE(scalar(R"(SELECT COUNT(*) FROM "Claim Payment Table")"), "0") << "the other analysis staged its claims";
    const std::size_t before = messages_->shown().size();

    GetParam().read(window);
    EXPECT_EQ(window.Data(), nullptr) << "the grid is emptied";
    // The path is that of mine.835 again, since analyzeElsewhere put it back, so this looks for
    // the file that the export would have written.
    EXPECT_FALSE(std::filesystem::exists(modAnalyze::AnalyzedFilePath() + ".xls")) << "a spreadsheet was saved";
    EXPECT_EQ(runner_->calls, std::vector<std::vector<std::string>>{}) << "a report was printed or shown";
    EXPECT_EQ(scalar(R"(SELECT COUNT(*) FROM "Billing Item Payments Table")"), "0") << "a payment was posted";
    // One message for the whole action, even where it goes through the report options first.
    ASSERT_EQ(messages_->shown().size(), before + 1);
    const std::string told = messages_->shown().back().text;
    EXPECT_EQ(told.rfind("The remittance shown here is no longer staged: the analysis of \"" + other + "\" by ", 0), 0u)
        << told;
    EXPECT_NE(told.find("replaced it.  Nothing was posted.  Analyze the file again, then post it."), std::string::npos)
        << told;
}

// The same test runs for each way of reading. The function at the end turns the case name into the
// test name, which may hold just letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    RemittanceResults, AfterAnotherAnalysis,
    ::testing::Values(StagingRead{"SortByAHeading", [](frmANSI835Data& window) { pressHeading(window, 14, Qt::LeftButton); }},
                      StagingRead{"SaveDataToExcel",
                                  [](frmANSI835Data& window) {
                                      window.findChild<QPushButton*>("cmdExportToExcel")->click();
                                  }},
                      StagingRead{"PreviewTheRemittanceReport",
                                  [](frmANSI835Data& window) { runReport(window, "cmdAllPayments"); }},
                      StagingRead{"PrintTheEOB", [](frmANSI835Data& window) { runReport(window, "cmdEOB(4)"); }},
                      StagingRead{"ApplyPaymentsIntoQuorvia",
                                  [](frmANSI835Data& window) {
                                      window.findChild<QPushButton*>("cmdApplyPayments")->click();
                                  }}),
    [](const ::testing::TestParamInfo<StagingRead>& info) { return std::string(info.param.name); });

TEST_F(RemittanceResults, SavesTheGridAsTabSeparatedTextForItsOwnerOnly) {
    frmANSI835Data window;
    // Answers the question whether to open the saved file. It has to be queued before the click,
    // which asks it before returning.
    messages_->queueAnswer(qv::MessageAnswer::No);
    window.findChild<QPushButton*>("cmdExportToExcel")->click();
    const std::string path = modAnalyze::AnalyzedFilePath() + ".xls";
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> all;
        std::istringstream in(ediscope::testing::readBytes(path));
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }();
    // One heading line and the four rows of the grid.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("ClaimID\tPatient Name\tPatient ID Code\t", 0), 0u);
    EXPECT_EQ(lines[2].rfind("40\tRoe, Bob M\t", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask removes the file type bits. 0600 lets the owner read and write and gives nobody
    // else access, as the sheet holds patient data.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->shown().back().caption, "ANSI 835 Excel Export");
    EXPECT_EQ(messages_->shown().back().text, "The data has been saved to:\n\n" + path + "\n\nDo you want to open the file now?");
}

TEST_F(RemittanceResults, AMissingStagingTableIsReportedAndTheGridStaysEmpty) {
    // Dropped before the window opens, so the query behind the grid fails during loading.
    db().execute(R"(DROP TABLE "Service Line Payment Table")");
    frmANSI835Data window;
    // The title stays without the version, unlike after a load that succeeds, while the message
    // caption below does carry it.
    EXPECT_EQ(window.windowTitle(), "ANSI 835 Health Care Claim Payment/Advice");
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].text.rfind("frmANSI835Data: Form_Load: ", 0), 0u);
    EXPECT_EQ(messages_->shown()[0].caption, "EDI Ediscope - Version 1 Release 0");
    // The window itself survives the failed load, and callers have to expect a null data source
    // from it.
    EXPECT_EQ(window.Data(), nullptr);
}

}  // namespace
