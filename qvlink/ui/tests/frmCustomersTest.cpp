/*
 * Drives the linking window through its controls against a small billing database and a simulated
 * QuickBooks company. SetUp writes both before a form is opened, because the form fills its lists
 * while it is constructed; the stored patient group must likewise be written before Open. The
 * tests then check rows, click buttons by number and compare the lists, the links stored in the
 * database and the messages shown.
 */
#include "plimbex/core/Company.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/lists/Customers.h"
#include "platform/db/Statement.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/tests/QvLinkFixture.h"
#include "qvlink/ui/FormUtilities.h"
#include "qvlink/ui/frmCustomers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using plimbex::test::CompanyResponder;
using qvlink::test::QvLinkFixture;

// Holds the data the tests share: three patients in two groups, two payers, and customers of whom
// one is already linked to a patient.
class LinkingForm : public QvLinkFixture {
protected:
    void SetUp() override {
        MakeBillingDatabase();
        {
            // The inner scope ends this connection before the company is set up and a form opens.
            qv::Database database;
            database.open(databasePath);
            // Group 6 has no name and holds only Cole, so a list limited to group 5 shows Adams
            // and Baker.
            database.execute("INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") VALUES (5, 'Ortho'), (6, NULL)");
            database.execute(
                "INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", \"ContractID\", "
                "\"PatientQBListID\") VALUES (101, 'Adams', 'Ann', 5, NULL), (102, 'Baker', 'Bob', 5, 'C-2'), "
                "(103, 'Cole', 'Cy', 6, NULL)");
            // The payer without a name makes the list show its placeholder text.
            database.execute("INSERT INTO \"Payer Table\" (\"PayerKey\", \"PayerName\", \"PayerID\") VALUES "
                             "(201, 'Acme Health', 'P1'), (202, NULL, 'P2')");
        }
        company = std::make_shared<CompanyResponder>();
        for (const char* name : {"Baker, Bob", "Evans, Eve", "Fox, Fay", "3M Clinic", "Blue Plan"}) company->AddCustomer(name);
        // Customers keep the order they were added in, so index 0 is Baker, Bob. The id C-2 is the
        // one already stored for patient 102.
        company->customers[0].listId = "C-2";
        company->customers[1].firstName = "Eve";
        company->customers[1].lastName = "Evans";
        // The records were edited directly, so the index is rebuilt before jobs are added and
        // names are looked up.
        company->Reindex();
        // Job One is a job of a customer and Sub Job a job of that job: the customer list shows
        // the first under its full name and leaves out the second.
        company->AddCustomer("Job One", "Blue Plan");
        company->AddCustomer("Sub Job", "Blue Plan:Job One");
        ConnectTo(company);
    }
    std::unique_ptr<frmCustomers> Open() { return std::make_unique<frmCustomers>(); }
    // Looks a control up by its object name; the failure text names the control that is missing.
    template <class T>
    static T* Find(frmCustomers& form, const char* name) {
        auto* control = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(control) << name;
        return control;
    }
    // Reads the rows in the order shown, so a comparison checks the sorting as well as the
    // contents.
    static std::vector<std::string> Column(frmCustomers& form, const char* list, int column = 0) {
        std::vector<std::string> texts;
        auto* tree = Find<QTreeWidget>(form, list);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) texts.push_back(tree->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    // Matches the whole text of the first column, so a job needs its full name with the parent in
    // front.
    static QTreeWidgetItem* Item(frmCustomers& form, const char* list, const std::string& text) {
        auto* tree = Find<QTreeWidget>(form, list);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0).toStdString() == text) return tree->topLevelItem(i);
        }
        ADD_FAILURE() << text;
        return nullptr;
    }
    static void Check(frmCustomers& form, const char* list, const std::string& text) {
        Item(form, list, text)->setCheckState(0, Qt::Checked);
    }
    // The numbers used here are 0 auto link, 1 copy a customer into the database, 2 copy patients
    // to QuickBooks, 3 link, 4 unlink and 5 select all patients.
    static void Click(frmCustomers& form, int button) {
        Find<QPushButton>(form, QStringLiteral("cmdButton%1").arg(button).toLatin1().constData())->click();
    }
    // Reads the link from the database instead of the list, so a test sees what was stored. An
    // empty result means the column is NULL, that is, not linked.
    std::optional<std::string> PatientLink(std::int64_t id) {
        qv::Statement row = gDatabase().prepare("SELECT \"PatientQBListID\" FROM \"Patient Table\" WHERE \"PatientID\" = ?1");
        row.bind(1, id);
        EXPECT_TRUE(row.step());
        return row.getOptionalText(0);
    }
    // Kept by the fixture so that tests can look into the company after the form has changed it.
    std::shared_ptr<CompanyResponder> company;
};

