// "Select a code": one code of one kind from the code or procedure code libraries, by keyword.
#include "quorvia/libraries/CodeLibAdv.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/libraries/LibraryList.h"
#include "quorvia/libraries/LibraryUi.h"
#include "quorvia/libraries/io/CodeLibraryStore.h"
#include "quorvia/libraries/io/LibraryOptions.h"
#include "quorvia/libraries/io/ProcCodeStore.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The two key functions name separate profile entries for procedure codes and for the short code
// kinds, because their lists have different columns and a remembered column number only has
// meaning within its own list.
const char* sortKey(bool procedures) { return procedures ? "Proc Code Lookup Sort Column" : "Code Lookup Sort Column"; }
const char* orderKey(bool procedures) {
    return procedures ? "Proc Code Lookup Sort Column Order" : "Code Lookup Sort Column Order";
}

using qv::ui::q;

}  // namespace

CCodeLibAdv::CCodeLibAdv(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Select a code"));
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    auto* keywordCaption = new QLabel(QStringLiteral("Enter &keyword to search for code:"), this);
    layout->addWidget(keywordCaption);
    auto* searchRow = new QHBoxLayout;
    keyword_ = new QLineEdit(this);
    keywordCaption->setBuddy(keyword_);
    qv::ui::setControlId(keyword_, IDC_KEYWORD);
    auto* search = libraryui::Button(QStringLiteral("&Search"), IDC_SEARCH, this);
    auto* clear = libraryui::Button(QStringLiteral("&Clear"), IDC_CLEAR, this);
    searchRow->addWidget(keyword_, 1);
    searchRow->addWidget(search);
    searchRow->addWidget(clear);
    layout->addLayout(searchRow);
    list_ = new LibraryList(this);
    qv::ui::setControlId(list_, IDC_LIST);
    layout->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    qv::ui::setControlId(ok, 1);
    // OK is the default button, so Enter in the keyword box arrives at accept(), which turns it
    // into a search.
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    qv::ui::setControlId(cancel, 2);
    layout->addWidget(buttons);
    resize(560, 420);

    connect(search, &QPushButton::clicked, this, &CCodeLibAdv::OnSearch);
    connect(clear, &QPushButton::clicked, this, &CCodeLibAdv::OnClear);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCodeLibAdv::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCodeLibAdv::reject);
    connect(list_, &LibraryList::rowSelected, this, &CCodeLibAdv::onRowSelected);
    // Calls the base accept() directly, so a double click closes the dialog without the keyword
    // focus test made in CCodeLibAdv::accept().
    connect(list_, &LibraryList::rowDoubleClicked, this, [this](int) { QDialog::accept(); });
    connect(list_, &LibraryList::headingClicked, this, &CCodeLibAdv::SortByColumn);
}

// Only fills the box. When called before the dialog is first shown, the text narrows the first
// load; later it takes effect at the next LoadListBox().
void CCodeLibAdv::SetKeyword(const std::string& keyword) { keyword_->setText(q(keyword)); }

void CCodeLibAdv::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!initialized_) OnInitDialog();
}

// The kind must be set before this runs, since it decides the columns, the profile keys and the
// library that is searched.
void CCodeLibAdv::OnInitDialog() {
    initialized_ = true;
    using Column = LibraryList::Column;
    if (procedures()) {
        list_->SetColumns({Column{"Code", 50}, Column{"Modifier", 50}, Column{"Charge", 70, Qt::AlignLeft, 5},
                           Column{"Product Code", 70}, Column{"Description", 270}});
    } else {
        list_->SetColumns({Column{"Code", 50}, Column{"Description", 460}});
    }
    // -1 stands for no remembered column, so the first click on any heading then sorts ascending.
    sortColumn_ = GetProfileInt("Defaults", sortKey(procedures()), -1);
    ascending_ = GetProfileInt("Defaults", orderKey(procedures()), 1) == 1;
    // Without a kind there is nothing to look up, so the list keeps its columns but gets no rows.
    if (kind_.empty()) return;
    LoadListBox();
    list_->SelectRow(0);
    // With a keyword already given the focus goes to the list, so that Enter takes the selected
    // code instead of searching again.
    if (keyword_->text().isEmpty()) keyword_->setFocus();
    else list_->setFocus();
}

