// "Auto Fill Libraries": the entries of the auto-fill lists the patient page completes from, and their
// import from older files.
#include "quorvia/admin/AutoFillDlg.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/ArchivedText.h"
#include "quorvia/db/AutoFillEntries.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/libraries/io/LegacyCodeFiles.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <system_error>

namespace {

// Shows one auto-fill library at a time and writes each change to the shared database as it is
// made. Choosing a library sets m_strCategory, under which entries are then stored and deleted,
// enables the edits that library needs and loads its list. An entry travels as one tab-separated
// text: accept joins the edits into it, the list item keeps it under FieldsRole, and OnEdit splits
// it again. Its first field is what a deletion goes by. ImportAutoFill uses the same class,
// unshown, to bring in the legacy files.
const char* const NotUsed = "Not Used:";
// The text of the first five tab-separated fields of each entry is kept with its list item, so
// that "&Edit" puts every field back into its own edit even when one in the middle is empty.
constexpr int FieldsRole = Qt::UserRole;

// Ties a library's name to the captions of its five edits. A label's position is also the field's
// position in the stored text: "Zip:" stands at index 2, so the ZIP is the third tab-separated
// field.
struct CategoryLabels {
    const char* category;
    std::array<const char*, 5> labels;   // null: the field is not used
};
// The category text must equal the combo's item exactly, case included; a library without a
// matching row leaves its five edits disabled and labelled as not used.
constexpr CategoryLabels Labels[] = {
    {"City, State, Zip", {"City:", "State:", "Zip:", nullptr, nullptr}},
    {"Employer's Name or School Name", {"Employer or School Name:", nullptr, nullptr, nullptr, nullptr}},
    {"Insurance Plan Name or Program Name", {"Ins. Plan or Program Name:", nullptr, nullptr, nullptr, nullptr}},
};

}  // namespace

CAutoFillDlg::CAutoFillDlg(QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_category(new QComboBox(this)), m_programFolder(qv::programFolder()) {
    setWindowTitle(QStringLiteral("Auto Fill Libraries"));
    qv::ui::setControlId(this, IDD);
    qv::ui::setControlId(m_list, kList);
    qv::ui::setControlId(m_category, kCategory);
    for (const std::string& category : AutoFillCategories()) m_category->addItem(QString::fromStdString(category));
    // The combo selects its first item by itself when items are added; -1 undoes that, so no
    // library looks chosen before its entries are loaded.
    m_category->setCurrentIndex(-1);

    auto* fields = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        m_labels[i] = new QLabel(QString::fromUtf8(NotUsed), this);
        qv::ui::setControlId(m_labels[i], kLabel1 + i);
        m_fields[i] = new QLineEdit(this);
        qv::ui::setControlId(m_fields[i], kField1 + i);
        m_fields[i]->setEnabled(false);
        fields->addWidget(m_labels[i], i, 0);
        fields->addWidget(m_fields[i], i, 1);
    }

    auto* buttons = new QDialogButtonBox(this);
    m_add = buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    qv::ui::setControlId(m_add, kAdd);
    // Stays off until OnSelectCategory has set m_strCategory, as accept stores under that name.
    m_add->setEnabled(false);
    QPushButton* edit = buttons->addButton(QStringLiteral("&Edit"), QDialogButtonBox::ActionRole);
    qv::ui::setControlId(edit, kEdit);
    QPushButton* remove = buttons->addButton(QStringLiteral("&Delete"), QDialogButtonBox::ActionRole);
    qv::ui::setControlId(remove, kDelete);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    qv::ui::setControlId(close, kClose);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAutoFillDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edit, &QPushButton::clicked, this, &CAutoFillDlg::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CAutoFillDlg::OnDelete);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CAutoFillDlg::OnEdit);
    // This signal comes with a choice made by the user, also when the same library is picked
    // again, which then reloads its entries.
    connect(m_category, &QComboBox::activated, this, &CAutoFillDlg::OnSelectCategory);

    // The list was made first, with the dialog; the library chooser above it comes first.
    QWidget::setTabOrder(m_category, m_list);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* categoryLabel = new QLabel(QStringLiteral("Auto Fill &Library:"), this);
    categoryLabel->setBuddy(m_category);
    top->addWidget(categoryLabel);
    top->addWidget(m_category, 1);
    layout->addLayout(top);
    layout->addWidget(m_list);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void CAutoFillDlg::OnSelectCategory(int index) {
    if (index < 0) return;
    m_add->setEnabled(true);
    m_list->clear();
    m_strCategory = m_category->itemText(index);
    // Back to the unused state first: the next library may have fewer fields, and text left from
    // the last one must not be stored under the new name.
    for (int i = 0; i < 5; ++i) {
        m_fields[i]->clear();
        m_fields[i]->setEnabled(false);
        m_labels[i]->setText(QString::fromUtf8(NotUsed));
    }
    for (const CategoryLabels& row : Labels) {
        if (m_strCategory != QString::fromUtf8(row.category)) continue;
        for (int i = 0; i < 5; ++i) {
            if (row.labels[i] == nullptr) continue;
            m_labels[i]->setText(QString::fromUtf8(row.labels[i]));
            m_fields[i]->setEnabled(true);
        }
    }
    loadEntries();
}

