// The import/export wizard window: six pages and four steps over WizardState.
#include "qvimpexp/ui/frmWizard.h"

#include "qvimpexp/ui/frmAdvOptions.h"

#include "platform/messages/MessageService.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/RadioRow.h"
#include "platform/ui/WindowLayout.h"
#include "shared/HelpPages.h"
#include "shared/ui/FileDialog.h"
#include "qvimpexp/core/modUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QString Text(int number) {
    // The texts keep "&" for the mnemonics and CR LF for their line breaks.
    return QString::fromStdString(WizardText(number)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QGroupBox* Group(const char* caption) {
    auto* box = new QGroupBox(QString::fromUtf8(caption));
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

// Body texts of the pages, by page.
constexpr int kBodies[] = {1001, 2001, 2003, 2005, 2007, 3001};

}  // namespace

frmWizard::frmWizard(WizardState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(Text(10));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* layout = new QVBoxLayout(this);
    lblStep_ = new QLabel;
    lblStep_->setWordWrap(true);
    qv::ui::setControlId(lblStep_, 1506);
    layout->addWidget(lblStep_);
    pages_ = new QStackedWidget;
    layout->addWidget(pages_);

    buildFunctionPage();
    buildFormatPage(1, "Step 2. Select the type of import file", cmbAvailImportFormats_, 1201);
    buildFormatPage(2, "Step 2. Select the Export format", cmbAvailExportFormats_, 1202);
    buildFilePage(3, "Step 3.  File to import", txtImportFileName_, 1301, &frmWizard::cmdImportBrowse_Click);
    buildFilePage(4, "Step 3.  Export Filename", txtExportFileName_, 1303, &frmWizard::cmdExportBrowse_Click);
    buildReadyPage();

    layout->addLayout(buildButtonBar());
    // Each page retitles the window: it opens as wide as the longest title needs.
    QStringList titles;
    for (int i = 0; i < pages_->count(); ++i) titles << QString::fromStdString(WizardState::PageTitle(i));
    qv::ui::keepTitlesWhole(this, titles);
}

// Each page a frame of its own in the stack, numbered as the wizard's pages are.
QWidget* frmWizard::addPage(int index) {
    auto* frame = new QWidget;
    qv::ui::setControlId(frame, 1600 + index);
    pages_->addWidget(frame);
    return frame;
}

void frmWizard::buildFunctionPage() {
    auto* box = Group("Step 1.  Select a function then Click Next");
    auto* inner = new QVBoxLayout(box);
    optFunction_[0] = new QRadioButton(QStringLiteral("&Import - Bring data into the Quorvia program"));
    optFunction_[1] = new QRadioButton(QStringLiteral("&Export - Take data out of the Quorvia program"));
    for (int i = 0; i < 2; ++i) {
        qv::ui::setControlId(optFunction_[static_cast<std::size_t>(i)], 1101 + i);
        inner->addWidget(optFunction_[static_cast<std::size_t>(i)]);
        connect(optFunction_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { optFunction_Click(i); });
    }
    qv::ui::makeRadioRow({optFunction_[0], optFunction_[1]});
    (new QVBoxLayout(addPage(0)))->addWidget(box);
}

void frmWizard::buildFormatPage(int index, const char* caption, QComboBox*& list, int id) {
    auto* box = Group(caption);
    list = new QComboBox;
    qv::ui::setControlId(list, id);
    (new QVBoxLayout(box))->addWidget(list);
    (new QVBoxLayout(addPage(index)))->addWidget(box);
}

void frmWizard::buildFilePage(int index, const char* caption, QLineEdit*& text, int id, void (frmWizard::*browse)()) {
    auto* box = Group(caption);
    auto* row = new QHBoxLayout(box);
    text = new QLineEdit;
    qv::ui::setControlId(text, id);
    // "b" is Back's.
    auto* button = new QPushButton(QStringLiteral("B&rowse..."));
    qv::ui::setControlId(button, id + 1);
    row->addWidget(text);
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, browse);
    (new QVBoxLayout(addPage(index)))->addWidget(box);
}

// What the wizard will do, and the settings choices beside it.
void frmWizard::buildReadyPage() {
    auto* ready = new QVBoxLayout(addPage(5));
    const char* captions[] = {"Function:", "Format:", "Filename:"};
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(captions[i])));
        auto* value = new QLabel;
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        qv::ui::setControlId(value, 1401 + i);
        lblConfirm_[static_cast<std::size_t>(i)] = value;
        row->addWidget(value, 1);
        ready->addLayout(row);
    }
    chkSaveSettings_ = new QCheckBox(Text(3003));
    chkSaveSettings_->setChecked(true);
    qv::ui::setControlId(chkSaveSettings_, 1404);
    ready->addWidget(chkSaveSettings_);
    auto* advance = new QPushButton(QStringLiteral("&Advanced Options"));
    advance->setToolTip(QStringLiteral("Use the Advanced Options button to change the database location"));
    qv::ui::setControlId(advance, 1405);
    connect(advance, &QPushButton::clicked, this, &frmWizard::cmdAdvance_Click);
    ready->addWidget(advance);
}

