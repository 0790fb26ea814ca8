// frmAdvOptions: the database location, the patient group new patients join and the three
// options of the runs, copied from and back to the wizard's options. Controls carry these ids:
//   1701 txtOptionDBFile  1702 cmdGetFile(0) (hidden)  1703 cmbGroupList
//   1704 chkSearchAllGroupsOption  1705 chkOptionShowFieldHeadings  1706 chkOptionRenameImportFile
//   1707 Cancel  1708 OK
#pragma once

#include "qvimpexp/core/WizardState.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

class frmAdvOptions : public QDialog {
    Q_OBJECT
public:
    frmAdvOptions(WizardOptions& options, QWidget* parent = nullptr);

    void LoadGroupListBox();
    void OKButton_Click();

private:
    WizardOptions& options_;
    QLineEdit* txtOptionDBFile_ = nullptr;
    QComboBox* cmbGroupList_ = nullptr;
    QCheckBox* chkSearchAllGroupsOption_ = nullptr;
    QCheckBox* chkOptionShowFieldHeadings_ = nullptr;
    QCheckBox* chkOptionRenameImportFile_ = nullptr;
};
