// "Misc Patient Data", a sub-page of the payer page: patient fields electronic billing does not use.
#include "quorvia/mainview/OtherMisc.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/ProcedureLibraryNames.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/mainview/PageFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

// Shows and stores a few extra patient fields. The base tab handles the four fields listed here,
// while the code library combo is added by hand and moved to and from the record in UpdateData.
// LoadLibraryNames refills its list for the current group, so it has to run again after a group
// change. Both hold loading_ while they set the combo, to keep their own changes apart from the
// user's.
COtherMisc::COtherMisc(QWidget* parent)
    : CPatientTab(IDD,
                  {{1510, "QB Class:", "QBClass", 0, Kind::Edit},
                   {1511, "QB Sales Rep Initials:", "QBSalesRep", 5, Kind::Edit},
                   {1126, "External ID:", "ExternalFID", 0, Kind::Edit},
                   {2016, "Bill To Address:", "BillToAddress", 150, Kind::MultiLine}},
                  parent) {
    library_ = new QComboBox(this);
    library_->setEditable(true);
    // A typed name stays in the edit field and is not added to the list.
    library_->setInsertPolicy(QComboBox::NoInsert);
    qv::ui::setControlId(library_, IDC_LIBRARY_NAME);
    // Row 2 counts from zero, which puts the combo between the sales rep initials and the external
    // ID.
    form_->insertRow(2, QStringLiteral("Procedure Code Library Name:"), library_);
    form_->addRow(new QLabel(QStringLiteral("These fields are NOT used for electronic billing."), this));
    connect(library_, &QComboBox::editTextChanged, this, &COtherMisc::markChanged);
    connect(library_, qOverload<int>(&QComboBox::activated), this, &COtherMisc::markChanged);
    pagefields::InstallFocusLook(this);
}

// The base fields go first; if they fail, the combo and its column are left alone. True saves to
// the record, false loads from it.
bool COtherMisc::UpdateData(bool save) {
    if (!CPatientTab::UpdateData(save)) return false;
    loading_ = true;
    try {
        if (save) {
            pagefields::StoreText(*patients_, "CodeLibraryName", library_->currentText());
        } else {
            library_->setEditText(pagefields::FieldText(*patients_, "CodeLibraryName"));
            SetModified(false);
        }
    } catch (const qv::DbError& error) {
        // Released on failure too, or later user edits would still pass for loading.
        loading_ = false;
        qv::messages().inform("CodeLibraryName: " + error.description(), "Quorvia", qv::MessageIcon::Warning);
        return false;
    }
    loading_ = false;
    return true;
}

void COtherMisc::LoadLibraryNames() {
    // Kept because clearing the combo, and adding the first item to an empty one, both change its
    // text.
    const QString remembered = library_->currentText();
    const bool wasLoading = loading_;
    loading_ = true;
    library_->clear();
    try {
        const bool allGroups = DataEntryOptions::Current().UseSameCodesAllGroups;
        for (const std::string& name : QueryProcedureLibraryNames(patients_->GetDatabase(), allGroups,
                                                                  LeadingDecimalNumber(Program().currentContract))) {
            library_->addItem(QString::fromStdString(name));
        }
    } catch (const qv::DbError& error) {
        qv::messages().inform("COtherMisc::OnInitDialog: Load Library Names: " + error.description(), "Quorvia",
                              qv::MessageIcon::Warning);
    }
    // An empty text would match the first item, so it is not searched. Otherwise a beginning is
    // enough, in either case: "stand" selects "Standard".
    const int found = remembered.isEmpty() ? -1 : library_->findText(remembered, Qt::MatchStartsWith);
    if (found >= 0) {
        library_->setCurrentIndex(found);
    } else {
        // A name missing from the list, or a list that failed to load, does not lose the patient's
        // text.
        library_->setEditText(remembered);
    }
    // Restores the earlier value instead of false, so a load already under way stays marked.
    loading_ = wasLoading;
}
