// Enter at every question that removes what exists, through the program's real message boxes: a
// claim, a line item, a payment, a patient, a patient group, a template, the record locks, an entry
// of each library, a supplement, a UB-92 record and a recurring schedule. Enter answers No and
// nothing is removed.
#include "quorvia/frame/tests/MainWindowFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/types/DateValue.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/admin/LoadNoteTemplateDlg.h"
#include "quorvia/claims/AuthorizationsDlg.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/engine/ClaimSupplement.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/claims/engine/Recurring.h"
#include "quorvia/claims/engine/UB92Record.h"
#include "quorvia/claims/pages/UB92Dlg.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/edi/ui/ReceiverLibraryDlg.h"
#include "quorvia/libraries/LibraryList.h"
#include "quorvia/libraries/PayerLibraryDlg.h"
#include "quorvia/libraries/PhyLibraryDlg.h"
#include "quorvia/libraries/ProcCodeLibDlg.h"
#include "quorvia/libraries/io/PhysicianStore.h"
#include "quorvia/libraries/io/ProcCodeStore.h"
#include "quorvia/mainview/ClaimListDlg.h"
#include "quorvia/mainview/PatientListDlg.h"
#include "quorvia/mainview/PatientTemplatesDlg.h"
#include "quorvia/mainview/SelectGroupDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QTabBar>
#include <QTableView>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Puts one test body through a table of rows, each describing one act that removes stored data. A
// row's closures prepare the data, perform the act and report as text what has to remain, while
// its keys answer the boxes that come before the one under test. The test body reads the remaining
// text before and after the act, compares the two, and looks for the expected question among the
// box texts recorded in between. Closures take the fixture as their argument, so they share its
// window, claim page and helpers, and data goes through the shared database. This forward
// declaration lets the row type name the fixture, which in turn takes the row as its parameter.
class RemovalQuestions;

// The table fills these fields by position, so a new field or a changed order has to be carried
// through each row. An empty prepare or an empty key list is written as a pair of braces.
struct RemovalCase {
    // Also becomes the last part of the test's name, so it has to be unique in the table and hold
    // just letters, digits or underscores, as GoogleTest demands.
    const char* name;
    // What the clerk is asked (part of the text, which may start with a name).
    const char* question;
    // What the question needs: data and an open claim.
    std::function<void(RemovalQuestions&)> prepare;
    // Keys for the questions before it (Y to go on to it), then Enter for the rest.
    std::vector<Qt::Key> keysBefore;
    // What the clerk does.
    std::function<void(RemovalQuestions&)> ask;
    // What must still be there afterwards, as text.
    std::function<std::string(RemovalQuestions&)> kept;
};

// The base class is already a GoogleTest fixture, so the row comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RemovalQuestions : public mainwindowtest::MainWindowTest, public ::testing::WithParamInterface<RemovalCase> {
protected:
    // Starts from the base fixture's window and database, then brings them to the state the rows
    // count on: window shown, claim page found, rights off, and claims unpaid and unlocked. Rows
    // that need something else, such as a paid claim, change it in their prepare step, which runs
    // after this.
    void SetUp() override {
        MainWindowTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this check the
        // lines below could use a frame that was not made.
        if (HasFatalFailure()) return;
        frame->resize(DefaultFrameGeometry(QRect(0, 0, 1280, 800)).size());
        frame->show();
        // Waits for the window to be really on screen, since the rows click its controls and read
        // its pages straight away.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        // Finds the page by its type anywhere below the frame; findChild gives null when there is
        // none, which ends the set-up here and not in the middle of a row.
        page = frame->findChild<CClaimPage*>();
        ASSERT_NE(page, nullptr);
        // The rights are not what is looked at here: every question is reached.
        UserSecurity().bSecurityEnabled = false;
        // The line item row depends on this option: with it off, a line could go without a
        // question and the row would fail for the wrong reason.
        ASSERT_TRUE(DataEntryOptions::Current().ConfirmLineDeletes);
        // Claims and a patient as the program stores them, open to changes and listed.
        SharedDatabase().execute(R"(UPDATE "Claim Form Table" SET "Paid" = 'Not Paid', "ChargesLocked" = 0)");
        SharedDatabase().execute(R"(UPDATE "Patient Table" SET "Active" = 1)");
    }

