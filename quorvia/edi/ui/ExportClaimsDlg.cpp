// "Claim List to Export": picking the claims, format and receiver entry, then running the export or
// analysis and the sends.
#include "quorvia/edi/ui/ExportClaimsDlg.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/app/ListSort.h"
#include "quorvia/app/ListSorter.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/ClaimListSet.h"
#include "quorvia/db/ReceiverLibrary.h"
#include "quorvia/edi/export/ClaimListFilter.h"
#include "quorvia/edi/export/ExportFiles.h"
#include "quorvia/edi/export/PrintImageExport.h"
#include "quorvia/edi/ui/BbsLoginDlg.h"
#include "quorvia/edi/ui/ListColumns.h"
#include "quorvia/edi/ui/PlainMessage.h"
#include "quorvia/edi/ui/ReceiverLibraryDlg.h"
#include "quorvia/edi/ui/SendExportedClaimsDlg.h"
#include "quorvia/edi/ui/SubmissionReportsDlg.h"
#include "quorvia/edi/ui/TerminalDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

// Lists claims by filter, lets the clerk pick a format and receiver entry, and hands the rows to
// an export, an analysis or a dial-up call. OnInitDialog must run after construction, as it fills
// the boxes and the list. UpdateFormat works out format_ from the two boxes, and UpdateSendButtons
// shapes the buttons and columns from it, so code that moves either box calls UpdateFormat
// afterwards. ExportClaims passes out a copy of the rows and applies the order and selection that
// come back; reject and done save the settings.
const ListColumn Columns[] = {
    {"Name", 90, Qt::AlignLeft, ListSortText},           {"1st Claim Date", 65, Qt::AlignHCenter, ListSortDate},
    {"NPI", 65, Qt::AlignHCenter, ListSortText},          {"Billing Name", 65, Qt::AlignHCenter, ListSortText},
    {"Dest Insurance", 85, Qt::AlignHCenter, ListSortText}, {"Facility", 65, Qt::AlignHCenter, ListSortText},
    {"Claim ID", 65, Qt::AlignHCenter, ListSortInteger},  {"Ready For EDI", 85, Qt::AlignHCenter, ListSortText},
    {"Export Date", 85, Qt::AlignHCenter, ListSortDate},  {"Print Date", 85, Qt::AlignHCenter, ListSortDate},
    {"Secondary", 85, Qt::AlignHCenter, ListSortText},    {"Prior Auth", 85, Qt::AlignHCenter, ListSortText},
    {"Export Sort", 0, Qt::AlignHCenter, ListSortText},   {"Patient ID", 0, Qt::AlignHCenter, ListSortText},
    {"Paid Status", 65, Qt::AlignHCenter, ListSortText},
};
// FillClaimList supplies its texts in the order of Columns, and other methods address columns by
// number, so a column moved there must move in those places too. Export Sort and Patient ID have
// width 0 and carry values the code reads back.
constexpr int ColumnCount = static_cast<int>(std::size(Columns));

// The order here does not matter, since addSorted sorts the entries. Formats reached through a
// receiver entry, such as GA BCBS 837, are not listed.
const char* const Formats[] = {"MedAvant",    "MedAvant Web",  "MedAvant Web 837",       "Portava",
                               "Portava 837", "Portava DMERC 837", "EClaims",            "EClaims 837",
                               "Print Image", "Print Image w/Claim ID", "FL PACE Print Image", "PC-Ace Print Image",
                               "ANSI 837"};

constexpr int IdExport = 1;   // the dialog's OK
constexpr int IdClose = 2;    // its Cancel

// The commands down the right side, top to bottom.
struct CommandButton {
    int id;
    const char* text;
};
// makeControls builds the buttons from this table and layOutControls stacks them in the same
// order. Clicks are tied by id in connectControls, so a new row needs a handler there.
constexpr CommandButton CommandButtons[] = {
    {IdExport, "E&xport (Create Batch)"},
    {CExportClaimsDlg::IDC_EXPORT_AND_SEND, "&Export (Create Batch) and Send"},
    {CExportClaimsDlg::IDC_SEND, "S&end"},
    {CExportClaimsDlg::IDC_ANALYZE, "&Analyze"},
    {CExportClaimsDlg::IDC_CHECK_MAIL, "Check &Mail"},
    {CExportClaimsDlg::IDC_MODEM_SETUP, "M&odem Setup"},
    {CExportClaimsDlg::IDC_LOGIN_SETUP, "Login Setup"},
    {CExportClaimsDlg::IDC_SELECT_ALL, "&Select All"},
    {CExportClaimsDlg::IDC_DESELECT_ALL, "&Deselect All"},
    {CExportClaimsDlg::IDC_PREVIOUS_BATCH, "Sho&w Previous Batch"},
    {CExportClaimsDlg::IDC_HELP, "&Help"},
    {IdClose, "Close"},
};

// The entry whose format is the chosen receiver's.
constexpr const char* ReceiverFormats = "ANSI 837";

// For these formats onOk asks for a stored number, login ID and password before it exports, unless
// Ctrl is held.
const char* const DialUpFormats[] = {"GA BCBS 837", "IN BCBS 837", "FL Medicare 837"};

// Compares whole texts and minds case, unlike selectByPrefix.
bool oneOf(const std::string& text, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return text == name; });
}

bool isDialUp(const std::string& format) {
    return std::any_of(std::begin(DialUpFormats), std::end(DialUpFormats), [&](const char* f) { return format == f; });
}

std::string dateText(const std::optional<qv::DateValue>& date) {
    return date ? qv::locale::formatShortDate(*date) : std::string();
}

using edi::ui::tell;
using qv::ui::q;