// The release, and Help, Back, Next, Finish and Cancel.
QHBoxLayout* frmWizard::buildButtonBar() {
    auto* bar = new QHBoxLayout;
    auto* release = new QLabel(QStringLiteral("Version 5.0"));
    qv::ui::setControlId(release, 1505);
    bar->addWidget(release);
    bar->addStretch();
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(Text(100 + i));
        button->setAutoDefault(false);
        qv::ui::setControlId(button, 1500 + i);
        cmdNav_[static_cast<std::size_t>(i)] = button;
        bar->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
    cmdNav_[0]->hide();
    return bar;
}

bool frmWizard::Load() {
    if (!state_.Load()) return false;
    FromState();
    SetStep(0, 0);
    return true;
}

// The window's controls from the state, and back: the state decides, the controls show.
void frmWizard::FromState() {
    optFunction_[static_cast<std::size_t>(state_.Function())]->setChecked(true);
    auto fill = [](QComboBox* list, const std::vector<std::string>& entries, const std::string& chosen) {
        list->clear();
        for (const std::string& entry : entries) list->addItem(QString::fromStdString(entry));
        list->setCurrentText(QString::fromStdString(chosen));
    };
    fill(cmbAvailImportFormats_, state_.ImportFormats, state_.ImportFormat);
    fill(cmbAvailExportFormats_, state_.ExportFormats, state_.ExportFormat);
    txtImportFileName_->setText(QString::fromStdString(state_.ImportFile));
    txtExportFileName_->setText(QString::fromStdString(state_.ExportFile));
}

void frmWizard::ToState() {
    state_.ImportFormat = cmbAvailImportFormats_->currentText().toStdString();
    state_.ExportFormat = cmbAvailExportFormats_->currentText().toStdString();
    state_.ImportFile = txtImportFileName_->text().toStdString();
    state_.ExportFile = txtExportFileName_->text().toStdString();
}

void frmWizard::SetStep(int page, int step) {
    ToState();
    state_.SetStep(page, step);
    ShowState();
}

void frmWizard::ShowState() {
    pages_->setCurrentIndex(state_.CurrentPage());
    setWindowTitle(QString::fromStdString(WizardState::PageTitle(state_.CurrentPage())));
    lblStep_->setText(Text(kBodies[state_.CurrentPage()]));
    const ReadyPage& ready = state_.Ready();
    lblConfirm_[0]->setText(QString::fromStdString(ready.Function));
    lblConfirm_[1]->setText(QString::fromStdString(ready.Format));
    lblConfirm_[2]->setText(QString::fromStdString(ready.FileName));
    cmdNav_[2]->setEnabled(state_.BackEnabled());
    cmdNav_[3]->setEnabled(state_.NextEnabled());
    cmdNav_[4]->setEnabled(state_.FinishEnabled());
}

void frmWizard::optFunction_Click(int index) {
    state_.SetFunction(index);
}

void frmWizard::cmdNav_Click(int index) {
    ToState();
    switch (index) {
    case 0:
        OpenHelpPage(qv::programFolder() / "help" / "qvimpexp", state_.CurrentPage() * 10 + 1010,
                     "Qv Import/Export Wizard");
        break;
    case 1: reject(); break;
    case 2:
        state_.Back();
        ShowState();
        break;
    case 3:
        if (state_.Next()) {
            ShowState();
        } else if (state_.CurrentStep() == 2) {
            if (auto* browse = qv::ui::findControl<QPushButton>(this, 1302)) browse->setFocus();
        }
        break;
    case 4: {
        ImpExpExit exit = ImpExpExit::NotDone;
        if (state_.Finish(chkSaveSettings_->isChecked(), exit)) {
            exit_ = exit;
            accept();
        }
        break;
    }
    default: break;
    }
}

void frmWizard::IncompleteData(int nIndex) {
    QApplication::beep();
    qv::messages().inform("Incomplete Data.\r\n" + WizardText(30000 + nIndex), "", qv::MessageIcon::Information);
}

void frmWizard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        cmdNav_Click(0);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cmdNav_Click(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmWizard::cmdImportBrowse_Click() {
    CFileDialog dialog;
    dialog.DialogTitle = "Find File to Import";
    dialog.Filter = "Text File (*.txt)|*.txt|Comma Delimited File (*.csv)|*.csv|DAT File (*.dat)|*.dat|All Files (*.*)|*.*";
    dialog.DefaultExt = ".txt";
    dialog.hWndParent = this;
    const std::string current = txtImportFileName_->text().toStdString();
    if (qv::modUtilities::FileExists(current)) dialog.FileName = current;
    if (dialog.Show(true) && !dialog.FileName.empty()) txtImportFileName_->setText(QString::fromStdString(dialog.FileName));
}

void frmWizard::cmdExportBrowse_Click() {
    CFileDialog dialog;
    dialog.DialogTitle = "Save Export File To";
    dialog.Filter = "Text File (*.txt)|*.txt|All Files (*.*)|*.*";
    dialog.DefaultExt = ".txt";
    dialog.hWndParent = this;
    dialog.FileName = txtExportFileName_->text().toStdString();
    if (dialog.Show(false) && !dialog.FileName.empty()) txtExportFileName_->setText(QString::fromStdString(dialog.FileName));
}

void frmWizard::cmdAdvance_Click() {
    ToState();
    frmAdvOptions options(state_.Options, this);
    options.exec();
    state_.SetStatus();
    ShowState();
}
