// "Physician/Organization Library": the providers and facilities claims name, with their IDs per payer.
#include "quorvia/libraries/PhyLibraryDlg.h"

#include "platform/ui/BoundColumn.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RadioRow.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/PersonName.h"
#include "quorvia/base/Profile.h"
#include "platform/ui/WindowLayout.h"
#include "quorvia/controls/HyperlinkStatic.h"
#include "quorvia/controls/TextGridComboBox.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/libraries/LibraryUi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using qv::textscan::trimBlanks;
using qv::ui::q;
using qv::ui::s;
// The text between '#' and ';' is the code stored in the cell; what follows is the wording shown.
// The last entry stores two blanks, which is not the same as an empty cell: an empty cell matches
// none of these codes and shows nothing.
const char* const IdTypeList =
    "#1C;Medicare Number-1C|#1D;Medicaid Number-1D|#1B;Blue Shield Number-1B|#G2;Commercial Number-G2|"
    "#G5;Site Number-G5|#1A;Blue Cross Number-1A|#1H;CHAMPUS Identification Number-1H|#FH;Clinic Number-FH|"
    "#1J;Facility ID Number-1J|#TJ;Federal Taxpayer's Indentification Number-TJ|#BQ;HMO Code Number-BQ|"
    "#LU;Location Number-LU|#B3;PPO Number-B3|#N5;Provider Plan Network Identification Number-N5|"
    "#X4;Clinical Lab Improvement Number-X4|#X5;SIA Prov Number-X5|#SY;Social Security Number-SY|"
    "#0B;State License Number-0B|#EI;Tax ID Number-EI|#1G;UPIN Number-1G|#U3;USIN-U3|"
    "#ZZ;Taxonomy-ZZ (for paper claims only)|#  ;Blank (for paper claims only)";

// The classifications offered at any time. fillClassifications adds "General" and "Attending"
// under its own conditions and sorts the result, so the order here does not reach the screen.
const char* const Classifications[] = {"Billing", "Facility", "Ordering", "Referring", "Rendering", "Supervising"};

// A grid column whose cells hold a stored value and show its text: the grid's "#value;text|"
// list form, edited with a drop-down list.
class ComboListDelegate : public QStyledItemDelegate {
public:
    // Splits the list at '|' and then at the first ';' of each piece. "#1C;Medicare Number-1C" has
    // its ';' at position 3, so the code is the two characters from position 1 and the text starts
    // at position 4. A piece without '#' or ';', such as the empty one a trailing '|' leaves, is
    // skipped.
    ComboListDelegate(const QString& list, QObject* parent) : QStyledItemDelegate(parent) {
        for (const QString& item : list.split('|')) {
            const int separator = item.indexOf(';');
            if (!item.startsWith('#') || separator < 0) continue;
            items_.emplace_back(item.mid(1, separator - 1), item.mid(separator + 1));
        }
    }
    // A value missing from the list is shown as stored instead of as a blank, so a row naming a
    // payer that is not in the list still shows its key.
    QString displayText(const QVariant& value, const QLocale&) const override {
        const QString stored = value.toString();
        for (const auto& [code, text] : items_)
            if (code == stored) return text;
        return stored;
    }
    // The text goes in as the visible item and the code as its data; setEditorData and
    // setModelData find and store by that data, never by the text.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        for (const auto& [code, text] : items_) box->addItem(text, code);
        return box;
    }
    // findData gives -1 for a code that is not in the list, and the box then opens with nothing
    // chosen.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toString()));
    }
    // Writes the code, not the wording. With nothing chosen the cell is left alone, so opening and
    // leaving the editor on an unlisted code keeps that code. A write emits the model's
    // dataChanged, which is how connectGridCells learns of the edit.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const auto* box = static_cast<QComboBox*>(editor);
        if (box->currentIndex() >= 0) model->setData(index, box->currentData().toString(), Qt::EditRole);
    }

private:
    // Code and text in list order, which is also the order of the drop-down.
    std::vector<std::pair<QString, QString>> items_;
};

// A field as wide as the characters it holds.
QLineEdit* sizedToCharacters(QLineEdit* box, int characters) {
    // The width is that many capital W's plus 12 pixels for the frame and margins. It is a display
    // width only: the middle name box is 6 characters wide yet accepts 25.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('W'))) + 12);
    return box;
}

// A titled group of the window whose fields stand in a form beside their captions.
std::pair<QGroupBox*, QFormLayout*> titledForm(QWidget* window, const char* title) {
    // The form is installed on the box and the box is a child of the window, so Qt deletes both
    // and callers keep no ownership.
    auto* box = new QGroupBox(QString::fromUtf8(title), window);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return {box, form};
}

// A field's caption whose Alt letter goes to the field.
QLabel* captionOf(const char* text, QWidget* field, QWidget* parent) {
    // A QLabel acts on the '&' letter in its text only when it has a buddy. Rows whose field is a
    // composite line need this, because the caption has to lead to one particular box inside it.
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(field);
    return label;
}

// Several fields on one line of a form, each with its share of the room left.
QWidget* fieldRow(QWidget* parent, std::initializer_list<std::pair<QWidget*, int>> parts) {
    // Adding the parts to this layout makes them children of the line, whatever parent they were
    // created with. A stretch of 0 keeps a part at its own size while the others share the
    // remaining width.
    auto* line = new QWidget(parent);
    auto* lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [part, stretch] : parts) lineLayout->addWidget(part, stretch);
    return line;
}

