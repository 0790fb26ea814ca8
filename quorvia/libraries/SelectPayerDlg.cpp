// "Select Payer": one payer for the calling screen, with the Payer Library a click away.
#include "quorvia/libraries/SelectPayerDlg.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/libraries/LibraryList.h"
#include "quorvia/libraries/LibraryUi.h"
#include "quorvia/libraries/PayerLibraryDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using qv::ui::q;

// Kept apart from the Payer Library's, for as long as the program runs.
int selectPayerSortColumn = -1;
// Read by FillList only once a heading has been clicked; while the column is -1 the rows stay in
// the order ListPayers gives.
bool selectPayerAscending = true;

}  // namespace

CSelectPayerDlg::CSelectPayerDlg(QWidget* parent)
    : QDialog(parent), runLibrary_([](QWidget* owner) { CPayerLibraryDlg(owner).exec(); }) {
    setWindowTitle(QStringLiteral("Select Payer"));
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    list_ = new LibraryList(this);
    qv::ui::setControlId(list_, IDC_LIST);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    qv::ui::setControlId(ok_, 1);
    ok_->setDefault(true);
    auto* cancel = libraryui::Button(QStringLiteral("Cancel"), 2, this);
    auto* library = libraryui::Button(QStringLiteral("&Payer Library"), IDC_PAYER_LIBRARY, this);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addWidget(library);
    layout->addLayout(buttons);
    resize(560, 400);

    using Column = LibraryList::Column;
    list_->SetColumns({Column{"Name", 130}, Column{"Address 1", 95}, Column{"Address 2", 95},
                       Column{"ST", 35, Qt::AlignHCenter}, Column{"Payer ID", 65, Qt::AlignHCenter},
                       Column{"Ins Type Code", 65, Qt::AlignHCenter}});
    // Filled only after the columns exist, since FillList fits all six by index; the window is
    // then widened to the fitted widths.
    FillList();
    qv::ui::widenToShowColumns(this, list_);

    // Goes to this class's accept, as the double click does, so the payer is read before the
    // dialog closes.
    connect(ok_, &QPushButton::clicked, this, &CSelectPayerDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(library, &QPushButton::clicked, this, [this] {
        // The default runner returns when the Payer Library is closed; payers may have been added,
        // changed or deleted by then, so the list is read again.
        runLibrary_(this);
        FillList();
    });
    connect(list_, &LibraryList::rowSelected, this, [this](int row) {
        selectedKey_ = list_->Data(row);
        ok_->setEnabled(true);
    });
    connect(list_, &LibraryList::rowDeselected, this, [this](int) {
        // -1 means no row is selected. OK starts enabled, so before any selection accept can still
        // take the keyboard's row.
        selectedKey_ = -1;
        ok_->setEnabled(false);
    });
    connect(list_, &LibraryList::rowDoubleClicked, this, [this](int) { accept(); });
    connect(list_, &LibraryList::headingClicked, this, &CSelectPayerDlg::SortByColumn);
}

void CSelectPayerDlg::FillList() {
    std::vector<LibraryList::Row> rows;
    try {
        for (const PayerRecord& payer : ListPayers(SharedDatabase()))
            rows.push_back({{q(payer.name), q(payer.addr1), q(payer.addr2), q(payer.state), q(payer.payerId), q(payer.recCode)},
                            payer.key});
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("OnPayerLibrary2: ", error);
    }
    // After a database error the rows are empty, so the list is cleared instead of showing old
    // payers.
    list_->SetRows(std::move(rows));
    qv::ui::fitColumnsToTexts(list_, {0, 1, 2, 3, 4, 5});
    // The key from before the refill may belong to a payer that is gone.
    selectedKey_ = -1;
    if (selectPayerSortColumn >= 0) list_->SortRows(selectPayerSortColumn, selectPayerAscending);
}

void CSelectPayerDlg::SortByColumn(int column) {
    // Must run before the column is stored, as it compares with the previous one. Clicking column
    // 0, 0, then 3 gives ascending, descending, ascending.
    selectPayerAscending = column != selectPayerSortColumn ? true : !selectPayerAscending;
    selectPayerSortColumn = column;
    list_->SortRows(column, selectPayerAscending);
}

void CSelectPayerDlg::accept() {
    std::int64_t key = selectedKey_;
    // The list shows the row the keyboard stands on before any row is selected: Enter takes it.
    if (key == -1 && list_->currentIndex().isValid()) key = list_->Data(list_->currentIndex().row());
    if (key == -1) {
        libraryui::Tell("Choose a payer in the list first.", qv::MessageIcon::Information);
        return;
    }
    try {
        // Reads the whole record by key, because the list rows lack city, zip and other fields. If
        // the payer is gone or the read fails, the dialog still closes and chosenKey_ stays -1, so
        // callers must ask GetSelectedPayer and not rely on the dialog's result.
        if (const auto payer = GetPayer(SharedDatabase(), key)) {
            chosen_ = *payer;
            chosenKey_ = payer->key;
        }
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("OnPayerLibrary2: ", error);
    }
    QDialog::accept();
}

bool CSelectPayerDlg::GetSelectedPayer(PayerRecord& payer) const {
    if (chosenKey_ == -1) return false;
    // Copied member by member: a field added to PayerRecord reaches the caller only when it is
    // listed here too.
    payer.key = chosen_.key;
    payer.name = chosen_.name;
    payer.addr1 = chosen_.addr1;
    payer.addr2 = chosen_.addr2;
    payer.city = chosen_.city;
    payer.state = chosen_.state;
    payer.zip = chosen_.zip;
    payer.recCode = chosen_.recCode;
    payer.payerId = chosen_.payerId;
    payer.idExt = chosen_.idExt;
    payer.partnership = chosen_.partnership;
    return true;
}
