// "Submitter/Receiver Library": the named envelope, submitter and receiver entries with each one's format
// and options.
#include "quorvia/edi/ui/ReceiverLibraryDlg.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/db/ReceiverLibrary.h"
#include "quorvia/edi/ui/PlainMessage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Code {
    const char* code;
    const char* description;
};

const Code SubmitterTypes[] = {{"1", " Person"}, {"2", " Non-Person Entity"}};
const Code ContactQualifiers[] = {{"ED", " Electronic Data Interchange Access Number"},
                                  {"EM", " Electronic Mail"},
                                  {"FX", " Facsimile"},
                                  {"TE", " Telephone"}};
const Code AuthorizationQualifiers[] = {{"00", " No Authorization Information (Default)"},
                                        {"03", " Additional Data Indentification"}};
const Code SecurityQualifiers[] = {{"00", " No Security Information Present (Default)"}, {"01", " Password"}};
const Code IdQualifiers[] = {{"ZZ", " Mutually Defined (Default)"},
                             {"01", " Duns"},
                             {"14", " Duns Plus Suffix"},
                             {"20", " Health Industy Number (HIN)"},
                             {"27", " Carrier ID Number assigned by HCFA"},
                             {"28", " Fiscal Intermediary ID assigned by HCFA"},
                             {"29", " Medicare Provider and Supplier ID assigned by HCFA"},
                             {"30", " Federal Tax ID Number"},
                             {"33", " National Association of Insurance Commissioners"}};
const Code TestIndicators[] = {{"P", " Production Data"}, {"T", " Test Data"}};

const char* const ExportFormats[] = {
    "ANSI 837 w/~",       "ANSI 837 w/LF",      "ANSI 837 w/~LF",     "ASK 837",            "Availity 837",
    "Medi-Cal 837",       "MI BCBS 837",        "MS Medicaid 837",    "NE Medicaid 837",    "NJ Medicaid 837",
    "NHIC 837",           "Noridian 837",       "Magellan 837",       "Ohio MACSIS 837",    "Ohio ODMRDD 837",
    "OK EDS 837",         "OR Medicaid 837",    "THIN ANSI 837",      "Value Options 837",  "First Health 837",
    "DMERC Region A 837", "DMERC Region B 837", "DMERC Region C 837", "DMERC Region D 837", "OK Medicare 837",
    "IN FSSA 837",        "MT ACS 837",         "CA BS 837",          "WV Covansys 837",    "FL Medicare 837",
    "WV UNISYS 837",      "IN BCBS 837",        "GA BCBS 837",        "MN Medicaid 837"};
constexpr const char* DefaultFormat = "ANSI 837 w/~";

enum class Kind { Edit, Combo };

struct TextField {
    int id;
    const char* label;
    std::string CReceiverLibrary::*column;
    int max;
    const char* initial;
    Kind kind;
    const Code* codes = nullptr;
    std::size_t codeCount = 0;
    bool narrow = false;   // a one-character code list
};

template <std::size_t N>
constexpr TextField combo(int id, const char* label, std::string CReceiverLibrary::*column, int max, const char* initial,
                          const Code (&codes)[N], bool narrow = false) {
    return {id, label, column, max, initial, Kind::Combo, codes, N, narrow};
}