// Adds the item keeping the box's entries in case-blind order, as a sorted list box does.
int addSorted(QComboBox* box, const QString& text, const QVariant& data = {}) {
    // The <= steps past equal texts, so a later entry of the same name goes after the earlier one.
    // Adding b, a, B returns 0, 0, 2 and leaves a, b, B. FillReceivers uses the returned place to
    // keep its own lists in step.
    int at = 0;
    while (at < box->count() && QString::compare(box->itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
    box->insertItem(at, text, data);
    return at;
}

// The first entry beginning with the text, compared without regard to case.
void selectByPrefix(QComboBox* box, const std::string& text) {
    // Every text begins with the empty one, so without this check an unset value would pick the
    // first entry.
    if (text.empty()) return;
    for (int i = 0; i < box->count(); ++i) {
        // A prefix is enough, so the sorted order counts: for Print Image, the entry of just that
        // name comes before Print Image w/Claim ID and wins.
        if (box->itemText(i).startsWith(q(text), Qt::CaseInsensitive)) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

}  // namespace

CExportClaimsDlg::CExportClaimsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Claim List to Export"));
    qv::ui::setControlId(this, IDD);
    // The order is fixed: the layout and the connections look buttons up by id, which works once
    // makeControls has made them.
    makeControls();
    layOutControls();
    connectControls();
}

void CExportClaimsDlg::makeControls() {
    auto makeButton = [this](int id, const char* text) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        qv::ui::setControlId(button, id);
        // Push buttons in a QDialog are auto-default, so Enter would click whichever has the
        // focus. With this off, Enter goes to the default button set below.
        button->setAutoDefault(false);
        return button;
    };
    auto makeBox = [this](int id, const char* text) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        qv::ui::setControlId(box, id);
        return box;
    };

    // Made in the order Tab reads them: the filters, the list, the export choices, the commands.
    notPrinted_ = makeBox(IDC_NOT_PRINTED, "No&t Printed");
    notExported_ = makeBox(IDC_NOT_EXPORTED, "&Not Exported");
    notPaid_ = makeBox(IDC_NOT_PAID, "Not P&aid");
    ready_ = makeBox(IDC_READY, "Read&y for EDI");
    allGroups_ = makeBox(IDC_ALL_GROUPS, "Sh&ow All Patient Groups");

    list_ = new QTableWidget(0, ColumnCount, this);
    qv::ui::setControlId(list_, IDC_LIST);
    // selectedRows() counts rows selected across their whole width, so row selection is what makes
    // it a count of claims.
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The cells are read back as data for the export, so the clerk must not be able to change
    // them.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    SetUpColumns(list_, Columns);
    list_->horizontalHeader()->setSectionsClickable(true);

    formatBox_ = new QComboBox(this);
    qv::ui::setControlId(formatBox_, IDC_FORMAT);
    makeButton(IDC_LIBRARY, "Submitter/Receiver");
    receiverLabel_ = new QLabel(QStringLiteral("Submitter/Receiver:"), this);
    qv::ui::setControlId(receiverLabel_, IDC_RECEIVER_LABEL);
    receiverBox_ = new QComboBox(this);
    qv::ui::setControlId(receiverBox_, IDC_RECEIVER);
    makeButton(IDC_LIBRARY_DOTS, "...")->setToolTip(QStringLiteral("Open the Submitter/Receiver Library"));
    zipBox_ = makeBox(IDC_ZIP, "&Zip File");
    countText_ = new QLabel(QStringLiteral("0 Items Selected"), this);
    qv::ui::setControlId(countText_, IDC_COUNT);

    for (const auto& [id, text] : CommandButtons) makeButton(id, text);
    button(IdExport)->setDefault(true);
    // Stays off until SetHooks brings a help function.
    button(IDC_HELP)->setEnabled(false);
}

// Only places the controls: on the left what is listed, the list and how it is exported; on the
// right the commands.
void CExportClaimsDlg::layOutControls() {
    auto* left = new QWidget(this);
    auto* shown = new QGroupBox(QStringLiteral("Show claims"), left);
    auto* filters = new QHBoxLayout(shown);
    for (QCheckBox* box : {notPrinted_, notExported_, notPaid_, ready_, allGroups_}) filters->addWidget(box);
    filters->addStretch(1);
    auto* exportGroup = new QGroupBox(QStringLiteral("Export"), left);
    auto* choices = new QGridLayout(exportGroup);
    auto* formatLabel = new QLabel(QStringLiteral("&Format:"), exportGroup);
    // A label cannot take the focus itself; as buddy, the format box gets it when Alt+F is
    // pressed.
    formatLabel->setBuddy(formatBox_);
    choices->addWidget(formatLabel, 0, 0);
    choices->addWidget(formatBox_, 0, 1);
    choices->addWidget(button(IDC_LIBRARY), 0, 2);
    choices->addWidget(receiverLabel_, 1, 0);
    choices->addWidget(receiverBox_, 1, 1);
    choices->addWidget(button(IDC_LIBRARY_DOTS), 1, 2);
    choices->addWidget(zipBox_, 2, 0);
    choices->addWidget(countText_, 2, 1);
    choices->setColumnStretch(1, 1);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(shown);
    leftLayout->addWidget(list_, 1);
    leftLayout->addWidget(exportGroup);
    auto* right = new QVBoxLayout;
    for (const auto& [id, text] : CommandButtons) right->addWidget(button(id));
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(left, 1);
    layout->addLayout(right);
    resize(1000, 600);
}

