// "Payer Library": the insurance payers, with a delete that repairs what pointed to the payer.
#include "quorvia/libraries/PayerLibraryDlg.h"

#include "platform/ui/BoundColumn.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/controls/ColumnListCombo.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/edi/x837/GuideCodes.h"
#include "quorvia/libraries/LibraryList.h"
#include "quorvia/libraries/LibraryUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <charconv>
#include <optional>

namespace {

using qv::ui::q;

// This dialog's own remembered order, for as long as the program runs.
int sortColumnMemory = -1;
// Works with sortColumnMemory, where -1 means no heading has been clicked yet and the payers stay
// in the order ListPayers gives. Both are shared by all instances, so a reopened dialog sorts as
// the last one did.
bool ascendingMemory = true;

struct EditSpec {
    int id;
    int limit;
};

// What the claim file can carry: a typed code in capitals, or the beginning of one.
class InsuranceTypeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The input is changed in place, so the box shows capitals as the user types. An empty text is
    // acceptable because a payer may have no type code.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        if (input.isEmpty() || IsInsuranceTypeCode(input.toStdString())) return Acceptable;
        // The beginning of a code has to count as Intermediate: were it Invalid, the first
        // keystroke would be refused and no longer code could be typed. Such a beginning can still
        // be in the box at saving time, which is why OnAddSave checks the code again.
        for (const GuideCodeList* list : {&guidecodes::PayerType, &guidecodes::MedicareSecondaryType})
            for (const GuideCode& each : list->codes)
                if (QString::fromUtf8(each.code).startsWith(input)) return Intermediate;
        return Invalid;
    }
};

}  // namespace

// A code from either list will do. Both callers here deal with an empty code before asking.
bool IsInsuranceTypeCode(const std::string& code) {
    return guidecodes::PayerType.allows(code) || guidecodes::MedicareSecondaryType.allows(code);
}

// The order matters. createPayerFields makes the boxes that fillTypeCodes and clearPayerFields
// write to, and list_ must exist before fillList. clearPayerFields follows fillTypeCodes, so the
// type box's text is set last. The list's signals are connected at the end, when nothing more is
// being filled.
CPayerLibraryDlg::CPayerLibraryDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Payer Library"));
    qv::ui::setControlId(this, IDD);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createPayerFields());
    auto* listCaption = new QLabel(QStringLiteral("Se&lect a payer then click the Edit or Delete buttons:"), this);
    layout->addWidget(listCaption);
    list_ = new LibraryList(this);
    qv::ui::setControlId(list_, IDC_LIST);
    listCaption->setBuddy(list_);
    layout->addWidget(list_, 1);
    layout->addLayout(createButtons());
    resize(640, 640);
    fillList();
    fillTypeCodes();
    clearPayerFields();
    connectList();
}

