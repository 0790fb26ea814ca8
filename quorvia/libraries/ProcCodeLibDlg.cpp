// "Procedure Code Library": one library's procedure codes with their amounts and product data.
#include "quorvia/libraries/ProcCodeLibDlg.h"

#include "platform/types/UserLocale.h"
#include "platform/ui/BoundColumn.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/db/ProcedureLibraryNames.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/libraries/LibraryList.h"
#include "quorvia/libraries/LibraryUi.h"
#include "quorvia/libraries/io/CodeImport.h"
#include "quorvia/libraries/io/LibraryOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

using qv::ui::q;
using qv::ui::s;
using qv::ui::withId;

// Editable, so a category that is not in the list yet can be typed. A name entered with the Enter
// key joins the list in alphabetical position, not at the end.
QComboBox* typedList(int id, QWidget* parent) {
    auto* box = withId(new QComboBox(parent), id);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::InsertAlphabetically);
    return box;
}

}  // namespace

// Builds the controls and their connections but reads nothing from the database; that waits for
// the first showEvent. Qt's Tab order follows the order in which the widgets are constructed, so
// moving a construction line also moves that field in the Tab sequence.
CProcCodeLibDlg::CProcCodeLibDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Procedure Code Library"));
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    auto* entry = new QGridLayout;
    // Each logical row takes two grid rows, the caption above its control: row 1 puts the caption
    // in grid row 2 and the control in grid row 3. The buddy link lets the caption's Alt key move
    // the focus to the control.
    auto labelled = [&](const char* label, QWidget* control, int row, int column) {
        auto* caption = new QLabel(QString::fromUtf8(label), this);
        caption->setBuddy(control);
        entry->addWidget(caption, row * 2, column);
        entry->addWidget(control, row * 2 + 1, column);
    };
    code_ = withId(new QLineEdit(this), IDC_CODE);
    modifiers_ = withId(new QLineEdit(this), IDC_MODIFIERS);
    charge_ = withId(new QLineEdit(this), IDC_CHARGE);
    allowed_ = withId(new QLineEdit(this), IDC_ALLOWED);
    adjustment_ = withId(new QLineEdit(this), IDC_ADJUSTMENT);
    productCode_ = withId(new QLineEdit(this), IDC_PRODUCT_CODE);
    ndcCode_ = withId(new QLineEdit(this), IDC_NDC_CODE);
    cmn_ = withId(new QCheckBox(QStringLiteral("CMN Re&q."), this), IDC_CMN);
    description_ = withId(new QLineEdit(this), IDC_DESCRIPTION);
    category_ = typedList(IDC_CATEGORY, this);
    subCategory_ = typedList(IDC_SUBCATEGORY, this);
    coPay_ = withId(new QCheckBox(
                        QStringLiteral("Automatically enter the patient's c&opay amount due when this code is used."), this),
                    IDC_COPAY);
    // Each field takes as many characters as its column holds.
    const std::tuple<QWidget*, const char*, int> columns[] = {
        {code_, "ProcCode", 50},           {modifiers_, "ProcModifier", 20},        {charge_, "ProcCharge", 0},
        {allowed_, "ProcAllowed", 0},      {adjustment_, "ProcAdjust", 0},         {productCode_, "ProcProductCode", 50},
        {ndcCode_, "ProcNDCCode", 80},     {description_, "ProcDescription", 255}, {category_, "ProcCategory", 50},
        {subCategory_, "ProcSubCategory", 50}};
    // A limit of 0, used for the three amounts, leaves the length unrestricted. The combo boxes
    // are limited through their inner line edit, which exists because typedList made them
    // editable.
    for (const auto& [field, column, limit] : columns) {
        qv::ui::setBoundColumn(field, "Procedure Code Library", column);
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (auto* list = qobject_cast<QComboBox*>(field)) edit = list->lineEdit();
        if (edit && limit > 0) edit->setMaxLength(limit);
    }
    labelled("&Code", code_, 0, 0);
    labelled("&Modifiers", modifiers_, 0, 1);
    labelled("C&harge", charge_, 0, 2);
    labelled("&Allowed", allowed_, 0, 3);
    labelled("Ad&justment", adjustment_, 0, 4);
    labelled("&Product Code", productCode_, 0, 5);
    labelled("&NDC Code", ndcCode_, 0, 6);
    entry->addWidget(cmn_, 1, 7);
    labelled("De&scription", description_, 1, 0);
    // Spans columns 0 to 2 of the grid row labelled calls row 1, so Category has to start at
    // column 3.
    entry->addWidget(description_, 3, 0, 1, 3);
    labelled("Ca&tegory", category_, 1, 3);
    labelled("S&ub-Category", subCategory_, 1, 5);
    entry->addWidget(coPay_, 4, 0, 1, 8);
    layout->addLayout(entry);
    layout->addWidget(new QLabel(
        QStringLiteral("Changes to the code library will not change codes or amounts on current claims or claim templates."),
        this));
    list_ = withId(new LibraryList(this, true), IDC_LIST);
    layout->addWidget(list_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Press F1 to see the help file on setting up Specialized Code Libraries"), this));
    library_box_ = withId(new QComboBox(this), IDC_LIBRARY);
    layout->addWidget(library_box_);
    auto* buttons = new QHBoxLayout;
    auto* add = withId(new QPushButton(QStringLiteral("Add"), this), 1);
    // Enter in an entry field therefore presses Add, which stores the entry and leaves the dialog
    // open.
    add->setDefault(true);
    auto* edit = libraryui::Button(QStringLiteral("&Edit"), IDC_EDIT, this);
    auto* remove = libraryui::Button(QStringLiteral("&Delete"), IDC_DELETE, this);
    auto* import = libraryui::Button(QStringLiteral("&Import"), IDC_IMPORT, this);
    auto* exportButton = libraryui::Button(QStringLiteral("E&xport"), IDC_EXPORT, this);
    auto* report = libraryui::ReportButton(QStringLiteral("&Report"), IDC_REPORT, this);
    auto* close = libraryui::Button(QStringLiteral("Close"), 2, this);
    for (QPushButton* each : {add, edit, remove, import, exportButton, report, close}) buttons->addWidget(each);
    layout->addLayout(buttons);
    // As wide as the list's columns once they are set, as far as the screen has room.
    resize(640, 520);

    connect(add, &QPushButton::clicked, this, &CProcCodeLibDlg::OnOK);
    connect(edit, &QPushButton::clicked, this, &CProcCodeLibDlg::EditSelectedCode);
    connect(remove, &QPushButton::clicked, this, &CProcCodeLibDlg::DeleteSelectedCodes);
    connect(import, &QPushButton::clicked, this, &CProcCodeLibDlg::onImport);
    connect(exportButton, &QPushButton::clicked, this, &CProcCodeLibDlg::onExport);
    connect(report, &QPushButton::clicked, this, [] { libraryui::RunReport("ProcCodeLibraries.Special.rpt"); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // textActivated is raised by the user's choice, not by setCurrentText, so OnInitDialog and
    // OnSelectLibrary can set the box without calling this slot again.
    connect(library_box_, &QComboBox::textActivated, this, &CProcCodeLibDlg::OnSelectLibrary);
    // editingFinished also comes on Enter, so an amount is put in currency form before the default
    // button reads the box.
    connect(charge_, &QLineEdit::editingFinished, this, [this] { OnAmountLeft(charge_); });
    connect(allowed_, &QLineEdit::editingFinished, this, [this] { OnAmountLeft(allowed_); });
    // Keeps the code and product code that EditSelectedCode searches by. Column 5 is shown blank
    // when the product code equals the code, so a blank cell is turned back into the code: code
    // "X1" with an empty cell gives the pair "X1", "X1".
    connect(list_, &LibraryList::rowSelected, this, [this](int row) {
        selectedCode_ = s(list_->Text(row, 0));
        selectedProductCode_ = list_->Text(row, 5).isEmpty() ? selectedCode_ : s(list_->Text(row, 5));
    });
    // The row number is ignored; what gets loaded is the pair kept by the last rowSelected.
    connect(list_, &LibraryList::rowDoubleClicked, this, [this](int) { EditSelectedCode(); });
    connect(list_, &LibraryList::headingClicked, this, &CProcCodeLibDlg::SortByColumn);
}

// Qt sends a show event each time the dialog is shown. The flag keeps a second showing from adding
// the library and category names to the boxes again.
void CProcCodeLibDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!initialized_) OnInitDialog();
}

