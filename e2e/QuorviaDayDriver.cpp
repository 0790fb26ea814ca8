// The main program as the quorvia program runs it (its start-up with the real windows, the event
// loop, its shut-down), with a billing clerk at the keyboard, for the end-to-end test of a day's
// work. The clerk's part is one of:
//   quorvia_day_driver enter <claim file> <claim form pdf>
//       first start: the setup wizard, a payer, a patient, a claim of two lines, the export of
//       the claim into the claim file and the claim form printed into the pdf; then F10
//   quorvia_day_driver tabs <claim file>
//       first start as above with institutional claims turned on, then two claims of the patient
//       worked on by going between their tabs, the second exported into the claim file; then F10
//   quorvia_day_driver secondary <claim form pdf>
//       first start, two payers, a patient with every field of the patient page the claim form
//       prints and both payers, the claim of two lines billed to the secondary payer and
//       printed into the pdf; then F10
//   quorvia_day_driver hold <open file> <release file> <released file> <close file>
//       finds the patient and keeps them open; writes the open file once they are; once the
//       release file exists lets the patient go as posting's message says (F2, New Patient) and
//       writes the released file; closes the program once the close file exists
//   quorvia_day_driver close <report pdf> <archive> <restore folder>
//       the day's payments report printed into the pdf, a backup into the archive and its
//       restore into the folder; then F10
// What the clerk is told is written to the output (see WindowScript.h). Exit status: the
// program's own, 3 when a step waited in vain.
#include "e2e/MainWindowSteps.h"
#include "e2e/WindowScript.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "quorvia/admin/BackupDlg.h"
#include "quorvia/admin/CompanyPropPage.h"
#include "quorvia/admin/ProgramSetup.h"
#include "quorvia/admin/RestoreDlg.h"
#include "quorvia/base/Profile.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimLines.h"
#include "quorvia/claims/pages/UB92Dlg.h"
#include "quorvia/controls/ProgressDlg.h"
#include "quorvia/controls/TipOfDayDlg.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/edi/ui/ExportClaimsDlg.h"
#include "quorvia/edi/ui/ReceiverLibraryDlg.h"
#include "quorvia/libraries/PayerLibraryDlg.h"
#include "quorvia/libraries/SelectPayerDlg.h"
#include "quorvia/mainview/MainView.h"
#include "quorvia/mainview/PatientInfoPropPage.h"
#include "quorvia/mainview/PatientListDlg.h"
#include "quorvia/mainview/PatientPayerPropPage.h"
#include "quorvia/print/ReportsDlg.h"
#include "shared/ui/PasswordDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QTabBar>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace e2e;

// The step that waits for a dialog of the class and fills it.
template <class Dialog>
WindowScript::Step inDialog(std::function<void(Dialog*)> work) {
    return [work] {
        auto* dialog = shownWindow<Dialog>();
        if (dialog == nullptr) return false;
        work(dialog);
        return true;
    };
}

// A path typed into a file dialog's name field; the completion list it opens is closed before
// Enter.
void typeFileName(const QString& path) {
    press(QKeySequence(QKeySequence::SelectAll));
    type(path);
    if (QApplication::activePopupWidget() != nullptr) press(QKeySequence(Qt::Key_Escape));
    press(QKeySequence(Qt::Key_Return));
}

// A click on the row of the list, as a person picks an entry.
void clickRow(QAbstractItemView* list, int row) {
    if (list == nullptr) fail("the list to pick from is not on the screen");
    clickAt(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
}

// Texts typed into the field with the focus and the ones after it, each left with Tab (a field
// reached by Tab has its text selected, so the typing replaces it).
void typeFields(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        type(QString::fromUtf8(text));
        press(QKeySequence(Qt::Key_Tab));
    }
}

// With the focus in a row of radio buttons, the arrow keys go to the button, which checks it.
void chooseRadio(QWidget* button) {
    if (button == nullptr) fail("the radio button to choose is not on the screen");
    for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Left}) {
        for (int step = 0; step < 4 && QApplication::focusWidget() != button; ++step) press(QKeySequence(arrow));
    }
    if (QApplication::focusWidget() != button) fail("the arrow keys do not reach the radio button " + std::to_string(qv::ui::controlId(button)));
}