// The "Del" column: a press there asks to delete the row, it is never typed into.
class ReadOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Without an editor the view cannot start editing the cell; the press itself is handled in
    // connectGridCells.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

}  // namespace

// Builds the registry search address from whatever fields are filled; empty ones are left out
// altogether. A person named Smith in TX with no first name gives searchType=ind,
// subAction=Search, lastName=Smith and state=TX, in that order.
QString BuildNpiLink(const QString& host, bool person, const QString& lastName, const QString& firstName,
                     const QString& state) {
    QUrlQuery query;
    if (person) {
        query.addQueryItem(QStringLiteral("searchType"), QStringLiteral("ind"));
        query.addQueryItem(QStringLiteral("subAction"), QStringLiteral("Search"));
        if (!firstName.isEmpty()) query.addQueryItem(QStringLiteral("firstName"), firstName);
        if (!lastName.isEmpty()) query.addQueryItem(QStringLiteral("lastName"), lastName);
    } else {
        // An organization keeps its name in the last name field, so lastName is sent as orgName
        // here and firstName is ignored.
        query.addQueryItem(QStringLiteral("searchType"), QStringLiteral("org"));
        query.addQueryItem(QStringLiteral("subAction"), QStringLiteral("Search"));
        if (!lastName.isEmpty()) query.addQueryItem(QStringLiteral("orgName"), lastName);
    }
    if (!state.isEmpty()) query.addQueryItem(QStringLiteral("state"), state);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/NPPES/NPIRegistrySearch.do"));
    // Every character outside the unreserved set is encoded, '&', '=', '+' and '#' included.
    QString encoded;
    for (const auto& [key, value] : query.queryItems()) {
        if (!encoded.isEmpty()) encoded += '&';
        encoded += QString::fromUtf8(QUrl::toPercentEncoding(key)) + '=' + QString::fromUtf8(QUrl::toPercentEncoding(value));
    }
    // The text is already percent-encoded at this point. Strict mode takes it as it stands,
    // without trying to correct it.
    url.setQuery(encoded, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

// The build functions come first because they set the control pointers and fill edits_, which the
// filling steps below use without checking.
CPhyLibraryDlg::CPhyLibraryDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Physician/Facility Library"));
    qv::ui::setControlId(this, IDD);
    // The entries on the left; on the right the chosen entry in the groups of what it holds.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildEntryList(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(buildProviderGroup());
    right->addWidget(buildAddressGroup());
    right->addWidget(buildIdentifierGroup());
    right->addWidget(buildLegacyIdGroup(), 1);
    right->addWidget(buildNotesGroup(), 1);
    right->addWidget(new QLabel(QStringLiteral("Use the Tab key to move to the next field.  Enter to save."), this));
    right->addLayout(buildButtons());
    layout->addLayout(right, 2);
    resize(960, 760);

    // Opening, in its order: the link, the tax ID types, the classifications, the list and a new
    // entry, then the grid.
    UpdateNPILink();
    // The type and classification lists and the grid must be ready before StartNewRecord, which
    // selects rows in both lists and loads an empty set of ID numbers into the grid.
    fillTaxIdTypes();
    fillClassifications();
    setUpIdGrid();
    LoadListBox();
    StartNewRecord();
    // Connected last, so that the opening fill does not run the handlers meant for a person's
    // actions.
    connectEntryControls();
}

// The boxes outlive this object's own part: the one holding the focus reports its editing
// finished as it goes, and must not reach the dialog then.
CPhyLibraryDlg::~CPhyLibraryDlg() {
    // The boxes are deleted by the base class destructor, when edits_ is already destroyed, and
    // the slots connected to editingFinished look their boxes up in edits_. The null method drops
    // all connections of that signal to this dialog, whichever slot they lead to.
    for (const auto& [id, box] : edits_) disconnect(box, &QLineEdit::editingFinished, this, nullptr);
}

// Creates a text box and registers it in edits_ under its control ID, through which the rest of
// the dialog reaches it. A field built in another way would be missing there, and edits_.at would
// throw for it.
QLineEdit* CPhyLibraryDlg::newEdit(int id, const char* column, int limit, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    qv::ui::setControlId(box, id);
    qv::ui::setBoundColumn(box, "Physician Library Table", column);
    box->setMaxLength(limit);
    edits_[id] = box;
    // textEdited reports typing but not setText, so showing an entry or splitting a name does not
    // mark the entry changed through this connection.
    connect(box, &QLineEdit::textEdited, this, &CPhyLibraryDlg::markChanged);
    return box;
}

QGroupBox* CPhyLibraryDlg::buildEntryList() {
    auto* entries = new QGroupBox(QStringLiteral("Physicians and organizations"), this);
    auto* left = new QVBoxLayout(entries);
    list_ = new QListWidget(entries);
    qv::ui::setControlId(list_, IDC_LIST);
    // Because the list sorts itself, a row number says nothing about the record. LoadListBox
    // therefore stores the record key in each item.
    list_->setSortingEnabled(true);
    left->addWidget(list_, 1);
    return entries;
}

QGroupBox* CPhyLibraryDlg::buildProviderGroup() {
    auto [who, whoForm] = titledForm(this, "Provider");
    whoForm->addRow(QStringLiteral("&Full name (required):"), newEdit(IDC_FULL_NAME, "PhyName", 50, who));
    classification_ = new QComboBox(who);
    qv::ui::setControlId(classification_, IDC_CLASSIFICATION);
    whoForm->addRow(QStringLiteral("&Classification:"), classification_);
    person_ = new QRadioButton(QStringLiteral("&Person"), who);
    qv::ui::setControlId(person_, IDC_PERSON);
    nonPerson_ = new QRadioButton(QStringLiteral("Or&ganization (non-person entity)"), who);
    qv::ui::setControlId(nonPerson_, IDC_NON_PERSON);
    whoForm->addRow(captionOf("&Entity:", person_, who), fieldRow(who, {{person_, 0}, {nonPerson_, 1}}));
    qv::ui::makeRadioRow({person_, nonPerson_});
    whoForm->addRow(QStringLiteral("&Last or organization name:"), newEdit(IDC_LAST_NAME, "PhyLastName", 35, who));
    // The middle name box is created before the first name box, and Qt's default tab order follows
    // creation. The setTabOrder call below puts Tab back in the order the fields appear on screen.
    auto* middle = sizedToCharacters(newEdit(IDC_MIDDLE, "PhyMiddleName", 25, who), 6);
    QLineEdit* first = newEdit(IDC_FIRST_NAME, "PhyFirstName", 25, who);
    QWidget::setTabOrder(first, middle);
    whoForm->addRow(captionOf("Fi&rst name:", first, who),
                    fieldRow(who, {{first, 1}, {captionOf("M&iddle:", middle, who), 0}, {middle, 0}}));
    return who;
}

QGroupBox* CPhyLibraryDlg::buildAddressGroup() {
    auto [address, addressForm] = titledForm(this, "Address and contact");
    addressForm->addRow(QStringLiteral("Address line &1:"), newEdit(IDC_ADDRESS1, "PhyAddress1", 55, address));
    addressForm->addRow(QStringLiteral("Address line &2:"), newEdit(IDC_ADDRESS2, "PhyAddress2", 55, address));
    QLineEdit* city = newEdit(IDC_CITY, "PhyCity", 30, address);
    QLineEdit* state = sizedToCharacters(newEdit(IDC_STATE, "PhyState", 2, address), 2);
    QLineEdit* zip = sizedToCharacters(newEdit(IDC_ZIP, "PhyZip", 15, address), 10);
    addressForm->addRow(captionOf("Ci&ty, state, ZIP:", city, address), fieldRow(address, {{city, 1}, {state, 0}, {zip, 0}}));
    QLineEdit* phone = sizedToCharacters(newEdit(IDC_TELEPHONE, "PhyTelephone", 80, address), 14);
    QLineEdit* fax = sizedToCharacters(newEdit(IDC_FAX, "PhyFax", 80, address), 14);
    addressForm->addRow(captionOf("Telep&hone:", phone, address),
                        fieldRow(address, {{phone, 1}, {captionOf("Fa&x:", fax, address), 0}, {fax, 1}}));
    addressForm->addRow(QStringLiteral("E&mail:"), newEdit(IDC_EMAIL, "PhyEMail", 80, address));
    return address;
}

QGroupBox* CPhyLibraryDlg::buildIdentifierGroup() {
    auto [ids, idsForm] = titledForm(this, "Identifiers");
    QLineEdit* npi = sizedToCharacters(newEdit(IDC_NPI, "PhyNPI", 20, ids), 12);
    // The registry link stands beside the field rather than being its caption: a link's underline
    // runs under every letter and would hide which one is the caption's Alt letter.
    npiLink_ = new CHyperlinkStatic(QStringLiteral("Look up in the NPI Registry"), ids);
    qv::ui::setControlId(npiLink_, IDC_NPI_LINK);
    npiLink_->SetUnderline(1);
    QWidget* npiRow = fieldRow(ids, {{npi, 0}, {npiLink_, 0}});
    // The stretch takes the spare width, which keeps the link right beside the NPI box. The cast
    // relies on fieldRow giving its line a QHBoxLayout.
    static_cast<QHBoxLayout*>(npiRow->layout())->addStretch(1);
    idsForm->addRow(captionOf("&NPI:", npi, ids), npiRow);
    taxType_ = new CTextGridComboBox(ids);
    qv::ui::setControlId(taxType_, IDC_TAX_ID_TYPE);
    idsForm->addRow(QStringLiteral("Tax ID t&ype:"), taxType_);
    idsForm->addRow(QStringLiteral("T&ax ID:"), sizedToCharacters(newEdit(IDC_TAX_ID, "PhyPrimaryIDCode", 80, ids), 12));
    idsForm->addRow(QStringLiteral("&Specialty (taxonomy code):"), sizedToCharacters(newEdit(IDC_SPECIALTY, "PhySpecialtyCode", 30, ids), 12));
    return ids;
}

QGroupBox* CPhyLibraryDlg::buildLegacyIdGroup() {
    auto* legacy = new QGroupBox(QStringLiteral("Additional ID numbers (legacy numbers)"), this);
    auto* legacyLayout = new QVBoxLayout(legacy);
    grid_ = new CVSFlexGrid(legacy);
    qv::ui::setControlId(grid_, IDC_GRID);
    legacyLayout->addWidget(grid_);
    return legacy;
}

QGroupBox* CPhyLibraryDlg::buildNotesGroup() {
    auto* noteGroup = new QGroupBox(QStringLiteral("Notes"), this);
    auto* noteLayout = new QVBoxLayout(noteGroup);
    notes_ = new QPlainTextEdit(noteGroup);
    qv::ui::setControlId(notes_, IDC_NOTES);
    // Room for at least three lines of text, however small the window gets.
    notes_->setMinimumHeight(notes_->fontMetrics().lineSpacing() * 3);
    // QPlainTextEdit emits textChanged for setPlainText as well as for typing. The loading_ test
    // and the focus test together keep a note shown by the dialog from counting as a person's
    // change.
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_ && notes_->hasFocus()) markChanged();
    });
    noteLayout->addWidget(notes_);
    return noteGroup;
}