// Put together afresh for each store call, so a change of library_, of the sharing setting or of
// the current contract takes effect with the next call.
ProcScope CProcCodeLibDlg::scope() const { return ProcScope{library_, UseSameCodesAllGroups(), CurrentContractId()}; }

void CProcCodeLibDlg::OnInitDialog() {
    initialized_ = true;
    library_box_->addItem(QStringLiteral("<New>"));
    try {
        const auto names = QueryProcedureLibraryNames(SharedDatabase(), UseSameCodesAllGroups(), CurrentContractId());
        for (const std::string& name : names) library_box_->addItem(q(name));
        // The starting library has to be selectable even when the stored names do not include it.
        if (std::find(names.begin(), names.end(), "Default") == names.end()) library_box_->addItem(QStringLiteral("Default"));
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("OnInitDialog: Load Library Names: ", error);
    }
    library_box_->model()->sort(0);
    library_box_->setCurrentText(QStringLiteral("Default"));
    library_ = "Default";
    // Each list has its own try block, so a failure on the categories still lets the
    // sub-categories load. The flag picks both the query and the error text.
    const std::pair<QComboBox*, bool> lists[] = {{category_, false}, {subCategory_, true}};
    for (const auto& [box, sub] : lists) {
        try {
            for (const std::string& name : ProcCategories(SharedDatabase(), sub)) box->addItem(q(name));
            // Qt selects the first item added to an empty combo box. Without this reset a new code
            // would start with the first category already filled in.
            box->setCurrentIndex(-1);
        } catch (const qv::DbError& error) {
            libraryui::TellDbError(sub ? "OnInitDialog: Load ProcSubCategory Names: " : "OnInitDialog: Load Category Names: ",
                                   error);
        }
    }
    using Column = LibraryList::Column;
    // The position here is the column number used elsewhere: LoadListBox must fill its cells in
    // this order, and the selection handler reads the code from 0 and the product code from 5.
    list_->SetColumns({Column{"Code", 50}, Column{"Modifier", 50}, Column{"Charge", 60, Qt::AlignRight, 5},
                       Column{"Allowed", 60, Qt::AlignRight, 5}, Column{"Adjust", 60, Qt::AlignRight, 5},
                       Column{"Product Code", 50}, Column{"NDC Code", 50}, Column{"Description", 200},
                       Column{"Category", 200}, Column{"Sub-Category", 200}});
    LoadListBox();
    qv::ui::widenToShowColumns(this, list_);
}