public:
    // The cases of the table reach the practice and the window.
    using MainWindowTest::firstClaimId;
    using MainWindowTest::frame;
    using MainWindowTest::patientId;

    // The first value of the query, which gives it as text.
    static std::string scalar(const std::string& sql) {
        qv::Statement query = SharedDatabase().prepare(sql);
        // A query without rows gives an empty string. Callers that turn the text into a number
        // then get std::invalid_argument from the conversion, which fails the test at that point.
        return query.step() ? query.getText(0) : std::string();
    }
    // Makes the row's kept closure for a table: its row count as text, for instance 2 for two
    // claims. The closure holds just the pointer, so the name must outlive it, as a string literal
    // does. A count notices a row that went, but not one replaced by another; a row of the table
    // where that matters gives its own closure.
    static std::function<std::string(RemovalQuestions&)> rowsOf(const char* table) {
        return [table](RemovalQuestions&) { return scalar(std::string(R"(SELECT count(*) || '' FROM ")") + table + "\""); };
    }
    // The claim has to have a line: with none, scalar gives an empty string and stol throws.
    long firstLine() const {
        return std::stol(scalar(R"(SELECT "BillingItemID" || '' FROM "Billing Item Table" WHERE "ClaimID" = )" +
                                std::to_string(firstClaimId())));
    }
    // Brings the first claim to the claim page by choosing the tab at index FixedTabs, then checks
    // through the page's entry that this tab really holds that claim. A failed ASSERT leaves just
    // this function, so the test body looks at HasFatalFailure after prepare.
    void showFirstClaim() {
        auto* tabs = frame->mainView()->findChild<QTabBar*>();
        tabs->setCurrentIndex(CMainView::FixedTabs);
        // Lets work queued by the tab change run, so that the entry is read after the page has
        // caught up.
        QApplication::processEvents();
        ASSERT_EQ(page->Entry().claimId, firstClaimId());
    }
    // Looks the button up by its control id and presses it as a user would. The press is
    // synchronous: a box opened by its handler is shown and answered before click returns. A
    // disabled button ignores the press, and the row then fails because its question was not
    // asked.
    static void click(const QWidget* window, int id) {
        auto* button = qv::ui::findControl<QAbstractButton>(window, id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    // Gives the first row whose text contains the name, so an entry that shows more than the name
    // is found too. Without a match the result is -1, which as a current row means that nothing is
    // chosen.
    static int rowNamed(const QListWidget* list, const QString& name) {
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().contains(name)) return row;
        return -1;
    }
    void command(int id) { frame->mainView()->commandAction(id)->trigger(); }
    // The claim list with none of its narrowing boxes ticked: every claim of the group.
    static void listEveryClaim(CClaimListDlg& list) {
        for (int id : {CClaimListDlg::IDC_NOT_PRINTED, CClaimListDlg::IDC_NOT_EXPORTED, CClaimListDlg::IDC_NOT_PERMANENT,
                       CClaimListDlg::IDC_NOT_PAID, CClaimListDlg::IDC_NOT_ARCHIVED}) {
            auto* box = qv::ui::findControl<QCheckBox>(&list, id);
            // click is used and not setChecked because it also emits clicked, on which a dialog
            // may rely to refresh its list. The test before it matters: pressing a box that is not
            // ticked would tick it and narrow the list again.
            if (box->isChecked()) box->click();
        }
    }
    // Name and type together pick the entry, and it has to exist: with no match the text is empty
    // and stoll throws. Rows call this in prepare and again in the act, so the id itself is not
    // kept between the two.
    std::int64_t physicianNamed(const char* name, const char* type) {
        return std::stoll(scalar(std::string(R"(SELECT "PhyRecID" || '' FROM "Physician Library Table" WHERE "PhyName" = ')") +
                                 name + "' AND \"PhyType\" = '" + type + "'"));
    }
    void choosePhysician(CPhyLibraryDlg& library, std::int64_t id) {
        auto* list = qv::ui::findControl<QListWidget>(&library, CPhyLibraryDlg::IDC_LIST);
        // Walks down the list, letting each selection set the library's current entry, and stops
        // as soon as that entry is the wanted one. The id is compared before each step, so an
        // entry that is already current is left as it is. If the list runs out, the check below
        // fails.
        for (int row = 0; row < list->count() && library.CurrentId() != id; ++row) list->setCurrentRow(row);
        ASSERT_EQ(library.CurrentId(), id);
    }
    // The note template row writes its file here, points the profile at it and looks here again
    // afterwards, so the three have to agree on this path.
    fs::path noteFolder() const { return folder.path() / "notes"; }

    // Belongs to the window it was found in and is not deleted here; set by SetUp.
    CClaimPage* page = nullptr;
};