QHBoxLayout* CPhyLibraryDlg::buildButtons() {
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    qv::ui::setControlId(save, 1);
    // Enter in a text field presses the default button, which is what the hint above the buttons
    // tells the user.
    save->setDefault(true);
    auto* newButton = libraryui::Button(QStringLiteral("Ne&w"), IDC_NEW, this);
    auto* remove = libraryui::Button(QStringLiteral("&Delete"), IDC_DELETE, this);
    auto* usage = libraryui::ReportButton(QStringLiteral("Library &Usage Report"), IDC_USAGE_REPORT, this);
    auto* listReport = libraryui::ReportButton(QStringLiteral("Library List Rep&ort"), IDC_LIST_REPORT, this);
    auto* close = libraryui::Button(QStringLiteral("Close"), 2, this);
    for (QPushButton* each : {save, newButton, remove, usage, listReport, close}) buttons->addWidget(each);
    connect(save, &QPushButton::clicked, this, &CPhyLibraryDlg::OnSave);
    connect(newButton, &QPushButton::clicked, this, &CPhyLibraryDlg::OnNew);
    connect(remove, &QPushButton::clicked, this, &CPhyLibraryDlg::OnPhydeletebutton);
    connect(close, &QPushButton::clicked, this, &CPhyLibraryDlg::reject);
    // With a row selected the report is narrowed to that record: key 42 gives "{Physician Library
    // Usage.PhyRecID}=42". With no selection the formula is empty. The list's current row decides
    // this, not the entry held in the fields.
    connect(usage, &QPushButton::clicked, this, [this] {
        QListWidgetItem* item = list_->currentItem();
        libraryui::RunReport("PhysicianUsage.Special.rpt",
                             item ? "{Physician Library Usage.PhyRecID}=" + item->data(Qt::UserRole).toString().toStdString()
                                  : std::string());
    });
    connect(listReport, &QPushButton::clicked, this, [] { libraryui::RunReport("PhysicianLibrary.Special.rpt"); });
    return buttons;
}