void fillAll(QWidget* window, std::initializer_list<std::pair<int, const char*>> fields) {
    for (const auto& [id, text] : fields) fill(control(window, id), QString::fromUtf8(text));
}

// The end of start-up: the tip of the day, when it shows, is closed.
WindowScript::Step startedWindow() {
    return [] {
        if (shownWindow<CTipOfDayDlg>() != nullptr) {
            press(QKeySequence(Qt::Key_Escape));
            return false;
        }
        return mainView() != nullptr && QApplication::activeModalWidget() == nullptr;
    };
}

// First start: Next on the welcome page, the practice on the provider page, Finish; then the
// tip of the day is closed.
void firstStart(WindowScript& script) {
    script
        .then("the setup wizard's welcome page", inDialog<CProgramSetupWizard>([](CProgramSetupWizard*) {
                  press(QKeySequence(Qt::Key_Return));
              }))
        .then("the practice typed into the provider page",
              [] {
                  auto* wizard = shownWindow<CProgramSetupWizard>();
                  if (wizard == nullptr || wizard->currentPage() != wizard->providerPage()) return false;
                  QWidget* page = wizard->providerPage();
                  // Field after field with Tab, as the form reads; the rendering physician and
                  // its NPI are left empty, the practice is billed as an organization with its EIN.
                  fill(control(page, CCompanyPropPage::kCompanyName), QStringLiteral("Main Street Clinic"));
                  press(QKeySequence(Qt::Key_Tab));
                  typeFields({"", "", "Main Street Clinic"});
                  chooseRadio(control(page, CCompanyPropPage::kOrganization));
                  press(QKeySequence(Qt::Key_Tab));
                  typeFields({"1 Main St", "Columbus, OH 43215", "6145551234", "311234567"});
                  chooseRadio(control(page, CCompanyPropPage::kEIN));
                  press(QKeySequence(Qt::Key_Tab));
                  type(QStringLiteral("1234567893"));
                  press(QKeySequence(Qt::Key_Return));
                  return true;
              })
        .then("the main window, the tip of the day closed", startedWindow());
}

// The step runs later: it keeps its own copy of the fields.
void typePayer(WindowScript& script, std::vector<std::pair<int, const char*>> fields) {
    script.then("a payer typed and saved", inDialog<CPayerLibraryDlg>([fields](CPayerLibraryDlg* dialog) {
        for (const auto& [id, text] : fields) fill(control(dialog, id), QString::fromUtf8(text));
        press(QKeySequence(Qt::Key_Return));
    }));
}

// The payer of the day; with a second payer, the patient's other insurance.
void enterPayer(WindowScript& script, bool withSecondPayer = false) {
    script.then("Libraries, Payer Library", menuItem("Libraries", "Payer Library"));
    typePayer(script, {{CPayerLibraryDlg::IDC_PAYER_NAME, "Acme Health"},
                       {CPayerLibraryDlg::IDC_ADDRESS1, "PO Box 100"},
                       {CPayerLibraryDlg::IDC_CITY, "Dayton"},
                       {CPayerLibraryDlg::IDC_STATE, "OH"},
                       {CPayerLibraryDlg::IDC_ZIP, "45401"},
                       {CPayerLibraryDlg::IDC_INS_TYPE, "CI"},
                       {CPayerLibraryDlg::IDC_PAYER_ID, "ACME9"}});
    if (withSecondPayer) {
        typePayer(script, {{CPayerLibraryDlg::IDC_PAYER_NAME, "Buckeye Mutual"},
                           {CPayerLibraryDlg::IDC_ADDRESS1, "PO Box 200"},
                           {CPayerLibraryDlg::IDC_CITY, "Akron"},
                           {CPayerLibraryDlg::IDC_STATE, "OH"},
                           {CPayerLibraryDlg::IDC_ZIP, "44301"},
                           {CPayerLibraryDlg::IDC_INS_TYPE, "CI"},
                           {CPayerLibraryDlg::IDC_PAYER_ID, "BUCK7"}});
    }
    script
        .then("the payer library closed", inDialog<CPayerLibraryDlg>([](CPayerLibraryDlg*) {
                  press(QKeySequence(Qt::Key_Escape));
              }))
        .then("the main window", mainWindowInFront());
}