const TextField TextFields[] = {
    {1996, "&Library Entry Name (Required):", &CReceiverLibrary::m_EntryName, 100, "", Kind::Edit},
    combo(1973, "S&ubmitter Type:", &CReceiverLibrary::m_SubmitterQualifier_NM102, 1, "2", SubmitterTypes, true),
    {1984, "&Business Name or Last Name:", &CReceiverLibrary::m_SubmitterName_NM103, 35, "", Kind::Edit},
    {1985, "&First Name:", &CReceiverLibrary::m_SubmitterFirstName_NM104, 25, "", Kind::Edit},
    {1986, "Sub&mitter ID:", &CReceiverLibrary::m_SubmitterID_NM109, 80, "", Kind::Edit},
    {1987, "C&ontact Name:", &CReceiverLibrary::m_SubmitterContact_PER02, 60, "", Kind::Edit},
    combo(1974, "&Type:", &CReceiverLibrary::m_SubmitterContactQual_PER03, 2, "TE", ContactQualifiers),
    {1988, "Phone Number, Email Address, or Other:", &CReceiverLibrary::m_SubmitterTelephone_PER04, 80, "", Kind::Edit},
    {1989, "&Receiver Name NM103:", &CReceiverLibrary::m_ReceiverName_NM103, 35, "", Kind::Edit},
    {1990, "Recei&ver ID NM109:", &CReceiverLibrary::m_ReceiverIDCode_NM109, 80, "", Kind::Edit},
    combo(1997, "Aut&horization Information ISA01 and ISA02:",
          &CReceiverLibrary::m_AuthorizationInformationQualifier_ISA01, 2, "00", AuthorizationQualifiers),
    {1998, "", &CReceiverLibrary::m_AuthorizationInformation_ISA02, 10, "", Kind::Edit},
    combo(1999, "Pass&word Information ISA03 and ISA04:", &CReceiverLibrary::m_SecurityInfoQual_ISA03, 2, "00",
          SecurityQualifiers),
    {2000, "", &CReceiverLibrary::m_SubmitterPassword_ISA04, 10, "", Kind::Edit},
    combo(1971, "Sender ID IS&A05 and ISA06:", &CReceiverLibrary::m_SenderIDQualifier_ISA05, 2, "ZZ", IdQualifiers),
    {2001, "", &CReceiverLibrary::m_SenderID_ISA06, 15, "", Kind::Edit},
    combo(1972, "&Interchange Receiver ID ISA07 and ISA08:", &CReceiverLibrary::m_ReceiverIDQualifier_ISA07, 2, "ZZ",
          IdQualifiers),
    {2002, "", &CReceiverLibrary::m_ReceiverID_ISA08, 15, "", Kind::Edit},
    combo(1981, "Test/&Prod Indicator ISA15:", &CReceiverLibrary::m_TestProductionIndicator_ISA15, 1, "T", TestIndicators,
          true),
    {1982, "Sender Code &GS02:", &CReceiverLibrary::m_SenderCode_GS02, 15, "", Kind::Edit},
    // Every letter of the caption is another control's: Close takes the C, the code its number.
    {1983, "Receiver Code GS0&3:", &CReceiverLibrary::m_ReceiverCode_GS03, 15, "", Kind::Edit},
    {1991, "Notes (for &your reference only):", &CReceiverLibrary::m_ReceiverNotes, 255, "", Kind::Edit},
};

struct FlagField {
    int id;
    const char* text;
    std::int16_t CReceiverLibrary::*column;
    bool initial;
};

const FlagField FlagFields[] = {
    {1980, "Ac&knowledgement Requested ISA14:", &CReceiverLibrary::m_AcknowledgementRequested_ISA14, true},
    {1536, "Strip &extra characters from ID fields.", &CReceiverLibrary::m_StripChars, true},
    {1537, "&Zip export file.", &CReceiverLibrary::m_ZipFile, false},
};

QString captionOf(int id) {
    for (const TextField& field : TextFields)
        if (field.id == id) return QString::fromUtf8(field.label);
    return {};
}

using edi::ui::tell;
using qv::ui::q;

}  // namespace