// Rows are gathered in a local vector and handed to the list only at the end, so a database error
// leaves the earlier rows on screen.
void CCodeLibAdv::LoadListBox() {
    std::string keyword = keyword_->text().toStdString();
    const bool shared = UseSameCodesAllGroups();
    const std::int64_t group = CurrentContractId();
    std::vector<LibraryList::Row> rows;
    try {
        if (procedures()) {
            for (const ProcRow& row : LookupProcCodes(SharedDatabase(), ProcScope{library_, shared, group}, keyword,
                                                      sortColumn_, ascending_)) {
                // A product code equal to the code is shown blank, and onRowSelected() relies on
                // that: a blank cell adds no suffix to the chosen code.
                rows.push_back({{q(row.code), q(row.modifier), q(FormatCurrencyValue(row.charge)),
                                 row.productCode == row.code ? QString() : q(row.productCode), q(row.description)},
                                row.id});
            }
        } else {
            const auto found = codeSearch_.Lookup(SharedDatabase(), codeScope(), keyword, sortColumn_, ascending_);
            // The built-in places of service stand in when the lookup returns no rows for that
            // kind; the keyword is not applied to them here.
            const auto& shown = found.empty() && kind_ == "Place of Service" ? BuiltInPlacesOfService() : found;
            for (const CodeRow& row : shown) rows.push_back({{q(row.code), q(row.description)}, 0});
        }
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("CCodeLibAdv::LoadListBox Library Set: ", error);
        return;
    }
    if (keyword.empty()) keyword_->clear();
    list_->SetRows(std::move(rows));
    // The codes are kept once the list is shown: the first search of the dialog stays as quick as
    // a search that keeps nothing, and the next one, typed while they are read, finds them kept.
    if (!procedures()) {
        // A zero timer runs once control is back in the event loop. Passing this as context drops
        // the call if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            try {
                codeSearch_.Keep(SharedDatabase(), codeScope());
            } catch (const qv::DbError&) {
                // Nothing kept: the next search reads the codes and says what is wrong.
            }
        });
    }
}

// Short codes are looked up in the "Default" library; the name given to SetLibraryName() is used
// for procedure codes only.
CodeScope CCodeLibAdv::codeScope() const {
    return CodeScope{kind_, UseSameCodesAllGroups(), CurrentContractId(), "Default"};
}

void CCodeLibAdv::OnClear() {
    keyword_->clear();
    LoadListBox();
}

void CCodeLibAdv::SortByColumn(int column) {
    // Must come before sortColumn_ is changed. With column 1 ascending, a click on 1 gives
    // descending, and a click on 0 then gives ascending.
    ascending_ = column != sortColumn_ ? true : !ascending_;
    sortColumn_ = column;
    WriteProfileInt("Defaults", sortKey(procedures()), sortColumn_);
    WriteProfileInt("Defaults", orderKey(procedures()), ascending_ ? 1 : 0);
    // Reorders the rows already loaded without a query; the next LoadListBox() passes the same
    // column and direction to the lookup.
    list_->SortRows(column, ascending_);
}

// Takes the result from the cells as displayed, so the column numbers must match those set in
// OnInitDialog(), and the charge is the formatted text.
void CCodeLibAdv::onRowSelected(int row) {
    code_ = list_->Text(row, 0).toStdString();
    if (!procedures()) return;
    productCode_ = list_->Text(row, 3).toStdString();
    // Code 99213 with product code A1 becomes "99213/A1"; with a blank product cell it stays
    // "99213".
    if (!productCode_.empty()) code_ += "/" + productCode_;
    charge_ = list_->Text(row, 2).toStdString();
    modifier_ = list_->Text(row, 1).toStdString();
}

// Enter while typing a keyword searches and keeps the dialog open; with the focus elsewhere it
// closes with the selected code.
void CCodeLibAdv::accept() {
    if (keyword_->hasFocus()) {
        LoadListBox();
        return;
    }
    QDialog::accept();
}

// Selecting a row has already filled the code, so it is emptied here and a caller reading
// GetCode() after a cancel gets an empty string.
void CCodeLibAdv::reject() {
    code_.clear();
    charge_.clear();
    QDialog::reject();
}