void enterPatient(WindowScript& script) {
    script.act("F2", [] { press(QKeySequence(Qt::Key_F2)); })
        .then("the patient typed",
              [] {
                  QWidget* view = mainView();
                  QWidget* page = view != nullptr ? view->findChild<CPatientInfoPropPage*>() : nullptr;
                  if (page == nullptr || !page->isVisible() || QApplication::activeModalWidget() != nullptr) return false;
                  fillAll(page, {{1003, "Quill"}, {1010, "Nora"}, {1060, "05061948"}, {1015, "12 Elm St"},
                                 {1031, "Columbus"}, {1030, "OH"}, {1022, "43215"}, {1143, "6145550100"},
                                 {1032, "W123456789"}, {1144, "6145550111"}});
                  for (int id : {9006, 9012, 9021}) click(control(page, id));
                  return true;
              })
        .act("Ctrl+Tab to the payers", [] {
            press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
            press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
        })
        .then("Select Primary", [] {
            QWidget* view = mainView();
            QWidget* page = view != nullptr ? view->findChild<CPatientPayerPropPage*>() : nullptr;
            QWidget* choose = control(page, CPatientPayerPropPage::IDC_SELECT_PRIMARY);
            if (choose == nullptr || !choose->isEnabled()) return false;
            click(choose);
            return true;
        })
        .then("the payer chosen", inDialog<CSelectPayerDlg>([](CSelectPayerDlg* dialog) {
                  clickRow(qobject_cast<QAbstractItemView*>(control(dialog, CSelectPayerDlg::IDC_LIST)), 0);
                  press(QKeySequence(Qt::Key_Return));
              }))
        .then("the main window", mainWindowInFront());
}

// The patient of a claim billed to the other insurance: every field of the patient page that the
// claim form prints but the primary plan's name, as a new clerk leaves it, the first payer as
// primary and the second as secondary with its member ID.
void enterInsuredPatient(WindowScript& script) {
    script.act("F2", [] { press(QKeySequence(Qt::Key_F2)); })
        .then("the patient, the insured and the other insured typed",
              [] {
                  QWidget* view = mainView();
                  QWidget* page = view != nullptr ? view->findChild<CPatientInfoPropPage*>() : nullptr;
                  if (page == nullptr || !page->isVisible() || QApplication::activeModalWidget() != nullptr) return false;
                  fillAll(page, {{1003, "Quill"}, {1010, "Nora"}, {1012, "J"}, {1060, "05061948"},
                                 {1015, "12 Elm St"}, {1031, "Columbus"}, {1030, "OH"}, {1022, "43215"},
                                 {1143, "6145550100"}, {1021, "Quill Sam"}, {1020, "BK55"}, {1019, "02031947"},
                                 {1018, "Ohio Rail"}, {1033, "Buckeye Gold"}, {1032, "W123456789"},
                                 {1024, "Quill Nora"}, {1023, "40 Oak Rd"}, {1025, "Dublin"}, {1034, "OH"},
                                 {1026, "43017"}, {1144, "6145550111"}, {1028, "GRP77"}, {1027, "05061948"},
                                 {1036, "City Schools"}, {1029, "LOCAL"}});
                  // Group, female, self, married, employed, another plan; no condition related to
                  // work or an accident; both signatures on file.
                  for (int id : {9006, 9012, 9015, 9029, 9021, 9036, 9039, 9017, 1074, 1076, 1078, 1084, 1083})
                      click(control(page, id));
                  return true;
              })
        .act("Ctrl+Tab to the payers", [] {
            press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
            press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
        });
    for (const auto& [button, row, what] : {std::tuple{CPatientPayerPropPage::IDC_SELECT_PRIMARY, 0, "Select Primary"},
                                            std::tuple{CPatientPayerPropPage::IDC_SELECT_SECONDARY, 1, "Select Secondary"}}) {
        script
            .then(what,
                  [button = button] {
                      QWidget* view = mainView();
                      QWidget* page = view != nullptr ? view->findChild<CPatientPayerPropPage*>() : nullptr;
                      QWidget* choose = control(page, button);
                      if (choose == nullptr || !choose->isEnabled() || QApplication::activeModalWidget() != nullptr)
                          return false;
                      click(choose);
                      return true;
                  })
            .then("the payer chosen", inDialog<CSelectPayerDlg>([row = row](CSelectPayerDlg* dialog) {
                      clickRow(qobject_cast<QAbstractItemView*>(control(dialog, CSelectPayerDlg::IDC_LIST)), row);
                      press(QKeySequence(Qt::Key_Return));
                  }));
    }
    script
        .then("the other insured's member ID typed",
              [] {
                  QWidget* view = mainView();
                  QWidget* page = view != nullptr ? view->findChild<CPatientPayerPropPage*>() : nullptr;
                  if (control(page, 1505) == nullptr || QApplication::activeModalWidget() != nullptr) return false;
                  fill(control(page, 1505), QStringLiteral("BK5501"));
                  return true;
              })
        .then("the main window", mainWindowInFront());
}

