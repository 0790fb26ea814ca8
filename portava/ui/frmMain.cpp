// Portava's main window: claim files waiting, reports returned, the last transfer's activity, every
// command.
#include "portava/ui/frmMain.h"

#include "platform/messages/MessageService.h"
#include "portava/core/AppVersion.h"
#include "portava/core/FileLists.h"
#include "portava/core/OSInfo.h"
#include "portava/core/Utilities.h"
#include "portava/ui/ChangePasswordDlg.h"
#include "portava/ui/UiUtilities.h"
#include "portava/ui/frmBackupRestore.h"
#include "portava/ui/frmOptions.h"
#include "shared/CommandArgs.h"
#include "shared/ShellExecute.h"
#include "shared/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using qv::ui::q;

namespace fs = std::filesystem;

namespace {

// Builds the main window in code and also serves the transfer commands as their TransferWindow.
// Construction has a fixed order: the controls are made and named, their signals connected, then
// the runner and commands created and the lists filled from disk. Handlers that change files
// reread the folders through RefreshFileLists afterwards, so the rows follow the disk. During a
// run, SetToolRunning, EnableButton and closeEvent share m_enabledBeforeRun and the stop flags, so
// button states and a requested close take effect when the run ends.
constexpr const char* ProgramTitle = "Portava";
constexpr int DateRole = Qt::UserRole;        // "yyyymmddHHMMSS" of a report's date
// Zero-width column of the report list. Opening, deleting and archiving take the file's path from
// it, so its text must stay the real path.
constexpr int FullPathColumn = 4;

// Positions are given in twips; 15 twips make a pixel on a standard screen.
int px(int twips) { return twips / 15; }

// Report rows sort their date column by the time, not by the text shown.
class ReportItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The date keys have a fixed width, so comparing them as text orders them by time:
    // "20240131090000" comes before "20240201080000". A row without a date has the key "0" and
    // comes before both. Other columns keep Qt's own comparison.
    bool operator<(const QTreeWidgetItem& other) const override {
        // An item that is not in a tree has no sort column, so column 0 stands in.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 3) return data(3, DateRole).toString() < other.data(3, DateRole).toString();
        return QTreeWidgetItem::operator<(other);
    }
};


// Handed to FileLists as the callback that fills the File Type column. The database object is made
// on the first call and reused for the later rows.
std::string describeType(const fs::path& file) {
    static const QMimeDatabase database;
    return database.mimeTypeForFile(QString::fromStdString(file.string())).comment().toStdString();
}

}  // namespace

// The order matters: connectControls finds buttons by the names layOutControls gives them, and
// loadForm writes into the controls.
frmMain::frmMain(const QStringList& arguments, QWidget* parent) : QWidget(parent), m_arguments(arguments) {
    setObjectName(QStringLiteral("frmMain"));
    layOutControls();
    connectControls();
    loadForm();
}

