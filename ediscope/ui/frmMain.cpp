// The analyzer's main window.
#include "ediscope/ui/frmMain.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/ReportRunner.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/ui/WindowSupport.h"
#include "shared/ProgramSettings.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/WaitCursor.h"
#include "shared/MRU.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using ediscope::ui::guarded;
using qv::ui::q;
using ediscope::ui::twips;

namespace {

// The recent-file list fills the window's list box through this.
class MruListBox : public CMRU::ListBox {
public:
    // Runs the analyzer's main window: a path is typed, browsed for or taken from the recent
    // files, then passed with the chosen detail level to modMain::AnalyzeFile. The recent-file
    // list belongs to modMain and writes into the window through the small adapter class here,
    // which is attached on loading and detached in the destructor. Closing or destroying the
    // window leads to Form_Unload(), which does its work once, saves the SaveToDB state and closes
    // the report and the other visible windows.
    explicit MruListBox(QListWidget* list) : list_(list) {}
    void Clear() override {
        if (list_) list_->clear();
    }
    void AddItem(const std::string& text) override {
        if (list_) list_->addItem(q(text));
    }

private:
    // QPointer turns null when Qt deletes the list widget. The adapter is held by shared pointer
    // and may outlive the widget; Clear() and AddItem() then do nothing.
    QPointer<QListWidget> list_;
};

frmMain::OpenFileDialog& openFileDialog() {
    // Built on first use and returned by reference, so SetOpenFileDialog() can swap it for all
    // windows at once. Qt returns an empty name on cancel, which becomes nullopt here.
    static frmMain::OpenFileDialog dialog = [](QWidget* owner) -> std::optional<std::string> {
        const QString chosen = QFileDialog::getOpenFileName(owner);
        if (chosen.isEmpty()) return std::nullopt;
        return chosen.toStdString();
    };
    return dialog;
}


}  // namespace

frmMain::OpenFileDialog frmMain::SetOpenFileDialog(OpenFileDialog dialog) {
    // Hands back the dialog that was in place, so a caller can put it back later.
    return std::exchange(openFileDialog(), std::move(dialog));
}

frmMain::frmMain(QWidget* parent) : QWidget(parent) {
    setObjectName("frmMain");
    setWindowTitle("EDI Ediscope");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setStyleSheet("frmMain { background-color: rgb(224, 224, 224); }");
    setAttribute(Qt::WA_StyledBackground);
    resize(twips(9165), twips(4530));
    // In the middle of the screen, as it was drawn: left to itself a window manager may open it
    // with its foot below the screen's edge.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
    auto* grid = new QGridLayout(this);
    auto* label1 = new QLabel("Select a &file and click the Analyze button:", this);
    label1->setObjectName("Label1");
    grid->addWidget(label1, 0, 0, 1, 6);
    txtFileName_ = new QLineEdit(this);
    txtFileName_->setObjectName("txtFileName");
    label1->setBuddy(txtFileName_);
    grid->addWidget(txtFileName_, 1, 0, 1, 5);
    auto* browse = new QPushButton("&Browse", this);
    browse->setObjectName("cmdBrowse");
    grid->addWidget(browse, 1, 5);
    auto* label2 = new QLabel("&Detail Level:", this);
    label2->setObjectName("Label2");
    grid->addWidget(label2, 2, 0);
    cmbVerbose_ = new QComboBox(this);
    cmbVerbose_->setObjectName("cmbVerbose");
    label2->setBuddy(cmbVerbose_);
    // Editable, so cmdParse_Click() may meet a text that is not in the list. "Database" is one it
    // knows although it is not offered.
    cmbVerbose_->setEditable(true);
    cmbVerbose_->addItems({"Normal", "Detail", "Report"});
    cmbVerbose_->setCurrentIndex(0);
    grid->addWidget(cmbVerbose_, 2, 1);
    chkSaveToDB_ = new QCheckBox("Save to DB", this);
    chkSaveToDB_->setObjectName("chkSaveToDB");
    chkSaveToDB_->setTristate(true);
    // Hidden but still in use: the box carries the stored SaveToDB value from Form_Load() to
    // Form_Unload(). It has three states because the stored value may be 0, 1 or 2.
    chkSaveToDB_->hide();
    grid->addWidget(chkSaveToDB_, 2, 2);
    auto* parse = new QPushButton("&Analyze", this);
    parse->setObjectName("cmdParse");
    grid->addWidget(parse, 2, 4);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    grid->addWidget(close, 2, 5);
    auto* label3 = new QLabel("Last 20 files analyzed", this);
    label3->setObjectName("Label3");
    grid->addWidget(label3, 3, 0, 1, 3);
    lstMRU_ = new QListWidget(this);
    lstMRU_->setObjectName("lstMRU");
    grid->addWidget(lstMRU_, 4, 0, 1, 6);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);

    connect(browse, &QPushButton::clicked, this, [this] { guarded("frmMain: cmdBrowse_Click: ", [this] { cmdBrowse_Click(); }); });
    connect(parse, &QPushButton::clicked, this, [this] { guarded("frmMain: cmdParse_Click: ", [this] { cmdParse_Click(); }); });
    // The local button named close hides QWidget::close() in here, so this-> is needed to reach
    // the method.
    connect(close, &QPushButton::clicked, this, [this] { guarded("frmMain: cmdClose_Click: ", [this] { this->close(); }); });
    connect(lstMRU_, &QListWidget::itemClicked, this, [this] { guarded("frmMain: lstMRU_Click: ", [this] { lstMRU_Click(); }); });
    // Copies the path into the text box first, so the analysis takes the file that was
    // double-clicked and not one typed earlier.
    connect(lstMRU_, &QListWidget::itemDoubleClicked, this, [this] {
        guarded("frmMain: lstMRU_DblClick: ", [this] {
            lstMRU_Click();
            cmdParse_Click();
        });
    });
    // Comes last because loading sets the check box and fills the recent files, so both widgets
    // must exist.
    guarded("frmMain: Form_Load: ", [this] { Form_Load(); });
}

