// The main screen and the switching every command goes through: SaveCurrentView writes the page
// on screen, OnAddPatient starts a blank or template patient, LoadPatient shows a patient by id.
#include "quorvia/mainview/MainView.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/controls/FlatButton.h"
#include "quorvia/db/ClaimListSet.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientBalance.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/PatientList.h"
#include "quorvia/db/PatientNavigation.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/PayerSet.h"
#include "quorvia/db/RowCopy.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/mainview/FindDlg.h"
#include "quorvia/mainview/OtherMisc.h"
#include "quorvia/mainview/ClaimDefaultsView.h"
#include "quorvia/mainview/PatientInfoPropPage.h"
#include "quorvia/mainview/PatientListDlg.h"
#include "quorvia/mainview/PatientPayerPropPage.h"
#include "quorvia/mainview/ViewMessages.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <ctime>
#include <memory>

namespace {

using mainview::LockedByOtherText;
using mainview::notFound;
using mainview::Product;
using mainview::tell;

// "%Y%m%d" and "%H:%M:%S:00" of now, as the link programs read a patient's change time.
void stampChange(CPatientSet& patients) {
    // Both fields come from one reading of the local clock, so they cannot fall on either side of
    // midnight. Seven seconds past 9:05 gives "09:05:07:00"; the last pair is fixed text in the
    // format, not a measured fraction.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char day[16];
    char time[16];
    std::strftime(day, sizeof day, "%Y%m%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S:00", &local);
    patients.SetFieldValue("ChangeDate", std::string(day));
    patients.SetFieldValue("ChangeTime", std::string(time));
}

// A page whose window a later part of the program provides.
QWidget* missingPage(QWidget* parent, int id, const QString& text) {
    // The placeholder carries the id of the page it stands in for and sits in a scroll area like
    // the others, so InstallClaimPage or InstallPhysicianPage can swap the contents and leave the
    // stack alone.
    auto* page = new QWidget(parent);
    qv::ui::setControlId(page, id);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(text, page), 0, Qt::AlignCenter);
    return page;
}

// A page scrolls when the window is smaller than the page needs, rather than cutting its fields.
QScrollArea* pageHolder(QWidget* page) {
    // The area starts without a parent and gets one when it is added to the stack; setWidget makes
    // the page its child, so the page is deleted along with it.
    auto* holder = new QScrollArea;
    holder->setWidgetResizable(true);
    holder->setFrameShape(QFrame::NoFrame);
    holder->setWidget(page);
    return holder;
}

// The stack holds scroll areas, not pages, so a page has to be looked up by its holder. Callers
// use the result without a test: the page must be one that is in the stack now.
QScrollArea* holderOf(QStackedWidget* stack, QWidget* page) {
    for (int i = 0; i < stack->count(); ++i) {
        if (auto* holder = qobject_cast<QScrollArea*>(stack->widget(i)); holder && holder->widget() == page) return holder;
    }
    return nullptr;
}

struct ButtonSpec {
    int id;
    const char* caption;
    int icon;
    const char* tooltip;
    int command;
};
// The order here is the order on screen. OnInitialUpdate looks for ids 1023, 1432 and 1024 and
// SetExitCaption for 1027, so an id changed here must be changed there as well.
constexpr ButtonSpec Buttons[] = {
    {1023, "F2\nNew Patient", 269, "Enter a New Patient's Information", CMainView::ID_NEW_PATIENT},
    {1432, "F3\nNew Patient Using a Template", 266, "Enter a New Patient Based on a Template", CMainView::ID_NEW_FROM_TEMPLATE},
    {1103, "F4\nFind Patient", 268, "Find a Patient", CMainView::ID_FIND_PATIENT},
    {1025, "F5\nClaim Archives", 294, "Find a Previous Claim", CMainView::ID_CLAIM_ARCHIVES},
    {1024, "F6\nEnter New Claim Charges", 295, "Enter New Charges", CMainView::ID_NEW_CHARGES},
    {1027, "F10\nExit", 296, "Exit Quorvia", CMainView::ID_EXIT},
};

}  // namespace

// Builds buttons, tabs and pages but puts no patient on screen; OnInitialUpdate does that. The
// patient set passed in is shared with the patient and payer pages, so a move of its current row
// is a move for all of them.
CMainView::CMainView(CPatientSet* patients, CClaimSet* claims, QWidget* parent, CPayerSet* payers)
    : QWidget(parent), patients_(patients), claims_(claims) {
    // A caller without a payer set gets one on the patients' database, and ownPayers_ keeps it
    // alive for as long as the view uses it.
    if (!payers) {
        ownPayers_ = std::make_unique<CPayerSet>(&patients_->GetDatabase());
        payers = ownPayers_.get();
    }
    payers_ = payers;
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    for (const ButtonSpec& spec : Buttons) {
        auto* button = new CFlatButton(QString::fromUtf8(spec.caption), this);
        qv::ui::setControlId(button, spec.id);
        button->SetIcon(spec.icon);
        button->SetTooltipText(QString::fromUtf8(spec.tooltip));
        button->SetFlat(false);
        connect(button, &QPushButton::clicked, this, [this, command = spec.command] { runCommand(command); });
        row->addWidget(button);
    }
    layout->addLayout(row);
    tabs_ = new QTabBar(this);
    qv::ui::setControlId(tabs_, IDC_PATIENTTAB);
    for (const char* text : {"Patient/Insured Info", "Physician/Diagnostic Info", "Payers/Other Info", "New Charges"}) {
        tabs_->addTab(QString::fromUtf8(text));
    }
    layout->addWidget(tabs_);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_, 1);
    patientPage_ = new CPatientInfoPropPage(stack_);
    patientPage_->SetPatientSet(patients_);
    // Both conditions are needed: during savePatientPage the row is already stored and back in
    // edit mode while newPatient_ is still set, and such a patient no longer counts as unwritten.
    patientPage_->SetViewCallbacks([this] { return newPatient_ && patients_->GetEditMode() == EditMode::Add; },
                                   [this](long id) { LoadPatient(std::to_string(id), false); });
    pages_[PagePatient] = patientPage_;
    if (auto* notes = qv::ui::findControl<QPushButton>(patientPage_, CPatientInfoPropPage::IDC_NOTES)) {
        connect(notes, &QPushButton::clicked, this, &CMainView::OnPatientNotes);
    }
    pages_[PagePhysician] = missingPage(stack_, PagePhysician, QStringLiteral("The physician page is not available yet."));
    payersPage_ = new CPatientPayerPropPage(stack_);
    payersPage_->SetPatientSet(patients_);
    payersPage_->SetPayerSet(payers);
    pages_[PagePayers] = payersPage_;
    pages_[PageClaim] = missingPage(stack_, PageClaim, QStringLiteral("Claim entry is not available yet."));
    for (const auto& [id, page] : pages_) stack_->addWidget(pageHolder(page));
    // Connected last on purpose. QTabBar reports a change when its first tab is added, and
    // onTabChanged would then run before the pages exist.
    connect(tabs_, &QTabBar::currentChanged, this, &CMainView::onTabChanged);
}

