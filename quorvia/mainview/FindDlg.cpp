// The one-field find dialog: a caption, a prompt and the typed text.
#include "quorvia/mainview/FindDlg.h"

#include "platform/ui/ControlId.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds a dialog that asks for one line of text; its title and prompt suit a claim search until
// SetTitle and SetPrompt replace them, and the caller reads GetText after exec.
CFindDlg::CFindDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Find Claim by ID"));
    auto* layout = new QVBoxLayout(this);
    prompt_ = new QLabel(QStringLiteral("Enter the claim ID and press Enter"), this);
    qv::ui::setControlId(prompt_, IDC_PROMPT);
    text_ = new QLineEdit(this);
    qv::ui::setControlId(text_, IDC_TEXT);
    // The box makes OK the default button, so Enter in the text field accepts, as the prompt
    // promises.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(prompt_);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

void CFindDlg::SetPrompt(const QString& prompt) {
    prompt_->setText(prompt);
}

QString CFindDlg::GetText() const {
    return text_->text();
}