// Only makes and places the controls.
void frmMain::layOutControls() {
    // Three titled groups in a column that grows with the window, the commands beside them.
    auto* column = new QWidget(this);
    auto* groups = new QVBoxLayout(column);
    groups->setContentsMargins(0, 0, 0, 0);
    // Returns the layout inside the new box; callers get the box itself back through
    // parentWidget(). The stretch values 1, 3 and 2 share out the height, so of 600 free pixels
    // the reports get about 300.
    auto group = [column, groups](const char* name, const char* title, int stretch) {
        auto* box = new QGroupBox(QString::fromLatin1(title), column);
        box->setObjectName(QString::fromLatin1(name));
        groups->addWidget(box, stretch);
        return new QVBoxLayout(box);
    };
    auto list = [](QWidget* parent, const char* name, const QStringList& headings) {
        auto* view = new QTreeWidget(parent);
        view->setObjectName(QString::fromLatin1(name));
        view->setRootIsDecorated(false);
        view->setHeaderLabels(headings);
        view->header()->setSectionsClickable(true);
        view->header()->setSortIndicatorShown(false);
        // A hidden last column must stay hidden.
        view->header()->setStretchLastSection(false);
        return view;
    };
    auto box = [](QWidget* parent, const char* name) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        return edit;
    };
    auto buttonRow = [](QVBoxLayout* layout, std::initializer_list<QWidget*> widgets) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (QWidget* widget : widgets) row->addWidget(widget);
        layout->addLayout(row);
    };

    QVBoxLayout* claims = group("grpClaims", "Claim Files to Upload", 1);
    QWidget* claimsBox = claims->parentWidget();
    lvClaims = list(claimsBox, "lvClaims", {"File Name", "Date Created", "Claim Count"});
    claims->addWidget(lvClaims);
    QPushButton* cmdDeleteClaimFile = portava::ui::NamedButton(claimsBox, "cmdDeleteClaimFile", "Delete &Claim File");
    QPushButton* cmdAddClaimFiles = portava::ui::NamedButton(claimsBox, "cmdAddClaimFiles", "Add Claim &Files");
    buttonRow(claims, {cmdDeleteClaimFile, cmdAddClaimFiles});

    QVBoxLayout* reports = group("grpReports", "Reports (Double Click to View Report)", 3);
    QWidget* reportsBox = reports->parentWidget();
    lvReports = list(reportsBox, "lvReports", {"File Name", "File Type", "", "Date Created", "Full Path"});
    // Several reports can be deleted or archived at once. The claim list keeps Qt's single
    // selection, and its handlers work on the current row alone.
    lvReports->setSelectionMode(QAbstractItemView::ExtendedSelection);
    reports->addWidget(lvReports);
    chkViewArchived = new QCheckBox(QStringLiteral("&View Archived Reports"), reportsBox);
    chkViewArchived->setObjectName(QStringLiteral("chkViewArchived"));
    QPushButton* cmdBackupRestoreReports = portava::ui::NamedButton(reportsBox, "cmdBackupRestoreReports", "&Backup/Restore Rpts");
    QPushButton* cmdDeleteReportFile = portava::ui::NamedButton(reportsBox, "cmdDeleteReportFile", "Delete &Report(s)");
    QPushButton* cmdArchiveReports = portava::ui::NamedButton(reportsBox, "cmdArchiveReports", "&Archive Report(s)");
    auto* reportRow = new QHBoxLayout;
    reportRow->addWidget(chkViewArchived);
    reportRow->addStretch();
    for (QWidget* widget : {cmdBackupRestoreReports, cmdDeleteReportFile, cmdArchiveReports}) reportRow->addWidget(widget);
    reports->addLayout(reportRow);

    QVBoxLayout* log = group("grpActivityLog", "FTP Activity Log", 2);
    txtActivityLog = box(log->parentWidget(), "txtActivityLog");
    log->addWidget(txtActivityLog);
    txtJavaVersion = box(column, "txtJavaVersion");
    txtJavaVersion->setFrameShape(QFrame::NoFrame);
    txtJavaVersion->setBackgroundRole(QPalette::Button);
    // The version text runs to three lines.
    txtJavaVersion->setFixedHeight(txtJavaVersion->fontMetrics().lineSpacing() * 3 +
                                   static_cast<int>(2 * txtJavaVersion->document()->documentMargin()) + 2);
    // Stands until loadForm puts the runner's answer here through ShowJavaVersion.
    txtJavaVersion->setPlainText(QStringLiteral("Java Version Unknown\n"));
    groups->addWidget(txtJavaVersion);

    auto* commands = new QVBoxLayout;
    // The five transfer buttons are kept as members because their enabled state changes later; the
    // other buttons are reached by object name.
    cmdUploadClaims = portava::ui::NamedButton(this, "cmdUploadClaims", "&Upload Claims");
    cmdDownloadReports = portava::ui::NamedButton(this, "cmdDownloadReports", "&Download Reports");
    QPushButton* cmdExit = portava::ui::NamedButton(this, "cmdExit", "E&xit");
    cmdChangePassword = portava::ui::NamedButton(this, "cmdChangePassword", "Change &Password");
    QPushButton* cmdOptions = portava::ui::NamedButton(this, "cmdOptions", "Program &Options");
    cmdListClaimFiles = portava::ui::NamedButton(this, "cmdListClaimFiles", "&List Claim Files");
    cmdTestConnection = portava::ui::NamedButton(this, "cmdTestConnection", "&Test Connection");
    for (QWidget* widget : {cmdUploadClaims, cmdDownloadReports, cmdExit}) commands->addWidget(widget);
    commands->addStretch();
    for (QWidget* widget : {cmdChangePassword, cmdOptions, cmdListClaimFiles, cmdTestConnection}) commands->addWidget(widget);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(column, 1);
    layout->addLayout(commands);
    // In pixels this is 681 by 539: 10215 / 15 and 8085 / 15.
    resize(px(10215), px(8085));
}