CMainView::~CMainView() {
    // The pages go after this destructor, and the focus changes as they go.
    disconnect(focusWatch_);
    disconnect(focusedSelection_);
}

// The hooks are replaced as a set, and one left empty means the feature is absent, which is why
// the methods below test a hook before they call it.
void CMainView::SetHooks(Hooks hooks) {
    hooks_ = std::move(hooks);
    payersPage_->SetPayerChooser(hooks_.selectPayer);
    UpdateCommands();
}

void CMainView::OnInitialUpdate() {
    // No page is on screen yet, so SaveCurrentView finds nothing to write and answers true.
    currentPage_ = -1;
    newPatient_ = true;
    DataEntryOptions::LoadFromProfile();
    if (hooks_.firstDisplay && !firstDisplayDone_) {
        // Set before the call, so a hook that leads back into this method is not run a second
        // time.
        firstDisplayDone_ = true;
        hooks_.firstDisplay(*patients_);
    }
    try {
        patients_->AddNew();
        patients_->SetNewPatientDefaults(Program().currentContract);
    } catch (const qv::DbError& error) {
        tell("OnInitialUpdate1: " + error.description());
        return;
    }
    // A row not yet written has no number to lock; the workstation holds nothing meanwhile.
    CheckAndLockPatient(ReleaseAllLocks);
    patientPage_->LoadAutoFillLists();
    payersPage_->MiscPage()->LoadLibraryNames();
    // New patients, blank or from a template, need the patient data right and new charges the
    // charges entry right. The remaining buttons keep the state they have.
    for (const ButtonSpec& spec : Buttons) {
        if (spec.id == 1023 || spec.id == 1432) {
            qv::ui::findControl(this, spec.id)->setEnabled(UserSecurity().Allows(UserPermission::PatientData));
        }
        if (spec.id == 1024) {
            qv::ui::findControl(this, spec.id)->setEnabled(UserSecurity().Allows(UserPermission::ChargesEntry));
        }
    }
    patientPage_->setEnabled(UserSecurity().Allows(UserPermission::PatientData));
    ShowPage(PagePatient);
    UpdateTitle();
}

// Fills the page from the current row, brings it to the front and refreshes title and commands. It
// neither saves the page being left nor moves the tab bar: callers do the first through
// LeaveCurrentPage or SaveCurrentView and the second through selectTab.
void CMainView::ShowPage(int page) {
    const auto found = pages_.find(page);
    if (found != pages_.end()) {
        if (page == PagePatient) {
            patientPage_->UpdateData(false);
            // Clears any mark left by filling the fields; otherwise just looking at a patient
            // could count as a change and be written on leaving.
            patientPage_->SetModified(false);
            // A row still being added has no stored charges to sum up and is open for typing. For
            // a stored row a nonzero m_bLockRecord makes the page read-only.
            if (patients_->GetEditMode() == EditMode::Add) {
                patientPage_->SetBalanceText({});
                patientPage_->SetPageReadOnly(false);
            } else {
                QString balance;
                try {
                    balance = QString::fromStdString(
                        PatientBalanceText(QueryPatientBalance(patients_->GetDatabase(), patients_->m_PatientID)));
                } catch (const qv::DbError&) {
                    // The label stays empty: the balance is a courtesy, not worth a message.
                }
                patientPage_->SetBalanceText(balance);
                patientPage_->SetPageReadOnly(patients_->m_bLockRecord != 0);
            }
            patientPage_->SetNotesCaption(!patients_->m_PatientNotes.empty());
        } else if (page == PagePhysician && physicianPage_) {
            physicianPage_->UpdateData(false);
        } else if (page == PagePayers) {
            payersPage_->UpdateSubPages(false);
            payersPage_->SetModified(false);
            // The edit mode is tested along with the flag, so a row in Add mode can be typed in
            // whatever m_bLockRecord holds.
            payersPage_->SetPageReadOnly(patients_->GetEditMode() != EditMode::Add && patients_->m_bLockRecord != 0);
        }
        // The page comes to the front after it has been filled, so the values of the patient shown
        // before do not appear first.
        stack_->setCurrentWidget(holderOf(stack_, found->second));
        if (page == PagePatient && UserSecurity().Allows(UserPermission::PatientData)) patientPage_->FocusFirstField();
        if (page == PagePayers) payersPage_->ResetSubPages();
        if (page == PagePhysician && physicianPage_) {
            physicianPage_->SetReadOnly(patients_->GetEditMode() != EditMode::Add && patients_->m_bLockRecord != 0);
            physicianPage_->SetDefaultFormats();
        }
    }
    // From here on SaveCurrentView writes the new page. Setting this earlier would let a save
    // during the filling read a half-filled page.
    currentPage_ = page;
    UpdateTitle();
    UpdateCommands();
}