// Column 0 holds the stored code and column 1 the wording. The row order is relied on elsewhere:
// showEntry picks row 1 for "34" and row 2 for "24", and entryFromControls treats row 0 as no
// type. Change them together.
void CPhyLibraryDlg::fillTaxIdTypes() {
    taxType_->FormatList(2);
    const char* const taxTypes[][2] = {{"", ""}, {"34", "Social Security Number"}, {"24", "Tax ID Number"}};
    for (int i = 0; i < 3; ++i) {
        taxType_->AddItem(QString::fromUtf8(taxTypes[i][0]), 0, i);
        taxType_->AddItem(QString::fromUtf8(taxTypes[i][1]), 1, i);
    }
}

// "General" only while an entry still has it; "Attending" only with institutional claims on.
void CPhyLibraryDlg::fillClassifications() {
    QStringList classes;
    for (const char* each : Classifications) classes << QString::fromUtf8(each);
    try {
        // If the query fails, the user is told and the list is still filled, just without
        // "General".
        if (AnyPhysicianOfType(SharedDatabase(), "General")) classes << QStringLiteral("General");
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("Physician Dialog: Create: ", error);
    }
    if (GetProfileInt("Defaults", "ANSI837I", 0) == 1) classes << QStringLiteral("Attending");
    classes.sort();
    classification_->addItems(classes);
}

void CPhyLibraryDlg::setUpIdGrid() {
    // Row 0 is the heading and row 1 the empty row where a new number is typed. The grid's own row
    // numbers count the heading while the model's do not, hence the + 1 wherever a model index is
    // turned into a grid row.
    grid_->SetRows(2);
    grid_->SetCols(5);
    grid_->SetFixedCols(0);
    grid_->SetEditable(2);
    // The one column typed into is the ID number, which its column holds 30 characters of.
    grid_->SetLongOption74(30);
    grid_->SetColHidden(ColRecId, true);
    // Stands in when the payer query fails: the column can still be edited with "All Payers", and
    // rows for other payers show their key.
    QString payers = QStringLiteral("#0;All Payers");
    try {
        payers = q(PhysicianPayerList(SharedDatabase()));
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("CPhyLibraryDlg::GetPayerList: ", error);
    }
    // A view does not take ownership of its delegates, so the grid is passed as their parent to
    // have them deleted with it.
    grid_->setItemDelegateForColumn(ColDel, new ReadOnlyDelegate(grid_));
    grid_->setItemDelegateForColumn(ColPayer, new ComboListDelegate(payers, grid_));
    grid_->setItemDelegateForColumn(ColType, new ComboListDelegate(QString::fromUtf8(IdTypeList), grid_));
    const std::pair<const char*, long> headings[] = {{"", 350}, {"Payer", 2500}, {"ID Type/Qualifier", 2500}, {"ID Number", 1000}};
    // Four headings for five columns: the remaining column holds the record key and is hidden.
    for (long col = 0; col < 4; ++col) {
        grid_->SetTextMatrix(0, col, QString::fromUtf8(headings[col].first));
        grid_->SetColWidth(col, headings[col].second);
    }
    qv::ui::fitColumnsToHeadings(grid_->horizontalHeader());
}