void CExportClaimsDlg::connectControls() {
    auto onClick = [this](int id, auto handler) { connect(button(id), &QPushButton::clicked, this, handler); };
    onClick(IdExport, &CExportClaimsDlg::onOk);
    // Send takes the same path as Export; onOk decides by the format what follows.
    onClick(IDC_SEND, &CExportClaimsDlg::onOk);
    onClick(IdClose, &CExportClaimsDlg::reject);
    onClick(IDC_EXPORT_AND_SEND, &CExportClaimsDlg::onExportAndSend);
    // Ctrl held during the click asks for the full report.
    onClick(IDC_ANALYZE, [this] { ExportClaims(true, ctrlHeld()); });
    onClick(IDC_CHECK_MAIL, &CExportClaimsDlg::onCheckMail);
    onClick(IDC_MODEM_SETUP, &CExportClaimsDlg::onModemSetup);
    onClick(IDC_LOGIN_SETUP, &CExportClaimsDlg::onLoginSetup);
    onClick(IDC_HELP, [this] {
        if (hooks_.help) hooks_.help(IDD);
    });
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
    // The help key goes through the button, and click() does nothing on a disabled one, so without
    // a help hook the key is dead too.
    connect(helpKey, &QShortcut::activated, button(IDC_HELP), &QPushButton::click);
    onClick(IDC_PREVIOUS_BATCH, &CExportClaimsDlg::onShowPreviousBatch);
    onClick(IDC_LIBRARY, &CExportClaimsDlg::onLibrary);
    onClick(IDC_LIBRARY_DOTS, &CExportClaimsDlg::onLibrary);
    onClick(IDC_SELECT_ALL, [this] {
        list_->selectAll();
        list_->setFocus();
    });
    onClick(IDC_DESELECT_ALL, [this] {
        list_->clearSelection();
        list_->setFocus();
    });
    // clicked fires for the clerk and not for setChecked, so loading the stored filters in
    // OnInitDialog does not refill the list box by box.
    for (QCheckBox* box : {notPrinted_, notExported_, notPaid_, ready_}) {
        connect(box, &QCheckBox::clicked, this, [this] {
            FillClaimList();
            list_->setFocus();
        });
    }
    connect(allGroups_, &QCheckBox::clicked, this, &CExportClaimsDlg::FillClaimList);
    connect(zipBox_, &QCheckBox::clicked, this, [this] { list_->setFocus(); });
    // activated fires when the clerk chooses and not on setCurrentIndex. Code that moves either
    // box must therefore call UpdateFormat itself.
    connect(formatBox_, qOverload<int>(&QComboBox::activated), this, &CExportClaimsDlg::UpdateFormat);
    connect(receiverBox_, qOverload<int>(&QComboBox::activated), this, &CExportClaimsDlg::UpdateFormat);
    connect(list_, &QTableWidget::itemSelectionChanged, this, &CExportClaimsDlg::onSelectionChanged);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { onDoubleClick(row); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CExportClaimsDlg::OnHeaderClick);
}

CExportClaimsDlg::~CExportClaimsDlg() = default;

void CExportClaimsDlg::SetHooks(Hooks hooks) {
    hooks_ = std::move(hooks);
    button(IDC_HELP)->setEnabled(static_cast<bool>(hooks_.help));
}

QPushButton* CExportClaimsDlg::button(int id) const {
    return qv::ui::findControl<QPushButton>(this, id);
}