// False means the save was refused and the caller has to stay where it is, with page and patient
// unchanged. The target page plays no part in the decision.
bool CMainView::LeaveCurrentPage(int /*nextPage*/) {
    if (!SaveCurrentView()) return false;
    if (currentPage_ == PagePayers) payersPage_->ResetSubPages();
    return true;
}

// Picks the save by the page on screen. True also covers the case of nothing to write: an
// unchanged page, a physician page not installed, or no page at all. Callers take false as an
// order to stop before they move the patient set or change the lock.
bool CMainView::SaveCurrentView() {
    if (currentPage_ == PagePatient) return savePatientPage();
    if (currentPage_ == PagePayers) return savePayersPage();
    if (currentPage_ == PagePhysician && physicianPage_) return savePhysicianPage();
    if (currentPage_ == PageClaim && hooks_.saveClaim) {
        const ClaimPageSave result = hooks_.saveClaim();
        if (!result.saved) return false;
        const std::string patient = std::to_string(patients_->m_PatientID);
        // A claim entered on the New Charges tab now exists, so the tabs are rebuilt and the one
        // with its id is selected. A claim added from another tab, or a deleted claim, only needs
        // the list of tabs brought up to date.
        if (result.addedClaim != 0 && tabs_->currentIndex() == NewChargesTab) {
            SetTabs(patient, result.addedClaim, false);
        } else if (result.addedClaim != 0 || result.claimDeleted) {
            SetTabs(patient);
        }
    }
    return true;
}

void CMainView::InstallClaimPage(QWidget* page) {
    QWidget* placeholder = pages_[PageClaim];
    qv::ui::setControlId(page, PageClaim);
    QScrollArea* holder = holderOf(stack_, placeholder);
    // setWidget would delete the widget it replaces at once. Taking the placeholder out first
    // hands it back to this method, and deleteLater lets events already queued for it finish.
    holder->takeWidget();
    holder->setWidget(page);
    placeholder->deleteLater();
    // ShowPage finds the page through this entry and its holder through the page pointer, so the
    // entry has to name the widget that is now inside the scroll area.
    pages_[PageClaim] = page;
}

void CMainView::InstallPhysicianPage(CClaimDefaultsView* page) {
    QWidget* placeholder = pages_[PagePhysician];
    qv::ui::setControlId(page, PagePhysician);
    QScrollArea* holder = holderOf(stack_, placeholder);
    holder->takeWidget();
    holder->setWidget(page);
    placeholder->deleteLater();
    pages_[PagePhysician] = page;
    // Until this is set the physician branches in ShowPage, SaveCurrentView and
    // reloadProviderPickers are skipped, and the placeholder is shown without being filled or
    // saved.
    physicianPage_ = page;
    UpdateCommands();
}

void CMainView::reloadProviderPickers() {
    // The claim page is told even when no physician page is installed, so this call has to come
    // before the return below.
    if (hooks_.reloadClaimProviders) hooks_.reloadClaimProviders();
    if (!physicianPage_) return;
    physicianPage_->LoadProviderCombos();
    physicianPage_->RefreshProviderCombos();
}

bool CMainView::savePhysicianPage() {
    if (!physicianPage_->IsModified()) return true;
    physicianPage_->SetDefaultFormats();
    physicianPage_->SaveLibEntries();
    const std::optional<bool> written = writeNamedPatient([this] { return physicianPage_->UpdateData(true); });
    // A failed write keeps the modified mark, so the next attempt to leave tries again. An answer
    // of No comes back as false instead: the mark is cleared and the user is not asked twice about
    // the same changes.
    if (!written) return false;
    physicianPage_->SetModified(false);
    if (*written) patientWritten();
    return true;
}

// There are three outcomes: no value means the write failed and the page must stay, false means
// the user chose not to save, true means the row is stored. The name is tested in the row because
// the pages that call this leave the patient's name to the patient page.
std::optional<bool> CMainView::writeNamedPatient(const std::function<bool()>& exchange) {
    bool write = true;
    if (patients_->IsFieldNull("PatientLastName")) {
        write = qv::messages().askYesNo("This patient has no name!  Do you still want to save your changes?", Product);
    }
    // Read before the write, because writePatient turns an added row into a stored one in edit
    // mode and the difference is lost.
    const bool adding = patients_->GetEditMode() == EditMode::Add;
    if (write && !writePatient(adding, exchange)) return std::nullopt;
    return write;
}

void CMainView::patientWritten() {
    // The hook must learn whether this patient was new, so the flag is copied before it is
    // cleared. It is cleared before the call, so a hook that looks back at the view finds a stored
    // patient.
    const bool added = newPatient_;
    newPatient_ = false;
    if (hooks_.showPatientFolder) hooks_.showPatientFolder(patients_->m_FLD_ID, added);
}

