// frmWizard: the import/export wizard of six pages and four steps over WizardState, which
// holds the choices, the options of the hidden controls and what Finish runs. Controls carry
// these ids (the window's definition gives none):
//   1101-1102 optFunction(0-1)            1201 cmbAvailImportFormats   1202 cmbAvailExportFormats
//   1301 txtImportFileName  1302 cmdImportBrowse  1303 txtExportFileName  1304 cmdExportBrowse
//   1401-1403 lblConfirm(0-2)  1404 chkSaveSettings  1405 cmdAdvance
//   1500-1504 cmdNav(0-4): Help (hidden), Cancel, Back, Next, Finish  1505 lblRelease  1506 lblStep
//   1600-1605 fraStep(0-5)
#pragma once

#include "qvimpexp/core/WizardState.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class frmWizard : public QDialog {
    Q_OBJECT
public:
    explicit frmWizard(WizardState& state, QWidget* parent = nullptr);

    // The window's load; false when the user chose to end on missing formats.
    bool Load();
    void SetStep(int page, int step);
    void cmdNav_Click(int index);
    // Beeps and tells which data is missing: "Incomplete Data." and text 30000 + nIndex.
    void IncompleteData(int nIndex);
    // What the program returns once the wizard has closed.
    ImpExpExit ExitStatus() const { return exit_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The constructor's steps: the pages in their order, then the bar of buttons below them.
    QWidget* addPage(int index);
    void buildFunctionPage();
    void buildFormatPage(int index, const char* caption, QComboBox*& list, int id);
    void buildFilePage(int index, const char* caption, QLineEdit*& text, int id, void (frmWizard::*browse)());
    void buildReadyPage();
    QHBoxLayout* buildButtonBar();
    void optFunction_Click(int index);
    void cmdImportBrowse_Click();
    void cmdExportBrowse_Click();
    void cmdAdvance_Click();
    void ToState();
    void ShowState();
    void FromState();

    WizardState& state_;
    ImpExpExit exit_ = ImpExpExit::NotDone;
    QStackedWidget* pages_ = nullptr;
    QLabel* lblStep_ = nullptr;
    std::array<QRadioButton*, 2> optFunction_{};
    QComboBox* cmbAvailImportFormats_ = nullptr;
    QComboBox* cmbAvailExportFormats_ = nullptr;
    QLineEdit* txtImportFileName_ = nullptr;
    QLineEdit* txtExportFileName_ = nullptr;
    std::array<QLabel*, 3> lblConfirm_{};
    QCheckBox* chkSaveSettings_ = nullptr;
    std::array<QPushButton*, 5> cmdNav_{};
};
