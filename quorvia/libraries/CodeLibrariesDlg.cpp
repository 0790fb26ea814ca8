// "Code Libraries": the short code lists of one kind at a time, with import, export and printing.
#include "quorvia/libraries/CodeLibrariesDlg.h"

#include "platform/ui/BoundColumn.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/libraries/LibraryList.h"
#include "quorvia/libraries/LibraryUi.h"
#include "quorvia/libraries/io/CodeImport.h"
#include "quorvia/libraries/io/LibraryOptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using qv::ui::q;

// Removes trailing spaces only, so "A1  " becomes "A1" while leading spaces stay. Text made up of
// spaces alone becomes empty, which OnDeleteCode() treats as no selected code.
std::string rightTrimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// Builds the controls and connects them, but reads no codes. Library names are read when the
// dialog is first shown, and the codes once the user picks a field.
CCodeLibrariesDlg::CCodeLibrariesDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Code Libraries"));
    qv::ui::setControlId(this, IDD);
    sortColumn_ = GetProfileInt("Defaults", "Code Lookup Sort Column", -1);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    auto* fieldCaption = new QLabel(QStringLiteral("&Field:"), this);
    top->addWidget(fieldCaption, 0, 0);
    field_ = new QComboBox(this);
    fieldCaption->setBuddy(field_);
    qv::ui::setControlId(field_, IDC_FIELD);
    field_->addItems({"Adjustment Codes", "Diagnostic Code", "Modifier", "Place of Service"});
    // A combo box selects its first item when items are added, so the index is reset to show that
    // no kind has been chosen yet.
    field_->setCurrentIndex(-1);
    top->addWidget(field_, 0, 1);
    auto* codeCaption = new QLabel(QStringLiteral("&Code"), this);
    top->addWidget(codeCaption, 1, 0);
    code_ = new QLineEdit(this);
    codeCaption->setBuddy(code_);
    qv::ui::setControlId(code_, IDC_CODE);
    qv::ui::setBoundColumn(code_, "Code Libraries", "LibCode");
    code_->setMaxLength(20);
    top->addWidget(code_, 1, 1);
    auto* descriptionCaption = new QLabel(QStringLiteral("De&scription"), this);
    top->addWidget(descriptionCaption, 2, 0);
    description_ = new QLineEdit(this);
    descriptionCaption->setBuddy(description_);
    qv::ui::setControlId(description_, IDC_DESCRIPTION);
    qv::ui::setBoundColumn(description_, "Code Libraries", "LibDescription");
    description_->setMaxLength(255);
    top->addWidget(description_, 2, 1);
    layout->addLayout(top);

    list_ = new LibraryList(this);
    qv::ui::setControlId(list_, IDC_LIST);
    layout->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add"), this);
    qv::ui::setControlId(add, 1);
    // As the default button, Add also answers Enter in the code and description boxes, so codes
    // can be entered one after another from the keyboard.
    add->setDefault(true);
    auto* edit = libraryui::Button(QStringLiteral("&Edit"), IDC_EDIT, this);
    auto* remove = libraryui::Button(QStringLiteral("&Delete"), IDC_DELETE, this);
    auto* import = libraryui::Button(QStringLiteral("&Import"), IDC_IMPORT, this);
    auto* exportButton = libraryui::Button(QStringLiteral("E&xport"), IDC_EXPORT, this);
    auto* report = libraryui::ReportButton(QStringLiteral("&Report"), IDC_REPORT, this);
    auto* close = libraryui::Button(QStringLiteral("Close"), 2, this);
    for (QPushButton* each : {add, edit, remove, import, exportButton, report, close}) buttons->addWidget(each);
    layout->addLayout(buttons);
    // These controls act on the chosen kind and stay disabled until OnSelectField() runs. Edit is
    // left out because EditSelectedCode() does nothing but move the focus when no code is
    // selected.
    entryControls_ = {code_, description_, add, import, exportButton, remove};
    resize(520, 420);

    // textActivated is sent when the user picks an item, not when the index is set from code, so
    // the reset to -1 above could not start a load.
    connect(field_, &QComboBox::textActivated, this, &CCodeLibrariesDlg::OnSelectField);
    connect(add, &QPushButton::clicked, this, &CCodeLibrariesDlg::OnOK);
    connect(edit, &QPushButton::clicked, this, &CCodeLibrariesDlg::EditSelectedCode);
    connect(remove, &QPushButton::clicked, this, &CCodeLibrariesDlg::OnDeleteCode);
    connect(import, &QPushButton::clicked, this, &CCodeLibrariesDlg::onImport);
    connect(exportButton, &QPushButton::clicked, this, &CCodeLibrariesDlg::onExport);
    connect(report, &QPushButton::clicked, this, [] { libraryui::RunReport("OtherCodeLibraries.Special.rpt"); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Edit and Delete work from this remembered code rather than asking the list again, so it has
    // to be updated at each selection.
    connect(list_, &LibraryList::rowSelected, this,
            [this](int row) { selectedCode_ = rightTrimmed(list_->Text(row, 0).toStdString()); });
    connect(list_, &LibraryList::rowDoubleClicked, this, [this](int) { EditSelectedCode(); });
    connect(list_, &LibraryList::headingClicked, this, &CCodeLibrariesDlg::SortByColumn);
}

void CCodeLibrariesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events can come more than once in the life of a dialog; the flag keeps the library
    // choice and columns from being set up again.
    if (!initialized_) OnInitDialog();
}