// Validation comes first, then the question about the name, then the write, and the link programs
// last. A refused birth date stops everything before the row is touched and puts the focus on the
// field at fault.
bool CMainView::savePatientPage() {
    if (!patientPage_->IsModified()) return true;
    if (const auto refused = patientPage_->RefusedBirthDate()) {
        tell(refused->reason);
        refused->field->setFocus();
        return false;
    }
    bool write = true;
    // Taken from the page, since the typed name reaches the row only in the exchange below.
    if (patientPage_->LastName().isEmpty()) {
        write = qv::messages().askYesNo("This patient has no last name entered!  Do you still want to save your changes?",
                                        Product);
    }
    const bool adding = patients_->GetEditMode() == EditMode::Add;
    if (write && !writePatient(adding, [this] { return patientPage_->UpdateData(true); })) return false;
    patientPage_->SetModified(false);
    // The user chose not to save. Leaving is allowed, but the row is unwritten, so newPatient_ and
    // the link flags keep their state.
    if (!write) return true;
    // The number of a new patient is known only after the insert, so an account number made from
    // it needs a second write: with AutoPatAcct on, patient 512 gets account number "512". The
    // last Edit puts the row back into edit mode, as writePatient left it.
    if (newPatient_) {
        try {
            patients_->Edit();
            if (DataEntryOptions::Current().AutoPatAcct) {
                patients_->m_PatientAccountNo = std::to_string(patients_->m_PatientID);
            }
            patients_->Update();
            patients_->Edit();
        } catch (const qv::DbError& error) {
            tell("Update Record Error: " + error.description());
            return false;
        }
    }
    // Exported after the writes, so the other programs receive the stored row with its account
    // number. The flags are cleared afterwards; left set, they would export the same changes again
    // at the next save.
    if (hooks_.exportPatientRecord) {
        if (patientPage_->IsTurboDocDataChanged()) hooks_.exportPatientRecord(*patients_, "TurboDoc");
        if (patientPage_->IsScheduleDataChanged()) hooks_.exportPatientRecord(*patients_, "QvSchedule");
    }
    patientPage_->ClearLinkFlags();
    const bool added = newPatient_;
    newPatient_ = false;
    if (hooks_.showPatientFolder) hooks_.showPatientFolder(patients_->m_FLD_ID, added);
    return true;
}

bool CMainView::savePayersPage() {
    if (!payersPage_->IsModified()) return true;
    const std::optional<bool> written = writeNamedPatient([this] { return payersPage_->UpdateSubPages(true); });
    if (!written) return false;
    payersPage_->SetModified(false);
    if (!*written) return true;
    // The document link is served if its data changed and its option is on. The flag is cleared in
    // either case, so changes made while the option was off are not sent later.
    if (hooks_.exportPatientRecord && payersPage_->IsDocumentLinkDataChanged() && Program().options.turboDoc)
        hooks_.exportPatientRecord(*patients_, "TurboDoc");
    payersPage_->ClearDocumentLinkFlag();
    patientWritten();
    return true;
}

// Steps 4 and 5 of the patient page's save: the page into the row, the row into the table, and
// the row kept in edit mode with this workstation's lock on it.
void CMainView::OnPatientNotes() {
    // The save comes first, so the editor opens on what is stored and a refused save stops the
    // command before the user types a note.
    if (!hooks_.editPatientNotes || !SaveCurrentView()) return;
    // Still true after a successful save when the blank page was unchanged or the user declined to
    // store it. The hook then gets -1, as there is no patient number yet.
    const bool adding = patients_->GetEditMode() == EditMode::Add;
    if (const std::optional<std::string> note = hooks_.editPatientNotes(patients_->m_PatientNotes, adding ? -1 : patients_->m_PatientID)) {
        try {
            // A stored row is read afresh when the save edits it: the note goes to the row first.
            if (!adding) {
                patients_->GetDatabase()
                    .prepare(R"(UPDATE "Patient Table" SET "PatientNotes" = ?1 WHERE "PatientID" = ?2)")
                    .bind(1, *note)
                    .bind(2, static_cast<std::int64_t>(patients_->m_PatientID))
                    .exec();
            }
            patients_->m_PatientNotes = *note;
            patientPage_->SetNotesCaption(!note->empty());
            // Without the mark the save below would see an unchanged page and return at once. For
            // a row not yet stored, that save is what puts the note into the table.
            patientPage_->SetModified(true);
        } catch (const qv::DbError& error) {
            tell("Patient Notes: " + error.description());
        }
    }
    // Saved again whether or not the note changed.
    SaveCurrentView();
}

// The exchange moves the page's values into the row and answers false to refuse. With newRow set,
// the set must already be in Add mode, which is why Edit is called for stored rows only.
bool CMainView::writePatient(bool newRow, const std::function<bool()>& exchange) {
    const char* prefix = newRow ? "Update Record Error: " : "Insert Record Error: ";
    try {
        if (!newRow) patients_->Edit();
        if (!exchange()) {
            // A stored row gives up its edit. A new row stays in Add mode, because cancelling it
            // would throw away the patient the user is still entering.
            if (!newRow) patients_->CancelUpdate();
            return false;
        }
        // Stamped after the exchange, so a refused page leaves the change time as it was.
        stampChange(*patients_);
        patients_->Update();
        // After an insert the set is not yet on the added row. Going to it makes m_PatientID and
        // the Edit below refer to the new patient.
        if (newRow) patients_->SetBookmark(patients_->GetLastModifiedBookmark());
        if (CheckAndLockPatient(patients_->m_PatientID)) {
            // Another workstation took the patient between the load and this save.
            tell(LockedByOtherText(patients_->m_PatientID));
            return false;
        }
        patients_->Edit();
    } catch (const qv::DbError& error) {
        // The error may come from Edit itself or from a step after Update, when no edit is open
        // and there is nothing to cancel.
        if (!newRow && patients_->GetEditMode() != EditMode::None) patients_->CancelUpdate();
        tell(prefix + error.description());
        return false;
    }
    return true;
}