// After the opening fill: from here on a person's change in the controls marks the entry changed.
void CPhyLibraryDlg::connectEntryControls() {
    // Clearing the list reports row -1, and LoadListBox changes the current row while it refills;
    // both are ignored here.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!loading_ && row >= 0) OnSelchangePhylist(row);
    });
    for (QRadioButton* entity : {person_, nonPerson_}) {
        // clicked comes from the user's action and not from setChecked, so showing an entry does
        // not mark it changed. For the same reason, code that sets these buttons itself has to
        // call applyEntityType and UpdateNPILink afterwards.
        connect(entity, &QRadioButton::clicked, this, [this] {
            markChanged();
            applyEntityType();
            UpdateNPILink();
        });
    }
    // Choosing "Facility" also switches the entity to organization. The other classifications
    // leave the entity as it is.
    connect(classification_, &QComboBox::textActivated, this, [this](const QString& text) {
        markChanged();
        if (text == QStringLiteral("Facility")) {
            nonPerson_->setChecked(true);
            applyEntityType();
            UpdateNPILink();
        }
    });
    connect(taxType_, &QComboBox::activated, this, &CPhyLibraryDlg::markChanged);
    // These are the three boxes whose text goes into the registry link. It is rebuilt when editing
    // ends, not at each keystroke.
    for (int id : {IDC_LAST_NAME, IDC_FIRST_NAME, IDC_STATE})
        connect(edits_[id], &QLineEdit::editingFinished, this, &CPhyLibraryDlg::UpdateNPILink);
    connect(edits_[IDC_FULL_NAME], &QLineEdit::editingFinished, this, &CPhyLibraryDlg::splitFullNameIntoParts);
    connectGridCells();
}

void CPhyLibraryDlg::connectGridCells() {
    // The model reports the dialog's own writes in the same way as the user's, so code that fills
    // the grid must hold loading_ while it does so.
    connect(grid_->model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        if (!loading_) onCellEdited(topLeft.row() + 1);
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // The current cell stands out in yellow; the one left gets its own colour back.
                const bool wasLoading = loading_;
                loading_ = true;
                if (previous.isValid())
                    grid_->SetCell(CVSFlexGrid::kCellBackColor, previous.row() + 1, previous.column(), std::nullopt,
                                   std::nullopt, 0);
                if (current.isValid())
                    grid_->SetCell(CVSFlexGrid::kCellBackColor, current.row() + 1, current.column(), std::nullopt,
                                   std::nullopt, 0x00FFFF);
                loading_ = wasLoading;
            });
    // Acts on the press itself; the cell has no editor to open.
    connect(grid_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (index.column() == ColDel) OnGridDelete(index.row() + 1);
    });
}

void CPhyLibraryDlg::markChanged() {
    if (!loading_) changed_ = true;
}

// Refills the list from the database under loading_, so that the changes of current row do not
// open entries or ask to save. After an error the list holds whatever was added before it.
void CPhyLibraryDlg::LoadListBox() {
    loading_ = true;
    try {
        list_->clear();
        for (const auto& [id, name] : ListPhysicians(SharedDatabase())) {
            auto* item = new QListWidgetItem(q(name));
            item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(id));
            list_->addItem(item);
        }
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("Physician Dialog: LoadListBox: ", error);
    }
    loading_ = false;
}

// Puts an entry into the controls without touching currentId_ or changed_. Callers set those, then
// call applyEntityType and UpdateNPILink, since setting the controls from code does not run the
// handlers.
void CPhyLibraryDlg::showEntry(const PhysicianEntry& entry) {
    loading_ = true;
    const std::pair<int, const std::string*> texts[] = {
        {IDC_LAST_NAME, &entry.lastName}, {IDC_FIRST_NAME, &entry.firstName}, {IDC_MIDDLE, &entry.middleName},
        {IDC_TAX_ID, &entry.primaryIdCode}, {IDC_ADDRESS1, &entry.address1},  {IDC_ADDRESS2, &entry.address2},
        {IDC_CITY, &entry.city},            {IDC_STATE, &entry.state},        {IDC_ZIP, &entry.zip},
        {IDC_FULL_NAME, &entry.name},       {IDC_SPECIALTY, &entry.specialty}, {IDC_EMAIL, &entry.email},
        {IDC_FAX, &entry.fax},              {IDC_TELEPHONE, &entry.telephone}, {IDC_NPI, &entry.npi}};
    for (const auto& [id, text] : texts) edits_[id]->setText(q(*text));
    notes_->setPlainText(q(entry.notes));
    (entry.entityType == "2" ? nonPerson_ : person_)->setChecked(true);
    // Maps the stored code to its row in fillTaxIdTypes: "34" gives 1, "24" gives 2, and anything
    // else gives the blank row 0.
    const int taxRow = entry.primaryCodeType == "34" ? 1 : entry.primaryCodeType == "24" ? 2 : 0;
    taxType_->SetCurSel(taxRow);
    // findText gives -1 for a classification that is not offered. The box is then empty, and
    // SaveIfDirty refuses to save until one is chosen.
    classification_->setCurrentIndex(classification_->findText(q(entry.type)));
    loading_ = false;
}

