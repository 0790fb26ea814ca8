/*
 * Drives the claim list window through its controls over prepared claim data. Settings choose the
 * starting group, the filters and the shape of the rows, so tests write them before Open; after
 * that a change to a filter reloads the list at once. Two hooks on the window replace outside
 * parts: ctrlHeld answers for the keyboard, and transferRun can take the place of the transfer.
 * The last test leaves transferRun alone and follows a claim through to an invoice in a simulated
 * company.
 */
#include "qvlink/ui/frmInvoices.h"

#include "platform/db/Statement.h"
#include "qvlink/core/tests/ClaimListData.h"
#include "qvlink/core/tests/QvLinkFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvlink::test::QvLinkFixture;

// The claims used are 1001 to 1003 in group 5 and 1004 in group 6; 1002 is already marked as
// transferred, so the default filter leaves it out.
class ClaimListWindow : public QvLinkFixture {
protected:
    void SetUp() override {
        MakeBillingDatabase();
        qvlink::test::WriteClaimListData(databasePath);
        // Starts each test with one row per claim; tests that want one row per transaction switch
        // this on themselves.
        UseSeparateTransactions(false);
    }
    // The window takes the row shape from this setting when it opens and again after the options
    // dialog, so a change in between does not alter the list by itself.
    static void UseSeparateTransactions(bool on) { gQBSettings().WriteEntry("PaymentsAsSeparateTrans", on ? "1" : "0"); }
    // The window is built but not shown, and its list is already loaded on return.
    std::unique_ptr<frmInvoices> Open() {
        auto window = std::make_unique<frmInvoices>();
        window->reportFolder = QV_SHIPPED_REPORTS;
        // The lambda reads the fixture's flag at the time of a click, so a test can change ctrl
        // while the window is open.
        window->ctrlHeld = [this] { return ctrl; };
        return window;
    }
    template <class T>
    static T* Find(frmInvoices& window, const char* name) {
        auto* control = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(control) << name;
        return control;
    }
    // The rows are top-level items, and their indexes follow the current sorting.
    static QTreeWidget* List(frmInvoices& window) { return Find<QTreeWidget>(window, "lvInvoices"); }
    static void Click(frmInvoices& window, const char* button) { Find<QPushButton>(window, button)->click(); }
    static std::string Text(frmInvoices& window, const char* label) {
        return Find<QLabel>(window, label)->text().toStdString();
    }
    // The texts of one column, top to bottom.
    static std::vector<std::string> Column(frmInvoices& window, int column) {
        // Money and dates come back as formatted for the user, for example "$0.00" and
        // "2024/01/05".
        std::vector<std::string> texts;
        QTreeWidget* list = List(window);
        for (int i = 0; i < list->topLevelItemCount(); ++i) texts.push_back(list->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    // Reads the claim id from each row's tag, which does not depend on where the ClaimID column
    // stands. With one row per transaction a claim can appear several times.
    static std::vector<std::string> Claims(frmInvoices& window) {
        std::vector<std::string> claims;
        for (const auto& row : window.CurrentList().rows) claims.push_back(row.tag);
        return claims;
    }
    // A click in a row's check box, as the user makes it.
    static void UserCheck(frmInvoices& window, int row, bool checked) {
        List(window)->topLevelItem(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    // Finds the group by its id and not its name, with -1 for All Groups. Changing the selection
    // reloads the list.
    static void ChooseGroup(frmInvoices& window, qlonglong group) {
        auto* groups = Find<QComboBox>(window, "cmbPatientGroup");
        groups->setCurrentIndex(groups->findData(group));
    }
    // Opens a connection of its own, so it sees what the window has written to the database file.
    // An empty result means the claim is not marked as transferred.
    std::optional<std::string> ClaimMark(std::int64_t claim) {
        qv::Database database;
        database.open(databasePath);
        qv::Statement read = database.prepare("SELECT \"ClaimQBTransferred\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1");
        read.bind(1, claim);
        EXPECT_TRUE(read.step());
        return read.getOptionalText(0);
    }

    // Stands for the Ctrl key, which changes what the mark and print buttons do.
    bool ctrl = false;
};

TEST_F(ClaimListWindow, OpensWithItsControlsAndTheSavedDefaults) {
    auto window = Open();
    EXPECT_EQ(window->windowTitle().toStdString(), "Transfer Claims to QuickBooks");
    auto* status = Find<QComboBox>(*window, "cmbClaimStatus");
    // Entry 0 is the one a new or reset window rests on. The checks below depend on the order,
    // because the selected index itself is saved in the settings.
    ASSERT_EQ(status->count(), 13);
    EXPECT_EQ(status->itemText(2).toStdString(), "Not Unbilled");
    EXPECT_EQ(status->itemText(12).toStdString(), "Not Other");
    EXPECT_EQ(status->currentIndex(), 0);
    // The ampersands mark the Alt letters and, like the spaces, belong to the text compared.
    const char* boxes[4][2] = {{"chkShowOnly0", "Show &Printed Claims"}, {"chkShowOnly1", "Show &Exported Claims "},
                               {"chkShowOnly2", "Show  P&aid Claims"},
                               {"chkShowOnly3", "Show Claims Not Transferred to &QuickBooks"}};
    for (const auto& box : boxes) {
        EXPECT_EQ(Find<QCheckBox>(*window, box[0])->text().toStdString(), box[1]);
    }
    EXPECT_TRUE(Find<QCheckBox>(*window, "chkShowOnly3")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*window, "chkSilent")->isChecked());
    const char* captions[8] = {"&Transfer", "&Select All", "&Deselect All", "&Options", "&Close",
                               "Select &Highlighted", "Deselect H&ighlighted", "&Mark as Transferred"};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "cmdButton" + std::to_string(i);
        EXPECT_EQ(Find<QPushButton>(*window, name.c_str())->text().toStdString(), captions[i]);
    }
    EXPECT_EQ(Find<QPushButton>(*window, "cmdPrintList")->text().toStdString(), "Print &List");
    EXPECT_EQ(Text(*window, "lblCheckCount"), "0 Items Checked");
    EXPECT_EQ(Text(*window, "lblStatus"), "Ready");
    auto* groups = Find<QComboBox>(*window, "cmbPatientGroup");
    EXPECT_EQ(groups->itemText(0).toStdString(), "All Groups");
    EXPECT_EQ(groups->itemData(0).toLongLong(), -1);
    const int unnamed = groups->findData(6);
    // findData gives -1 for a group that is not in the list, so the test stops here instead of
    // reading the text of no entry.
    ASSERT_GE(unnamed, 0);
    EXPECT_EQ(groups->itemText(unnamed).toStdString(), "<No Group Name Entered>");
    // No group saved in either section: group 0, which holds no claim of the data.
    EXPECT_EQ(groups->currentData().toLongLong(), 0);
    EXPECT_EQ(List(*window)->topLevelItemCount(), 0);
    // No rows were loaded, so the heading is still in column 11; after a load with rows it stands
    // in column 5.
    EXPECT_EQ(List(*window)->headerItem()->text(11).toStdString(), "Balance Due");
}

TEST_F(ClaimListWindow, TheSavedGroupComesFromEitherSectionOrIsAllGroups) {
    struct Case {
        const char* own;
        const char* main;
        qlonglong selected;
        std::vector<std::string> claims;
    };
    // The window's own group 5 wins over 6 in the other section; without an own group, 6 is taken;
    // 77 matches no group and falls back to All Groups, which lists every claim not yet
    // transferred.
    const Case cases[] = {{"5", "6", 5, {"1001", "1003"}}, {nullptr, "6", 6, {"1004"}},
                          {"77", nullptr, -1, {"1001", "1003", "1004"}}};
    for (const Case& c : cases) {
        // Both entries are written on each pass, so nothing from the case before carries over.
        gQBSettings().WriteEntry("ContractID", c.own ? c.own : "");
        gDefaultsSettings().WriteEntry("ContractID", c.main ? c.main : "");
        auto window = Open();
        EXPECT_EQ(Find<QComboBox>(*window, "cmbPatientGroup")->currentData().toLongLong(), c.selected);
        EXPECT_EQ(Claims(*window), c.claims) << c.selected;
    }
}

TEST_F(ClaimListWindow, FiltersReloadTheListAndResetKeepsTheGroup) {
    gQBSettings().WriteEntry("ContractID", "5");
    auto window = Open();
    EXPECT_EQ(Claims(*window), (std::vector<std::string>{"1001", "1003"}));
    // Switching this filter off adds the transferred claim 1002 to the other two.
    Find<QCheckBox>(*window, "chkShowOnly3")->click();
    EXPECT_EQ(Claims(*window), (std::vector<std::string>{"1001", "1002", "1003"}));
    // The filters narrow the list together: only 1002 is exported, and the status chosen next
    // rules it out as well.
    Find<QCheckBox>(*window, "chkShowOnly1")->click();
    EXPECT_EQ(Claims(*window), std::vector<std::string>{"1002"});
    Find<QComboBox>(*window, "cmbClaimStatus")->setCurrentIndex(2);   // "Not Unbilled"
    EXPECT_TRUE(Claims(*window).empty());
    Click(*window, "cmdResetFilters");
    // Resetting turns the filter for claims not transferred back on, so 1002 disappears again.
    EXPECT_EQ(Claims(*window), (std::vector<std::string>{"1001", "1003"}));
    EXPECT_EQ(Find<QComboBox>(*window, "cmbClaimStatus")->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>(*window, "cmbPatientGroup")->currentData().toLongLong(), 5);
    // Money and dates in the list's forms; a load with rows titles the columns by the view.
    EXPECT_EQ(List(*window)->headerItem()->text(5).toStdString(), "Balance Due");
    EXPECT_EQ(List(*window)->headerItem()->text(19).toStdString(), " ");
    EXPECT_EQ(Column(*window, 5), (std::vector<std::string>{"$0.00", "$0.00"}));
    EXPECT_EQ(Column(*window, 1)[0], "2024/01/05");
}

TEST_F(ClaimListWindow, ClosingSavesTheFiltersAndTheNextOpeningRestoresThem) {
    {
        // The scope destroys this window before the second one opens, so the second can only get
        // its state from the settings.
        auto window = Open();
        ChooseGroup(*window, 5);
        Find<QCheckBox>(*window, "chkShowOnly3")->click();
        Find<QCheckBox>(*window, "chkShowOnly0")->click();
        Find<QCheckBox>(*window, "chkSilent")->click();
        Find<QComboBox>(*window, "cmbClaimStatus")->setCurrentIndex(3);
        Click(*window, "cmdButton4");
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_EQ(gQBSettings().ReadEntry("ClaimStatus", ""), "3");
    EXPECT_EQ(gQBSettings().ReadEntry("FilterNotTransferred", ""), "0");
    // This key holds the state of the "Show Printed Claims" box, with "1" for checked.
    EXPECT_EQ(gQBSettings().ReadEntry("FilterNotPrinted", ""), "1");
    EXPECT_EQ(gQBSettings().ReadEntry("TransferSilently", ""), "1");
    EXPECT_EQ(gQBSettings().ReadEntry("ContractID", ""), "5");
    auto window = Open();
    // Group 5, printed claims and the status at index 3 together leave only 1001, so the filters
    // were applied to the first load and not just shown in the controls.
    EXPECT_EQ(Claims(*window), std::vector<std::string>{"1001"});
    EXPECT_TRUE(Find<QCheckBox>(*window, "chkSilent")->isChecked());
    // "All Groups" is never saved: the group saved before stays.
    ChooseGroup(*window, -1);
    Click(*window, "cmdButton4");
    EXPECT_EQ(gQBSettings().ReadEntry("ContractID", ""), "5");
}

TEST_F(ClaimListWindow, TheCountFollowsTheUsersChecksAndTheButtons) {
    // All groups with the transferred claims included give the four rows the counts below are
    // based on.
    gQBSettings().WriteEntry("ContractID", "-1");
    gQBSettings().WriteEntry("FilterNotTransferred", "0");
    auto window = Open();
    ASSERT_EQ(List(*window)->topLevelItemCount(), 4);
    UserCheck(*window, 0, true);
    // Checking and unchecking row 2 cancel out, which leaves row 0 as the one counted.
    UserCheck(*window, 2, true);
    UserCheck(*window, 2, false);
    EXPECT_EQ(Text(*window, "lblCheckCount"), "1 Items Checked");
    Click(*window, "cmdButton1");
    EXPECT_EQ(Text(*window, "lblCheckCount"), "4 Items Checked");
    window->UncheckRow(2);
    window->UncheckRow(2);   // an unchecked row is not counted twice
    EXPECT_EQ(window->CheckedCount(), 3);
    Click(*window, "cmdButton2");
    EXPECT_EQ(Text(*window, "lblCheckCount"), "0 Items Checked");
    // Rows 1 and 3 are highlighted and row 0 is checked. The button adds checks to the highlighted
    // rows and keeps the existing one, which makes three, and then clears the highlighting.
    List(*window)->topLevelItem(1)->setSelected(true);
    List(*window)->topLevelItem(3)->setSelected(true);
    UserCheck(*window, 0, true);
    Click(*window, "cmdButton5");
    EXPECT_EQ(window->CheckedCount(), 3);
    EXPECT_TRUE(List(*window)->selectedItems().isEmpty());
    // Only row 0 is highlighted now, so it loses its check while rows 1 and 3 keep theirs.
    List(*window)->topLevelItem(0)->setSelected(true);
    Click(*window, "cmdButton6");
    EXPECT_EQ(window->CheckedCount(), 2);
    const auto list = window->CurrentList();
    EXPECT_EQ(list.rows[1].checked, true);
    EXPECT_EQ(list.rows[0].checked, false);
    // A reload starts the count again.
    Find<QCheckBox>(*window, "chkShowOnly3")->click();
    EXPECT_EQ(Text(*window, "lblCheckCount"), "0 Items Checked");
}

TEST_F(ClaimListWindow, ColumnClicksFlipTheDirectionWhicheverColumn) {
    gQBSettings().WriteEntry("ContractID", "-1");
    auto window = Open();
    QHeaderView* header = List(*window)->header();
    // The column headed ClaimID when the list has one row per claim.
    const int claimColumn = 18;
    EXPECT_EQ(Column(*window, 0), (std::vector<std::string>{"Adams, Ann", "Baker, Bob", "Cole, Cy"}));
    emit header->sectionClicked(0);
    EXPECT_EQ(Column(*window, 0), (std::vector<std::string>{"Cole, Cy", "Baker, Bob", "Adams, Ann"}));
    // The list opens ascending and the first click made it descending. This click on another
    // column flips it once more, to ascending, instead of starting that column afresh.
    emit header->sectionClicked(claimColumn);
    EXPECT_EQ(Column(*window, claimColumn), (std::vector<std::string>{"1001", "1003", "1004"}));
    emit header->sectionClicked(claimColumn);
    EXPECT_EQ(Column(*window, claimColumn), (std::vector<std::string>{"1004", "1003", "1001"}));
}

TEST_F(ClaimListWindow, TransferHandsTheRowsInNameClaimAndTypeOrder) {
    // Each charge, adjustment and payment now has a row of its own, and with the filter off the
    // transferred ones are listed too.
    UseSeparateTransactions(true);
    gQBSettings().WriteEntry("ContractID", "5");
    gQBSettings().WriteEntry("FilterNotTransferred", "0");
    auto window = Open();
    // Sorted by type first, the rows are out of the order a transfer needs.
    emit List(*window)->header()->sectionClicked(4);
    // The rows are counted in the order after sorting by type, so these two are not rows 0 and 3
    // of the request.
    UserCheck(*window, 0, true);
    UserCheck(*window, 3, true);
    Find<QCheckBox>(*window, "chkSilent")->click();
    std::vector<qvlink::TransferRequest> requests;
    // Takes the place of the transfer and runs inside the click on the transfer button, so the
    // checks in it see the window in the middle of a run.
    window->transferRun = [&](const qvlink::TransferRequest& request, qvlink::TransferView& view) {
        // The request is copied before the view is changed, so its checks stay as they were handed
        // over.
        requests.push_back(request);
        // While the run goes, these start nothing.
        for (int index : {0, 3, 4, 7}) window->cmdButton_Click(index);
        // Button 4 closes the window, so its still being visible shows that the click was ignored.
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->Busy());
        view.SetStatus("Connecting");
        EXPECT_EQ(Text(*window, "lblStatus"), "Connecting");
        view.UncheckRow(request.list.rows.front().checked ? 1 : 2);
    };
    // The window has to be shown here, or the visibility check during the run could not hold.
    window->show();
    Click(*window, "cmdButton0");
    // The run clicked the transfer button again, and still only one request was made.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(window->Busy());
    const qvlink::TransferRequest& request = requests[0];
    EXPECT_EQ(request.patientGroup, 5);
    EXPECT_TRUE(request.silent);
    EXPECT_EQ(request.list.shape, qvlink::ClaimListShape::AllTransactions);
    std::vector<std::string> order;
    int checked = 0;
    for (std::size_t i = 0; i < request.list.rows.size(); ++i) {
        const auto& row = request.list.rows[i];
        // Positions start at 1 and follow the sorted request, not the order on the screen.
        EXPECT_EQ(row.position, static_cast<int>(i) + 1);
        order.push_back(row.tag + " " + row.Value("Trans Type").value_or(""));
        checked += row.checked ? 1 : 0;
    }
    // Within a claim the types come in alphabetical order, so the charges of 1001 stand before its
    // adjustment and payment.
    EXPECT_EQ(order, (std::vector<std::string>{"1001 Claim Charges", "1001 Contract Adj", "1001 Insurance Pmt",
                                               "1002 Claim Charges", "1002 Patient Pmt"}));
    // The copied request still has both checks, while the window is down to one after the view's
    // UncheckRow.
    EXPECT_EQ(checked, 2);
    EXPECT_EQ(window->CheckedCount(), 1);
}

TEST_F(ClaimListWindow, MarkSetsWithAPlainClickAndClearsWithCtrl) {
    gQBSettings().WriteEntry("ContractID", "5");
    auto window = Open();
    ASSERT_EQ(Claims(*window), (std::vector<std::string>{"1001", "1003"}));
    UserCheck(*window, 0, true);
    Click(*window, "cmdButton7");
    EXPECT_TRUE(ClaimMark(1001));
    // Marked rows leave the list of rows not transferred.
    EXPECT_EQ(Claims(*window), std::vector<std::string>{"1003"});
    EXPECT_EQ(Text(*window, "lblStatus"), "Ready");
    // The bar ends at 2, the number of rows listed before the marking, although only one was
    // checked.
    EXPECT_EQ(Find<QProgressBar>(*window, "ProgressBar1")->value(), 2);

    // With the filter off the marked claims can be selected too. Select All then checks 1001, 1002
    // and 1003, and Ctrl makes the mark button clear their marks.
    Find<QCheckBox>(*window, "chkShowOnly3")->click();
    ctrl = true;
    Click(*window, "cmdButton1");
    Click(*window, "cmdButton7");
    EXPECT_FALSE(ClaimMark(1001));
    EXPECT_FALSE(ClaimMark(1002));
    Find<QCheckBox>(*window, "chkShowOnly3")->click();
    // 1002 now passes the filter for claims not transferred, since its mark from the prepared data
    // is gone as well.
    EXPECT_EQ(Claims(*window), (std::vector<std::string>{"1001", "1002", "1003"}));
}

TEST_F(ClaimListWindow, OptionsReloadTheListInTheShapeTheyChose) {
    gQBSettings().WriteEntry("ContractID", "5");
    auto window = Open();
    EXPECT_EQ(List(*window)->headerItem()->text(18).toStdString(), "ClaimID");
    bool shown = false;
    // Queued before the click because the options dialog is modal and holds the click until it
    // closes; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(options);
        shown = options->objectName() == QStringLiteral("frmOptions");
        // The setting is changed while the dialog is open and the dialog is then cancelled, so the
        // list must be reloaded whichever way the dialog ends.
        UseSeparateTransactions(true);
        options->reject();
    });
    Click(*window, "cmdButton3");
    EXPECT_TRUE(shown);
    // The headings have changed from one row per claim to one per transaction, which adds a column
    // for the payment's id.
    EXPECT_EQ(List(*window)->headerItem()->text(21).toStdString(), "PaymentTableID");
    // 1001's charges and unsent payment, and 1002's unsent payment.
    EXPECT_EQ(List(*window)->topLevelItemCount(), 3);
}