void CMainView::OnNewPatient() {
    // "-1" stands for no template. An earlier attempt that returned early may have left an id
    // here, which would turn a blank patient into a copy.
    templatePatientID_ = "-1";
    OnAddPatient();
}

// Saves the page being left, reopens the set in Add mode and fills the row from a template or from
// the defaults. Tabs, title and newPatient_ follow after both ways of filling have succeeded.
void CMainView::OnAddPatient() {
    qv::ui::WaitCursor wait;
    if (!LeaveCurrentPage(PagePatient)) return;
    try {
        patients_->Close();
        patients_->Open();
        patients_->AddNew();
        if (templatePatientID_ != "-1") {
            // A second set reads the template, because moving patients_ to it would abandon the
            // row just begun.
            CPatientSet source(&patients_->GetDatabase());
            try {
                source.Open();
            } catch (const qv::DbError& error) {
                tell("Copy Patient to Group Open Database: " + error.description());
                return;
            }
            if (!source.FindFirst("[PatientID] = ?1", {static_cast<std::int32_t>(LeadingDecimalNumber(templatePatientID_))})) {
                notFound("patient", "OnAddPatient");
                return;
            }
            // The copy reports the field it has reached through this string, so the message can
            // name the one that failed.
            std::string field;
            try {
                CopyFieldsByPosition(source, *patients_, &field);
            } catch (const qv::DbError& error) {
                tell("OnAddPatient1b: Field: " + field + "\n\n" + error.description());
                return;
            }
            try {
                // The template's name must not pass to the new patient, and an inactive template
                // still has to give an active patient.
                patients_->SetFieldNull("PatientLastName");
                patients_->SetFieldNull("PatientFirstName");
                patients_->SetFieldValue("Active", std::string("1"));
                writeTemplatedPatient();
            } catch (const qv::DbError& error) {
                tell("OnAddPatient1a: " + error.description());
                return;
            }
            CheckAndLockPatient(patients_->m_PatientID);
        } else {
            patients_->SetNewPatientDefaults(Program().currentContract);
            CheckAndLockPatient(ReleaseAllLocks);
        }
    } catch (const qv::DbError& error) {
        tell("OnAddPatient1: " + error.description());
        return;
    }
    // Removing the current tab makes the tab bar choose another and report it. Without the flag,
    // onTabChanged would save and show pages in the middle of the switch. The same index is
    // removed each time, because later tabs move down into it.
    switchingTabs_ = true;
    while (tabs_->count() > FixedTabs) tabs_->removeTab(FixedTabs);
    switchingTabs_ = false;
    selectTab(0);
    ShowPage(PagePatient);
    templatePatientID_ = "-1";
    newPatient_ = true;
    UpdateTitle();
}

void CMainView::LoadPatient(const std::string& patientId, bool requery) {
    const long id = LeadingDecimalNumber(patientId);
    // The page on screen is saved first: a refused save keeps it, and the lock, as they are.
    if (!LeaveCurrentPage(PagePatient)) return;
    // A true answer means another workstation holds the patient. The test comes before the set
    // moves, so after the message the row still belongs to the patient on screen.
    if (CheckAndLockPatient(id)) {
        tell(LockedByOtherText(id));
        return;
    }
    try {
        if (requery || requeryPatients_) patients_->Requery();
        requeryPatients_ = false;
        const SqlValues key{static_cast<std::int32_t>(id)};
        // The first search uses the rows already loaded. A patient added since then is missing
        // from them, so the set is read again and searched once more before the patient is
        // reported as not found.
        if (!patients_->FindFirst("[PatientID] = ?1", key)) {
            patients_->Requery();
            if (!patients_->FindFirst("[PatientID] = ?1", key)) {
                notFound("patient", "LoadPatient");
                return;
            }
        }
        // A patient of another group makes that group the current one. This comes before the page
        // is shown, so the library names and the group in the title match the patient.
        if (std::to_string(patients_->m_ContractID) != Program().currentContract) {
            SetCurrentContract(std::to_string(patients_->m_ContractID));
            payersPage_->MiscPage()->LoadLibraryNames();
        }
        patients_->Edit();
        newPatient_ = false;
        SetTabs(std::to_string(id));
        selectTab(0);
        ShowPage(PagePatient);
        if (hooks_.showPatientFolder) hooks_.showPatientFolder(patients_->m_FLD_ID, true);
    } catch (const qv::DbError& error) {
        // This code gets a text of its own, because the user can act on it: wait until the other
        // process lets go of the record.
        if (error.code() == 3260) {
            tell("Loading Patient Error:\nThat patient record is currently locked by another process.  You will be unable "
                 "to load the patient until the other process has released the record.\n\nError Details:\n" +
                 error.description());
        } else {
            tell("LoadPatient: " + error.description());
        }
        // After an error the set may stand on no usable row, so the view starts again with a blank
        // patient.
        OnAddPatient();
    }
}

void CMainView::SetExitCaption(const QString& caption) {
    qv::ui::findControl<CFlatButton>(this, 1027)->setText(caption);
}