// The reverse of showEntry: collects the controls into a record under currentId_, which is 0 for
// an entry not yet stored. It checks nothing; SaveIfDirty does that.
PhysicianEntry CPhyLibraryDlg::entryFromControls() const {
    PhysicianEntry entry;
    entry.id = currentId_;
    entry.entityType = nonPerson_->isChecked() ? "2" : "1";
    auto text = [this](int id) { return s(edits_.at(id)->text()); };
    entry.lastName = text(IDC_LAST_NAME);
    entry.firstName = text(IDC_FIRST_NAME);
    entry.middleName = text(IDC_MIDDLE);
    const int taxRow = taxType_->currentIndex();
    entry.primaryCodeType = taxRow > 0 ? s(taxType_->CellText(0, taxRow)) : std::string();
    entry.primaryIdCode = text(IDC_TAX_ID);
    entry.address1 = text(IDC_ADDRESS1);
    entry.address2 = text(IDC_ADDRESS2);
    entry.city = text(IDC_CITY);
    entry.state = text(IDC_STATE);
    entry.zip = text(IDC_ZIP);
    // Trailing blanks are dropped so that a name made only of spaces comes out empty and fails the
    // required-name check in SaveIfDirty.
    entry.name = s(edits_.at(IDC_FULL_NAME)->text());
    while (!entry.name.empty() && entry.name.back() == ' ') entry.name.pop_back();
    entry.specialty = text(IDC_SPECIALTY);
    entry.email = text(IDC_EMAIL);
    entry.fax = text(IDC_FAX);
    entry.telephone = text(IDC_TELEPHONE);
    entry.type = s(classification_->currentText());
    entry.notes = s(notes_->toPlainText());
    entry.npi = text(IDC_NPI);
    return entry;
}

// Fills the name parts from the full name, for a person and only while both last and first name
// are blank, so parts already typed are not overwritten. A middle name already entered is kept
// too.
void CPhyLibraryDlg::splitFullNameIntoParts() {
    if (nonPerson_->isChecked()) return;
    auto text = [this](int id) { return s(edits_.at(id)->text()); };
    if (!trimBlanks(text(IDC_LAST_NAME)).empty() || !trimBlanks(text(IDC_FIRST_NAME)).empty()) return;
    const PersonName parts = SplitPersonName(text(IDC_FULL_NAME));
    edits_[IDC_LAST_NAME]->setText(q(parts.last));
    edits_[IDC_FIRST_NAME]->setText(q(parts.first));
    if (trimBlanks(text(IDC_MIDDLE)).empty()) edits_[IDC_MIDDLE]->setText(q(parts.middle));
    UpdateNPILink();
}

// Returns true when the entry has both a first and a last name, trying the split of the full name
// first. On false the user has been told and the focus is on a missing field.
bool CPhyLibraryDlg::completePersonName(PhysicianEntry& entry) {
    if (trimBlanks(entry.lastName).empty() && trimBlanks(entry.firstName).empty()) {
        splitFullNameIntoParts();
        // The split writes to the boxes, not to this record, so the record has to be read again to
        // pick up the new parts.
        entry = entryFromControls();
    }
    const bool noFirst = trimBlanks(entry.firstName).empty();
    if (!noFirst && !trimBlanks(entry.lastName).empty()) return true;
    libraryui::Tell("A person's entry needs a first and a last name: claims send both.  Enter them under \"First "
                    "name:\" and \"Last or organization name:\".");
    edits_[noFirst ? IDC_FIRST_NAME : IDC_LAST_NAME]->setFocus();
    return false;
}

// First and middle name can be typed only for a person. The last name box stays enabled because it
// also holds the organization's name.
void CPhyLibraryDlg::applyEntityType() {
    const bool person = !nonPerson_->isChecked();
    edits_[IDC_FIRST_NAME]->setEnabled(person);
    edits_[IDC_MIDDLE]->setEnabled(person);
}

// Empties the dialog for an entry that is not stored yet, dropping whatever was in the fields.
// OnSave and OnNew therefore run SaveIfDirty first, and the delete handler calls this once the
// record is gone.
void CPhyLibraryDlg::StartNewRecord() {
    // 0 means "not in the database": the delete button then does nothing, and LoadIDListBox skips
    // its query.
    currentId_ = 0;
    changed_ = false;
    showEntry(PhysicianEntry{});
    // Left unselected so that the user has to choose; SaveIfDirty refuses an empty classification.
    classification_->setCurrentIndex(-1);
    applyEntityType();
    LoadIDListBox(0);
    edits_[IDC_FULL_NAME]->setFocus();
    UpdateNPILink();
}