bool CExportClaimsDlg::ctrlHeld() const {
    if (hooks_.ctrlHeld) return hooks_.ctrlHeld();
    // This asks the system which keys are down now; keyboardModifiers() would tell the state as of
    // the last event Qt handled.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

// The steps depend on each other: the receivers are loaded before the stored name is looked up,
// both boxes are set before UpdateFormat, and the filter boxes before FillClaimList reads them.
void CExportClaimsDlg::OnInitDialog() {
    FillReceivers();
    zipBox_->setChecked(GetProfileInt("Defaults", "ZipAfterExport", 0) != 0);
    setWindowTitle(QStringLiteral("Export Claims for Electronic Billing"));
    zipBox_->setVisible(true);
    zipBox_->setEnabled(true);
    button(IDC_ANALYZE)->setVisible(true);
    button(IDC_ANALYZE)->setEnabled(true);
    button(IDC_LIBRARY)->setVisible(true);
    // The library changes what every claim file carries: the Options route's right guards it here too.
    const bool mayChange = UserSecurity().Allows(UserPermission::PatientData);
    button(IDC_LIBRARY)->setEnabled(mayChange);
    button(IDC_LIBRARY_DOTS)->setEnabled(mayChange);

    formatBox_->clear();
    // Each entry keeps the format it lists: the receivers' entry shows the chosen receiver's.
    for (const char* name : Formats) addSorted(formatBox_, QString::fromUtf8(name), QString::fromUtf8(name));
    std::string stored = GetProfileString("Defaults", "EDIExportFormat", "Print Image");
    // With no stored name, or no entry that begins with it, the receiver box stays without a
    // choice.
    selectByPrefix(receiverBox_, GetProfileString("ANSI 837", "ReceiverName", ""));
    // These stored names are not in Formats, so they are turned into ones that are. ProxyMed 837
    // becomes Portava 837 here and then, by the receiver rule further down, ANSI 837.
    if (stored == "MedUnite" || stored == "ProxyMed") stored = "MedAvant";
    if (stored == "ProxyMed 837") stored = "Portava 837";
    if (stored == "Print Image w/Desc") stored = "Print Image";
    notPaid_->setChecked(GetProfileInt("User Settings", "EDI List Not Paid Only", 0) != 0);
    notPrinted_->setChecked(GetProfileInt("User Settings", "EDI List Printed Only", 0) != 0);
    notExported_->setChecked(GetProfileInt("User Settings", "EDI List Exported Only", 0) != 0);
    // This is the one filter that is on when the profile has no value.
    ready_->setChecked(GetProfileInt("User Settings", "EDI List Ready For Export Only", 1) != 0);
    allGroups_->setChecked(GetProfileInt("User Settings", "EDI List Show All Groups", 0) != 0);
    // A receiver variant is chosen through its library entry, not through the format list.
    if (stored.find("837") != std::string::npos && stored.find("MedAvant") == std::string::npos &&
        stored != "EClaims 837")
        stored = "ANSI 837";
    // selectByPrefix leaves the box alone when nothing matches, so it is cleared first. An unknown
    // stored format then shows as no choice, not as the first entry.
    formatBox_->setCurrentIndex(-1);
    selectByPrefix(formatBox_, stored);
    // This sets providerCodeLayout_, which decides what FillClaimList puts in the NPI and
    // insurance columns, so it goes first.
    UpdateFormat();
    FillClaimList();
    qv::ui::widenToShowColumns(this, list_);
}

// Rebuilds the receiver box and its three side lists from the library, then restores the earlier
// choice by its text. If that text is gone, for instance after a rename, the box is left without a
// choice.
void CExportClaimsDlg::FillReceivers() {
    const QString remembered = receiverBox_->currentText();
    receiverBox_->clear();
    std::vector<std::tuple<QString, long, bool, std::string>> entries;
    std::vector<ReceiverName> names;
    try {
        CReceiverLibrary library;
        library.SetSort("[EntryName]");
        library.Open(RecordsetType::Snapshot);
        for (; !library.IsEOF(); library.MoveNext()) {
            std::string format = library.m_RecLibExportFormat;
            // An entry stored as Quorvia EDI goes by ANSI 837 w/~ from here on, in the box, the
            // button rules and the export request.
            if (format == "Quorvia EDI") format = "ANSI 837 w/~";
            // names and entries grow together, so a label's index is also its entry's. A read that
            // fails partway still offers the rows read so far.
            names.push_back({library.m_ID, library.m_EntryName});
            entries.emplace_back(QString(), library.m_ID, library.m_ZipFile != 0, format);
        }
        library.Close();
    } catch (const qv::DbError& error) {
        tell(error.description());
    }
    // Two entries of one name in an older database are offered apart, as the library lists them.
    const std::vector<std::string> labels = ReceiverListLabels(names);
    for (std::size_t i = 0; i < entries.size(); ++i) std::get<0>(entries[i]) = q(labels[i]);
    // The per-entry values follow the box's own order.
    receiverIds_.clear();
    receiverZip_.clear();
    receiverFormats_.clear();
    for (const auto& [name, id, zip, format] : entries) {
        const int at = addSorted(receiverBox_, name, QVariant::fromValue<qlonglong>(id));
        // Inserting at the box's own place keeps one index valid for the box and the three lists.
        // With ids 7 and 9 in place, a new 12 that sorts at 1 gives 7, 12, 9.
        receiverIds_.insert(receiverIds_.begin() + at, id);
        receiverZip_.insert(receiverZip_.begin() + at, zip);
        receiverFormats_.insert(receiverFormats_.begin() + at, format);
    }
    // The first item put into an empty combo box becomes current by itself. Undoing that keeps a
    // receiver from looking chosen when the clerk chose none.
    receiverBox_->setCurrentIndex(-1);
    const int again = receiverBox_->findText(remembered, Qt::MatchExactly);
    if (!remembered.isEmpty() && again >= 0) {
        receiverBox_->setCurrentIndex(again);
        UpdateFormat();
    }
}

// Works out the format the file is written in. For the ANSI 837 entry the chosen receiver's format
// takes over: with a GA BCBS 837 receiver, format_ and the shown text become GA BCBS 837, while
// the item's data stays ANSI 837.
void CExportClaimsDlg::UpdateFormat() {
    // Read from the data, since the text of the ANSI 837 entry is rewritten below.
    format_ = formatBox_->currentData().toString().toStdString();
    const int at = receiverBox_->currentIndex();
    const bool throughReceiver = format_ == ReceiverFormats;
    if (throughReceiver && at >= 0) {
        // The entry's own zip setting replaces what was ticked or loaded from the profile,
        // whenever this runs with a receiver in use.
        if (at < static_cast<int>(receiverZip_.size())) zipBox_->setChecked(receiverZip_[at]);
        if (at < static_cast<int>(receiverFormats_.size())) format_ = receiverFormats_[at];
    }
    // The clerk sees the format the file is written in, not the entry it was chosen through.
    if (const int entry = formatBox_->findData(QString::fromUtf8(ReceiverFormats)); entry >= 0) {
        // For other formats, or an entry whose format is empty, the text goes back to ANSI 837.
        formatBox_->setItemText(entry, q(throughReceiver && !format_.empty() ? format_ : std::string(ReceiverFormats)));
    }
    UpdateSendButtons();
}

// Hides the optional send buttons first and then shows what the format needs, so nothing is left
// over from the format before. The check on the selection comes last because the earlier steps
// enable buttons without looking at the list.
void CExportClaimsDlg::UpdateSendButtons() {
    const std::string& f = format_;
    formatChosen_ = !f.empty();
    QPushButton* ok = button(IdExport);
    QPushButton* exportAndSend = button(IDC_EXPORT_AND_SEND);
    QPushButton* checkMail = button(IDC_CHECK_MAIL);
    QPushButton* modem = button(IDC_MODEM_SETUP);
    QPushButton* login = button(IDC_LOGIN_SETUP);
    QPushButton* send = button(IDC_SEND);
    for (QPushButton* b : {send, modem, checkMail}) {
        b->setEnabled(false);
        b->setVisible(false);
    }
    ok->setEnabled(true);
    ok->setVisible(true);
    exportAndSend->setEnabled(false);
    exportAndSend->setVisible(false);
    login->setVisible(false);
    auto show = [](QPushButton* b, const char* text) {
        if (text) b->setText(QString::fromUtf8(text));
        b->setEnabled(true);
        b->setVisible(true);
    };
    // Check Mail and Modem Setup are reused under other captions, and onCheckMail and onModemSetup
    // branch on the same formats. A format added here needs its branch there.
    if (f == "MedAvant") {
        ok->setText(QStringLiteral("&Send"));
        show(checkMail, "Get Reports");
    } else if (IsPortavaFormat(f)) {
        ok->setText(QStringLiteral("&Send"));
        show(checkMail, "Get Reports");
        show(modem, "Portava");
    } else if (f == "IN BCBS 837") {
        ok->setText(QStringLiteral("&Send"));
        show(checkMail, "Get &Reports");
        show(modem, "Get &Payment Rpts");
        login->setVisible(true);
    } else if (f == "FL Medicare 837" || f == "GA BCBS 837") {
        ok->setText(QStringLiteral("&Send"));
        show(checkMail, "Get &Reports");
        login->setVisible(true);
    } else {
        ok->setText(QStringLiteral("E&xport (Create Batch)"));
        // A null text keeps the caption from CommandButtons.
        show(exportAndSend, nullptr);
    }

    receiverLabel_->setVisible(false);
    receiverBox_->setVisible(false);
    receiverBox_->setEnabled(false);
    button(IDC_LIBRARY_DOTS)->setVisible(false);
    button(IDC_LIBRARY)->setVisible(!oneOf(f, {"EClaims", "EClaims 837", "FL PACE Print Image", "MedAvant", "Portava",
                                                "Portava 837", "Portava DMERC 837", "MedAvant Web", "MedAvant Web 837",
                                                "PC-Ace Print Image", "Print Image", "Print Image w/Claim ID"}));
    const bool group = UsesProviderCodeLayout(f);
    // A refill reads the database, so it runs only when the layout changes. The flag is set before
    // the call because FillClaimList reads it.
    if (group != providerCodeLayout_) {
        providerCodeLayout_ = group;
        FillClaimList();
    }
    QPushButton* analyze = button(IDC_ANALYZE);
    // ANSI 837, GA BCBS 837 and Portava 837 pass this test and show the receiver box. MedAvant Web
    // 837 and EClaims 837 do not, but get Analyze back further down.
    if (f.find("837") != std::string::npos && f.find("MedAvant") == std::string::npos &&
        f.find("EClaims") == std::string::npos) {
        receiverBox_->setEnabled(true);
        receiverBox_->setVisible(true);
        receiverLabel_->setVisible(true);
        button(IDC_LIBRARY_DOTS)->setVisible(true);
        analyze->setVisible(true);
    } else {
        analyze->setVisible(false);
    }
    if (oneOf(f, {"Quorvia EDI", "Portava 837", "MedAvant Web 837", "Portava DMERC 837", "EClaims 837"}))
        analyze->setVisible(true);

    const bool any = !list_->selectionModel()->selectedRows().isEmpty();
    if (!any) {
        for (QPushButton* b : {ok, exportAndSend, send}) b->setEnabled(false);
    } else if (formatChosen_) {
        for (QPushButton* b : {ok, exportAndSend, send}) b->setEnabled(true);
    }
}

// Runs the query for the ticked filters and rebuilds the table from empty, so a column sort and a
// selection made before are gone afterwards.
void CExportClaimsDlg::FillClaimList() {
    qv::ui::WaitCursor wait;
    ClaimListChoice choice;
    choice.notPrinted = notPrinted_->isChecked();
    choice.notExported = notExported_->isChecked();
    choice.notPaid = notPaid_->isChecked();
    choice.readyForEdi = ready_->isChecked();
    choice.showAllGroups = allGroups_->isChecked();
    choice.groupId = Program().currentContract.empty() ? "-1" : Program().currentContract;
    // Both are empty except while onShowPreviousBatch refills the list for one batch.
    choice.batchNumber = batchFilter_;
    choice.fileName = fileFilter_;
    const ClaimListFilter filter = MakeClaimListFilter(choice);

    // Clearing and filling could fire selection signals while a row still lacks its cells, and
    // onSelectionChanged reads those cells. It is called once at the end instead.
    const QSignalBlocker quiet(list_);
    // With sorting on, a row could move as soon as one cell is set, and the remaining cells would
    // land in another row.
    list_->setSortingEnabled(false);
    list_->setRowCount(0);
    try {
        CClaimListSet claims;
        claims.SetFilter(filter.condition, filter.values);
        claims.SetSort("[FullName], [Date]");
        claims.Open();
        for (; !claims.IsEOF(); claims.MoveNext()) {
            // Picks between paired fields: for a secondary claim the export date, print date and
            // prior authorization are the secondary ones.
            const bool secondary = claims.m_bBillSecondary != 0;
            std::string keyText;
            std::string npiColumn;
            std::string insurance;
            // The provider code layout shows provider codes in the NPI column and keeps
            // m_Insurance even for a secondary claim. The other layout shows the billing NPI and
            // switches to the other insurance.
            if (providerCodeLayout_) {
                npiColumn = secondary ? claims.m_OtherProviderCode : claims.m_ProviderCode;
                insurance = claims.m_Insurance;
                keyText = claims.m_PrintProviderCode;
            } else {
                npiColumn = claims.m_BillingNPI;
                insurance = secondary ? claims.m_OtherInsurance : claims.m_Insurance;
                keyText = secondary ? claims.m_OtherProviderCodeQual + claims.m_OtherProviderCode
                                    : claims.m_ProviderCodeQual + claims.m_ProviderCode;
            }
            // Same order as Columns. Too few texts would still compile and leave the last cells
            // empty.
            const std::string texts[ColumnCount] = {
                claims.m_FullName,
                dateText(claims.m_Date),
                npiColumn,
                claims.m_BillingProvider,
                insurance,
                claims.m_FacilityName,
                std::to_string(claims.m_ClaimID),
                claims.m_bReadyForExport == 1 ? "Yes" : "No",
                dateText(secondary ? claims.m_dtmSecExported : claims.m_dtmExported),
                dateText(secondary ? claims.m_dtmSecPrinted : claims.m_dtmPrinted),
                secondary ? "Yes" : "No",
                secondary ? claims.m_SecondaryPriorAuthorizationNo : claims.m_PriorAuthorizationNo,
                ExportSortText(keyText, claims.m_BillingProviderFID, claims.m_PatientAccountNo),
                std::to_string(claims.m_PatientID),
                claims.m_Paid,
            };
            const int row = list_->rowCount();
            list_->insertRow(row);
            for (int c = 0; c < ColumnCount; ++c) {
                auto* item = new QTableWidgetItem(q(texts[c]));
                item->setTextAlignment(Columns[c].align | Qt::AlignVCenter);
                // The claim ID rides on the first cell as a number. rows(), applyRows and the
                // selection read it from there; without it a row would count as claim 0.
                if (c == 0) item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(claims.m_ClaimID));
                list_->setItem(row, c, item);
            }
        }
        claims.Close();
    } catch (const qv::DbError& error) {
        tell(error.description());
    }
    // Names and NPIs whole: the list scrolls sideways instead.
    qv::ui::fitColumnsToTexts(list_, {0, 2, 3, 4, 5});
    // The rebuilt table may have no current row, and onSelectionChanged then leaves the ids alone.
    // Zero keeps a claim of the earlier list from lingering.
    selectedClaimId_ = 0;
    onSelectionChanged();
}