// Answers true when the patient with this folder id is on screen. An unknown folder id starts a
// blank patient and answers false; a refused save or a patient locked elsewhere also gives false
// but leaves the screen alone.
bool CMainView::SOOpenPatient(const std::string& folderId) {
    try {
        std::optional<long> found;
        {
            // The lookup asks the table directly, so it does not depend on the rows loaded in the
            // set. If patients 12 and 30 share a folder id, the ordering makes 12 the answer. The
            // inner block ends the statement before the lock and the set use the database.
            qv::Statement find =
                patients_->GetDatabase().prepare(R"(SELECT "PatientID" FROM "Patient Table" WHERE "FLD_ID" = ?1 ORDER BY "PatientID")");
            find.bind(1, folderId);
            if (find.step()) found = static_cast<long>(find.getInt64(0));
        }
        if (!found) {
            OnAddPatient();
            return false;
        }
        if (!LeaveCurrentPage(PagePatient)) return false;
        if (CheckAndLockPatient(*found)) {
            tell(LockedByOtherText(*found));
            return false;
        }
        const SqlValues key{static_cast<std::int32_t>(*found)};
        if (!patients_->FindFirst("[PatientID] = ?1", key)) {
            patients_->Requery();
            if (!patients_->FindFirst("[PatientID] = ?1", key)) return false;
        }
        patients_->Edit();
    } catch (const qv::DbError& error) {
        tell("SOOpenPatient: " + error.description());
        return false;
    }
    newPatient_ = false;
    SetTabs(std::to_string(patients_->m_PatientID));
    selectTab(0);
    ShowPage(PagePatient);
    return true;
}

void CMainView::AddPatient() {
    OnAddPatient();
}

void CMainView::SetTabs(const std::string& patientId) {
    buildTabs(patientId, false, "SetTabs1b: ");
}

void CMainView::SetTabs(const std::string& patientId, long claimId, bool includeArchived) {
    // Without a claim to select the tabs are left as they are. A claim that gets no tab, such as
    // an archived one when those are not included, leaves the tabs rebuilt but none newly
    // selected.
    if (claimId <= 0) return;
    buildTabs(patientId, includeArchived, "SetTabs2a: ");
    for (int i = FixedTabs; i < tabs_->count(); ++i) {
        if (tabs_->tabData(i).toLongLong() == claimId) return selectTab(i);
    }
}

// Moves the tab bar without setting off onTabChanged, so the caller shows the page itself.
// prevTab_ is kept in step, because a refused tab change goes back to it.
void CMainView::selectTab(int index) {
    switchingTabs_ = true;
    tabs_->setCurrentIndex(index);
    switchingTabs_ = false;
    prevTab_ = index;
}

long CMainView::SelectedClaimID() const {
    // The fixed tabs give 0, New Charges included, and so does an empty tab bar with its index of
    // -1. The claim page is loaded with that 0 to offer a blank claim.
    const int tab = tabs_->currentIndex();
    return tab >= FixedTabs ? static_cast<long>(tabs_->tabData(tab).toLongLong()) : 0;
}

// Replaces the claim tabs with one per claim, newest first, and leaves the selection to the
// caller. Each tab carries its claim id as data; positions change with every rebuild, so a claim
// is found again by id. After an error the tabs added so far remain.
void CMainView::buildTabs(const std::string& patientId, bool includeArchived, const char* errorPrefix) {
    switchingTabs_ = true;
    while (tabs_->count() > FixedTabs) tabs_->removeTab(FixedTabs);
    switchingTabs_ = false;
    try {
        CClaimListSet list(&patients_->GetDatabase());
        list.SetFilter(includeArchived ? "[PatientID] = ?1" : "[bArchived] = 0 AND [PatientID] = ?1",
                       {static_cast<std::int32_t>(LeadingDecimalNumber(patientId))});
        list.SetSort("[Date] DESC");
        list.Open(RecordsetType::Snapshot, RecordsetBase::ReadOnly);
        const bool hideWord = DataEntryOptions::Current().HideChargesWord;
        const bool totals = DataEntryOptions::Current().ShowTotalsOnTab;
        for (; !list.IsEOF(); list.MoveNext()) {
            std::string caption = hideWord ? std::string() : "Charges: ";
            if (list.m_Date) caption += qv::locale::formatShortDate(*list.m_Date);
            if (totals) caption += " " + FormatCurrencyValue(list.m_BalanceDue);
            // Added behind the fixed tabs, so the current tab stays put and no change is reported.
            const int index = tabs_->addTab(QString::fromStdString(caption));
            tabs_->setTabData(index, list.m_ClaimID);
        }
    } catch (const qv::DbError& error) {
        tell(errorPrefix + error.description());
    }
}

void CMainView::onTabChanged(int index) {
    if (switchingTabs_ || index < 0) return;
    // The tab bar has already moved when this method runs, so a refusal has to move it back,
    // silently, to the last tab that was accepted.
    auto goBack = [&] {
        switchingTabs_ = true;
        tabs_->setCurrentIndex(prevTab_);
        switchingTabs_ = false;
    };
    if (index < NewChargesTab) {
        if (!LeaveCurrentPage(index)) return goBack();
        prevTab_ = index;
        ShowPage(index == 0 ? PagePatient : index == 1 ? PagePhysician : PagePayers);
        return;
    }
    // The page left is saved whichever it is, another claim's tab included, or the view stays.
    // The save may show the tabs again (a new claim got its own): the tab chosen is then found
    // again by its claim.
    const long chosenClaim = index >= FixedTabs ? static_cast<long>(tabs_->tabData(index).toLongLong()) : 0;
    // Noted before the save, which may rebuild the tabs and change prevTab_ through selectTab.
    const bool fromPatientPages = prevTab_ < NewChargesTab;
    if (!SaveCurrentView()) return goBack();
    // Tested after the save, because writing a typed patient clears the flag. What is left here is
    // a patient with nothing entered or one the user declined to save, and a claim needs a stored
    // patient.
    if (fromPatientPages && index == NewChargesTab && newPatient_) {
        goBack();
        tell("You must enter new patient data or find a patient before entering claim data.");
        return;
    }
    // New Charges is the fallback when the chosen claim has no tab any more. If claim 40 was on
    // tab 4 and the save put a newer claim's tab before it, the search finds 40 on tab 5.
    int shown = NewChargesTab;
    for (int i = FixedTabs; i < tabs_->count() && chosenClaim > 0; ++i) {
        if (tabs_->tabData(i).toLongLong() == chosenClaim) shown = i;
    }
    selectTab(shown);
    ShowPage(PageClaim);
    if (hooks_.loadClaim) hooks_.loadClaim(SelectedClaimID());
}