CClaimPage* claimPage() {
    QWidget* view = mainView();
    auto* page = view != nullptr ? view->findChild<CClaimPage*>() : nullptr;
    return page != nullptr && page->isVisible() && QApplication::activeModalWidget() == nullptr ? page : nullptr;
}

// Keys typed into the line grid's current cell, each cell ended with Enter, which moves right;
// a cell left as it is (nullptr) is passed with the Right arrow.
void typeCells(std::initializer_list<const char*> cells) {
    for (const char* cell : cells) {
        if (cell == nullptr) {
            press(QKeySequence(Qt::Key_Right));
            continue;
        }
        type(QString::fromUtf8(cell));
        press(QKeySequence(Qt::Key_Return));
    }
}

// The claim of the day on the New Charges tab: a diagnosis, and two lines typed into the line
// grid cell by cell, the second with two modifiers. The first line's To date is first mistyped ("11") and refused: the date
// typed next replaces it. The second line's To date is mistyped too, and Del clears it without
// a word.
void enterClaim(WindowScript& script) {
    script.act("Ctrl+Tab to New Charges", [] { press(QKeySequence(Qt::CTRL | Qt::Key_Tab)); })
        .then("the diagnosis typed and the claim ready for EDI",
              [] {
                  CClaimPage* page = claimPage();
                  if (page == nullptr) return false;
                  fill(control(page, claims::ids::Diagnosis1), QStringLiteral("7242"));
                  // New claims start ready for EDI; the clerk ticks it only when it is not.
                  auto* ready = qobject_cast<QCheckBox*>(control(page, claims::ids::ReadyForEdi));
                  if (ready != nullptr && !ready->isChecked()) click(ready);
                  return true;
              })
        .then("the first line's From date",
              [] {
                  CClaimPage* page = claimPage();
                  if (page == nullptr) return false;
                  CVSFlexGrid* grid = page->LineGrid();
                  // A click on a cell already current would open its editor a moment later: the
                  // clerk clicks into the line's code and goes Home to its From date.
                  const QRect code = grid->visualRect(grid->model()->index(0, claims::ColCode));
                  clickAt(grid->viewport(), code.center());
                  press(QKeySequence(Qt::Key_Home));
                  typeCells({"030124"});
                  return true;
              })
        .act("the To date mistyped", [] { typeCells({"11"}); })
        .then("the refused date told", answer(QStringLiteral("That is not a valid date!")))
        .then("the To date typed again over the refused one and the first line finished",
              [] {
                  if (claimPage() == nullptr) return false;
                  typeCells({"030124", "11", nullptr, "99213", nullptr, "1", "75", nullptr, "1"});
                  return true;
              })
        .then("the second line's From date",
              [] {
                  if (claimPage() == nullptr) return false;
                  press(QKeySequence(Qt::Key_Down));
                  press(QKeySequence(Qt::Key_Home));
                  typeCells({"030524", "11"});
                  return true;
              })
        .then("the refused date told", answer(QStringLiteral("That is not a valid date!")))
        .then("the refused date cleared with Del",
              [] {
                  if (claimPage() == nullptr) return false;
                  press(QKeySequence(Qt::Key_Delete));
                  return true;
              })
        .then("the second line finished",
              [] {
                  // Del said nothing: no box stands in front of the page.
                  if (claimPage() == nullptr) return false;
                  // Two modifiers, kept apart as typed: the payer pays them as one set.
                  typeCells({"030524", "11", nullptr, "97110", "GP KX", "1", "20", nullptr, "1"});
                  return true;
              });
}