TEST_F(LinkingForm, OpensOnTheFirstLetterTabAndTheStoredGroup) {
    gDefaultsSettings().WriteEntry("ContractID", "5");
    auto form = Open();
    EXPECT_EQ(form->windowTitle().toStdString(), "Current QuickBook Customers and Quorvia Patients and Payers");
    auto* tabs = Find<QTabBar>(*form, "tabStrip");
    EXPECT_EQ(tabs->tabData(tabs->currentIndex()).toString(), QStringLiteral("ABCDE"));
    // Only names beginning with A to E are on this tab, which leaves out Fox and 3M Clinic.
    EXPECT_EQ(Column(*form, "lvQBCustomers"),
              (std::vector<std::string>{"Baker, Bob", "Blue Plan", "Blue Plan:Job One", "Evans, Eve"}));
    EXPECT_EQ(Find<QComboBox>(*form, "cmbPatientGroup")->currentText(), QStringLiteral("Ortho"));
    EXPECT_EQ(Find<QComboBox>(*form, "cmbPatientGroup")->itemText(0), QStringLiteral("All Groups"));
    EXPECT_EQ(Column(*form, "lvQvPatients"), (std::vector<std::string>{"Adams, Ann", "Baker, Bob"}));
    EXPECT_EQ(Column(*form, "lvQvPatients", 1), (std::vector<std::string>{"Not Linked", "C-2"}));
    EXPECT_EQ(gQBConnection()->Company()->Customers()->Count(), 0) << "emptied after the list is filled";
    // "All": every active customer whatever its first character, jobs under jobs left out.
    tabs->setCurrentIndex(0);
    // Five customers and the one direct job make six; a name beginning with a digit is reachable
    // here and sorts first.
    EXPECT_EQ(Column(*form, "lvQBCustomers").size(), 6u);
    EXPECT_EQ(Column(*form, "lvQBCustomers").front(), "3M Clinic");
    EXPECT_TRUE(Shown().empty());
}

// The text "ortho" cannot be turned into a group number. The failure is shown as a message, the
// combo box keeps its first entry without selecting it, and no patients are listed.
TEST_F(LinkingForm, GroupSettingThatIsNoNumberLeavesOnlyAllGroupsUnselected) {
    gDefaultsSettings().WriteEntry("ContractID", "ortho");
    auto form = Open();
    auto* groups = Find<QComboBox>(*form, "cmbPatientGroup");
    EXPECT_EQ(groups->count(), 1);
    EXPECT_EQ(groups->currentIndex(), -1);
    EXPECT_TRUE(Column(*form, "lvQvPatients").empty());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, "frmCustomers: LoadQvGroupList: Type mismatch");
}

TEST_F(LinkingForm, EveryHeaderClickFlipsTheSortOrder) {
    auto form = Open();
    auto* header = Find<QTreeWidget>(*form, "lvQBCustomers")->header();
    // The signal is emitted directly, as the header would on a click. The list opens ascending, so
    // the first click turns it to descending.
    emit header->sectionClicked(0);
    EXPECT_EQ(Column(*form, "lvQBCustomers").front(), "Evans, Eve");
    emit header->sectionClicked(0);
    EXPECT_EQ(Column(*form, "lvQBCustomers").front(), "Baker, Bob");
    // The direction belongs to the list and not to the column: after descending and ascending,
    // this third click sorts another column descending.
    emit header->sectionClicked(1);
    EXPECT_EQ(Column(*form, "lvQBCustomers", 1).front() > Column(*form, "lvQBCustomers", 1).back(), true);
}

TEST_F(LinkingForm, PayersReplaceThePatientsAndHideTheGroups) {
    auto form = Open();
    Find<QRadioButton>(*form, "optList1")->click();
    // The form is never shown, so isVisible would be false in any case; isHidden tells whether the
    // combo box itself was hidden.
    EXPECT_TRUE(Find<QComboBox>(*form, "cmbPatientGroup")->isHidden());
    EXPECT_EQ(Column(*form, "lvQvPatients"), (std::vector<std::string>{"<No Name Entered>", "Acme Health"}));
    EXPECT_EQ(Find<QTreeWidget>(*form, "lvQvPatients")->headerItem()->text(0), QStringLiteral("Payer Name"));
    Find<QRadioButton>(*form, "optList0")->click();
    EXPECT_EQ(Find<QTreeWidget>(*form, "lvQvPatients")->headerItem()->text(0), QStringLiteral("Patient Name"));
}