// Built afresh for each database call, so that listing, adding, deleting, importing and exporting
// all work on the kind and library current at that moment.
CodeScope CCodeLibrariesDlg::scope() const { return CodeScope{kind_, UseSameCodesAllGroups(), CurrentContractId(), library_}; }

void CCodeLibrariesDlg::OnInitDialog() {
    initialized_ = true;
    try {
        // "<New>" is a fixed entry and not a stored library, which is why the test below looks for
        // fewer than two names rather than for an empty list.
        libraryNames_ = {"<New>"};
        for (std::string& name : CodeLibraryNames(SharedDatabase(), UseSameCodesAllGroups(), CurrentContractId()))
            libraryNames_.push_back(std::move(name));
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("OnInitDialog: Load Library Names: ", error);
        return;
    }
    // Guarantees a second entry, so the choice of sorted[1] below has an element to read.
    if (libraryNames_.size() < 2) libraryNames_.push_back("Default");
    for (QWidget* control : entryControls_) control->setEnabled(false);
    std::vector<std::string> sorted = libraryNames_;
    std::sort(sorted.begin(), sorted.end());
    // "Default" wins if present. Otherwise, with "<New>", "West" and "East", the sorted order is
    // "<New>", "East", "West" and the library becomes "East".
    library_ = std::find(sorted.begin(), sorted.end(), "Default") != sorted.end() ? "Default" : sorted[1];
    using Column = LibraryList::Column;
    list_->SetColumns({Column{"Code", 50}, Column{"Charge", 50, Qt::AlignRight, 5}, Column{"Allowed", 50, Qt::AlignRight, 5},
                       Column{"Adjust", 50, Qt::AlignRight, 5}, Column{"Product Code", 50}, Column{"Description", 200}});
}

// The kind is stored before the load because scope() reads it, and the controls are enabled before
// setFocus() because a disabled box cannot take the focus.
void CCodeLibrariesDlg::OnSelectField(const QString& kind) {
    kind_ = kind.toStdString();
    for (QWidget* control : entryControls_) control->setEnabled(true);
    LoadListBox();
    code_->setFocus();
}

// Called after each change of kind and after add, delete and import. A failed read returns before
// SetRows(), so the list keeps what it showed.
void CCodeLibrariesDlg::LoadListBox() {
    std::vector<LibraryList::Row> rows;
    try {
        // Each row fills all six columns: the four in the middle are empty, and the description
        // must stay at index 5 to fall under its heading.
        for (const CodeRow& row : ListCodes(SharedDatabase(), scope(), sortColumn_, ascending_))
            rows.push_back({{q(row.code), {}, {}, {}, {}, q(row.description)}, 0});
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("LoadListBox: ", error);
        return;
    }
    list_->SetRows(std::move(rows));
    // Columns 1 to 4 hold nothing for these codes, so they are shrunk to zero width after every
    // fill, leaving Code and Description visible.
    for (int column = 1; column <= 4; ++column) list_->setColumnWidth(column, 0);
    if (sortColumn_ == 4) list_->SortRows(4, ascending_);
}