// Claim, Print right after the claim was typed on New Charges (on the claim page Ctrl+P opens
// the line's payments): the print dialog is sent to a PDF file.
void printClaim(WindowScript& script, const QString& pdf) {
    script
        .then("Claim, Print", menuItem("Claim", "Print..."))
        .then("the claim form printed into the PDF file", inDialog<QPrintDialog>([pdf](QPrintDialog* dialog) {
                  auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                  if (printers != nullptr && !printers->currentText().contains(QLatin1String("PDF"))) {
                      click(printers);
                      type(QStringLiteral("Print to File"));
                      press(QKeySequence(Qt::Key_Return));
                  }
                  fill(named(dialog, "filename"), pdf);
                  press(QKeySequence(Qt::Key_Return));
              }))
        .then("the main window", mainWindowInFront());
}

// The claim of the day billed to the secondary payer: Bill Secondary ticked, then printed.
void printSecondaryClaim(WindowScript& script, const QString& pdf) {
    enterClaim(script);
    script.then("Bill Secondary ticked", [] {
        CClaimPage* page = claimPage();
        if (page == nullptr) return false;
        click(control(page, claims::ids::BillSecondary));
        return true;
    });
    printClaim(script, pdf);
}

// Electronic Claims: the ANSI 837 format, every listed claim, Export, the claim file named in the
// Save As dialog. With a receiver format, the receiver's library entry sends its claims in it.
void exportClaims(WindowScript& script, const QString& claimFile, const char* receiverFormat = nullptr) {
    script.then("Claim, Electronic Claims", menuItem("Claim", "Electronic Claims..."))
        .then("ANSI 837 chosen", inDialog<CExportClaimsDlg>([](CExportClaimsDlg* dialog) {
                  click(control(dialog, CExportClaimsDlg::IDC_FORMAT));
                  type(QStringLiteral("ANSI 837"));
                  press(QKeySequence(Qt::Key_Return));
              }))
        .then("Submitter/Receiver", inDialog<CExportClaimsDlg>([](CExportClaimsDlg* dialog) {
                  click(control(dialog, CExportClaimsDlg::IDC_LIBRARY));
              }))
        .then("the submitter and the payer as receiver typed, Save",
              inDialog<CReceiverLibraryDlg>([receiverFormat](CReceiverLibraryDlg* dialog) {
                  fillAll(dialog, {{CReceiverLibraryDlg::IDC_ENTRY_NAME, "Acme Health"},
                                   {1984, "Main Street Clinic"},
                                   {1986, "MAINSTREET"},
                                   {1987, "Ann Smith"},
                                   {1988, "6145551234"},
                                   {1989, "Acme Health"},
                                   {1990, "ACME9"},
                                   {2001, "MAINSTREET"},
                                   {2002, "ACME9"},
                                   {1982, "MAINSTREET"},
                                   {1983, "ACME9"}});
                  if (receiverFormat != nullptr) {
                      click(control(dialog, CReceiverLibraryDlg::IDC_FORMAT));
                      type(QString::fromUtf8(receiverFormat));
                      press(QKeySequence(Qt::Key_Return));
                  }
                  click(control(dialog, 1));
              }))
        .then("the library closed", inDialog<CReceiverLibraryDlg>([](CReceiverLibraryDlg*) { press(QKeySequence(Qt::Key_Escape)); }))
        .then("the receiver chosen", inDialog<CExportClaimsDlg>([](CExportClaimsDlg* dialog) {
                  click(control(dialog, CExportClaimsDlg::IDC_RECEIVER));
                  type(QStringLiteral("Acme"));
                  press(QKeySequence(Qt::Key_Return));
              }))
        .then("Select All", inDialog<CExportClaimsDlg>([](CExportClaimsDlg*) { press(QKeySequence(Qt::ALT | Qt::Key_S)); }))
        // A button's letter clicks it a moment later: Export is there once the claims are selected.
        .then("Export", [] {
            auto* dialog = shownWindow<CExportClaimsDlg>();
            QWidget* exportButton = control(dialog, 1);
            if (exportButton == nullptr || !exportButton->isEnabled()) return false;
            press(QKeySequence(Qt::ALT | Qt::Key_X));
            return true;
        })
        .then("the claim file named", inDialog<QFileDialog>([claimFile](QFileDialog*) { typeFileName(claimFile); }))
        .then("no exported claims report", answer(QStringLiteral("exported to:"), QKeySequence(Qt::Key_Escape)));
}