CReceiverLibraryDlg::CReceiverLibraryDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Submitter/Receiver Library"));
    qv::ui::setControlId(this, IDD);
    // The field being typed in stands out; a read-only one in grey.
    setStyleSheet(QStringLiteral("QLineEdit:focus { background: rgb(255,255,0); color: black; } "
                                 "QLineEdit[readOnly=\"true\"]:focus { background: rgb(224,224,224); }"));
    createFieldControls();
    list_ = new QListWidget(this);
    qv::ui::setControlId(list_, IDC_LIST);
    tabOrder_.push_back(list_);
    layOut();
    for (std::size_t i = 1; i < tabOrder_.size(); ++i) QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
    // An entry opens when it is chosen (a click, an arrow key), not when Tab passes the list.
    connect(list_, &QListWidget::itemSelectionChanged, this, &CReceiverLibraryDlg::onListSelection);
}

void CReceiverLibraryDlg::createFieldControls() {
    for (const TextField& field : TextFields) {
        QWidget* control = nullptr;
        if (field.kind == Kind::Edit) {
            auto* edit = new QLineEdit(this);
            edit->setMaxLength(field.max);
            // The receiver's password is never shown.
            if (field.id == IDC_PASSWORD) edit->setEchoMode(QLineEdit::Password);
            connect(edit, &QLineEdit::textEdited, this, [this] {
                if (!loading_) markChanged();
            });
            control = edit;
        } else {
            auto* box = new CMultiColumnComboBox(this);
            box->setEditable(true);
            box->FormatList(2, 0, 0);
            box->SetColumnWidths(field.narrow ? QList<int>{10, 100} : QList<int>{20, 200});
            for (std::size_t i = 0; i < field.codeCount; ++i)
                box->AddRow({QString::fromUtf8(field.codes[i].code), QString::fromUtf8(field.codes[i].description)});
            box->lineEdit()->setMaxLength(field.max);
            box->setInsertPolicy(QComboBox::NoInsert);
            connect(box, &QComboBox::editTextChanged, this, [this, id = field.id] {
                if (loading_) return;
                markChanged();
                if (id == IDC_SUBMITTER_TYPE) UpdateFirstNameState();
            });
            connect(box, qOverload<int>(&QComboBox::activated), this, [this] {
                if (!loading_) markChanged();
            });
            control = box;
        }
        qv::ui::setControlId(control, field.id);
        fields_[field.id] = control;
    }
    format_ = new QComboBox(this);
    qv::ui::setControlId(format_, IDC_FORMAT);
    connect(format_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!loading_) markChanged();
    });
    fields_[IDC_FORMAT] = format_;
    for (const FlagField& flag : FlagFields) {
        auto* box = new QCheckBox(QString::fromUtf8(flag.text), this);
        qv::ui::setControlId(box, flag.id);
        connect(box, &QCheckBox::clicked, this, [this] {
            if (!loading_) markChanged();
        });
        fields_[flag.id] = box;
    }
    idText_ = new QLineEdit(this);
    idText_->setVisible(false);
    qv::ui::setControlId(idText_, IDC_ID);
}

// One group of the entry's fields, a row of ids each: a row of two is a qualifier with its value.
// With captions above, each caption stands over its row and the value under its qualifier, so
// that a long caption and a qualifier's long words do not make the group wider than a screen.
QGroupBox* CReceiverLibraryDlg::createFieldGroup(const char* title, std::initializer_list<std::initializer_list<int>> rows,
                                                 bool captionsAbove) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* form = new QFormLayout(box);
    if (captionsAbove) form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    for (const auto& ids : rows) {
        const int first = *ids.begin();
        QWidget* lead = fields_.at(first);
        // A caption's Alt letter goes to the first control of its row.
        auto caption = [&] {
            auto* label = new QLabel(first == IDC_FORMAT ? QStringLiteral("E&xport Format:") : captionOf(first), box);
            label->setBuddy(lead);
            return label;
        };
        if (ids.size() == 1) {
            tabOrder_.push_back(lead);
            if (qobject_cast<QCheckBox*>(lead)) form->addRow(lead);
            else form->addRow(caption(), lead);
            continue;
        }
        auto* line = new QWidget(box);
        QBoxLayout* lineLayout = captionsAbove ? static_cast<QBoxLayout*>(new QVBoxLayout(line)) : new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        for (int id : ids) {
            QWidget* part = fields_.at(id);
            // The value is as wide as the 15 characters it may hold.
            if (id != first) part->setMinimumWidth(part->fontMetrics().averageCharWidth() * 15 + 12);
            lineLayout->addWidget(part, id == first ? 0 : 1);
            tabOrder_.push_back(part);
        }
        form->addRow(caption(), line);
    }
    return box;
}