// The order of steps carries the meaning. Data is prepared first, then the remaining text and the
// number of boxes so far are noted, then the row's keys are queued, and then the act runs. Three
// checks follow: the question was asked, the queued keys were all used, and the remaining text is
// unchanged.
TEST_P(RemovalQuestions, EnterAnswersNoAndNothingIsRemoved) {
    const RemovalCase& c = GetParam();
    // Has to exist before prepare runs, so that a box opened there is answered as well instead of
    // waiting for a user.
    mainwindowtest::BoxAnswers boxes;
    // Rows without preparation hold an empty std::function, and calling one throws
    // std::bad_function_call.
    if (c.prepare) c.prepare(*this);
    // An ASSERT inside the closure returns from the closure alone; this stops the test before it
    // acts on half-prepared data.
    if (HasFatalFailure()) return;
    // Read after prepare, since prepare often adds the very row whose removal is asked about.
    const std::string before = c.kept(*this);
    // Boxes from prepare stay in the record, so their number marks where the act's own boxes
    // begin. If prepare showed one box and the act two, the list below holds the last two.
    const std::size_t shownBefore = boxes.texts.size();
    // Queued after prepare, so that no box opened there uses up a key meant for the act.
    for (Qt::Key key : c.keysBefore) boxes.keys.push_back(key);
    c.ask(*this);
    // A removal put off to the event loop would otherwise happen after the final reading and pass
    // unnoticed.
    QApplication::processEvents();
    const std::vector<std::string> asked(boxes.texts.begin() + static_cast<std::ptrdiff_t>(shownBefore), boxes.texts.end());
    std::string all;
    for (const std::string& text : asked) all += "[" + text + "] ";
    // Looks for the text as a part of a box and in any of the boxes, because a message may begin
    // with a name and other questions may come first.
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(),
                            [&](const std::string& text) { return text.find(c.question) != std::string::npos; }))
        << all;
    // A key left over means fewer boxes than the row expects. The row for a paid claim queues one
    // Y: the first box takes it and the next gets Enter. Had the first box not come, the Y would
    // have answered the question under test.
    EXPECT_TRUE(boxes.keys.empty()) << "a question before it was not asked: " << all;
    EXPECT_EQ(c.kept(*this), before) << all;
}

using R = RemovalQuestions;

