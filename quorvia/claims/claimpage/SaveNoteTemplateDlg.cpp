// The Save Note Template dialog.
#include "quorvia/claims/claimpage/SaveNoteTemplateDlg.h"

#include "platform/ui/ControlId.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/NoteTemplates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for a name and, on Save, writes m_strNoteText under it as a .qvn file, the extension the
// notes dialog loads. The caller sets the text before exec(); accept closes the dialog only once
// the file is written.
CSaveNoteTemplateDlg::CSaveNoteTemplateDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Save Note Template"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("A name cannot contain any of these characters: \\ / : * ? \" < > |"), this));
    auto* caption = new QLabel(QStringLiteral("Enter a &name for this claim template:"), this);
    layout->addWidget(caption);
    name_ = new QLineEdit(this);
    qv::ui::setControlId(name_, kName);
    caption->setBuddy(name_);
    layout->addWidget(name_);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    save->setDefault(true);
    qv::ui::setControlId(save, 1);
    qv::ui::setControlId(cancel, 2);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    connect(save, &QPushButton::clicked, this, &CSaveNoteTemplateDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSaveNoteTemplateDlg::accept() {
    const std::string name = name_->text().toStdString();
    // An empty name is ignored without a message, and the dialog stays open.
    if (name.empty()) return;
    const auto file = TemplateFile(TemplateFolder(), name, ".qvn");
    // The path is tested before it is dereferenced: TemplateFile gives none for a name it refuses,
    // such as "a/b". A refused name and a failed write end in the same message.
    if (!file || !WriteNoteTemplate(*file, m_strNoteText.toStdString())) {
        ProgramBox("Error creating: " + name +
                   "\n\nA filename cannot contain any of the following characters:\n          \\ / : * ?  < > |");
        // Back to the name, so that another can be typed at once.
        name_->setFocus();
        return;
    }
    QDialog::accept();
}