QTabBar* mainTabs() {
    QWidget* view = mainView();
    return view != nullptr ? view->findChild<QTabBar*>() : nullptr;
}

// The tab of the patient's claim whose first date of service (its caption) is that day of March
// 2024, or -1 while there is none.
int claimTab(int day) {
    QTabBar* tabs = mainTabs();
    const QString date = QString::fromStdString(qv::locale::formatShortDate(*qv::DateValue::fromParts(2024, 3, day)));
    for (int i = CMainView::FixedTabs; tabs != nullptr && i < tabs->count(); ++i) {
        if (tabs->tabText(i).contains(date)) return i;
    }
    return -1;
}

// A click on the tab, as the clerk goes from one claim to another.
void clickTab(int index) {
    QTabBar* tabs = mainTabs();
    if (tabs == nullptr || index < 0 || index >= tabs->count()) fail("the tab to click is not on the screen");
    clickAt(tabs, tabs->tabRect(index).center());
}

// The step that waits for the claim page showing the claim of that day, in front.
WindowScript::Step onClaim(int day) {
    return [day] { return claimPage() != nullptr && claimTab(day) >= 0 && mainTabs()->currentIndex() == claimTab(day); };
}

// A line typed into the line grid's row: the clerk clicks into its procedure code and goes Home.
void typeLine(CClaimPage* page, int row, std::initializer_list<const char*> cells) {
    CVSFlexGrid* grid = page->LineGrid();
    clickAt(grid->viewport(), grid->visualRect(grid->model()->index(row, claims::ColCode)).center());
    press(QKeySequence(Qt::Key_Home));
    typeCells(cells);
}