// Handles the Add button for new and edited codes alike: EditSelectedCode() only fills the boxes,
// and nothing is stored until this runs. Without a kind or a code it returns silently.
void CCodeLibrariesDlg::OnOK() {
    if (kind_.empty()) return;
    const std::string code = code_->text().toStdString();
    if (code.empty()) return;
    try {
        AddOrModifyCode(SharedDatabase(), scope(), code, description_->text().toStdString());
    } catch (const qv::DbError& error) {
        // What was typed stays in the boxes, so the user can correct it and add again.
        libraryui::TellDbError("OnAddOrModifyLib: ", error);
        code_->setFocus();
        return;
    }
    // Reached only when the store call did not throw. The boxes are emptied and the focus returns
    // to the code, ready for the next entry.
    code_->clear();
    description_->clear();
    LoadListBox();
    code_->setFocus();
}

// Reads the record from the database instead of copying the list cells, so the boxes show what is
// stored now. If the code is no longer found they keep their present text.
void CCodeLibrariesDlg::EditSelectedCode() {
    if (!selectedCode_.empty()) {
        try {
            if (const auto row = FindCode(SharedDatabase(), scope(), selectedCode_)) {
                code_->setText(q(row->code));
                description_->setText(q(row->description));
            }
        } catch (const qv::DbError& error) {
            libraryui::TellDbError("EditSelectedCode: ", error);
        }
    }
    code_->setFocus();
    // Selecting the whole code lets the next keystroke replace it.
    code_->selectAll();
}

void CCodeLibrariesDlg::OnDeleteCode() {
    try {
        // With no code selected, Delete removes the entries whose code is empty, which could not
        // be named by a selected code.
        if (!selectedCode_.empty()) DeleteCode(SharedDatabase(), scope(), selectedCode_);
        else DeleteEmptyCodes(SharedDatabase(), scope());
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("EditSelectedCode: ", error);
    }
    // Runs after a failed delete too, so the list shows what the database really holds.
    LoadListBox();
}

void CCodeLibrariesDlg::SortByColumn(int column) {
    // Compares with the old column before it is overwritten: a new column starts ascending, and a
    // second click on the same one turns the order round.
    ascending_ = column != sortColumn_ ? true : !ascending_;
    sortColumn_ = column;
    WriteProfileInt("Defaults", "Code Lookup Sort Column", sortColumn_);
    list_->SortRows(column, ascending_);
}

// An empty path means no file was chosen; nothing is imported then, but the focus still returns to
// the code box.
void CCodeLibrariesDlg::onImport() {
    const QString path = libraryui::ChooseImportFile(this);
    if (!path.isEmpty()) ImportFrom(path);
    code_->setFocus();
}

// Both lambdas are handed to the helper: the first imports in the file form it is given, the
// second refreshes the list. The first holds path by reference, so it must be run before this
// method returns.
void CCodeLibrariesDlg::ImportFrom(const QString& path) {
    libraryui::ImportAndTell(
        path, [&](CodeFileForm form) { return ImportCodeFile(SharedDatabase(), scope(), path.toStdString(), form); },
        [this] { LoadListBox(); });
}

void CCodeLibrariesDlg::onExport() {
    const QString path = libraryui::ChooseExportFile(this);
    if (!path.isEmpty()) ExportTo(path);
}

// Exports the codes of the current kind and library as read from the database, so the order on
// screen plays no part. The lambda refers to path and must not outlive this call.
void CCodeLibrariesDlg::ExportTo(const QString& path) {
    libraryui::ExportAndTell([&] { return ExportCodes(SharedDatabase(), scope(), path.toStdString()); });
}
