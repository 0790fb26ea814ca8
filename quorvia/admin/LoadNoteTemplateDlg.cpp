// "Load Template": the template files of one kind in the memorized-claims folder, to load or delete.
#include "quorvia/admin/LoadNoteTemplateDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/ArchivedText.h"
#include "quorvia/db/NoteTemplates.h"
#include "quorvia/db/DatabaseBackup.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A name no longer than the ending is refused, which keeps the subtraction below from wrapping and
// keeps a file named just ".qvn" from becoming an empty list entry. With the ending ".qvn",
// "Intake.QVN" has 10 characters, its last four are compared without case, and it matches.
bool endsWithAnyCase(const std::string& name, const std::string& ending) {
    if (name.size() <= ending.size()) return false;
    return QString::fromStdString(name.substr(name.size() - ending.size()))
               .compare(QString::fromStdString(ending), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString NoteTemplateFolder() {
    return QString::fromStdString(TemplateFolder());
}

CLoadNoteTemplateDlg::CLoadNoteTemplateDlg(QWidget* parent) : QDialog(parent), m_list(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Load Template"));
    qv::ui::setControlId(this, IDD);
    qv::ui::setControlId(m_list, kList);
    // Directory iteration has no defined order, so the list does the sorting.
    m_list->setSortingEnabled(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qv::ui::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    QPushButton* remove = buttons->addButton(QStringLiteral("&Delete"), QDialogButtonBox::ActionRole);
    qv::ui::setControlId(remove, kDelete);
    // Kept out of the button box, which shows every button it lays out.
    m_preview = new QPushButton(QStringLiteral("Pre&view"), this);
    qv::ui::setControlId(m_preview, kPreview);
    m_preview->setVisible(false);
    m_print = new QPushButton(QStringLiteral("&Print"), this);
    qv::ui::setControlId(m_print, kPrint);
    m_print->setVisible(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLoadNoteTemplateDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &CLoadNoteTemplateDlg::OnDelete);
    // A double click takes the same path as OK, including the check for a damaged file.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CLoadNoteTemplateDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_preview);
    layout->addWidget(m_print);
    layout->addWidget(buttons);
}

void CLoadNoteTemplateDlg::showEvent(QShowEvent* event) {
    // Show events can come more than once, but the list is filled on the first only. Filling it
    // here and not in the constructor gives the caller time to set m_strExtension.
    if (!m_initialised) {
        m_initialised = true;
        m_strFolder = NoteTemplateFolder();
        fillList();
    }
    QDialog::showEvent(event);
}

void CLoadNoteTemplateDlg::fillList() {
    m_list->clear();
    const std::string extension = m_strExtension.toStdString();
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing: the list then
    // stays empty, or keeps the names found before the error.
    for (fs::directory_iterator it(m_strFolder.toStdString(), error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's error, so that an entry whose type cannot be read is skipped
        // without ending the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // The files may come from Windows, where the extension's case did not matter.
        const std::string name = it->path().filename().string();
        if (!endsWithAnyCase(name, extension)) continue;
        // The item shows the name without its extension, "Intake.qvn" as "Intake"; accept and
        // OnDelete append m_strExtension again to build the path.
        m_list->addItem(QString::fromStdString(name.substr(0, name.size() - extension.size())));
    }
}

void CLoadNoteTemplateDlg::accept() {
    QListWidgetItem* item = m_list->currentItem();
    // An item can be current without being selected, so both are checked. With nothing chosen the
    // dialog still closes with OK and loads no text.
    if (item != nullptr && item->isSelected() && !item->text().isEmpty()) {
        m_strTemplateName = item->text();
        // Plain concatenation, which relies on the folder ending in '/'.
        const fs::path file = (m_strFolder + m_strTemplateName + m_strExtension).toStdString();
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened gives no message: the dialog closes with OK, with the
        // template name set and m_strLoadedText untouched.
        if (in) {
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            try {
                m_strLoadedText = QString::fromStdString(decodeArchivedText(bytes));
            } catch (const ArchivedTextError&) {
                qv::messages().inform("The template " + file.string() + " is damaged and could not be loaded.",
                                      ProgramCaption, qv::MessageIcon::Warning);
                // Returning before QDialog::accept keeps the dialog open, so another template can
                // be chosen.
                return;
            }
        }
    }
    QDialog::accept();
}

void CLoadNoteTemplateDlg::OnDelete() {
    QListWidgetItem* item = m_list->currentItem();
    if (item != nullptr && item->isSelected() && !item->text().isEmpty()) {
        const QString name = item->text();
        if (qv::messages().askYesNo("Are you sure you want to delete " + name.toStdString() + "?", ProgramCaption, false)) {
            std::error_code error;
            // The result is false both on an error and when the file no longer exists, so either
            // brings the warning.
            if (!fs::remove((m_strFolder + name + m_strExtension).toStdString(), error)) {
                qv::messages().inform("Could not delete " + (m_strFolder + name).toStdString(), ProgramCaption,
                                      qv::MessageIcon::Warning);
            }
        }
    }
    // Runs after a refusal or a failure too, so the list again matches what the folder holds;
    // clearing it also drops the selection.
    fillList();
}