// Collects the rows aside and hands them over once the query has succeeded, so after a database
// error the list still shows its former rows.
void CProcCodeLibDlg::LoadListBox() {
    std::vector<LibraryList::Row> rows;
    try {
        for (const ProcRow& row : ListProcCodes(SharedDatabase(), scope(), sortColumn_, ascending_)) {
            // The product cell stays blank when it would repeat the code. The id travels with the
            // row, outside the visible cells, for DeleteSelectedCodes to use.
            rows.push_back({{q(row.code), q(row.modifier), q(FormatCurrencyValue(row.charge)),
                             q(FormatCurrencyValue(row.allowed)), q(FormatCurrencyValue(row.adjust)),
                             row.productCode == row.code ? QString() : q(row.productCode), q(row.ndcCode),
                             q(row.description), q(row.category), q(row.subCategory)},
                            row.id});
        }
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("CProcCodeLibDlg::LoadListBox: ", error);
        return;
    }
    list_->SetRows(std::move(rows));
    // Blanked product cells differ from the stored values, so this column is sorted again by what
    // the list shows, as a click on its heading does.
    if (sortColumn_ == 5) list_->SortRows(5, ascending_);
}

void CProcCodeLibDlg::clearEntry() {
    for (QLineEdit* box : {code_, modifiers_, charge_, allowed_, adjustment_, productCode_, ndcCode_, description_}) box->clear();
    category_->setCurrentIndex(-1);
    // A typed category may match no list item, so the text is emptied as well as the index.
    category_->setEditText({});
    subCategory_->setCurrentIndex(-1);
    subCategory_->setEditText({});
    cmn_->setChecked(false);
    coPay_->setChecked(false);
}