void CMainView::UpdateTitle() {
    std::string title;
    if (newPatient_) {
        title = "New Patient";
    } else if (patients_->IsOpen() && !patients_->IsEOF() && patients_->m_PatientID != 0) {
        title = qv::DisplayPersonName(patients_->m_PatientLastName, patients_->m_PatientFirstName, patients_->m_PatientMI);
        if (title.empty()) title = "Patient";   // a patient saved without a name
    }
    if (!Program().currentContractName.empty()) title += " - " + Program().currentContractName;
    title_ = QString::fromStdString(title);
    emit titleChanged(title_ + QStringLiteral(" - ") + QString::fromUtf8(Product));
}

void CMainView::NextPatientsBlankClaim() {
    stepPatient(true);
}

void CMainView::PreviousPatientsBlankClaim() {
    stepPatient(false);
}

void CMainView::stepPatient(bool forward) {
    if (!LeaveCurrentPage(PageClaim)) return;
    // Read after the save, so a patient just stored is stepped from by the number it has now.
    const long start = patients_->m_PatientID;
    const char* operation1 = forward ? "NextPatientsBlankClaim 1" : "PreviousPatientsBlankClaim 1";
    try {
        // The patient stepped to is locked like any patient shown; one held elsewhere is passed.
        const PatientStep step = StepToActivePatient(*patients_, LeadingDecimalNumber(Program().currentContract), start,
                                                     forward, [](long id) { return !CheckAndLockPatient(id); });
        // Only a missing starting patient stops the command. After another result the view shows
        // the row the set stands on, with a blank claim.
        if (step == PatientStep::StartMissing) {
            notFound("patient", operation1);
            return;
        }
    } catch (const qv::DbError& error) {
        tell(std::string(forward ? "NextPatientsBlankClaim: " : "PreviousPatientsBlankClaim: ") + error.description());
        return;
    }
    newPatient_ = false;
    SetTabs(std::to_string(patients_->m_PatientID));
    selectTab(NewChargesTab);
    ShowPage(PageClaim);
    if (hooks_.loadClaim) hooks_.loadClaim(0);
}

// Answers the chosen patient's number, or -1 when the dialog is cancelled or cannot be prepared;
// callers test for a negative value. A hook replaces the dialog altogether. An empty prefix leaves
// the list unfiltered.
long CMainView::choosePatient(const std::string& title, long current, const std::string& column, const std::string& prefix,
                              bool commandsOffered) {
    if (hooks_.choosePatient) return hooks_.choosePatient(title, current, column, prefix);
    std::unique_ptr<CPatientListDlg> list =
        commandsOffered ? std::make_unique<CPatientListDlg>(this) : std::make_unique<CPatientSelectDlg>(this);
    list->SetTitle(QString::fromStdString(title));
    list->SetCurrentPatient(current);
    if (commandsOffered) list->SetGroupChooser([this] { return chooseGroup("Select New Group"); });
    if (!prefix.empty()) list->SetFilter(PatientListFilterFor(column, prefix));
    if (!list->Prepare() || list->exec() != QDialog::Accepted) return -1;
    // The dialog changed patients itself, so the rows held here are out of date and are read again
    // before the caller searches them.
    if (list->PatientsChanged()) patients_->Requery();
    return list->ChosenPatient();
}

void CMainView::findPatientBy(const char* title, const char* prompt, const char* column) {
    qv::ui::WaitCursor wait;
    if (!SaveCurrentView()) return;
    std::optional<std::string> typed;
    if (hooks_.askFindText) {
        typed = hooks_.askFindText(title, prompt);
    } else {
        CFindDlg find(this);
        find.SetTitle(QString::fromUtf8(title));
        find.SetPrompt(QString::fromUtf8(prompt));
        if (find.exec() == QDialog::Accepted) typed = find.GetText().toStdString();
    }
    // No value means the question was cancelled. An empty text is an answer and goes on to the
    // full list.
    if (!typed) return;
    const long current = newPatient_ ? -1 : patients_->m_PatientID;
    const long chosen = choosePatient("Patient List", current, column, *typed);
    if (chosen >= 0) LoadPatient(std::to_string(chosen), false);
}

void CMainView::OnFindPatientByInsuredID() {
    findPatientBy("Find Patient by Insured's ID", "Enter a complete or partial Insured's ID:", "InsuredIDNo");
}

void CMainView::OnFindPatientByAccount() {
    findPatientBy("Find Patient by Account Number", "Enter a complete or partial Account Number:", "PatientAccountNo");
}