frmMain::~frmMain() {
    // Covers a window destroyed without being closed; after a close it returns at once. It has to
    // run in this body, since the check box it reads is a child that QWidget's destructor deletes
    // afterwards.
    Form_Unload();
    // The list box goes with the window.
    if (modMain::RecentFiles().ListBoxObject()) modMain::RecentFiles().ListBoxObject(nullptr);
}

void frmMain::Form_Load() {
    setWindowTitle(ediscope::ui::releaseCaption(ediscope::ProgramTitle()));
    const std::string stored = ediscope::ui::programSettings().ReadEntry("SaveToDB", "0");
    // Whole strings are compared, so "10" or an empty text is refused and stored[0] is one of the
    // three digits.
    if (stored == "0" || stored == "1" || stored == "2") {
        chkSaveToDB_->setCheckState(ediscope::ui::checkStateFromStored(stored[0]));
    } else {
        // Said, and the window goes on loading: the recent files are still listed.
        qv::Message message;
        // The box is not touched in this branch. It keeps the unchecked state it was created with.
        message.text = "frmMain: Form_Load: The stored value \"" + stored + "\" of SaveToDB is not 0, 1 or 2; 0 is used.";
        message.caption = ediscope::ProgramVersionTitle();
        qv::messages().show(message);
    }
    // Attached before GetMRUList(), so that the list has somewhere to put its entries.
    modMain::RecentFiles().ListBoxObject(std::make_shared<MruListBox>(lstMRU_));
    modMain::RecentFiles().GetMRUList();
}

void frmMain::cmdBrowse_Click() {
    if (const std::optional<std::string> chosen = openFileDialog()(this)) txtFileName_->setText(q(*chosen));
}

void frmMain::cmdParse_Click() {
    // An empty box opens the file dialog first. After a cancel the path is still empty: the check
    // for a missing file is skipped, no message appears, and the method returns further down.
    if (txtFileName_->text().isEmpty()) cmdBrowse_Click();
    std::string path = txtFileName_->text().toStdString();
    if (!path.empty() && !modUtilities::FileExists(path)) {
        qv::messages().inform("The following file can not be found:\n\n" + path +
                                  "\n\nIt may have been deleted or moved from your system.",
                              ediscope::ProgramTitle(), qv::MessageIcon::None);
        return;
    }
    qv::ui::WaitCursor wait;
    if (path.empty()) return;
    modAnalyze::Options& options = modAnalyze::ProgramOptions();
    // The match is exact and case-sensitive. "Normal" and "Detail" set the output level, "Report"
    // and "Database" set database flags instead, and other typed text changes none of these.
    const std::string choice = cmbVerbose_->currentText().toStdString();
    if (choice == "Normal") {
        options.OutputDetailLevel = 2;
    } else if (choice == "Detail") {
        options.OutputDetailLevel = 3;
    } else if (choice == "Report") {
        options.SaveResultsToDatabase = true;
        options.PrintSpecialReport = true;
    } else if (choice == "Database") {
        options.SaveResultsToDatabase = true;
    }
    options.ShowViewers = true;
    // Each analysis starts with a fresh run state that lives until AnalyzeFile returns.
    modAnalyze::RunState run;
    modMain::AnalyzeFile(run, path, "", false);
}

void frmMain::lstMRU_Click() {
    // With no current row the typed path stays as it is.
    if (const QListWidgetItem* item = lstMRU_->currentItem()) txtFileName_->setText(item->text());
}

void frmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmMain::Form_Unload() {
    if (unloaded_) return;
    // Set before the work starts, so that a close arriving during it, or the destructor later,
    // does not run it again. It also stays set if a step below fails.
    unloaded_ = true;
    guarded("frmMain: Form_Unload: ", [this] {
        ediscope::ui::programSettings().WriteEntry("SaveToDB", ediscope::ui::storedCheckState(chkSaveToDB_->checkState()));
        ediscope::CloseReport();
        // Closing this window ends the program: every other window goes with it.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                // This window is already closing and is left out; hidden windows are left alone.
                if (window != this && window->isVisible()) window->close();
            }
        }
    });
}