QHBoxLayout* CReceiverLibraryDlg::createButtons() {
    auto* buttons = new QHBoxLayout;
    auto button = [&](int id, const char* text, void (CReceiverLibraryDlg::*command)()) {
        auto* made = new QPushButton(QString::fromUtf8(text), this);
        made->setAutoDefault(false);
        qv::ui::setControlId(made, id);
        buttons->addWidget(made);
        connect(made, &QPushButton::clicked, this, command);
        return made;
    };
    for (QWidget* made : {button(1, "&Save", &CReceiverLibraryDlg::accept), button(IDC_NEW, "&New", &CReceiverLibraryDlg::onNew),
                          button(IDC_DELETE, "&Delete", &CReceiverLibraryDlg::onDelete),
                          button(2, "&Close", &CReceiverLibraryDlg::reject)}) {
        tabOrder_.push_back(made);
    }
    return buttons;
}

// The list, then the entry's fields in the groups of the file they fill: the submitter and
// receiver loops beside the interchange and group headers, each qualifier beside its value. Tab
// reads the list, each group's fields as they stand, then the buttons.
void CReceiverLibraryDlg::layOut() {
    auto* entries = new QGroupBox(QStringLiteral("Receiver Library List"), this);
    auto* left = new QVBoxLayout(entries);
    left->addWidget(list_, 1);
    auto* fields = new QGridLayout;
    fields->addWidget(createFieldGroup("Library entry", {{1996}, {IDC_FORMAT}, {1991}}, false), 0, 0);
    fields->addWidget(createFieldGroup("Submitter", {{1973}, {1984}, {1985}, {1986}, {1987}, {1974}, {1988}}, false), 1, 0);
    fields->addWidget(createFieldGroup("Receiver", {{1989}, {1990}}, false), 2, 0);
    fields->addWidget(createFieldGroup("Interchange and group headers",
                                       {{1997, 1998}, {1999, 2000}, {1971, 2001}, {1972, 2002}, {1981}, {1982}, {1983},
                                        {1980}, {1536}, {1537}},
                                       true),
                      0, 1, 3, 1);
    fields->setRowStretch(3, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(fields, 1);
    right->addLayout(createButtons());
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(entries);
    layout->addLayout(right, 1);
}

void CReceiverLibraryDlg::OnInitDialog() {
    format_->clear();
    std::vector<QString> formats;
    for (const char* name : ExportFormats) formats.push_back(QString::fromUtf8(name));
    if (GetProfileInt("Defaults", "ANSI837I", 0) == 1) formats.push_back(QStringLiteral("ANSI 837 Institutional"));
    std::sort(formats.begin(), formats.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : formats) format_->addItem(name);
    NewEntry();
    const std::string preselect = preselect_ == -1 ? std::string() : std::to_string(preselect_);
    LoadList(preselect);
    if (!preselect.empty()) LoadEntry();
}

int CReceiverLibraryDlg::selectedRow() const {
    const QList<QListWidgetItem*> items = list_->selectedItems();
    return items.isEmpty() ? -1 : list_->row(items.front());
}

long CReceiverLibraryDlg::selectedListId() const {
    const QListWidgetItem* item = list_->item(selectedRow());
    return item ? static_cast<long>(item->data(Qt::UserRole).toLongLong()) : -1;
}

void CReceiverLibraryDlg::showListRow(int row) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(row);
    if (row < 0) list_->clearSelection();
    shownRow_ = row;
}