TEST_F(ClaimListWindow, PrintListRunsTheReportOfTheShapeOverTheListsConditions) {
    struct Case {
        bool separate;
        bool ctrl;
        const char* file;
        std::size_t rows;
    };
    // Ctrl makes a difference only with separate transactions, where it selects the open balance
    // report. The row counts are those of the list: claims 1001 and 1003, or their three unsent
    // transactions.
    const Case cases[] = {{false, false, "QvLinkClaims.rpt", 2}, {false, true, "QvLinkClaims.rpt", 2},
                          {true, false, "QvLinkTransactions.rpt", 3}, {true, true, "QvLinkOpenBalance.rpt", 3}};
    gQBSettings().WriteEntry("ContractID", "5");
    for (const Case& c : cases) {
        // Written before Open, because the window takes the shape as it loads.
        UseSeparateTransactions(c.separate);
        ctrl = c.ctrl;
        auto window = Open();
        Click(*window, "cmdPrintList");
        ASSERT_TRUE(window->PrintJob()) << c.file;
        EXPECT_EQ(window->PrintJob()->file().filename().string(), c.file);
        EXPECT_EQ(window->PrintJob()->document().detailRows, c.rows) << c.file;
        // The preview is a child of the window and does not hold the click, so it can be examined
        // once the click returns.
        auto* preview = window->findChild<QPrintPreviewDialog*>();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->windowTitle().toStdString(), "QvLink List");
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ClaimListWindow, PrintListTakesACopyBesideTheDatabaseBeforeTheShippedReport) {
    // The name differs from the shipped file in its capitals, so the copy is found only if the
    // search ignores case.
    const std::filesystem::path own = std::filesystem::path(gDatabaseFolder()) / "qvlinkclaims.RPT";
    std::filesystem::copy_file(std::filesystem::path(QV_SHIPPED_REPORTS) / "QvLinkClaims.rpt", own);
    auto window = Open();
    Click(*window, "cmdPrintList");
    ASSERT_TRUE(window->PrintJob());
    // No group is saved, so the list is empty; the job is made all the same and names the file it
    // used.
    EXPECT_EQ(window->PrintJob()->file(), own);
}