void frmMain::connectControls() {
    // The name must match the one given in layOutControls exactly. findChild returns null for an
    // unknown name, and the connection is then not made.
    auto onClick = [this](const char* name, auto handler) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, handler);
    };
    // The lambdas look up m_commands at the click, not now: it is still empty here and is filled
    // by loadForm.
    connect(cmdUploadClaims, &QPushButton::clicked, this, [this] { m_commands->UploadClaims(); });
    connect(cmdDownloadReports, &QPushButton::clicked, this, [this] { m_commands->DownloadReports(); });
    connect(cmdListClaimFiles, &QPushButton::clicked, this, [this] { m_commands->ListClaimFiles(); });
    connect(cmdTestConnection, &QPushButton::clicked, this, [this] { m_commands->TestConnection(); });
    connect(cmdChangePassword, &QPushButton::clicked, this, [this] { m_commands->ChangePassword(); });
    onClick("cmdAddClaimFiles", &frmMain::AddClaimFiles);
    onClick("cmdDeleteClaimFile", &frmMain::DeleteClaimFile);
    onClick("cmdDeleteReportFile", &frmMain::DeleteReports);
    onClick("cmdArchiveReports", &frmMain::ArchiveReports);
    onClick("cmdOptions", &frmMain::ShowOptions);
    onClick("cmdBackupRestoreReports", &frmMain::ShowBackupRestore);
    onClick("cmdExit", &QWidget::close);
    // The clicked signal comes from a click and not from setChecked, so code can set the box
    // without rereading the folders.
    connect(chkViewArchived, &QCheckBox::clicked, this, &frmMain::RefreshFileLists);
    connect(lvClaims->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_claimsEnhancer.HandleColumnClick(column); });
    connect(lvReports->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortReports(column, -1); });
    connect(lvClaims, &QTreeWidget::itemDoubleClicked, this, &frmMain::OpenClaimFile);
    connect(lvReports, &QTreeWidget::itemDoubleClicked, this, &frmMain::OpenReport);
}