QGridLayout* CPayerLibraryDlg::createPayerFields() {
    auto* grid = new QGridLayout;
    // Makes a line edit and files it in edits_ under its control id, which is how showPayer and
    // OnAddSave reach it later. The limit keeps a typed text within the length given for its
    // column.
    auto edit = [&](int id, const char* column, int limit) {
        auto* box = new QLineEdit(this);
        qv::ui::setControlId(box, id);
        qv::ui::setBoundColumn(box, "Payer Table", column);
        box->setMaxLength(limit);
        edits_[id] = box;
        // textEdited comes only from the user's typing, not from setText, so loading a payer does
        // not mark it as changed.
        connect(box, &QLineEdit::textEdited, this, [this] { changed_ = true; });
        return box;
    };
    int row = 0;
    // Each caption's Alt letter goes to its field (the city for "City/State/Zip").
    auto line = [&](const char* label, QWidget* control, QWidget* buddy = nullptr) {
        auto* caption = new QLabel(QString::fromUtf8(label), this);
        caption->setBuddy(buddy ? buddy : control);
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row++, 1);
    };
    line("Payer &Name:", edit(IDC_PAYER_NAME, "PayerName", 50));
    line("Street Address &1:", edit(IDC_ADDRESS1, "PayerAddr1", 50));
    line("Street Address &2:", edit(IDC_ADDRESS2, "PayerAddr2", 50));
    auto* cityRow = new QWidget(this);
    auto* cityLayout = new QHBoxLayout(cityRow);
    cityLayout->setContentsMargins(0, 0, 0, 0);
    cityLayout->addWidget(edit(IDC_CITY, "PayerCity", 20), 3);
    cityLayout->addWidget(edit(IDC_STATE, "PayerState", 2), 1);
    cityLayout->addWidget(edit(IDC_ZIP, "PayerZip", 10), 2);
    // cityRow is only a container and takes no typing, so the caption's Alt letter is sent to the
    // city box. That box is already in edits_, because the row was filled first.
    line("&City/State/Zip:", cityRow, edits_[IDC_CITY]);
    line("Payer &ID:", edit(IDC_PAYER_ID, "PayerID", 80));
    type_ = new CColumnListCombo(this);
    qv::ui::setControlId(type_, IDC_INS_TYPE);
    qv::ui::setBoundColumn(type_, "Payer Table", "PayerRecCode");
    type_->setEditable(true);
    line("Ins. T&ype Code:", type_);
    line("Telep&hone:", edit(IDC_PHONE, "PayerPhoneNumber", 25));
    line("&Office Num:", edit(IDC_OFFICE, "OfficeNumber", 30));
    notes_ = new QPlainTextEdit(this);
    qv::ui::setControlId(notes_, IDC_NOTES);
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        // A plain text edit has no textEdited signal, and textChanged also comes when showPayer
        // sets the notes. The focus is used to tell typing from loading.
        if (notes_->hasFocus()) changed_ = true;
    });
    line("Payer No&tes:", notes_);
    auto* followRow = new QWidget(this);
    auto* followLayout = new QHBoxLayout(followRow);
    followLayout->setContentsMargins(0, 0, 0, 0);
    auto* followCaption = new QLabel(QStringLiteral("Automatically enter a &followup date for "), this);
    followLayout->addWidget(followCaption);
    followLayout->addWidget(edit(IDC_FOLLOWUP, "PayerFollowupDays", 10));
    // The buddy can be set only after edit() has made the follow-up box, although the caption
    // stands before it in the row.
    followCaption->setBuddy(edits_[IDC_FOLLOWUP]);
    followLayout->addWidget(new QLabel(
        QStringLiteral("days after the claim has been printed or exported (leave 0 for no followup)."), this));
    grid->addWidget(followRow, row++, 0, 1, 2);
    suppress_ = new QCheckBox(QStringLiteral("Su&ppress address when printing paper claims."), this);
    qv::ui::setControlId(suppress_, IDC_SUPPRESS);
    grid->addWidget(suppress_, row++, 0, 1, 2);
    ignore_ = new QCheckBox(QStringLiteral("I&gnore the rendering provider selection when printing or exporting claims."), this);
    qv::ui::setControlId(ignore_, IDC_IGNORE_RENDERING);
    grid->addWidget(ignore_, row++, 0, 1, 2);
    return grid;
}

QHBoxLayout* CPayerLibraryDlg::createButtons() {
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&Add/Save"), this);
    qv::ui::setControlId(save, 1);
    // Enter saves from the line edits; the other buttons come from libraryui, which keeps them
    // from taking Enter over.
    save->setDefault(true);
    auto* editButton = libraryui::Button(QStringLiteral("&Edit"), IDC_EDIT, this);
    auto* remove = libraryui::Button(QStringLiteral("&Delete"), IDC_DELETE, this);
    auto* listReport = libraryui::ReportButton(QStringLiteral("List &Report"), IDC_LIST_REPORT, this);
    auto* usageReport = libraryui::ReportButton(QStringLiteral("U&sage Report"), IDC_USAGE_REPORT, this);
    auto* close = libraryui::Button(QStringLiteral("Close"), 2, this);
    for (QPushButton* each : {save, editButton, remove, listReport, usageReport, close}) buttons->addWidget(each);
    connect(save, &QPushButton::clicked, this, &CPayerLibraryDlg::OnAddSave);
    connect(editButton, &QPushButton::clicked, this, &CPayerLibraryDlg::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CPayerLibraryDlg::OnDelete);
    connect(listReport, &QPushButton::clicked, this, [] { libraryui::RunReport("PayerLibrary.Special.rpt"); });
    connect(usageReport, &QPushButton::clicked, this, [] { libraryui::RunReport("PayerUsage.Special.rpt"); });
    // Close goes through the dialog's own reject, which asks about unsaved changes before closing.
    connect(close, &QPushButton::clicked, this, &CPayerLibraryDlg::reject);
    return buttons;
}

void CPayerLibraryDlg::fillList() {
    using Column = LibraryList::Column;
    // These five columns must match, in number and order, the texts that FillPayerList puts into
    // each row. They are set before the first fill because the fitting and sorting there need
    // them.
    list_->SetColumns({Column{"Name", 130}, Column{"Address", 150}, Column{"ST", 35, Qt::AlignHCenter},
                       Column{"Payer ID", 95, Qt::AlignHCenter}, Column{"Ins Type Code", 65, Qt::AlignHCenter}});
    FillPayerList();
    // The names are read whole where they are listed: the window opens as wide as the columns
    // fitted to them, as far as the screen has room.
    qv::ui::widenToShowColumns(this, list_);
}