// Work on two claims that goes from one to the other by their tabs, as a clerk does, with no save
// in between: the claim of the first of March (typed as on any day) left for the patient page, a
// second claim of the eighth typed on New Charges, then left by a click on the first claim's
// tab; on the first, Bill Secondary ticked and Ready For EDI unticked, then the second's tab; on
// the second, a follow-up reference typed, then the first's tab. Back on the second, its UB-92
// type of bill, and a revenue code typed into its line just before Electronic Claims exports it
// as an institutional claim into the claim file.
void workAcrossTabs(WindowScript& script, const QString& claimFile) {
    enterClaim(script);
    script.act("the patient's tab", [] { clickTab(0); })
        .then("the first claim's tab", [] { return mainView() != nullptr && claimTab(1) >= 0 && claimPage() == nullptr; })
        .act("New Charges", [] { clickTab(CMainView::NewChargesTab); })
        .then("the second claim typed",
              [] {
                  CClaimPage* page = claimPage();
                  if (page == nullptr || mainTabs()->currentIndex() != CMainView::NewChargesTab) return false;
                  fill(control(page, claims::ids::Diagnosis1), QStringLiteral("7242"));
                  typeLine(page, 0, {"030824", "030824", "11", nullptr, "97110", nullptr, "1", "20", nullptr, "1"});
                  return true;
              })
        .act("the first claim's tab", [] { clickTab(claimTab(1)); })
        .then("Bill Secondary ticked, Ready For EDI unticked on the first claim",
              [] {
                  if (!onClaim(1)() || claimTab(8) < 0) return false;
                  CClaimPage* page = claimPage();
                  click(control(page, claims::ids::BillSecondary));
                  auto* ready = qobject_cast<QCheckBox*>(control(page, claims::ids::ReadyForEdi));
                  if (ready != nullptr && ready->isChecked()) click(ready);
                  return true;
              })
        .act("the second claim's tab", [] { clickTab(claimTab(8)); })
        .then("a follow-up reference typed on the second claim",
              [] {
                  if (!onClaim(8)()) return false;
                  fill(control(claimPage(), claims::ids::FollowUpRef), QStringLiteral("CALLED ACME"));
                  return true;
              })
        .act("the first claim's tab", [] { clickTab(claimTab(1)); })
        .then("the first claim", onClaim(1))
        .act("the second claim's tab", [] { clickTab(claimTab(8)); })
        .then("UB-92", [] {
            if (!onClaim(8)()) return false;
            click(control(claimPage(), claims::ids::Ub92));
            return true;
        })
        .then("the type of bill typed, OK", [] {
            // The UB-92 window has no meta-object of its own: it is known by its class.
            auto* dialog = dynamic_cast<CUB92Dlg*>(frontWindow());
            if (dialog == nullptr || !dialog->isVisible()) return false;
            fill(control(dialog, CUB92Dlg::IDC_TYPE_OF_BILL), QStringLiteral("131"));
            click(control(dialog, 1));
            return true;
        })
        .then("the line's revenue code typed",
              [] {
                  CClaimPage* page = claimPage();
                  if (page == nullptr) return false;
                  CVSFlexGrid* grid = page->LineGrid();
                  clickAt(grid->viewport(), grid->visualRect(grid->model()->index(0, claims::ColCode)).center());
                  for (int step = 0; step < claims::LineColumns && grid->GetCol() != claims::ColProviderId; ++step) {
                      press(QKeySequence(Qt::Key_Right));
                  }
                  typeCells({"0420"});
                  return true;
              });
    exportClaims(script, claimFile, "ANSI 837 Institutional");
}

// F4 and the patient of the day chosen from the list; the open file is written once the patient
// is shown. Once the release file exists, F2 (New Patient) lets the patient go and the released
// file is written; the program is closed once the close file exists.
void holdPatient(WindowScript& script, const std::filesystem::path& openFile, const std::filesystem::path& releaseFile,
                 const std::filesystem::path& releasedFile, const std::filesystem::path& closeFile) {
    script.act("F4", [] { press(QKeySequence(Qt::Key_F4)); })
        .then("the patient chosen", inDialog<CPatientListDlg>([](CPatientListDlg*) {
                  type(QStringLiteral("Quill"));
                  press(QKeySequence(Qt::Key_Return));
              }))
        .then("the patient shown",
              [openFile] {
                  if (mainView() == nullptr || QApplication::activeModalWidget() != nullptr ||
                      !mainView()->window()->windowTitle().contains(QLatin1String("Quill")))
                      return false;
                  std::ofstream(openFile) << "open\n";
                  return true;
              })
        .then("asked to let the patient go", [releaseFile] { return std::filesystem::exists(releaseFile); })
        .act("F2", [] { press(QKeySequence(Qt::Key_F2)); })
        .then("a new patient shown",
              [releasedFile] {
                  if (mainView() == nullptr || QApplication::activeModalWidget() != nullptr ||
                      mainView()->window()->windowTitle().contains(QLatin1String("Quill")))
                      return false;
                  std::ofstream(releasedFile) << "released\n";
                  return true;
              })
        .then("asked to close", [closeFile] { return std::filesystem::exists(closeFile); });
}