// The transfer tool, the folders, the file lists and the button states the window opens with.
void frmMain::loadForm() {
    // The runner comes first because the commands are built on a reference to it. The member order
    // in the class matches, so the commands are destroyed before the runner, and both before
    // m_options.
    m_runner = std::make_unique<TransferToolRunner>(m_options, *this, COSInfo().TempPath());
    m_commands = std::make_unique<TransferCommands>(m_options, *this, *m_runner);
    setWindowTitle(q(portava::WindowTitle()));
    // Paths are joined by plain concatenation, here and in the handlers below, so the code relies
    // on a trailing "/": "/data/reports/" gives "/data/reports/archive/".
    for (const std::string& folder :
         {m_options.ClaimsPath(), m_options.ReportsPath(), m_options.ReportsPath() + "archive/"}) {
        // The try is inside the loop, so one folder that cannot be made is told and the next is
        // still tried. The window opens either way, which keeps 'Program Options' within reach.
        try {
            Utilities::CreateDirectoryPath(folder);
        } catch (const std::exception& error) {
            qv::messages().inform(std::string(error.what()) + ".  Choose another folder in 'Program Options'.",
                                  ProgramTitle, qv::MessageIcon::Error);
        }
    }
    // Both helpers need their list before RefreshFileLists, which calls AutoSizeColumns on them.
    m_claimsEnhancer.ListView(lvClaims);
    m_reportsEnhancer.ListView(lvReports);
    ShowJavaVersion();
    RefreshFileLists();
    if (!SetButtonStates()) {
        qv::messages().inform("Please enter the User ID and password in 'Program Options' before uploading claims or "
                              "downloading reports.",
                              "Program Setup", qv::MessageIcon::Information);
    }
    // Puts the middle of the window on the middle of the free screen area. At 681 by 539 on a free
    // area of 1920 by 1080 at the origin, that is (959, 539) minus (340, 269), so the corner goes
    // to (619, 270).
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

frmMain::~frmMain() = default;

// The zero timer lets the show event finish before Form_Activate runs from the event loop.
// changeEvent may get there first; FirstActivation lets just one of the calls do the work.
void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Windows without a window manager (offscreen) may never be activated: the first showing counts.
    QTimer::singleShot(0, this, &frmMain::Form_Activate);
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange is also sent when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

// A close during a run is refused and at most noted. On Yes the flags are set and the window
// stays: StopRequested() passes the wish on, and SetToolRunning(false) closes the window once the
// run has ended.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!m_runner->Running()) {
        event->accept();
        return;
    }
    event->ignore();
    // The user has already said Yes, so closing again while the tool is stopping does not ask
    // again.
    if (m_stopRequested) return;
    if (qv::messages().askYesNo("The transfer tool is still running.  Stop it and close Portava?", ProgramTitle,
                                false)) {
        m_stopRequested = true;
        m_closeWhenStopped = true;
    }
}

void frmMain::Form_Activate() {
    if (!FirstActivation) return;
    // Cleared before any work: a transfer started below handles window events through Idle, and
    // another activation could arrive in the middle of it.
    FirstActivation = false;
    // SetButtonStates runs even without arguments. With incomplete settings the command-line
    // switch is dropped, and later activations do not try it again.
    if (!SetButtonStates() || m_arguments.isEmpty()) return;
    CCommandArgs args;
    args.Delim("/");
    args.KnownKeys({"DownloadReports", "UploadClaims"});
    std::vector<std::string> arguments;
    for (const QString& argument : m_arguments) arguments.push_back(argument.toStdString());
    args.SetArguments(arguments);
    args.Parse();
    // A switch counts as given when its item equals its own key. With both switches given, only
    // the download runs.
    if (args.Item(std::string("DownloadReports")) == "DownloadReports") {
        m_commands->DownloadReports();
    } else if (args.Item(std::string("UploadClaims")) == "UploadClaims") {
        m_commands->UploadClaims();
    }
}

// The return value speaks of the settings alone: with an empty claims folder it is still true,
// while the upload button goes off.
bool frmMain::SetButtonStates() {
    const bool complete = !m_options.UserID().empty() && !m_options.Password().empty() &&
                          !m_options.ClaimsPath().empty() && !m_options.ReportsPath().empty() &&
                          !m_options.SFTServer().empty();
    bool anyClaimFile = false;
    if (complete) {
        std::error_code error;
        // The error_code forms keep a missing or unreadable folder from throwing; the loop then
        // ends and the folder counts as having no claim files. Subfolders do not count, and the
        // first regular file settles the answer.
        for (fs::directory_iterator it(m_options.ClaimsPath(), error), end; !error && it != end; it.increment(error)) {
            // Kept apart from the loop's error, so one entry that cannot be examined is passed
            // over without ending the search.
            std::error_code ignored;
            if (it->is_regular_file(ignored)) {
                anyClaimFile = true;
                break;
            }
        }
    }
    for (QPushButton* button : {cmdDownloadReports, cmdTestConnection, cmdChangePassword, cmdListClaimFiles}) {
        button->setEnabled(complete);
    }
    cmdUploadClaims->setEnabled(complete && anyClaimFile);
    return complete;
}