void CPayerLibraryDlg::fillTypeCodes() {
    // The descriptions begin with a blank, which sets them off from their codes.
    auto addCodes = [this](const GuideCodeList& list) {
        for (const GuideCode& code : list.codes)
            type_->AddRow({QString::fromUtf8(code.code), QLatin1Char(' ') + QString::fromUtf8(code.description)});
    };
    addCodes(guidecodes::PayerType);
    type_->AddRow({QString(), QStringLiteral(" If sending secondary claims directly to Medicare, use one of the codes below")});
    addCodes(guidecodes::MedicareSecondaryType);
    // This and the validator need the line edit that setEditable(true) created in
    // createPayerFields. The limit applies to the code alone; the description is only for the
    // drop-down list.
    type_->lineEdit()->setMaxLength(2);
    type_->setValidator(new InsuranceTypeValidator(type_));
}

void CPayerLibraryDlg::connectList() {
    // The key is kept rather than the row, because a sort moves the rows. -1 stands for nothing
    // selected, and OnEdit and OnDelete test for it.
    connect(list_, &LibraryList::rowSelected, this, [this](int row) { selectedKey_ = list_->Data(row); });
    connect(list_, &LibraryList::rowDeselected, this, [this](int) { selectedKey_ = -1; });
    connect(list_, &LibraryList::rowDoubleClicked, this, [this](int) {
        // A save refused, or stopped at one of its questions, keeps what was typed: the other payer
        // is not loaded over it.
        if (changed_ && libraryui::AskYesNo("Changes have been made to this entry, do you want to save your changes?") &&
            !OnAddSave())
            return;
        OnEdit();
    });
    connect(list_, &LibraryList::headingClicked, this, &CPayerLibraryDlg::SortByColumn);
}

void CPayerLibraryDlg::FillPayerList() {
    std::vector<LibraryList::Row> rows;
    try {
        // The payer's key goes along as the row's number, which is what selectedKey_ is read from.
        // The rows are gathered apart from the list, so a database error leaves the old list and
        // its selection standing.
        for (const PayerRecord& payer : ListPayers(SharedDatabase()))
            rows.push_back({{q(payer.name), q(payer.addr1), q(payer.state), q(payer.payerId), q(payer.recCode)}, payer.key});
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("OnPayerLibrary2: ", error);
        return;
    }
    list_->SetRows(std::move(rows));
    qv::ui::fitColumnsToTexts(list_, {0, 1, 2, 3, 4});
    // Replacing the rows drops the selection without a rowDeselected signal, so the key has to be
    // reset by hand. Otherwise Edit or Delete would act on a payer that is no longer highlighted.
    selectedKey_ = -1;
    // The fresh rows come in the order ListPayers gives, so the remembered order is applied again
    // after each fill.
    if (sortColumnMemory >= 0) list_->SortRows(sortColumnMemory, ascendingMemory);
}

// Fills the form from a record and keeps the whole record in shown_. OnAddSave starts from that
// copy, so the values without a box on the form survive an edit, and nameIsMeant compares the
// typed name with the one loaded. It leaves editedKey_ alone; the callers set that.
void CPayerLibraryDlg::showPayer(const PayerRecord& payer) {
    shown_ = payer;
    const std::pair<int, const std::string*> texts[] = {
        {IDC_PAYER_NAME, &payer.name}, {IDC_ADDRESS1, &payer.addr1}, {IDC_ADDRESS2, &payer.addr2},
        {IDC_CITY, &payer.city},       {IDC_STATE, &payer.state},    {IDC_ZIP, &payer.zip},
        {IDC_PAYER_ID, &payer.payerId}, {IDC_PHONE, &payer.phone},   {IDC_OFFICE, &payer.office}};
    for (const auto& [id, text] : texts) edits_[id]->setText(q(*text));
    edits_[IDC_FOLLOWUP]->setText(QString::number(payer.followupDays));
    notes_->setPlainText(q(payer.notes));
    type_->setEditText(q(payer.recCode));
    suppress_->setChecked(payer.suppressAddress);
    ignore_->setChecked(payer.ignoreRendering);
}

void CPayerLibraryDlg::clearPayerFields() {
    showPayer(PayerRecord{});
    // 0 makes the next save an addition. With the blank record in shown_, nothing of the payer
    // shown before carries over into the new one.
    editedKey_ = 0;
}