void CReceiverLibraryDlg::LoadList(const std::string& idText) {
    std::vector<ReceiverName> names;
    try {
        names = ListReceiverNames();
    } catch (const qv::DbError& error) {
        tell("Receiver Dialog: LoadList: " + error.description());
    }
    const std::vector<std::string> labels = ReceiverListLabels(names);
    int remembered = -1;
    {
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto* item = new QListWidgetItem(q(labels[i]), list_);
            item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(names[i].id));
            if (!idText.empty() && std::to_string(names[i].id) == idText) remembered = list_->count() - 1;
        }
    }
    fitListToEntries();
    showListRow(remembered);
}

// As wide as its widest entry name, with the entry number that tells two apart and room for the
// scroll bar of a long list, from a name of the usual length up to one of 40 characters; a longer
// one scrolls.
void CReceiverLibraryDlg::fitListToEntries() {
    const int character = list_->fontMetrics().averageCharWidth();
    const int frame = 2 * list_->frameWidth() + list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
    const int widest = list_->count() > 0 ? list_->sizeHintForColumn(0) : 0;
    list_->setMinimumWidth(std::clamp(widest + frame, character * 22, character * 40 + frame));
}

void CReceiverLibraryDlg::LoadEntry() {
    const long id = selectedListId();
    if (id < 0) return;
    try {
        CReceiverLibrary library;
        library.SetFilter("[ID] = ?1", {FieldValue(static_cast<std::int32_t>(id))});
        library.Open();
        if (!library.IsEOF()) {
            loading_ = true;
            for (const TextField& field : TextFields) {
                const QString text = q(library.*field.column);
                if (field.kind == Kind::Edit) {
                    qobject_cast<QLineEdit*>(fields_.at(field.id))->setText(text);
                } else {
                    qobject_cast<CMultiColumnComboBox*>(fields_.at(field.id))->SetWindowText(text);
                }
            }
            for (const FlagField& flag : FlagFields)
                qobject_cast<QCheckBox*>(fields_.at(flag.id))->setChecked(library.*flag.column != 0);
            idText_->setText(QString::number(library.m_ID));
            loadedName_ = library.m_EntryName;
            const std::string format = library.m_RecLibExportFormat.empty() ? DefaultFormat : library.m_RecLibExportFormat;
            format_->setCurrentIndex(format_->findText(q(format)));
            loading_ = false;
            shownRow_ = selectedRow();
            // A person's first name stays editable from the start.
            UpdateFirstNameState();
        }
        library.Close();
    } catch (const qv::DbError& error) {
        loading_ = false;
        tell("Receiver Dialog: LoadList: " + error.description());
    }
}

void CReceiverLibraryDlg::NewEntry() {
    loading_ = true;
    for (const TextField& field : TextFields) {
        if (field.kind == Kind::Edit) {
            qobject_cast<QLineEdit*>(fields_.at(field.id))->setText(QString::fromUtf8(field.initial));
        } else {
            qobject_cast<CMultiColumnComboBox*>(fields_.at(field.id))->SetWindowText(QString::fromUtf8(field.initial));
        }
    }
    for (const FlagField& flag : FlagFields) qobject_cast<QCheckBox*>(fields_.at(flag.id))->setChecked(flag.initial);
    idText_->clear();
    loadedName_.clear();
    format_->setCurrentIndex(format_->findText(QString::fromUtf8(DefaultFormat)));
    loading_ = false;
    changed_ = false;
    // The list highlights no entry while the fields hold none, so one click on any entry opens it.
    showListRow(-1);
    UpdateFirstNameState();
}

std::string CReceiverLibraryDlg::fieldText(int id) const {
    for (const TextField& field : TextFields) {
        if (field.id != id) continue;
        if (field.kind == Kind::Edit) return qobject_cast<QLineEdit*>(fields_.at(id))->text().toStdString();
        return qobject_cast<CMultiColumnComboBox*>(fields_.at(id))->GetWindowText().toStdString();
    }
    return {};
}