void frmMain::ShowJavaVersion() { txtJavaVersion->setPlainText(q(m_runner->ShowJavaVersion())); }

void frmMain::RefreshFileLists() {
    // clear() deletes the items, so no row pointer may be used after a refresh. Handlers that
    // still need a name or path copy it to a string first.
    lvClaims->clear();
    for (const FileLists::ClaimRow& row : FileLists::LoadClaimFiles(m_options.ClaimsPath())) {
        new QTreeWidgetItem(lvClaims, {q(row.name),
                                       q(row.created ? modAPIFilesAndPaths::GeneralDate(*row.created) : ""),
                                       QString::number(row.claimCount)});
    }
    // Comes before the rows are loaded, so reports unpacked now are listed in this same refresh.
    FileLists::UnzipReports(m_options.ReportsPath());
    // Sorting waits until every row is in.
    lvReports->setSortingEnabled(false);
    lvReports->clear();
    bool anyNew = false;
    LoadReportsFromPath(m_options.ReportsPath(), anyNew);
    if (chkViewArchived->isChecked()) LoadReportsFromPath(m_options.ReportsPath() + "archive", anyNew);
    // Sizing comes before the two fixed widths below, so that those have the last word.
    m_claimsEnhancer.AutoSizeColumns();
    m_reportsEnhancer.AutoSizeColumns();
    // The new-report mark shows whole, with the cell's margins.
    lvReports->setColumnWidth(2, std::max(px(800), lvReports->fontMetrics().horizontalAdvance(QStringLiteral("<NEW>")) + 16));
    lvReports->setColumnWidth(FullPathColumn, 0);
    // "<NEW>" sorts after the empty text, so descending order puts the new reports on top. Without
    // new reports the list opens with the latest date first.
    if (anyNew) {
        lvReports->setSortingEnabled(true);
        // Turning sorting on makes Qt show the indicator, so it has to be hidden again each time.
        lvReports->header()->setSortIndicatorShown(false);
        lvReports->sortByColumn(2, Qt::DescendingOrder);
    } else {
        SortReports(3, 1);
    }
}

void frmMain::LoadReportsFromPath(const std::string& folder, bool& anyNew) {
    for (const FileLists::ReportRow& row : FileLists::LoadReportsFromPath(folder, describeType)) {
        auto* item = new ReportItem(lvReports, {q(row.name), q(row.type), row.isNew ? "<NEW>" : "",
                                                q(row.created ? modAPIFilesAndPaths::GeneralDate(*row.created) : ""),
                                                q(row.fullPath.string())});
        // The key goes under its own role, so the cell can show the date in its general form while
        // ReportItem sorts by the key.
        item->setData(3, DateRole, q(row.created ? modAPIFilesAndPaths::SortableDate(*row.created) : "0"));
        // Only ever turned on here. The caller starts it at false, and a second call for the
        // archive keeps what the first one found.
        anyNew = anyNew || row.isNew;
    }
}