void CPayerLibraryDlg::OnEdit() {
    if (selectedKey_ == -1) return;
    try {
        // The payer is read again by key, because a list row holds only five of its texts. If it
        // is no longer stored, the form stays as it is.
        const auto payer = GetPayer(SharedDatabase(), selectedKey_);
        if (!payer) return;
        showPayer(*payer);
        // From here on Add/Save changes this payer instead of adding one.
        editedKey_ = payer->key;
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("GetPayer: ", error);
    }
}

// Returns true only when the payer has been stored. Every check and question comes before
// SavePayer, so a false leaves both the library and the typed fields unchanged, and the callers
// use it to stay where they are.
bool CPayerLibraryDlg::OnAddSave() {
    const std::string followText = edits_[IDC_FOLLOWUP]->text().trimmed().toStdString();
    int followup = -1;
    // from_chars stops at the first character that is not part of the number, so the end is
    // compared too: "12a" reads 12 but ends early and is refused. "-5" and "1000" read whole and
    // fail the range, "+5" is not read at all, and "007" gives 7.
    const auto [end, error] = std::from_chars(followText.data(), followText.data() + followText.size(), followup);
    if (followText.empty() || error != std::errc() || end != followText.data() + followText.size() || followup < 0 ||
        followup > 999) {
        libraryui::Tell("Please enter an integer between 0 and 999.", qv::MessageIcon::Warning);
        edits_[IDC_FOLLOWUP]->setFocus();
        return false;
    }
    // The caption row between the two groups stands for no code.
    const std::string typeCode = type_->currentText().left(2).trimmed().toUpper().toStdString();
    if (!typeCode.empty() && !IsInsuranceTypeCode(typeCode)) {
        // An entry saved before the list was checked may hold one, or the beginning of one was typed.
        libraryui::Tell("\"" + typeCode + "\" is not an insurance type code: choose the \"Ins. Type Code:\" from its list, "
                        "or leave it empty.",
                        qv::MessageIcon::Warning);
        type_->setFocus();
        return false;
    }
    if (edits_[IDC_PAYER_NAME]->text().isEmpty() &&
        !libraryui::AskBeforeChanging("This payer does not have a name, are you sure you want to add it?"))
        return false;
    // The question about the name comes last, so the library is searched only for an entry that
    // has passed the other checks.
    if (!nameIsMeant()) return false;
    // The copy brings along what the form has no box for; the key then decides between adding (0)
    // and changing.
    PayerRecord payer = shown_;
    payer.key = editedKey_;
    // idExt and partnership cannot be entered here, so a new payer gets them as empty strings.
    if (editedKey_ == 0) payer.idExt = payer.partnership = std::string();
    payer.name = edits_[IDC_PAYER_NAME]->text().toStdString();
    payer.addr1 = edits_[IDC_ADDRESS1]->text().toStdString();
    payer.addr2 = edits_[IDC_ADDRESS2]->text().toStdString();
    payer.city = edits_[IDC_CITY]->text().toStdString();
    payer.state = edits_[IDC_STATE]->text().toStdString();
    payer.zip = edits_[IDC_ZIP]->text().toStdString();
    payer.payerId = edits_[IDC_PAYER_ID]->text().toStdString();
    payer.phone = edits_[IDC_PHONE]->text().toStdString();
    payer.office = edits_[IDC_OFFICE]->text().toStdString();
    // The notes box has no maximum length of its own as the line edits do, so the text is cut to
    // 255 characters here.
    payer.notes = notes_->toPlainText().left(255).toStdString();
    payer.recCode = typeCode;
    payer.followupDays = followup;
    payer.suppressAddress = suppress_->isChecked();
    payer.ignoreRendering = ignore_->isChecked();
    try {
        SavePayer(SharedDatabase(), payer);
    } catch (const qv::DbError& error) {
        // What was typed stays, so a failed save loses nothing.
        libraryui::TellDbError("AddOrModifyCode: ", error);
        return false;
    }
    changed_ = false;
    // Clearing resets editedKey_ to 0, so another press of Enter cannot write to the payer just
    // saved. The list is then read again to show the stored entry.
    clearPayerFields();
    FillPayerList();
    edits_[IDC_PAYER_NAME]->setFocus();
    return true;
}