// Sort works out the row order from one column's texts and MoveRows applies it. The column's sort
// kind matters: as text, claim 10 would come before claim 9.
void CExportClaimsDlg::SortByColumn(int column, bool ascending) {
    MoveRows(list_, CListSorter(ColumnTexts(list_, column)).Sort(ascending, Columns[column].sortKind));
    onSelectionChanged();
}

void CExportClaimsDlg::OnHeaderClick(int column) {
    qv::ui::WaitCursor wait;
    // A click on another column sorts upwards, and a second click on the same one turns the order
    // round.
    ascending_ = column == lastSorted_ ? !ascending_ : true;
    lastSorted_ = column;
    SortByColumn(column, ascending_);
}

// Copies the table in the order shown, with the unselected rows too: applyRows later needs an
// order for the whole list.
std::vector<ExportListRow> CExportClaimsDlg::rows() const {
    std::set<int> selected;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) selected.insert(index.row());
    std::vector<ExportListRow> all;
    for (int row = 0; row < list_->rowCount(); ++row) {
        ExportListRow r;
        r.claimId = static_cast<long>(list_->item(row, 0)->data(Qt::UserRole).toLongLong());
        r.name = list_->item(row, 0)->text().toStdString();
        r.firstClaimDate = list_->item(row, 1)->text().toStdString();
        r.exportSort = list_->item(row, ExportSortColumn)->text().toStdString();
        r.selected = selected.count(row) != 0;
        all.push_back(std::move(r));
    }
    return all;
}