void CPhyLibraryDlg::OnSelchangePhylist(int row) {
    // Must come before anything is shown, because saving reads the controls, which still hold the
    // previous entry. When it returns true changed_ is false, so the entry loaded below starts out
    // unchanged.
    if (!SaveIfDirty(true)) return;
    QListWidgetItem* item = list_->item(row);
    if (!item) return;
    try {
        const auto entry = GetPhysician(SharedDatabase(), item->data(Qt::UserRole).toLongLong());
        // The record may have been deleted since the list was filled; the entry already on screen
        // then stays, with its key.
        if (!entry) return;
        showEntry(*entry);
        currentId_ = entry->id;
        LoadIDListBox(entry->id);
        applyEntityType();
        UpdateNPILink();
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("Physician Dialog: OnSelchangePhylist: ", error);
    }
}

void CPhyLibraryDlg::LoadIDListBox(std::int64_t id) {
    loading_ = true;
    // Cutting the grid down to its heading drops the previous entry's rows before the empty row is
    // added back. If the query below fails, the heading and one empty row remain.
    grid_->SetRows(1);
    grid_->SetRows(2);
    grid_->ClearCells(1, 2);
    try {
        const std::vector<PhysicianIdRow> rows = id == 0 ? std::vector<PhysicianIdRow>{} : LoadPhysicianIds(SharedDatabase(), id);
        // One row more for the heading and one for the empty row at the end. Three numbers make 5
        // rows: heading 0, numbers 1 to 3, empty row 4.
        grid_->SetRows(static_cast<long>(rows.size()) + 2);
        long at = 1;
        for (const PhysicianIdRow& row : rows) {
            grid_->SetTextMatrix(at, ColDel, QStringLiteral("Del"));
            grid_->SetTextMatrix(at, ColPayer, QString::number(row.payer));
            grid_->SetTextMatrix(at, ColType, q(row.type));
            grid_->SetTextMatrix(at, ColNumber, q(row.number));
            grid_->SetTextMatrix(at, ColRecId, QString::number(row.recId));
            // Status 0 marks a row as matching the database, and SaveIDNumbers passes over it.
            // onCellEdited sets 2, which makes it save the row.
            grid_->SetRowStatus(at, 0);
            ++at;
        }
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("CPhyLibraryDlg::LoadIDListBox: ", error);
    }
    loading_ = false;
}

// Marks the edited row for saving. Typing in the trailing empty row turns it into a real one and
// adds a new empty row below: with 5 rows, an edit in row 4 makes 6, row 4 gets its "Del" and row
// 5 is the new blank. Its key cell stays empty, which marks it as not yet stored.
void CPhyLibraryDlg::onCellEdited(long row) {
    // The writes below emit dataChanged themselves and would call this method again without the
    // flag.
    loading_ = true;
    if (row == grid_->GetRows() - 1) {
        grid_->SetRows(grid_->GetRows() + 1);
        grid_->SetTextMatrix(row, ColDel, QStringLiteral("Del"));
    }
    grid_->SetRowStatus(row, 2);
    loading_ = false;
    changed_ = true;
}

void CPhyLibraryDlg::OnGridDelete(long row) {
    // Neither the heading nor the trailing empty row can be deleted; with 5 rows that leaves rows
    // 1 to 3.
    if (row < 1 || row >= grid_->GetRows() - 1) return;
    if (!libraryui::AskBeforeChanging("Delete ID Number?")) return;
    loading_ = true;
    // A stored number is only hidden, because SaveIDNumbers needs its key to delete it from the
    // database. One never stored has no key and can go at once. Until the entry is saved the
    // database is untouched.
    if (!grid_->GetTextMatrix(row, ColRecId).isEmpty()) grid_->SetRowHidden(row, true);
    else grid_->RemoveItem(row);
    loading_ = false;
    changed_ = true;
}

// Collects the deleted and edited rows, stores them under currentId_ and brings the grid into line
// with the result. currentId_ must already be the key of a stored entry. Returns false if the
// database failed or not everything was accepted, which makes SaveIfDirty keep the entry marked as
// changed.
bool CPhyLibraryDlg::SaveIDNumbers() {
    // The two vectors run in parallel: rows[i] is the grid row that changes[i] was taken from.
    std::vector<PhysicianIdChange> changes;
    std::vector<long> rows;
    // From the next-to-last row up: the trailing empty row and the header are never saved.
    for (long row = grid_->GetRows() - 2; row >= 1; --row) {
        const QString recId = grid_->GetTextMatrix(row, ColRecId);
        PhysicianIdChange change;
        // An empty key cell converts to 0, so a number not stored before goes out with recId 0.
        change.row.recId = recId.toLongLong();
        if (grid_->GetRowHidden(row)) {
            if (recId.isEmpty()) continue;
            change.deleted = true;
        } else if (grid_->GetRowStatus(row) == 2) {
            const QString payer = grid_->GetTextMatrix(row, ColPayer);
            // No payer chosen is stored as 0, the code the fallback list in setUpIdGrid gives to
            // "All Payers".
            change.row.payer = payer.isEmpty() ? 0 : payer.toLongLong();
            change.row.type = s(grid_->GetTextMatrix(row, ColType));
            change.row.number = s(grid_->GetTextMatrix(row, ColNumber));
        } else {
            continue;
        }
        changes.push_back(std::move(change));
        rows.push_back(row);
    }
    std::vector<std::string> refused;
    bool all = false;
    try {
        all = SavePhysicianIds(SharedDatabase(), currentId_, changes, refused);
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("Error saving Physician ID Number data: ", error);
        return false;
    }
    for (const std::string& message : refused) libraryui::Tell(message);
    // What was stored is marked so; refused rows keep their change mark until fixed or deleted.
    loading_ = true;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].deleted) {
            // Removing a row shifts those below it. The rows were collected from the bottom up, so
            // the ones still to be handled lie above and keep their numbers: after removing row 5,
            // row 2 is still row 2.
            grid_->RemoveItem(rows[i]);
        } else if (!changes[i].refused) {
            // The key is written back so that a later edit or deletion of this row refers to the
            // stored number instead of adding another.
            grid_->SetTextMatrix(rows[i], ColRecId, QString::number(changes[i].row.recId));
            grid_->SetRowStatus(rows[i], 0);
        }
    }
    loading_ = false;
    return all;
}