// Serves the Add button, Enter and accept(). It makes no difference between a new code and one
// loaded by EditSelectedCode: the complete set of values goes to the store in both cases, with the
// amounts as text.
void CProcCodeLibDlg::OnOK() {
    // Enter on an empty form ends here, without a message or a database call.
    if (code_->text().isEmpty()) return;
    ProcCodeValues values;
    values.code = s(code_->text());
    values.charge = s(charge_->text());
    values.description = s(description_->text());
    values.allowed = s(allowed_->text());
    values.adjustment = s(adjustment_->text());
    values.productCode = s(productCode_->text());
    values.modifier = s(modifiers_->text());
    // Takes the text and not the index, so a category typed for the first time is stored too.
    values.category = s(category_->currentText());
    values.subCategory = s(subCategory_->currentText());
    values.cmn = cmn_->isChecked();
    values.ndcCode = s(ndcCode_->text());
    values.coPay = coPay_->isChecked();
    try {
        AddOrModifyProcCode(SharedDatabase(), scope(), values);
    } catch (const qv::DbError& error) {
        // The boxes keep what was typed until it is stored.
        libraryui::TellDbError("OnAddOrModifyLib: ", error);
        return;
    }
    // Reached after a successful store only. The focus returns to the code box so that the next
    // code can be typed at once.
    clearEntry();
    LoadListBox();
    code_->setFocus();
}

// Reads the record from the database again instead of copying the list's cells, because the list
// has no columns for the two check boxes. When no record is found, the boxes keep their contents.
void CProcCodeLibDlg::EditSelectedCode() {
    if (selectedCode_.empty()) return;
    try {
        const auto row = FindProcCode(SharedDatabase(), scope(), selectedCode_, selectedProductCode_);
        if (row) {
            code_->setText(q(row->code));
            modifiers_->setText(q(row->modifier));
            charge_->setText(q(FormatCurrencyValue(row->charge)));
            allowed_->setText(q(FormatCurrencyValue(row->allowed)));
            // setText does not raise editingFinished, so the stored adjustment appears as saved
            // and is not recalculated from the two amounts above.
            adjustment_->setText(q(FormatCurrencyValue(row->adjust)));
            // Follows the list's convention: an empty box means the product code is the same as
            // the code.
            productCode_->setText(row->productCode == row->code ? QString() : q(row->productCode));
            ndcCode_->setText(q(row->ndcCode));
            description_->setText(q(row->description));
            category_->setEditText(q(row->category));
            subCategory_->setEditText(q(row->subCategory));
            cmn_->setChecked(row->cmn);
            coPay_->setChecked(row->coPay);
        }
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("EditSelectedCode: ", error);
    }
    code_->setFocus();
    // With the code selected, typing replaces it.
    code_->selectAll();
}

// Works through the selection one record at a time, each with its own database call, so a failure
// part way leaves the earlier deletions in place.
void CProcCodeLibDlg::DeleteSelectedCodes() {
    const std::vector<int> selected = list_->SelectedRows();
    if (selected.empty()) return;
    const std::string question = selected.size() == 1 ? "Are you sure you want to delete this code?"
                                                      : "Are you sure you want to delete these " +
                                                            std::to_string(selected.size()) + " codes?";
    if (!libraryui::AskBeforeChanging(question)) return;
    // From the bottom up, so the rows still to visit keep their places.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        try {
            if (DeleteProcCode(SharedDatabase(), list_->Data(*it))) {
                list_->RemoveRow(*it);
            } else {
                // The row stays in the list and the loop goes on with the next one, whereas a
                // database error ends the loop.
                libraryui::Tell("Could not find the procedure code.");
            }
        } catch (const qv::DbError& error) {
            libraryui::TellDbError("DeleteSelectedCodes: ", error);
            return;
        }
    }
    list_->clearSelection();
}