// Column 3 is sorted here because its order comes from the key in ReportItem. The other columns go
// to the list helper, and nSortOrder has no effect on them.
void frmMain::SortReports(int column, int nSortOrder) {
    if (column != 3) {
        m_reportsEnhancer.HandleColumnClick(column);
        return;
    }
    Qt::SortOrder order = nSortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Turns to descending only when sorting is on and the header's order is ascending; otherwise
    // the result is ascending. The header keeps its order even while the indicator is hidden.
    if (nSortOrder == -1) {
        order = lvReports->isSortingEnabled() && lvReports->header()->sortIndicatorOrder() == Qt::AscendingOrder
                    ? Qt::DescendingOrder
                    : Qt::AscendingOrder;
    }
    lvReports->setSortingEnabled(true);
    lvReports->header()->setSortIndicatorShown(false);
    lvReports->sortByColumn(3, order);
}

void frmMain::OpenClaimFile() {
    QTreeWidgetItem* item = lvClaims->currentItem();
    if (!item) return;
    CShellExecute shell;
    const std::int32_t code = shell.LaunchDocument(0, m_options.ClaimsPath() + item->text(0).toStdString(),
                                                   QCoreApplication::applicationDirPath().toStdString(), 10);
    // LaunchDocument answers -1 for success; another value is a code that ErrorText turns into
    // words.
    if (code != -1) {
        qv::messages().inform("Cannot open " + item->text(0).toStdString() + ": " + CShellExecute::ErrorText(code),
                              ProgramTitle, qv::MessageIcon::Error);
    }
}

void frmMain::OpenReport() {
    QTreeWidgetItem* item = lvReports->currentItem();
    if (!item) return;
    // The full path lets an archived row open like a current one. The refresh that follows deletes
    // the item, so nothing below may use it.
    FileLists::OpenReport(item->text(FullPathColumn).toStdString(), m_options.QuorviaDir());
    RefreshFileLists();
}

void frmMain::AddClaimFiles() {
    CFileDialog dialog;
    dialog.DefaultExt = "txt";
    dialog.DialogTitle = "Add Claim File";
    dialog.Filter = "All Files (*.*)|*.*";
    dialog.Flags = CFileDialog::FileMustExist;
    dialog.hWndParent = this;
    dialog.MaxFileSize = 255;
    if (!dialog.Show(true)) {
        qv::messages().inform("User cancelled", ProgramTitle, qv::MessageIcon::None);
        return;
    }
    // The file is copied under its own name, and the user's original stays: "/tmp/batch1.txt"
    // becomes "batch1.txt" in the claims folder.
    Utilities::CopyFile(dialog.FileName, m_options.ClaimsPath() + Utilities::GetNamePart(dialog.FileName));
    RefreshFileLists();
    // The first file in an empty claims folder turns the upload button on.
    SetButtonStates();
}

void frmMain::DeleteClaimFile() {
    QTreeWidgetItem* item = lvClaims->currentItem();
    if (!item) return;
    const std::string name = item->text(0).toStdString();
    // The final 1 makes the second button, No, the default, so Enter does not delete.
    const qv::MessageAnswer answer = qv::messages().show(
        {"Are you sure you want to delete the following file?\n\n" + name, "Delete Claim File?",
         qv::MessageButtons::YesNo, qv::MessageIcon::Question, 1});
    if (answer != qv::MessageAnswer::Yes) return;
    std::error_code error;
    // remove() returns false without an error when the file is already gone. That case passes
    // silently, and the refresh below drops the row.
    if (!fs::remove(m_options.ClaimsPath() + name, error) && error) {
        qv::showMemberError("Delete Claim File", std::system_error(error, "Cannot delete " + name));
    }
    RefreshFileLists();
}

std::vector<std::string> frmMain::ConfirmedReports(const std::string& question, const std::string& title,
                                                   bool removes) const {
    // The rows' own paths: an archived row names its file in the archive folder.
    std::vector<std::string> paths;
    for (int i = 0; i < lvReports->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvReports->topLevelItem(i);
        if (item->isSelected()) paths.push_back(item->text(FullPathColumn).toStdString());
    }
    // Nothing selected means no question. No below also ends in an empty list, so callers have one
    // test for both.
    if (paths.empty()) return paths;
    if (qv::messages().show({question, title, qv::MessageButtons::YesNo, qv::MessageIcon::Question, removes ? 1 : 0}) !=
        qv::MessageAnswer::Yes) {
        paths.clear();
    }
    return paths;
}