// Puts the rows in the given order (by claim) with the given selection.
void CExportClaimsDlg::applyRows(const std::vector<ExportListRow>& wanted) {
    // Claims are matched by id because their places may differ. With claims 7, 8, 9 in the table
    // and 9, 7, 8 wanted, the order becomes 2, 0, 1.
    std::map<long, std::size_t> rowOf;
    for (int row = 0; row < list_->rowCount(); ++row)
        rowOf[static_cast<long>(list_->item(row, 0)->data(Qt::UserRole).toLongLong())] = static_cast<std::size_t>(row);
    std::vector<std::size_t> order;
    for (const ExportListRow& r : wanted)
        if (auto found = rowOf.find(r.claimId); found != rowOf.end()) order.push_back(found->second);
    // An order that does not cover the table, such as two known claims for three rows, changes
    // neither order nor selection.
    if (order.size() != static_cast<std::size_t>(list_->rowCount())) return;
    MoveRows(list_, order);
    {
        // The row numbers below are those of the new order, so the rows must have moved already.
        // Blocking the signals lets the handler run once afterwards and not for each row.
        const QSignalBlocker quiet(list_);
        list_->clearSelection();
        for (std::size_t row = 0; row < wanted.size(); ++row) {
            if (wanted[row].selected) {
                // Adds to the selection and leaves the current row alone, where selectRow would
                // replace what was selected before.
                list_->selectionModel()->select(list_->model()->index(static_cast<int>(row), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    }
    onSelectionChanged();
}

// Sets the four export commands by whether rows are selected, shows the count and notes the
// current row's claim and patient. With rows selected but no format chosen, the buttons keep the
// state they had.
void CExportClaimsDlg::onSelectionChanged() {
    const int count = static_cast<int>(list_->selectionModel()->selectedRows().size());
    QPushButton* changed[] = {button(IdExport), button(IDC_EXPORT_AND_SEND), button(IDC_SEND), button(IDC_ANALYZE)};
    if (count == 0) {
        for (QPushButton* b : changed) b->setEnabled(false);
    } else if (formatChosen_) {
        for (QPushButton* b : changed) b->setEnabled(true);
    }
    countText_->setText(QStringLiteral("%1 Items Selected").arg(count));
    const int row = list_->currentRow();
    // The current row is the one with the focus and may lie outside the selection. Without one,
    // the ids keep their values.
    if (row >= 0 && row < list_->rowCount()) {
        selectedClaimId_ = static_cast<long>(list_->item(row, 0)->data(Qt::UserRole).toLongLong());
        selectedPatientId_ = list_->item(row, PatientIdColumn)->text().toLong();
    }
}

// Shared by Export, Send, and Export and Send. It checks the receiver first, then the dial-up
// login, and ends in ExportClaims; dial-up and Portava formats ask for the send here themselves.
void CExportClaimsDlg::onOk() {
    const std::string& f = format_;
    // A format that names its submitter through a library entry writes nothing until one is
    // chosen: the file would otherwise go out under whichever entry came first.
    if (receiverBox_->isEnabled() && receiverBox_->currentIndex() < 0 && ReceiverEntryFor(f, 0) != -1) {
        tell("Choose the Submitter/Receiver this claim file is for in the \"Submitter/Receiver:\" list (add one "
             "with the \"Submitter/Receiver\" button), then export again. Nothing was written.");
        receiverBox_->setFocus();
        return;
    }
    // Holding Ctrl skips the login check, and this branch then does not ask for a send.
    if (isDialUp(f) && !ctrlHeld()) {
        // The profile section is named by the format, the same name onLoginSetup hands to the
        // login dialog.
        const bool complete = !GetProfileString(f, "BBSPhoneNumber", "").empty() &&
                              !GetProfileString(f, "LoginID", "").empty() && !GetProfileString(f, "Password", "").empty();
        if (!complete) {
            tell("The login information has not been set.  Please click the 'Login Setup' button and fill in the "
                 "information before clicking 'Send'.");
            return;
        }
        sendAfterExport_ = true;
        ExportClaims(false, false);
        return;
    }
    if (IsPortavaFormat(f)) sendAfterExport_ = true;
    ExportClaims(false, false);
}

void CExportClaimsDlg::onExportAndSend() {
    // Set first, because onOk runs the whole export before it returns.
    sendAfterExport_ = true;
    onOk();
}

// Gathers the dialog's state into a request, wraps its windows and calls as functions, and runs
// the free function of the same name. That function gets no widgets, just copied rows and these
// functions.
void CExportClaimsDlg::ExportClaims(bool analyze, bool fullReport) {
    qv::ui::WaitCursor wait;
    ExportClaimsRequest request;
    request.format = format_;
    const int at = receiverBox_->currentIndex();
    // No chosen receiver goes out as id 0 here, while onLibrary uses -1 for the same state.
    request.receiverId = at >= 0 && at < static_cast<int>(receiverIds_.size()) ? receiverIds_[at] : 0;
    request.receiverText = receiverBox_->currentText().toStdString();
    // No current group goes out as 0 here, while FillClaimList uses -1.
    request.contractId = Program().currentContract.empty() ? "0" : Program().currentContract;
    request.analyze = analyze;
    request.fullReport = fullReport;
    request.ctrlHeld = ctrlHeld();
    request.zipChecked = zipBox_->isChecked();
    request.zipEnabled = zipBox_->isEnabled();
    request.sendAfterExport = sendAfterExport_;
    request.programFolder = qv::programFolder();
    request.databasePath = Program().databasePath;
    request.start = qv::DateValue::now();

    ExportClaimsUi ui;
    // A hook takes the place of the file dialog. Without one, Cancel gives an empty name, which is
    // passed on as no path.
    ui.saveAs = hooks_.saveAs ? hooks_.saveAs : [this](const std::filesystem::path& initial)
        -> std::optional<std::filesystem::path> {
        const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), q(initial.string()),
                                                            QStringLiteral("All Files (*)"));
        if (chosen.isEmpty()) return std::nullopt;
        return std::filesystem::path(chosen.toStdString());
    };
    ui.copyToClipboard = [](const std::string& text) { QGuiApplication::clipboard()->setText(q(text)); };
    ui.sendExportedClaims = hooks_.sendExportedClaims ? hooks_.sendExportedClaims
                                                       : [this](const std::filesystem::path& file) {
                                                             CSendExportedClaimsDlg send(this);
                                                             send.SetClaimFile(file);
                                                             send.exec();
                                                         };
    ui.openTextEditor = [](const std::filesystem::path& file) {
        if (!qv::openWithDesktop(file.string()).started()) tell("Could not open " + file.string());
    };
    ui.sendByModem = [this](const std::string& format, const std::filesystem::path& file, long interchangeNumber) {
        // Capturing by reference works because runCall finishes the call before it returns.
        runCall([&](const DialUpEnvironment& environment) {
            if (format == "IN BCBS 837") SendInBcbsBatch(environment, file);
            if (format == "FL Medicare 837") SendFlMedicareBatch(environment, file);
            if (format == "GA BCBS 837") SendGaBcbsBatch(environment, file, interchangeNumber);
        });
    };
    ui.sendProxyMed = [this](const std::filesystem::path& file, const std::filesystem::path& archive, bool zip,
                             long claims) {
        // Stays false unless the send reports success, so a call that sends nothing counts as not
        // sent.
        bool sent = false;
        runCall([&](const DialUpEnvironment& environment) {
            sent = SendProxyMedBatch(environment, file, archive, zip, claims,
                                     ReadSubmitterCodes(SharedDatabase(), std::atol(Program().currentContract.c_str())));
        });
        return sent;
    };

    // The leading :: picks the free function; the bare name would find this method, which takes
    // other parameters.
    const ExportClaimsOutcome outcome = ::ExportClaims(SharedDatabase(), request, rows(), ui);
    // The request already holds its copy. Clearing the flag keeps the next plain export from
    // sending.
    sendAfterExport_ = false;
    applyRows(outcome.rows);
    if (analyze) {
        // The rows may come back in another order, so the list is sorted by name and then by the
        // column last clicked, in the direction in use.
        SortByColumn(0, ascending_);
        SortByColumn(lastSorted_, ascending_);
        return;
    }
    // The export decides whether the dialog closes; done then saves the filter boxes.
    if (outcome.closeDialog) done(QDialog::Accepted);
}

// Runs one call with an environment built just for it. The environment and the default clock live
// on this stack frame, so a call must finish here and keep no reference to them.
void CExportClaimsDlg::runCall(const std::function<void(const DialUpEnvironment&)>& call) {
    qv::comm::SystemCommClock systemClock;
    DialUpEnvironment environment;
    environment.clock = hooks_.commClock != nullptr ? hooks_.commClock : &systemClock;
    environment.databasePath = Program().databasePath;
    environment.programFolder = qv::programFolder();
    // Lets a call open the same dialog as Login Setup, for the section it names.
    environment.loginSetup = [this](const std::string& section) {
        CBbsLoginDlg dialog(section, this);
        dialog.exec();
    };
    ShowCallsInTerminal(environment, this);
    // The dialog takes no clicks while a call runs, and takes them again however the call ends.
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    call(environment);
}

void CExportClaimsDlg::onLoginSetup() {
    CBbsLoginDlg dialog(format_, this);
    dialog.exec();
}

// Picks the report call by format. The last branch takes what has none of its own, and of the
// formats that show this button that leaves MedAvant.
void CExportClaimsDlg::onCheckMail() {
    const std::string& f = format_;
    // Portava runs as a program of its own, so this branch opens no terminal.
    if (IsPortavaFormat(f)) {
        (void)StartPortava(qv::programFolder(), "/DownloadReports");
        return;
    }
    runCall([&](const DialUpEnvironment& environment) {
        if (f == "IN BCBS 837") {
            // With Ctrl held, the reports button fetches payments, as the modem button does for
            // this format.
            if (ctrlHeld()) {
                GetInBcbsPayments(environment);
            } else {
                GetInBcbsReports(environment);
            }
        } else if (f == "FL Medicare 837") {
            GetFlMedicareReports(environment);
        } else if (f == "GA BCBS 837") {
            GetGaBcbsReports(environment);
        } else {
            GetProxyMedReports(environment,
                               ReadSubmitterCodes(SharedDatabase(), std::atol(Program().currentContract.c_str())));
        }
    });
}

// Follows the button's caption: payment reports for IN BCBS 837, the Portava program for its
// formats. For others the button is hidden and nothing happens here.
void CExportClaimsDlg::onModemSetup() {
    const std::string& f = format_;
    if (f == "IN BCBS 837") {
        runCall([](const DialUpEnvironment& environment) { GetInBcbsPayments(environment); });
    } else if (IsPortavaFormat(f)) {
        // An answer that is not empty is taken as a failed start.
        if (!StartPortava(qv::programFolder(), "").empty()) {
            tell("Could not find the following file:\n\n" + (qv::programFolder() / "portava").string() +
                 "\n\nPlease make sure the file exists.");
        }
    }
}

// Shows the claims of one earlier batch. The two filters hold for a single fill and are cleared
// after it, so those rows stay until the next refill, which follows the filter boxes again.
void CExportClaimsDlg::onShowPreviousBatch() {
    // With all groups ticked the hook gets -1, and the dialog gets no group set.
    const std::string group = allGroups_->isChecked() ? std::string("-1") : Program().currentContract;
    std::optional<std::pair<std::string, std::string>> chosen;
    if (hooks_.previousBatch) {
        chosen = hooks_.previousBatch(group);
    } else {
        CSubmissionReportsDlg dialog(this);
        if (!allGroups_->isChecked()) dialog.SetContractID(Program().currentContract);
        dialog.OnInitDialog();
        if (dialog.exec() == QDialog::Accepted) chosen = {dialog.ChosenFileName(), dialog.ChosenBatchNumber()};
    }
    if (!chosen) return;
    fileFilter_ = chosen->first;
    batchFilter_ = chosen->second;
    FillClaimList();
    fileFilter_.clear();
    batchFilter_.clear();
}

// Opens the library at the chosen entry, reloads the receiver box and then picks an entry that was
// added meanwhile.
void CExportClaimsDlg::onLibrary() {
    const int at = receiverBox_->currentIndex();
    const long entry = at >= 0 && at < static_cast<int>(receiverIds_.size()) ? receiverIds_[at] : -1;
    if (hooks_.receiverLibrary) {
        hooks_.receiverLibrary(entry);
    } else {
        CReceiverLibraryDlg dialog(this);
        dialog.SetPreselect(entry);
        dialog.OnInitDialog();
        dialog.exec();
    }
    // A copy is needed, since FillReceivers clears receiverIds_ and fills it anew.
    const std::vector<long> before = receiverIds_;
    FillReceivers();
    // An entry made in the library is the receiver the clerk means to send to.
    long made = -1;
    for (long id : receiverIds_) {
        // The highest new id wins: 3, 5 before and 3, 5, 8, 9 after gives 9. With nothing new,
        // made stays -1 and the choice FillReceivers restored stands.
        if (std::find(before.begin(), before.end(), id) == before.end()) made = std::max(made, id);
    }
    const auto listed = std::find(receiverIds_.begin(), receiverIds_.end(), made);
    if (made >= 0 && listed != receiverIds_.end()) {
        // receiverIds_ runs in the box's order, so its index is the box's too.
        receiverBox_->setCurrentIndex(static_cast<int>(listed - receiverIds_.begin()));
    }
    UpdateFormat();
}

// Takes both ids from the clicked row and closes. The result is Rejected all the same, so a caller
// learns of the wish to see the claim from OpenClaim().
void CExportClaimsDlg::onDoubleClick(int row) {
    selectedClaimId_ = static_cast<long>(list_->item(row, 0)->data(Qt::UserRole).toLongLong());
    selectedPatientId_ = list_->item(row, PatientIdColumn)->text().toLong();
    openClaim_ = true;
    reject();
}

void CExportClaimsDlg::saveSettings() {
    // Stores the item's data, so the profile holds ANSI 837 even while the box shows the
    // receiver's own format. The receiver is remembered by name below.
    WriteProfileString("Defaults", "EDIExportFormat", formatBox_->currentData().toString().toStdString());
    WriteProfileInt("Defaults", "ZipAfterExport", zipBox_->isChecked() ? 1 : 0);
    WriteProfileString("ANSI 837", "ReceiverName", receiverBox_->currentText().toStdString());
}

// The keys must match those in OnInitDialog. Those that say Printed and Exported hold the Not
// Printed and Not Exported boxes, with 1 for ticked.
void CExportClaimsDlg::saveFilterSettings() {
    WriteProfileInt("User Settings", "EDI List Not Paid Only", notPaid_->isChecked() ? 1 : 0);
    WriteProfileInt("User Settings", "EDI List Printed Only", notPrinted_->isChecked() ? 1 : 0);
    WriteProfileInt("User Settings", "EDI List Exported Only", notExported_->isChecked() ? 1 : 0);
    WriteProfileInt("User Settings", "EDI List Ready For Export Only", ready_->isChecked() ? 1 : 0);
    WriteProfileInt("User Settings", "EDI List Show All Groups", allGroups_->isChecked() ? 1 : 0);
}

// Close, Escape and a double-click on a claim end here. Format, zip and receiver are saved first,
// then done saves the filters.
void CExportClaimsDlg::reject() {
    saveSettings();
    done(QDialog::Rejected);
}

// A finished export and reject both pass through here, so the filter boxes are saved either way.
void CExportClaimsDlg::done(int result) {
    saveFilterSettings();
    QDialog::done(result);
}