void CMainView::OnFindPatient() {
    qv::ui::WaitCursor wait;
    std::string column;
    std::string prefix;
    QWidget* focus = QApplication::focusWidget();
    const int focusId = focus ? qv::ui::controlId(focus) : 0;
    const bool shortcut = currentPage_ == PagePatient && focus && patientPage_->isAncestorOf(focus) &&
                          ((newPatient_ && focusId == CPatientInfoPropPage::IDC_LAST_NAME) ||
                           focusId == CPatientInfoPropPage::IDC_INSURED_ID);
    if (shortcut) {
        // The cast relies on both fields named in the condition being line edits. If the field is
        // empty the modified mark stays, so LoadPatient still saves what was typed elsewhere on
        // the page.
        prefix = static_cast<QLineEdit*>(focus)->text().toStdString();
        column = focusId == CPatientInfoPropPage::IDC_LAST_NAME ? "PatientLastName" : "InsuredIDNo";
        // The typed letters are a search, not a new patient's name.
        if (!prefix.empty() && focusId == CPatientInfoPropPage::IDC_INSURED_ID) patientPage_->SetModified(false);
        if (!prefix.empty() && focusId == CPatientInfoPropPage::IDC_LAST_NAME) patientPage_->SetModified(false);
    } else if (!SaveCurrentView()) {
        return;
    }
    const long chosen = choosePatient("Patient List", newPatient_ ? -1 : patients_->m_PatientID, column, prefix);
    if (chosen < 0) return;
    LoadPatient(std::to_string(chosen), false);
}

// Chooses a patient and goes to a blank claim on New Charges. Unlike OnFindPatient, it takes typed
// letters only from the last name field of a new patient.
void CMainView::OnNewClaim() {
    qv::ui::WaitCursor wait;
    QWidget* focus = QApplication::focusWidget();
    // A name typed into the new patient's last-name field is a search, not a patient to save.
    const bool shortcut = currentPage_ == PagePatient && newPatient_ && focus && patientPage_->isAncestorOf(focus) &&
                          qv::ui::controlId(focus) == CPatientInfoPropPage::IDC_LAST_NAME;
    std::string prefix;
    if (shortcut) {
        prefix = static_cast<QLineEdit*>(focus)->text().toStdString();
    } else if (!SaveCurrentView()) {
        return;
    }
    const long chosen = choosePatient("Patient List", newPatient_ ? -1 : patients_->m_PatientID,
                                      prefix.empty() ? std::string() : "PatientLastName", prefix);
    if (chosen < 0) return;
    // Locked before the page is left, so a patient held elsewhere ends the command with the page
    // still as the user typed it.
    if (CheckAndLockPatient(chosen)) {
        tell(LockedByOtherText(chosen));
        return;
    }
    // The typed letters are dropped only now, when a patient has been chosen and locked. After a
    // cancelled list they are still there and still count as a change.
    if (shortcut) patientPage_->SetModified(false);
    if (!LeaveCurrentPage(PageClaim)) return;
    try {
        const SqlValues key{static_cast<std::int32_t>(chosen)};
        if (!patients_->FindFirst("[PatientID] = ?1", key)) {
            patients_->Requery();
            if (!patients_->FindFirst("[PatientID] = ?1", key)) {
                notFound("patient", "OnNewClaim");
                return;
            }
        }
        if (std::to_string(patients_->m_ContractID) != Program().currentContract) {
            SetCurrentContract(std::to_string(patients_->m_ContractID));
            payersPage_->MiscPage()->LoadLibraryNames();
        }
    } catch (const qv::DbError& error) {
        tell("OnNewClaim: " + error.description());
        return;
    }
    newPatient_ = false;
    SetTabs(std::to_string(chosen));
    selectTab(NewChargesTab);
    ShowPage(PageClaim);
    if (hooks_.loadClaim) hooks_.loadClaim(0);
}

void CMainView::OnPatientDelete() {
    if (UserSecurity().bSecurityEnabled) {
        if (!UserSecurity().Allows(UserPermission::PatientData)) {
            tell("You do not have permissions to change patient data or delete a patient's record.");
            return;
        }
        // A tab past the fixed ones shows that the patient has claims. All three claim rights are
        // then required; holding two of them is not enough.
        if (tabs_->count() > FixedTabs &&
            !(UserSecurity().bChangeLockedClaims && UserSecurity().bChangePaidClaims && UserSecurity().bChargesEntry)) {
            tell("You do not have permissions to delete this patient's record.\n\nSince this patient has claims, you will "
                 "need 'Change Locked Claims', 'Change Paid Claims', and 'Charges Entry' permissions to delete this "
                 "patient.");
            return;
        }
    }
    if (!ProgramConfirmDiscard("Are you sure you want to delete this patient?")) return;
    qv::ui::WaitCursor wait;
    if (!LeaveCurrentPage(PagePatient)) return;
    // A blank patient never written is only discarded.
    if (patients_->GetEditMode() != EditMode::Add) {
        try {
            // The view keeps a stored row in edit mode, so the open edit is completed before the
            // row is deleted.
            if (patients_->GetEditMode() == EditMode::InProgress) patients_->Update();
        } catch (const qv::DbError& error) {
            tell("OnPatientDelete1: " + error.description());
            return;
        }
        const long patient = patients_->m_PatientID;
        try {
            // The record of the deleted lines and the deletion are committed together. A failed
            // record returns before Delete, so the patient is not removed without it.
            qv::Transaction transaction(patients_->GetDatabase());
            DeletedLineAudit audit{Program().options.saveDeletedLineItems, Program().workstationName, Program().programUserName};
            if (!SaveDeletedLineItems(patients_->GetDatabase(), audit, patient, 0, 0)) return;
            patients_->Delete();
            transaction.commit();
        } catch (const qv::DbError& error) {
            // The patient stays; the user is told why instead of seeing a blank page as if deleted.
            tell("OnPatientDelete2: " + error.description());
            // Reads the rows again after the failed deletion, so the set does not keep the state
            // of the broken attempt.
            patients_->Requery();
            return;
        }
    }
    OnNewPatient();
}

bool CMainView::OnClose() {
    // A refused save keeps the view open, and the reminder and the release are skipped. The locks
    // go last, because saving a patient takes the lock again.
    if (!SaveCurrentView()) return false;
    BackupReminder();
    CheckAndLockPatient(ReleaseAllLocks);
    return true;
}
