// The message window.
#include "ediscope/ui/frmMessageBox.h"

#include "ediscope/ui/WindowSupport.h"

#include <QLineEdit>

frmMessageBox::frmMessageBox(QWidget* parent) : QDialog(parent) {
    setObjectName("frmMessageBox");
    setWindowTitle("Message Box");
    resize(ediscope::ui::twips(10365), ediscope::ui::twips(5610));
    txtMessage_ = new QLineEdit("Text1", this);
    txtMessage_->setObjectName("txtMessage");
    txtMessage_->setGeometry(ediscope::ui::twips(120), ediscope::ui::twips(120), ediscope::ui::twips(10095),
                             ediscope::ui::twips(5295));
}

void frmMessageBox::SetMessage(const std::string& strMsg) {
    m_message = strMsg;
}

void frmMessageBox::showEvent(QShowEvent* event) {
    txtMessage_->setText(ediscope::ui::qs(m_message));
    QDialog::showEvent(event);
}