TEST_F(ClaimListWindow, PrintListSelectsAsTheListDoes) {
    gQBSettings().WriteEntry("ContractID", "-1");
    gQBSettings().WriteEntry("FilterNotTransferred", "0");
    auto window = Open();
    struct Case {
        int status;
        bool paid;
        std::size_t rows;
    };
    // All four claims pass without a filter, statuses 4 and 3 leave two each, and the paid filter
    // leaves one. The report has to reach the same numbers from the same conditions.
    const Case cases[] = {{0, false, 4}, {4, false, 2}, {3, false, 2}, {0, true, 1}};
    for (const Case& c : cases) {
        Find<QComboBox>(*window, "cmbClaimStatus")->setCurrentIndex(c.status);
        // A click toggles the box, so it is made only when the state differs from the one the case
        // needs.
        if (Find<QCheckBox>(*window, "chkShowOnly2")->isChecked() != c.paid) Find<QCheckBox>(*window, "chkShowOnly2")->click();
        Click(*window, "cmdPrintList");
        ASSERT_TRUE(window->PrintJob());
        EXPECT_EQ(window->PrintJob()->document().detailRows, c.rows) << c.status;
        EXPECT_EQ(static_cast<std::size_t>(List(*window)->topLevelItemCount()), c.rows) << c.status;
    }
}

