// The message window.
#include "ediscope/ui/frmMessageBox.h"

#include "ediscope/ui/WindowSupport.h"
#include "platform/ui/QtText.h"

#include <QLineEdit>
#include <QVBoxLayout>

frmMessageBox::frmMessageBox(QWidget* parent) : QDialog(parent) {
    setObjectName("frmMessageBox");
    setWindowTitle("Message Box");
    txtMessage_ = new QLineEdit("Text1", this);
    txtMessage_->setObjectName("txtMessage");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtMessage_);
    // As wide as it was drawn; no taller than its one line needs.
    resize(ediscope::ui::twips(10365), sizeHint().height());
}

void frmMessageBox::SetMessage(const std::string& strMsg) {
    m_message = strMsg;
}

void frmMessageBox::showEvent(QShowEvent* event) {
    txtMessage_->setText(qv::ui::q(m_message));
    QDialog::showEvent(event);
}