// F8, the payments report of the payments made from the tenth of March printed into the PDF
// file, the dialog closed.
void printReport(WindowScript& script, const QString& pdf) {
    script.act("F8", [] { press(QKeySequence(Qt::Key_F8)); })
        .then("the payments report chosen, Print", inDialog<CReportsDlg>([](CReportsDlg* dialog) {
                  click(control(dialog, CReportsDlg::IDC_REPORTS));
                  type(QStringLiteral("Payments"));
                  // The payments came in after the services: the clerk asks for those paid from
                  // the tenth of March on, by the payment date the report proposes.
                  auto* noDates = qobject_cast<QCheckBox*>(control(dialog, CReportsDlg::IDC_NO_DATES));
                  if (noDates != nullptr && noDates->isEnabled() && noDates->isChecked()) click(noDates);
                  fill(control(dialog, CReportsDlg::IDC_FROM), QStringLiteral("03/10/2024"));
                  fill(control(dialog, CReportsDlg::IDC_TO), QStringLiteral("03/31/2024"));
                  press(QKeySequence(Qt::ALT | Qt::Key_P));
              }))
        .then("the report printed into the PDF file", inDialog<QPrintDialog>([pdf](QPrintDialog* dialog) {
                  fill(named(dialog, "filename"), pdf);
                  press(QKeySequence(Qt::Key_Return));
              }))
        .then("the reports closed", inDialog<CReportsDlg>([](CReportsDlg*) { press(QKeySequence(Qt::Key_Escape)); }))
        .then("the main window", mainWindowInFront());
}

// Tools, Backup Data into the archive; Tools, Restore Data from it into a new folder, typed over
// the one the dialog proposes.
void backUpAndRestore(WindowScript& script, const QString& archive, const QString& folder) {
    script.then("Tools, Backup Data", menuItem("Tools", "Backup Data"))
        .then("the archive named, Backup Now", inDialog<CBackupDlg>([archive](CBackupDlg* dialog) {
                  fill(control(dialog, CBackupDlg::kFileName), archive);
                  press(QKeySequence(Qt::Key_Return));
              }))
        .then("the backup told", answer(QStringLiteral("The data has been backed up to:")))
        .then("the main window", mainWindowInFront())
        .then("Tools, Restore Data", menuItem("Tools", "Restore Data"))
        .then("the archive and the new folder typed, Restore Now",
              inDialog<CRestoreDlg>([archive, folder](CRestoreDlg* dialog) {
                  fill(control(dialog, CRestoreDlg::kFileName), archive);
                  fill(control(dialog, CRestoreDlg::kFolder), folder);
                  press(QKeySequence(Qt::Key_Return));
              }))
        .then("the restore into the new folder confirmed",
              answer(QStringLiteral("This restores the data of the backup file into the folder"), QKeySequence(Qt::Key_Y)))
        .then("the restore told", answer(QStringLiteral("Data has been restored successfully!")))
        .then("the main window", mainWindowInFront());
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string part = argc >= 2 ? argv[1] : "";
    if (!((part == "enter" && argc == 4) || (part == "tabs" && argc == 3) || (part == "hold" && argc == 6) ||
          (part == "close" && argc == 5) || (part == "secondary" && argc == 3))) {
        std::cerr << "usage: quorvia_day_driver enter <claim file> <pdf> | tabs <claim file> | "
                     "hold <open file> <release file> <released file> <close file> | "
                     "close <report pdf> <archive> <restore folder> | secondary <pdf>\n";
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvia"));
    qv::installMessageService(std::make_shared<ProgressDlgMessageService>());
    InstallDatabasePasswordPrompt();

    WindowScript script;
    const auto argument = [&](int n) { return QString::fromLocal8Bit(argv[n]); };
    if (part == "enter") {
        firstStart(script);
        enterPayer(script);
        enterPatient(script);
        enterClaim(script);
        printClaim(script, argument(3));
        exportClaims(script, argument(2));
    } else if (part == "tabs") {
        // Institutional claims are turned on in the settings, as an office billing them does.
        WriteProfileInt("Defaults", "ANSI837I", 1);
        firstStart(script);
        enterPayer(script);
        enterPatient(script);
        workAcrossTabs(script, argument(2));
    } else if (part == "secondary") {
        firstStart(script);
        enterPayer(script, true);
        enterInsuredPatient(script);
        printSecondaryClaim(script, argument(2));
    } else if (part == "hold") {
        script.then("the main window, the tip of the day closed", startedWindow());
        holdPatient(script, argv[2], argv[3], argv[4], argv[5]);
    } else {
        script.then("the main window, the tip of the day closed", startedWindow());
        printReport(script, argument(2));
        backUpAndRestore(script, argument(3), argument(4));
    }
    return runMainProgram(script);
}