// Each row becomes a test of its own, called for example
// Questions/RemovalQuestions.EnterAnswersNoAndNothingIsRemoved/LineItem, so a single question can
// be run with a filter.
INSTANTIATE_TEST_SUITE_P(
    Questions, RemovalQuestions,
    ::testing::Values(
        RemovalCase{"ClaimOnItsTab", "Are you sure you want to delete this claim?",
                    [](R& t) { t.showFirstClaim(); }, {}, [](R& t) { t.command(CMainView::ID_DELETE_CLAIM); },
                    R::rowsOf("Claim Form Table")},
        RemovalCase{"LineItem", "Are you sure you want to delete this line item?", [](R& t) { t.showFirstClaim(); }, {},
                    [](R& t) {
                        R::click(t.page, claims::ids::FirstDelete);
                        // Saves the page after the refusal, so a line that had been dropped on the
                        // page alone would be missing from the table when it is counted.
                        ASSERT_TRUE(t.frame->mainView()->SaveCurrentView());
                    },
                    R::rowsOf("Billing Item Table")},
        RemovalCase{"LinePayment", "Delete Record?",
                    [](R& t) {
                        // The payment carries the ids of the line, the claim and the patient, the
                        // same three the act passes in, so that opening the line's payments finds
                        // a row 0 to delete.
                        SharedDatabase()
                            .prepare(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", )"
                                     R"("PatientFID", "PaymentType", "PaymentClass", "PaymentAmount", "PaymentDate") )"
                                     R"(VALUES (?1, ?2, ?3, 'Patient Pmt', 'Patient Pmt', 200000, '2024-03-04'))")
                            .bind(1, static_cast<std::int64_t>(t.firstLine()))
                            .bind(2, static_cast<std::int64_t>(t.firstClaimId()))
                            .bind(3, static_cast<std::int64_t>(t.patientId))
                            .exec();
                    },
                    {},
                    [](R& t) {
                        claims::LinePaymentInputs in;
                        in.billingItemFid = t.firstLine();
                        in.claimFid = t.firstClaimId();
                        in.patientFid = t.patientId;
                        in.charge = "$1,250.00";
                        claims::LinePayments payments(SharedDatabase(), in);
                        ASSERT_TRUE(payments.Open());
                        // False says that the row was not deleted; the count afterwards checks the
                        // same in the table.
                        EXPECT_FALSE(payments.DeleteRow(0));
                        ASSERT_TRUE(payments.Close(false));
                    },
                    R::rowsOf("Billing Item Payments Table")},
        RemovalCase{"PatientOnScreen", "Are you sure you want to delete this patient?", {}, {},
                    [](R& t) { t.command(CMainView::ID_DELETE_PATIENT); }, R::rowsOf("Patient Table")},
        RemovalCase{"PatientInTheList", "Are you sure you want to delete this patient", {}, {},
                    [](R&) {
                        CPatientListDlg list;
                        ASSERT_TRUE(list.Prepare());
                        // With no row chosen there would be nothing to ask about, so the first
                        // patient is selected before the button is pressed.
                        list.List()->selectRow(0);
                        R::click(&list, CPatientListDlg::IDC_DELETE);
                    },
                    R::rowsOf("Patient Table")},
        RemovalCase{"ClaimInTheList", "Are you sure you want to delete this claim?", {}, {},
                    [](R&) {
                        CClaimListDlg list;
                        list.Prepare();
                        R::listEveryClaim(list);
                        // Makes sure the narrowing boxes are really off. Two claims are expected,
                        // and a shorter list would give the deletion too few rows to work on.
                        ASSERT_EQ(list.List()->model()->rowCount(), 2);
                        list.List()->selectRow(0);
                        list.OnDeleteclaim();
                    },
                    R::rowsOf("Claim Form Table")},
        RemovalCase{"PaidClaimInTheList", "is marked permanent and/or paid.\n\nAre you sure you want to delete the claim?",
                    [](R&) { SharedDatabase().execute(R"(UPDATE "Claim Form Table" SET "Paid" = 'Paid')"); },
                    {Qt::Key_Y},
                    [](R&) {
                        CClaimListDlg list;
                        list.Prepare();
                        R::listEveryClaim(list);
                        ASSERT_EQ(list.List()->model()->rowCount(), 2);
                        // Both claims are selected and both were marked paid by prepare. The
                        // queued Y agrees to the first question, and the one about permanent or
                        // paid claims then gets Enter.
                        list.List()->selectAll();
                        list.OnDeleteclaim();
                    },
                    R::rowsOf("Claim Form Table")},
        RemovalCase{"PatientGroup", "Are you sure you want to delete the patient group 'North' (ID=4)?",
                    [](R&) { SharedDatabase().execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (4, 'North'))"); },
                    {},
                    [](R&) {
                        CSelectGroupDlg chooser;
                        chooser.Prepare();
                        // Chosen by name, so the group's place in the list does not matter. Its
                        // name and id, North and 4, are both part of the expected question.
                        chooser.List()->setCurrentRow(R::rowNamed(chooser.List(), QStringLiteral("North")));
                        chooser.OnDelete();
                    },
                    R::rowsOf("Contract Table")},
        RemovalCase{"PatientGroupWithItsPatients", "WARNING: This will delete all patients and claims within this group.",
                    [](R&) { SharedDatabase().execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (4, 'North'))"); },
                    {Qt::Key_Y},
                    [](R&) {
                        CSelectGroupDlg chooser;
                        chooser.Prepare();
                        chooser.List()->setCurrentRow(R::rowNamed(chooser.List(), QStringLiteral("North")));
                        // Same act as in the row before. There Enter stops at the first question;
                        // here the queued Y passes it, and the warning about patients and claims
                        // is the one refused.
                        chooser.OnDelete();
                    },
                    R::rowsOf("Contract Table")},
        RemovalCase{"PatientTemplate", "Are you sure you want to delete this template?",
                    [](R&) {
                        // A patient template is kept as a row of the patient table with this last
                        // name, which is why this row counts patients afterwards.
                        SharedDatabase().execute(R"(INSERT INTO "Patient Table" ("PatientLastName", "PatientFirstName", )"
                                                 R"("ContractID", "Active") VALUES ('QVTEMPLATE', 'Office', 0, 0))");
                    },
                    {},
                    [](R&) {
                        CPatientTemplatesDlg list;
                        ASSERT_TRUE(list.Prepare());
                        list.List()->setCurrentRow(0);
                        list.OnDelete();
                    },
                    R::rowsOf("Patient Table")},
        RemovalCase{"RecordLocks", "Are you sure you want to clear the patient record locks?", {}, {},
                    [](R& t) { t.command(CMainView::ID_CLEAR_LOCKS); }, R::rowsOf("Record Lock Table")},
        RemovalCase{"NoteTemplate", "Are you sure you want to delete O'Neil?",
                    [](R& t) {
                        fs::create_directories(t.noteFolder());
                        // The stream is a temporary, so the file is written and closed at the end
                        // of this statement, before the dialog looks for it. The apostrophe is
                        // deliberate: the question has to show the name whole, without its
                        // extension.
                        std::ofstream(t.noteFolder() / "O'Neil.qvn") << "x";
                        ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", t.noteFolder().string() + "/"));
                    },
                    {},
                    [](R&) {
                        CLoadNoteTemplateDlg dialog;
                        // Set before the dialog is shown and its list searched, because prepare
                        // made a file with just this extension.
                        dialog.m_strExtension = QStringLiteral(".qvn");
                        dialog.show();
                        auto* list = qv::ui::findControl<QListWidget>(&dialog, CLoadNoteTemplateDlg::kList);
                        list->setCurrentRow(R::rowNamed(list, QStringLiteral("O'Neil")));
                        R::click(&dialog, CLoadNoteTemplateDlg::kDelete);
                    },
                    [](R& t) { return std::to_string(fs::exists(t.noteFolder() / "O'Neil.qvn")); }},
        RemovalCase{"PhysicianIdNumber", "Delete ID Number?",
                    [](R& t) {
                        SharedDatabase()
                            .prepare(R"(INSERT INTO "Physician ID Table" ("PhyRecFID", "PhyIDPayerFID", "PhyIDCodeType", )"
                                     R"("PhyIDNumber") VALUES (?1, 0, '1C', 'M12345'))")
                            .bind(1, t.physicianNamed("Ann Lee MD", "Rendering"))
                            .exec();
                    },
                    {},
                    [](R& t) {
                        CPhyLibraryDlg library;
                        t.choosePhysician(library, t.physicianNamed("Ann Lee MD", "Rendering"));
                        // Confirms that grid row 1 is the number prepare added before that row is
                        // deleted; row 0 is not a data row.
                        ASSERT_EQ(library.Grid()->GetTextMatrix(1, CPhyLibraryDlg::ColNumber), "M12345");
                        library.OnGridDelete(1);
                        // Saves after the refusal, so a number taken out of the grid alone would
                        // be missing from the table as well.
                        EXPECT_TRUE(library.SaveIfDirty(false));
                    },
                    R::rowsOf("Physician ID Table")},
        RemovalCase{"PhysicianOnClaims", "This Physician/Facility is being used on claims.",
                    [](R& t) {
                        // Puts the same physician on all claims, which brings up the message about
                        // use on claims. The next row deletes an entry that is on none and gets
                        // the plain question.
                        SharedDatabase()
                            .prepare(R"(UPDATE "Claim Form Table" SET "RenderingPhyFID" = ?1)")
                            .bind(1, t.physicianNamed("Ann Lee MD", "Rendering"))
                            .exec();
                    },
                    {},
                    [](R& t) {
                        CPhyLibraryDlg library;
                        t.choosePhysician(library, t.physicianNamed("Ann Lee MD", "Rendering"));
                        library.OnPhydeletebutton();
                    },
                    R::rowsOf("Physician Library Table")},
        RemovalCase{"PhysicianEntry", "Are you sure you want to delete this ENTIRE library record?",
                    [](R&) {
                        // A fresh entry that no claim refers to, so the message about use on
                        // claims stays away and the question about the library record is the one
                        // asked.
                        PhysicianEntry entry;
                        entry.name = "Zoe Park MD";
                        entry.type = "Ordering";
                        SavePhysician(SharedDatabase(), entry);
                    },
                    {},
                    [](R& t) {
                        CPhyLibraryDlg library;
                        t.choosePhysician(library, t.physicianNamed("Zoe Park MD", "Ordering"));
                        library.OnPhydeletebutton();
                    },
                    R::rowsOf("Physician Library Table")},
        RemovalCase{"ProcedureCode", "Are you sure you want to delete this code?",
                    [](R&) {
                        ProcCodeValues values;
                        values.code = "97110";
                        values.charge = "40";
                        values.description = "Therapeutic exercise";
                        AddOrModifyProcCode(SharedDatabase(), ProcScope{"Default", true, 0}, values);
                    },
                    {},
                    [](R&) {
                        CProcCodeLibDlg library;
                        // Called directly because exec would start a modal loop and not return;
                        // the list is filled without the dialog being run.
                        library.OnInitDialog();
                        library.List()->selectAll();
                        library.DeleteSelectedCodes();
                    },
                    R::rowsOf("Procedure Code Library")},
        RemovalCase{"PayerOfAPatient", "Are you sure you want to delete this payer?", {}, {Qt::Key_N},
                    [](R&) {
                        // The row's single N answers the first box of this act, and boxes after it
                        // get Enter.
                        CPayerLibraryDlg library;
                        library.List()->SelectRow(0);
                        R::click(&library, CPayerLibraryDlg::IDC_DELETE);
                    },
                    R::rowsOf("Payer Table")},
        RemovalCase{"ReceiverEntry", "Are you sure you want to delete the 'Acme' entry?",
                    [](R&) { SharedDatabase().execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName") VALUES (7, 'Acme'))"); },
                    {},
                    [](R&) {
                        CReceiverLibraryDlg library;
                        // Chosen before the dialog is initialised, so that Acme is the current
                        // entry when Delete is pressed and its name appears in the question.
                        library.SetPreselect(7);
                        library.OnInitDialog();
                        R::click(&library, CReceiverLibraryDlg::IDC_DELETE);
                    },
                    R::rowsOf("Receiver Library Table")},
        RemovalCase{"Authorization", "Delete Record?",
                    [](R& t) {
                        SharedDatabase()
                            .prepare(R"(INSERT INTO "278_2000F_ServiceLevel" ("PatientFID", "278_HCR02_CertificationNumber", )"
                                     R"("278_HI01_2_ProcedureCode", "278ProductCode", "278_HI01_6_Quantity", )"
                                     R"("278_DTP03_DateStart", "278_DTP03_DateEnd", )"
                                     R"("278_2000C_NM109_SubscriberIdentificationCode", "RenderingPhyFID") )"
                                     R"(VALUES (?1, 'A1', '97110', '97110', 10, '2024-01-01', '2024-12-31', 'M1', 0))")
                            .bind(1, static_cast<std::int64_t>(t.patientId))
                            .exec();
                    },
                    {},
                    [](R&) {
                        CAuthorizationsDlg library(SharedDatabase());
                        library.OnInitDialog();
                        // Row 1 is the authorization added by prepare. accept follows as the OK
                        // button would, so a deletion the dialog had held back until then would
                        // show in the count.
                        library.DeleteRow(1);
                        library.accept();
                    },
                    R::rowsOf("278_2000F_ServiceLevel")},
        RemovalCase{"AmbulanceSupplement", "Are you sure you want to delete this record?",
                    [](R& t) {
                        claims::ClaimSupplement supplement(SharedDatabase(), claims::AmbulanceSupplement);
                        supplement.claimId = t.firstClaimId();
                        supplement.patientId = t.patientId;
                        supplement.values[1561] = "Stretcher";
                        ASSERT_TRUE(supplement.SaveFields());
                    },
                    {},
                    [](R& t) {
                        // A new object that shares just the claim and patient ids with the one
                        // that saved the record, so the deletion has to find the stored record by
                        // them.
                        claims::ClaimSupplement supplement(SharedDatabase(), claims::AmbulanceSupplement);
                        supplement.claimId = t.firstClaimId();
                        supplement.patientId = t.patientId;
                        EXPECT_FALSE(supplement.DeleteRecord());
                    },
                    R::rowsOf("Ambulance Table")},
        RemovalCase{"ClaimTemplate", "Are you sure you want to delete 'Office visit'?",
                    [](R& t) {
                        t.showFirstClaim();
                        ASSERT_TRUE(t.page->Entry().SaveAsTemplate("Office visit", false, false));
                    },
                    {},
                    [](R& t) {
                        // DeleteTemplate takes no argument: the entry's template name says which
                        // one is meant, and it appears in the question.
                        t.page->Entry().templateName = "Office visit";
                        EXPECT_FALSE(t.page->Entry().DeleteTemplate());
                    },
                    R::rowsOf("Claim Form Library Table")},
        RemovalCase{"ClaimTemplateOverwritten", "The template already exists.  Are you sure you want to overwrite",
                    [](R& t) {
                        // The first save under this name has to succeed and the second, in the
                        // act, has to ask. The ids are compared here instead of the count:
                        // replacing the row with a new one would leave the count at one but change
                        // the id.
                        t.showFirstClaim();
                        ASSERT_TRUE(t.page->Entry().SaveAsTemplate("Office visit", false, false));
                    },
                    {},
                    [](R& t) { EXPECT_FALSE(t.page->Entry().SaveAsTemplate("Office visit", false, false)); },
                    [](R&) { return R::scalar(R"(SELECT group_concat("ClaimLibraryID") FROM "Claim Form Library Table")"); }},
        RemovalCase{"UB92Record", "Are you sure you want to delete this record?",
                    [](R& t) {
                        claims::UB92Values values;
                        values.text["UB92TypeOfBill"] = "111";
                        claims::SaveUB92(SharedDatabase(), t.firstClaimId(), values);
                    },
                    {},
                    [](R& t) {
                        CUB92Dlg dialog(SharedDatabase());
                        // Both ids are given before the dialog is initialised, so it opens on the
                        // record that prepare saved for this claim.
                        dialog.m_lClaimID = t.firstClaimId();
                        dialog.m_lPatientID = t.patientId;
                        dialog.OnInitDialog();
                        R::click(&dialog, CUB92Dlg::IDC_DELETE);
                    },
                    R::rowsOf("UB92 Table")},
        RemovalCase{"RecurringSchedule", "Remove the whole schedule?",
                    [](R& t) {
                        // Two dates are stored, and the act below removes the same two, so that
                        // nothing of the schedule would remain.
                        claims::ScheduleChange dates;
                        dates.added = {*qv::DateValue::fromIso("2027-05-01"), *qv::DateValue::fromIso("2027-06-01")};
                        claims::SaveSchedule(SharedDatabase(), t.firstClaimId(), dates, "Monthly");
                    },
                    {},
                    [](R& t) {
                        claims::ScheduleChange none;
                        none.removed = {*qv::DateValue::fromIso("2027-05-01"), *qv::DateValue::fromIso("2027-06-01")};
                        // Marks the change as leaving no dates, which goes with the question about
                        // the whole schedule. Saving depends on the answer, so after Enter
                        // SaveSchedule is not called and the table keeps its rows.
                        none.emptied = true;
                        if (claims::ConfirmScheduleChange(none)) claims::SaveSchedule(SharedDatabase(), t.firstClaimId(), none, "");
                    },
                    R::rowsOf("Recurring Claims")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