// Two payers of one name may be meant (one payer's two claim offices), but more often the second
// is typed in by someone who did not find the first: the clerk says which, and Enter keeps the
// library as it is. A payer keeps its own name without a question.
bool CPayerLibraryDlg::nameIsMeant() {
    const std::string name = edits_[IDC_PAYER_NAME]->text().toStdString();
    // An empty name has already had its question in OnAddSave. A payer being edited is looked up
    // only if its name differs from the loaded one, so changing just its phone number asks
    // nothing.
    if (name.empty() || (editedKey_ != 0 && name == shown_.name)) return true;
    std::optional<PayerRecord> namesake;
    try {
        namesake = FindPayerNamed(SharedDatabase(), name, editedKey_);
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("AddOrModifyCode: ", error);
        // When the search fails, it is unknown whether the name is taken, so the save is refused
        // instead of going ahead.
        return false;
    }
    if (namesake && !libraryui::AskBeforeChanging(SameNameQuestion(*namesake))) {
        edits_[IDC_PAYER_NAME]->setFocus();
        return false;
    }
    return true;
}

// Describes the other payer by whatever is stored of it, so the user can tell the two apart. With
// city "Dayton", state "OH" and ID "123" the name is followed by " (Dayton, OH; payer ID 123)".
// With only the ID it is " (payer ID 123)", and with nothing stored the brackets are left out.
std::string CPayerLibraryDlg::SameNameQuestion(const PayerRecord& namesake) {
    std::string where;
    for (const std::string* part : {&namesake.addr1, &namesake.city, &namesake.state}) {
        if (part->empty()) continue;
        where += (where.empty() ? "" : ", ") + *part;
    }
    if (!namesake.payerId.empty()) where += (where.empty() ? "payer ID " : "; payer ID ") + namesake.payerId;
    return "The Payer Library already has a payer named '" + namesake.name + "'" + (where.empty() ? "" : " (" + where + ")") +
           ".\n\nDo you want to save this payer under the same name as well?";
}

void CPayerLibraryDlg::OnDelete() {
    const std::int64_t key = selectedKey_;
    // With nothing selected, Delete just empties the form for a new entry.
    if (key == -1) {
        clearPayerFields();
        return;
    }
    try {
        bool remove = true;
        // A payer in use takes two answers: Yes to the report ends without a deletion, and No
        // leads to a second question on which Enter means No. A payer without patients is deleted
        // at once.
        if (CountPayerPatients(SharedDatabase(), key) > 0) {
            if (libraryui::AskYesNo("This payer is currently being used by one or more patients.  Would you like to see a "
                                    "report showing it's usage?")) {
                // The formula narrows the report to this payer; for key 42 it is "{Payer
                // Table.PayerKey}=42".
                if (qv::ReportsAvailable()) libraryui::RunReport("PayerUsage.Special.rpt", "{Payer Table.PayerKey}=" + std::to_string(key));
                else libraryui::Tell(std::string(qv::kReportsNotAvailable) + "  The payer was not deleted.", qv::MessageIcon::Information);
                remove = false;
            } else {
                remove = libraryui::AskBeforeChanging("Are you sure you want to delete this payer?");
            }
        }
        if (remove) {
            // The database comes first: if the delete throws, the row stays in the list, matching
            // what is still stored.
            DeletePayer(SharedDatabase(), key);
            // The position must be read before RemoveRow, since removing the row changes the
            // selection.
            const int row = list_->SelectedRow();
            list_->RemoveRow(row);
            // The selection stays at the same place, or moves up when the last row went: after
            // removing row 4 of rows 0 to 4, min(4, 3) selects row 3. An emptied list gives -1,
            // which clears the selection.
            list_->SelectRow(std::min(row, list_->RowCount() - 1));
            list_->setFocus();
        }
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("OnPayerdelete: ", error);
    }
    // The form may hold the payer just deleted. Clearing it sets editedKey_ to 0, so a later save
    // does not aim at a key that is gone. This also runs after a declined or failed delete.
    clearPayerFields();
}

void CPayerLibraryDlg::SortByColumn(int column) {
    // The comparison needs the previous column, so sortColumnMemory is updated only afterwards.
    // Clicking column 2 twice sorts it ascending, then descending; a click on column 0 after that
    // starts ascending again.
    ascendingMemory = column != sortColumnMemory ? true : !ascendingMemory;
    sortColumnMemory = column;
    list_->SortRows(column, ascendingMemory);
}

// A save that was refused keeps the dialog open with what was typed.
void CPayerLibraryDlg::reject() {
    // Escape and the window's close box arrive here as well as the Close button. Yes closes once
    // the save succeeds, and No closes without saving.
    if (changed_ && libraryui::AskYesNo("Changes have been made to this entry, do you want to save your changes?") &&
        !OnAddSave())
        return;
    QDialog::reject();
}