void frmMain::DeleteReports() {
    const auto paths = ConfirmedReports("Are you sure you want to delete the selected file(s)?", "Delete Report File?", true);
    if (paths.empty()) return;
    // A file's own mode does not guard its deletion here: the folder's does.
    for (const std::string& path : paths) {
        std::error_code error;
        // The error belongs to one file: a failure is told and the remaining files are still
        // deleted.
        if (!fs::remove(path, error) && error) {
            qv::showMemberError("Delete Report File", std::system_error(error, "Cannot delete " + path));
        }
    }
    RefreshFileLists();
}

void frmMain::ArchiveReports() {
    const auto paths =
        ConfirmedReports("Are you sure you want to archive the selected report(s)?", "Archive File?", false);
    if (paths.empty()) return;
    for (const std::string& path : paths) Utilities::MoveFile(path, m_options.ReportsPath() + "archive/");
    RefreshFileLists();
}

void frmMain::ShowOptions() {
    frmOptions options(m_options, this);
    options.exec();
    // The dialog works on this window's own m_options, so the folders and login may now differ.
    // Lists, buttons and version text are renewed however it was closed.
    RefreshFileLists();
    SetButtonStates();
    ShowJavaVersion();
}

void frmMain::ShowBackupRestore() {
    frmBackupRestore backup(m_options, this);
    backup.exec();
    RefreshFileLists();
}

std::string frmMain::ActivityLog() const { return txtActivityLog->toPlainText().toStdString(); }

// Replaces the whole text. To add a line, a caller reads ActivityLog(), extends it and sets it
// again.
void frmMain::SetActivityLog(const std::string& value) { txtActivityLog->setPlainText(q(value)); }

// Handles waiting events for at most about 50 milliseconds. User clicks are handled inside this
// call too, so the transfer buttons must be off and closeEvent must check for a run.
void frmMain::Idle() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

// Calls must come in pairs, true then false. The override cursor is a stack, and a second true
// would record the buttons as already off and lose their real states.
void frmMain::SetToolRunning(bool running) {
    const std::pair<const char*, QPushButton*> buttons[] = {{"cmdUploadClaims", cmdUploadClaims},
                                                             {"cmdDownloadReports", cmdDownloadReports},
                                                             {"cmdChangePassword", cmdChangePassword},
                                                             {"cmdListClaimFiles", cmdListClaimFiles},
                                                             {"cmdTestConnection", cmdTestConnection}};
    if (running) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        for (const auto& [name, button] : buttons) {
            m_enabledBeforeRun[name] = button->isEnabled();
            button->setEnabled(false);
        }
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    // These are the states from before the run, except where EnableButton changed one meanwhile. A
    // button added to the set must be in the array above to be switched off and put back.
    for (const auto& [name, button] : buttons) button->setEnabled(m_enabledBeforeRun[name]);
    // The close is posted, not called, so the caller of this method can finish first; closeEvent
    // then checks Running() afresh.
    if (m_closeWhenStopped) QTimer::singleShot(0, this, &QWidget::close);
}

int frmMain::ClaimCount() const { return lvClaims->topLevelItemCount(); }

void frmMain::EnableButton(const std::string& control, bool enabled) {
    // A name that matches no button is ignored.
    if (auto* button = findChild<QPushButton*>(q(control))) {
        // While a tool runs the button stays off; its state after the run is this one.
        if (m_runner && m_runner->Running()) {
            m_enabledBeforeRun[control] = enabled;
        } else {
            button->setEnabled(enabled);
        }
    }
}

std::optional<std::string> frmMain::AskNewPassword(const std::string& prompt) {
    return ChangePasswordDlg::Ask(prompt, this);
}