TEST_F(LinkingForm, LinkNeedsExactlyOneCheckInEachListAndUnlinkClears) {
    gDefaultsSettings().WriteEntry("ContractID", "5");
    auto form = Open();
    // One patient and no customer are checked here, so the first click may only show the message.
    Check(*form, "lvQvPatients", "Adams, Ann");
    Click(*form, 3);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, "Please select only one item from each list.");
    EXPECT_EQ(Shown()[0].caption, "Linking Customers and Patients");
    Check(*form, "lvQBCustomers", "Evans, Eve");
    Click(*form, 3);
    const std::string eve = company->FindByFullName("Evans, Eve")->listId;
    // The customer's list id is stored with the patient and shown in the second column, and both
    // lists lose their checks, ready for the next pair.
    EXPECT_EQ(PatientLink(101), eve);
    EXPECT_EQ(Item(*form, "lvQvPatients", "Adams, Ann")->text(1).toStdString(), eve);
    EXPECT_EQ(GetListViewCheckedCount(Find<QTreeWidget>(*form, "lvQvPatients")), 0);
    EXPECT_EQ(GetListViewCheckedCount(Find<QTreeWidget>(*form, "lvQBCustomers")), 0);

    Click(*form, 5);   // Select All ->
    EXPECT_EQ(GetListViewCheckedCount(Find<QTreeWidget>(*form, "lvQvPatients")), 2);
    EXPECT_EQ(GetListViewCheckedCount(Find<QTreeWidget>(*form, "lvQBCustomers")), 0);
    Click(*form, 4);   // Unlink Records ->
    // Unlinking works on every checked patient, so the link from the fixture goes along with the
    // one just made.
    EXPECT_EQ(PatientLink(101), std::nullopt);
    EXPECT_EQ(PatientLink(102), std::nullopt);
    EXPECT_EQ(Column(*form, "lvQvPatients", 1), (std::vector<std::string>{"Not Linked", "Not Linked"}));
}

TEST_F(LinkingForm, AutoLinkLinksByNameAddsTheRestAndReloads) {
    gDefaultsSettings().WriteEntry("ContractID", "5");
    auto form = Open();
    // With nothing checked the button only shows a message; the run itself follows after all
    // patients are selected.
    Click(*form, 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, "Auto Link or Copy");
    Click(*form, 5);
    Click(*form, 0);
    // Baker has a customer of the same name and ends with its id. Adams has none, so a customer is
    // added to the company and its new id stored.
    EXPECT_EQ(PatientLink(102), "C-2");
    const auto* ann = company->FindByFullName("Adams, Ann");
    ASSERT_TRUE(ann);
    EXPECT_EQ(PatientLink(101), ann->listId);
    EXPECT_EQ(Column(*form, "lvQBCustomers").front(), "Adams, Ann") << "the customer list was loaded again";
}

TEST_F(LinkingForm, CopyAsksForLinkedRowsAndStopsOnCancel) {
    gDefaultsSettings().WriteEntry("ContractID", "5");
    auto form = Open();
    auto recorder = std::make_shared<qv::RecordingMessageService>();
    // A recorder of its own can answer the question, and its count covers this test alone. The
    // previous service is put back at the end.
    auto previous = qv::installMessageService(recorder);
    Click(*form, 5);
    // The answer is queued before the click, since the question comes up and is answered while the
    // click is being handled.
    recorder->queueAnswer(qv::MessageAnswer::Cancel);
    Click(*form, 2);
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].text, "This 'Baker, Bob' is already linked.  Are you sure you want to copy them to QuickBooks?");
    // Adams was copied before Baker's question; Baker keeps its check after the cancel.
    EXPECT_TRUE(PatientLink(101));
    EXPECT_EQ(Item(*form, "lvQvPatients", "Baker, Bob")->checkState(0), Qt::Checked);
    EXPECT_EQ(Item(*form, "lvQvPatients", "Adams, Ann")->checkState(0), Qt::Unchecked);
    qv::installMessageService(previous);
}

TEST_F(LinkingForm, CopyIntoTheDatabaseNeedsAGroup) {
    auto form = Open();
    // Entry 0 is All Groups, which names no group a new patient could belong to.
    Find<QComboBox>(*form, "cmbPatientGroup")->setCurrentIndex(0);
    Check(*form, "lvQBCustomers", "Evans, Eve");
    Click(*form, 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, "You must select a patient group before copying a QuickBooks customer to Quorvia.");
    // The refusal leaves the check in place, so the second click needs only a group.
    EXPECT_EQ(Item(*form, "lvQBCustomers", "Evans, Eve")->checkState(0), Qt::Checked);
    auto* groups = Find<QComboBox>(*form, "cmbPatientGroup");
    groups->setCurrentIndex(groups->findText(QStringLiteral("Ortho")));
    Click(*form, 1);
    // The new patient is stored in capitals under the first and last name SetUp gave the customer,
    // and appears in the list without reopening the form.
    EXPECT_EQ(Column(*form, "lvQvPatients"), (std::vector<std::string>{"Adams, Ann", "Baker, Bob", "EVANS, EVE"}));
    EXPECT_EQ(Item(*form, "lvQBCustomers", "Evans, Eve")->checkState(0), Qt::Unchecked);
}

}  // namespace