// Returns true when the caller may go on: nothing had changed, the changes were saved, or the user
// chose to drop them. Returns false when the entry must stay on screen, either because a required
// field is missing or because the database refused something. With ask false it saves without the
// question.
bool CPhyLibraryDlg::SaveIfDirty(bool ask) {
    if (!changed_) return true;
    if (ask && !libraryui::AskYesNo("Do you want to save your changes?")) {
        // The dropped text is still in the controls; callers that ask then load another entry,
        // start a new one or close the dialog.
        changed_ = false;
        return true;
    }
    if (classification_->currentText().isEmpty()) {
        libraryui::Tell("The classification field is required");
        classification_->setFocus();
        return false;
    }
    PhysicianEntry entry = entryFromControls();
    if (entry.name.empty()) {
        libraryui::Tell("The Entity Name field is required");
        edits_[IDC_FULL_NAME]->setFocus();
        return false;
    }
    if (entry.entityType == "1" && !completePersonName(entry)) return false;
    try {
        // The key is kept at once because SaveIDNumbers stores its rows under it. If that step
        // then fails, the next attempt carries this key in entry.id and so refers to the same
        // record.
        currentId_ = SavePhysician(SharedDatabase(), entry);
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("Physician Dialog: SaveIfDirty: ", error);
        return false;
    }
    if (!SaveIDNumbers()) return false;
    changed_ = false;
    return true;
}

// After a save the list is reloaded, since a name may be new or altered, and the fields are
// cleared for the next entry. A refused save leaves the fields as they are, so nothing has to be
// typed again.
void CPhyLibraryDlg::OnSave() {
    if (!SaveIfDirty(false)) return;
    LoadListBox();
    StartNewRecord();
}

void CPhyLibraryDlg::OnNew() {
    if (!SaveIfDirty(true)) return;
    LoadListBox();
    StartNewRecord();
}

// The Close button, Escape and the window's close box all arrive here, since QDialog routes them
// to reject. Returning early keeps the dialog open with the unsaved entry.
void CPhyLibraryDlg::reject() {
    if (!SaveIfDirty(true)) return;
    QDialog::reject();
}

void CPhyLibraryDlg::OnPhydeletebutton() {
    if (currentId_ == 0) return;
    bool used = false;
    try {
        used = PhysicianInUse(SharedDatabase(), currentId_);
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("Physician Dialog: OnPhydeletebutton: ", error);
    }
    // An entry named on claims has to pass a stronger warning and the record lock check before the
    // final question; an unused one gets the final question alone.
    if (used) {
        if (!libraryui::AskBeforeChanging("This Physician/Facility is being used on claims.  Use the Library Usage Report to "
                                          "determine the patients using this entry.\n\nWARNING: If you delete this record, the claims "
                                          "will have MISSING information!\n\nDo you want to delete this ENTIRE entry?",
                                          qv::MessageIcon::Error))
            return;
        try {
            if (CountRecordLocks(true) > 1) {
                libraryui::Tell("Additional users are still in the system or you have a patient loaded.  This task requires "
                                "all patient records to be closed.\n\nClose all patients by clicking the New Patient button "
                                "and try again.\n\nClick OK to return.");
                return;
            }
        } catch (const qv::DbError& error) {
            libraryui::TellDbError("Physician Dialog: OnPhydeletebutton: ", error);
        }
    }
    if (!libraryui::AskBeforeChanging("Are you sure you want to delete this ENTIRE library record?")) return;
    try {
        DeletePhysician(SharedDatabase(), currentId_);
    } catch (const qv::DbError& error) {
        libraryui::TellDbError("Physician Dialog: OnPhydeletebutton: ", error);
        // The entry stays on screen after a failed delete, with its key still in currentId_.
        return;
    }
    // The list is rebuilt so that the deleted name disappears, and StartNewRecord resets
    // currentId_, which would otherwise point to a record that no longer exists.
    LoadListBox();
    StartNewRecord();
}

// Rebuilds the link from what is in the controls now, saved or not. Whatever changes the entity
// type, the names or the state from code has to call this afterwards. The host is read from the
// profile each time, with a built-in default.
void CPhyLibraryDlg::UpdateNPILink() {
    const QString host = QString::fromStdString(GetProfileString("Defaults", "NPIRegistryHost", "npiregistry.cms.hhs.gov"));
    npiLink_->SetURL(BuildNpiLink(host, !nonPerson_->isChecked(), edits_[IDC_LAST_NAME]->text(),
                                  edits_[IDC_FIRST_NAME]->text(), edits_[IDC_STATE]->text()));
}