// "<New>" is a command, not a library: library_ holds it briefly, and each of the three branches
// below replaces it before LoadListBox builds its scope.
void CProcCodeLibDlg::OnSelectLibrary(const QString& name) {
    library_ = s(name);
    if (name == QStringLiteral("<New>")) {
        qv::TextQuestion question;
        question.caption = "Enter the new library name";
        question.prompt = "New Library Name:";
        const std::optional<std::string> typed = qv::messages().askText(question);
        // A typed name is only added to the box and made current; nothing is written to the
        // database at this point. Codes added afterwards go in under that name.
        if (typed && !typed->empty()) {
            library_ = *typed;
            library_box_->addItem(q(library_));
            library_box_->model()->sort(0);
            library_box_->setCurrentText(q(library_));
        } else if (typed) {
            // An empty answer falls back to the second line of the sorted box, and library_ is
            // read back from the box so the two agree.
            library_box_->setCurrentIndex(1);
            library_ = s(library_box_->currentText());
        } else {
            // No answer at all returns to "Default", which is added to the box first if it is
            // missing, since setCurrentText on a list that cannot be typed in selects existing
            // items only.
            library_ = "Default";
            if (library_box_->findText(QStringLiteral("Default")) < 0) {
                library_box_->addItem(QStringLiteral("Default"));
                library_box_->model()->sort(0);
            }
            library_box_->setCurrentText(QStringLiteral("Default"));
        }
    }
    LoadListBox();
}

// A first click on a heading sorts ascending and a repeated click reverses it: column 2, 2, 4
// gives ascending, descending, ascending. The stored column and direction are also passed to the
// query at the next LoadListBox.
void CProcCodeLibDlg::SortByColumn(int column) {
    // Has to come before sortColumn_ is overwritten; afterwards the comparison would find the
    // columns equal on each click.
    ascending_ = column != sortColumn_ ? true : !ascending_;
    sortColumn_ = column;
    list_->SortRows(column, ascending_);
}

// An empty box becomes a formatted zero, and text that does not parse as money is left as typed.
// The adjustment is then recalculated from both boxes, whichever was left.
void CProcCodeLibDlg::OnAmountLeft(QLineEdit* box) {
    const QString text = box->text().isEmpty() ? QStringLiteral("0") : box->text();
    if (const auto amount = qv::locale::parseMoney(s(text))) box->setText(q(qv::locale::formatCurrency(*amount)));
    const auto charge = qv::locale::parseMoney(s(charge_->text()));
    const auto allowed = qv::locale::parseMoney(s(allowed_->text()));
    // Both amounts must be above zero; otherwise the adjustment keeps its present text. A charge
    // of 150 with 110 allowed gives 40, replacing anything typed there, and 100 with 120 allowed
    // gives -20.
    if (charge && allowed && *charge > qv::Currency() && *allowed > qv::Currency())
        adjustment_->setText(q(qv::locale::formatCurrency(*charge - *allowed)));
}

void CProcCodeLibDlg::onImport() {
    const QString path = libraryui::ChooseImportFile(this);
    // An empty path means that no file was chosen.
    if (!path.isEmpty()) ImportFrom(path);
}

// Takes the path as an argument, so an import can run without the file chooser. The codes go into
// the library selected at that moment.
void CProcCodeLibDlg::ImportFrom(const QString& path) {
    // The first callback receives the file's form from ImportAndTell, and the second reloads the
    // list. The first captures by reference, so it must run before this method returns.
    libraryui::ImportAndTell(
        path, [&](CodeFileForm form) { return ImportProcCodeFile(SharedDatabase(), scope(), s(path), form); },
        [this] { LoadListBox(); });
    code_->setFocus();
}

void CProcCodeLibDlg::onExport() {
    const QString path = libraryui::ChooseExportFile(this);
    if (!path.isEmpty()) ExportTo(path);
}

// Passes the scope, not the list's selection or sort order, so selecting rows does not narrow the
// export.
void CProcCodeLibDlg::ExportTo(const QString& path) {
    libraryui::ExportAndTell([&] { return ExportProcCodes(SharedDatabase(), scope(), s(path)); });
}