// Appends to the list, so OnSelectCategory clears it first. The shown text and the stored fields
// are kept apart on the item, because editing and deleting need the fields exactly as they are
// split by tabs.
void CAutoFillDlg::loadEntries() {
    try {
        for (const AutoFillEntry& entry : ListAutoFillEntries(SharedDatabase(), m_strCategory.toStdString())) {
            // Passing the list as parent also inserts the item, and the list owns it from then on.
            auto* item = new QListWidgetItem(QString::fromStdString(entry.text), m_list);
            item->setData(FieldsRole, QString::fromStdString(entry.fields));
        }
    } catch (const qv::DbError& error) {
        ProgramWarning("AutoFill Import List: " + error.description());
    }
}

// Stores the enabled edits as one entry. Each text is put in with a tab before it and the leading
// tab is then removed: "Dallas", an empty state and "75201" become "Dallas", tab, tab, "75201", so
// the empty field keeps its place.
void CAutoFillDlg::accept() {
    QString fields;
    bool any = false;
    for (QLineEdit* edit : m_fields) {
        if (!edit->isEnabled()) continue;
        fields += QLatin1Char('\t') + edit->text();
        any = any || !edit->text().isEmpty();
    }
    // With every enabled edit blank, or none enabled, there is nothing to store and nothing to
    // tell.
    if (!any) return;
    fields.remove(0, 1);
    // An entry is named by its first field; without one nothing could be stored, so the typed
    // fields stay for the user to complete.
    if (m_fields[0]->text().isEmpty()) {
        ProgramWarning("Please enter the first field of the entry.");
        m_fields[0]->setFocus();
        return;
    }
    try {
        StoreAutoFillEntry(SharedDatabase(), m_strCategory.toStdString(), fields.toStdString());
    } catch (const qv::DbError& error) {
        ProgramWarning("AutoFill Save Entry: " + error.description());
        return;
    }
    // Reached after the entry is stored; a database error returns earlier and leaves the typed
    // text in place for another try.
    for (QLineEdit* edit : m_fields) edit->clear();
    m_fields[0]->setFocus();
    auto* item = new QListWidgetItem(fields, m_list);
    item->setData(FieldsRole, fields);
}

// Takes the selected entry out of the library and puts its fields into the edits; "Add" then
// stores it again, changed or not. Runs for the button and for a double click on the list.
void CAutoFillDlg::OnEdit() {
    QListWidgetItem* item = m_list->currentItem();
    // A list can have a current item that is not selected, so both are checked.
    if (item == nullptr || !item->isSelected()) return;
    const QStringList parts = item->data(FieldsRole).toString().split(QLatin1Char('\t'));
    try {
        DeleteAutoFillEntry(SharedDatabase(), m_strCategory.toStdString(), parts.value(0).toStdString());
    } catch (const qv::DbError& error) {
        ProgramWarning("AutoFill Delete Entry: " + error.description());
        return;
    }
    // Deleting the item also removes it from the list. It waits until the database has let the
    // entry go, so the two stay alike after an error.
    delete item;
    // value(i) gives an empty text past the end, so an entry with one field clears the other four
    // edits.
    for (int i = 0; i < 5; ++i) m_fields[i]->setText(parts.value(i));
    m_fields[0]->setFocus();
    m_fields[0]->selectAll();
}

// Removes the selected entry from the database by its first field, then from the list; after an
// error both keep it.
void CAutoFillDlg::OnDelete() {
    QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr || !item->isSelected()) return;
    try {
        DeleteAutoFillEntry(SharedDatabase(), m_strCategory.toStdString(),
                            item->data(FieldsRole).toString().section(QLatin1Char('\t'), 0, 0).toStdString());
    } catch (const qv::DbError& error) {
        ProgramWarning("AutoFill Delete Entry: " + error.description());
        return;
    }
    delete item;
    // Moves on to the first remaining entry, so the list has a current row again.
    if (m_list->count() > 0) m_list->setCurrentRow(0);
}

// Works without the dialog being shown, but does set m_strCategory. A category with no legacy file
// name, or whose file is not in the program folder, returns silently.
void CAutoFillDlg::ImportLegacyCategory(const QString& category) {
    m_strCategory = category;
    const std::string name = LegacyAutoFillFile(category.toStdString());
    if (name.empty()) return;
    const std::optional<std::filesystem::path> file = FindFileAnyCase(m_programFolder, name);
    if (!file) return;
    try {
        ImportLegacyAutoFillFile(SharedDatabase(), category.toStdString(), *file);
    } catch (const qv::DbError& error) {
        ProgramWarning("CAutoFillDlg::SaveListToDB: " + error.description());
    } catch (const ArchivedTextError&) {
        ProgramWarning("The auto fill list file " + file->string() + " is damaged.  Nothing of it was imported.");
    } catch (const std::system_error& error) {
        ProgramWarning("The auto fill list file " + file->string() + " could not be read (" + error.code().message() +
                       ").  Nothing of it was imported.");
    }
}

void ImportAutoFill(const std::filesystem::path& programFolder) {
    const int setting = GetProfileInt("Defaults", "ImportAutoFill", -1);
    bool import = setting == -1;
    if (setting == 1) {
        import = qv::messages().askYesNo(
            "Do you want to import your auto fill libraries into the new auto fill library system?", ProgramCaption);
    }
    if (import) {
        CAutoFillDlg importer;
        importer.SetProgramFolder(programFolder);
        for (const std::string& list : LegacyAutoFillLists()) importer.ImportLegacyCategory(QString::fromStdString(list));
    }
    // Written whatever the answer or the outcome of the import, so the next start finds 0 and
    // skips it.
    WriteProfileInt("Defaults", "ImportAutoFill", 0);
}