std::string CReceiverLibraryDlg::saveRefusal(const std::string& name) const {
    if (name.empty()) return "The 'Library Entry Name' is a required field.  Please enter a name before saving.";
    // A name is one receiver: an entry saved under another entry's name would be offered twice by
    // the export. A stored entry keeps its own name, even one that an older database has twice.
    if (!idText_->text().isEmpty() && SameLibraryName(name, loadedName_)) return {};
    const std::int32_t own = idText_->text().isEmpty() ? -1 : idText_->text().toInt();
    for (const ReceiverName& other : ListReceiverNames()) {
        if (other.id != own && SameLibraryName(other.name, name)) return NameTakenMessage(other.name);
    }
    return {};
}

bool CReceiverLibraryDlg::SaveEntry(bool ask) {
    if (!changed_) return true;
    const std::string name = fieldText(IDC_ENTRY_NAME);
    if (ask) {
        // Enter saves what was typed: No would throw it away.
        qv::Message question;
        question.text = "Do you want to save the '" + name + "' entry?";
        question.buttons = qv::MessageButtons::YesNoCancel;
        question.icon = qv::MessageIcon::Question;
        const qv::MessageAnswer answer = qv::messages().show(question);
        if (answer == qv::MessageAnswer::Cancel) return false;
        if (answer == qv::MessageAnswer::No) {
            changed_ = false;
            return true;
        }
    }
    std::string refusal;
    try {
        refusal = saveRefusal(name);
    } catch (const qv::DbError& error) {
        tell("Receiver Dialog: SaveRecord: " + error.description());
        return false;
    }
    if (!refusal.empty()) {
        tell(refusal);
        fields_.at(IDC_ENTRY_NAME)->setFocus();
        return false;
    }
    std::string idText = idText_->text().toStdString();
    // A name typed over a stored entry's is a rename only when the clerk says so; otherwise the
    // form goes in as a new entry and the stored one stays as it was. Enter renames nothing. A
    // name only set in other capitals or blanks is the entry's own, corrected.
    if (!idText.empty() && !SameLibraryName(name, loadedName_)) {
        qv::Message question;
        question.text = RenameQuestion(loadedName_, name);
        question.buttons = qv::MessageButtons::YesNoCancel;
        question.icon = qv::MessageIcon::Question;
        question.defaultButton = 1;
        const qv::MessageAnswer answer = qv::messages().show(question);
        if (answer == qv::MessageAnswer::Cancel) return false;
        if (answer == qv::MessageAnswer::No) idText.clear();
    }
    try {
        CReceiverLibrary library;
        if (!idText.empty()) {
            library.SetFilter("[ID] = ?1", {FieldValue(static_cast<std::int32_t>(std::stol(idText)))});
            library.Open();
            if (library.IsEOF()) {
                library.Close();
                tell("Could not find record, error saving entry!");
                return false;
            }
            library.Edit();
        } else {
            library.SetFilter("[ID] = ?1", {FieldValue(static_cast<std::int32_t>(-1))});
            library.Open();
            library.AddNew();
        }
        std::string type = fieldText(IDC_SUBMITTER_TYPE);
        std::string firstName = fieldText(IDC_FIRST_NAME);
        if (type.empty()) type = std::string(1, firstName.empty() ? '2' : '1');
        if (type == "2") firstName.clear();
        for (const TextField& field : TextFields) {
            if (field.id == IDC_SUBMITTER_TYPE) {
                library.*field.column = type;
            } else if (field.id == IDC_FIRST_NAME) {
                library.*field.column = firstName;
            } else {
                library.*field.column = fieldText(field.id);
            }
        }
        for (const FlagField& flag : FlagFields)
            library.*flag.column = qobject_cast<QCheckBox*>(fields_.at(flag.id))->isChecked() ? 1 : 0;
        library.m_RecLibExportFormat = format_->currentText().toStdString();
        library.Update();
        library.SetBookmark(library.GetLastModifiedBookmark());
        idText_->setText(QString::number(library.m_ID));
        loadedName_ = name;
        library.Close();
    } catch (const qv::DbError& error) {
        tell("Receiver Dialog: SaveRecord: " + error.description());
        return false;
    }
    changed_ = false;
    return true;
}