TEST_F(ClaimListWindow, TransferRunsTheClaimTransferOnTheCheckedClaims) {
    // Payments are left out, so the run is expected to create an invoice and nothing else is
    // checked in the company.
    gQBSettings().WriteEntry("TransferPaymentInformation", "0");
    gQBSettings().WriteEntry("ContractID", "5");
    auto company = std::make_shared<plimbex::test::CompanyResponder>();
    company->accounts = {{"Accounts Receivable", "AccountsReceivable"}, {"Income", "Income"}};
    company->AddCustomer("Adams, Ann");
    company->customers[0].listId = "C-101";
    // The list id was set directly on the record, so the index is rebuilt before the company is
    // connected.
    company->Reindex();
    ConnectTo(company);
    auto window = Open();
    ASSERT_EQ(Claims(*window), (std::vector<std::string>{"1001", "1003"}));
    UserCheck(*window, 0, true);
    Click(*window, "cmdButton0");
    // If no invoice arrives, the failure shows the first message the run gave, which usually names
    // the reason.
    ASSERT_EQ(company->invoices.size(), 1u) << (Shown().empty() ? "" : Shown()[0].text);
    EXPECT_EQ(company->invoices[0].customer, "Adams, Ann");
    EXPECT_TRUE(ClaimMark(1001));
    // The run reloads the list: the claim sent is no longer among those not transferred.
    EXPECT_EQ(Claims(*window), std::vector<std::string>{"1003"});
    EXPECT_EQ(Text(*window, "lblCheckCount"), "0 Items Checked");
    EXPECT_EQ(Text(*window, "lblStatus"), "Ready");
}

}  // namespace