std::string CReceiverLibraryDlg::RenameQuestion(const std::string& stored, const std::string& typed) {
    return "The name of the '" + stored + "' entry was changed to '" + typed + "'.\n\nYes renames '" + stored +
           "' to '" + typed + "'.\nNo saves '" + typed + "' as a new entry and keeps '" + stored + "' as it was.";
}

std::string CReceiverLibraryDlg::NameTakenMessage(const std::string& stored) {
    return "The library already has an entry named '" + stored +
           "'.  Nothing was saved.\n\nType another name for this entry, or choose '" + stored +
           "' in the list to change that entry.";
}

void CReceiverLibraryDlg::UpdateFirstNameState() {
    auto* type = qobject_cast<CMultiColumnComboBox*>(fields_.at(IDC_SUBMITTER_TYPE));
    auto* firstName = qobject_cast<QLineEdit*>(fields_.at(IDC_FIRST_NAME));
    const bool person = type->GetWindowText() == QStringLiteral("1");
    if (!person) firstName->clear();
    firstName->setReadOnly(!person);
}

// Save: the fields go on showing the entry they were saved as, highlighted in the list.
void CReceiverLibraryDlg::accept() {
    if (!SaveEntry(false)) return;
    LoadList(idText_->text().toStdString());
    LoadEntry();
    fields_.at(IDC_ENTRY_NAME)->setFocus();
}

void CReceiverLibraryDlg::onNew() {
    if (!SaveEntry(true)) return;
    NewEntry();
    fields_.at(IDC_ENTRY_NAME)->setFocus();
}

void CReceiverLibraryDlg::onDelete() {
    const std::string name = fieldText(IDC_ENTRY_NAME);
    // Enter deletes nothing.
    if (!qv::messages().askYesNo("Are you sure you want to delete the '" + name + "' entry?", "", false)) return;
    const std::string idText = idText_->text().toStdString();
    if (!idText.empty()) {
        try {
            SharedDatabase()
                .prepare(R"(DELETE FROM "Receiver Library Table" WHERE "ID" = ?1)")
                .bind(1, static_cast<std::int64_t>(std::stol(idText)))
                .exec();
        } catch (const qv::DbError& error) {
            tell("Receiver Dialog: Delete: " + error.description());
            return;
        }
        LoadList("");
    }
    NewEntry();
}

void CReceiverLibraryDlg::onListSelection() {
    const int row = selectedRow();
    if (row < 0 || row == shownRow_) return;
    const long chosen = selectedListId();
    if (!SaveEntry(true)) {
        // The fields still hold the entry being typed: the list says so.
        showListRow(shownRow_);
        return;
    }
    // What was just saved (a rename, a new entry) shows in the list at once.
    LoadList(std::to_string(chosen));
    LoadEntry();
}

// Close and Esc: what was typed is saved on a Yes. Fields that cannot be saved as they stand are
// said so at once, with the question whether to close without them, rather than offering a save
// that can only be refused again: Esc always has its way out.
void CReceiverLibraryDlg::reject() {
    std::string refusal;
    if (changed_) {
        try {
            refusal = saveRefusal(fieldText(IDC_ENTRY_NAME));
        } catch (const qv::DbError&) {
            // The save that follows says what failed.
        }
    }
    if (refusal.empty()) {
        if (!SaveEntry(true)) return;
    } else if (!qv::messages().askYesNo(refusal + "\n\nClose the library without saving this entry?", "", true)) {
        fields_.at(IDC_ENTRY_NAME)->setFocus();
        return;
    }
    QDialog::reject();
}
