// The closed box of a code list: what it shows, how wide it is, and its drawing, for a drop-down
// list and for a box the clerk types the code into alike.
#include "quorvia/controls/CodeComboBox.h"

#include "platform/ui/CodeWords.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>

#include <algorithm>

namespace {

// The frame options of an edit part, as the line edit gives them to its style.
QStyleOptionFrame editPanel(const QLineEdit& edit) {
    QStyleOptionFrame panel;
    panel.initFrom(&edit);
    panel.rect = edit.contentsRect();
    panel.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (edit.isReadOnly()) panel.state |= QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    return panel;
}

// Where the edit part draws its text: inside its frame and margins, two pixels in from either
// side as a line edit keeps them.
QRect editTextRoom(const QLineEdit& edit) {
    const QStyleOptionFrame panel = editPanel(edit);
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &edit).marginsRemoved(edit.textMargins()).adjusted(2, 0, -2, 0);
}

}  // namespace

CCodeComboBox::CCodeComboBox(QWidget* parent) : QComboBox(parent) {
    // The room a box the code is typed into asks for follows the code it holds.
    connect(this, &QComboBox::editTextChanged, this, [this] { updateGeometry(); });
    connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
}

void CCodeComboBox::SetRowTexts(int index, const QStringList& texts) {
    setItemData(index, qv::ui::codeWithWords(texts), qv::ui::CodeWordsRole);
}

QString CCodeComboBox::ClosedText(int index) const {
    if (index < 0 || index >= count()) return {};
    const QVariant words = itemData(index, qv::ui::CodeWordsRole);
    return words.isValid() ? words.toString() : itemText(index);
}

bool CCodeComboBox::Typing() const {
    const QLineEdit* edit = lineEdit();
    return edit != nullptr && (edit->hasFocus() || hasFocus());
}

int CCodeComboBox::RowOfHeldCode() const {
    const QString code = lineEdit()->text();
    if (code.isEmpty()) return -1;
    if (currentIndex() >= 0 && itemText(currentIndex()) == code) return currentIndex();
    return findText(code, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString CCodeComboBox::FullClosedText() const {
    const QLineEdit* edit = lineEdit();
    if (edit == nullptr) return ClosedText(currentIndex());
    // While the clerk types, the code reads as typed.
    if (Typing()) return edit->text();
    const int row = RowOfHeldCode();
    return row < 0 ? edit->text() : ClosedText(row);
}

QString CCodeComboBox::DrawnClosedText() const {
    const QString text = FullClosedText();
    if (const QLineEdit* edit = lineEdit()) {
        if (Typing()) return text;
        return edit->fontMetrics().elidedText(text, Qt::ElideRight, editTextRoom(*edit).width());
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(text, Qt::ElideRight, room.width());
}

QSize CCodeComboBox::sizeHint() const { return WithClosedTexts(QComboBox::sizeHint()); }

QSize CCodeComboBox::minimumSizeHint() const { return WithClosedTexts(QComboBox::minimumSizeHint()); }

QSize CCodeComboBox::WithClosedTexts(QSize size) const {
    int widest = 0;
    if (const QLineEdit* edit = lineEdit()) {
        // Any code can be typed: the box makes room for the one it holds, with or without the caret.
        const int row = RowOfHeldCode();
        widest = fontMetrics().horizontalAdvance(row < 0 ? edit->text() : ClosedText(row));
        // An edit part keeps its frame and two pixels either side inside the box's own field.
        widest += edit->width() - editTextRoom(*edit).width();
    } else {
        for (int index = 0; index < count(); ++index) widest = std::max(widest, fontMetrics().horizontalAdvance(ClosedText(index)));
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize needed = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, fontMetrics().height()), this);
    return {std::max(size.width(), needed.width()), size.height()};
}

bool CCodeComboBox::event(QEvent* event) {
    // The edit part Qt or a subclass gives the box is drawn through the box's filter.
    if (event->type() == QEvent::ChildPolished) {
        if (auto* edit = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child())) edit->installEventFilter(this);
    }
    return QComboBox::event(event);
}

bool CCodeComboBox::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* edit = lineEdit();
    if (watched == edit) {
        // The caret coming or going switches between the code as typed and the code with its words.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) edit->update();
        if (event->type() == QEvent::Paint && !Typing() && FullClosedText() != edit->text()) {
            PaintEditPart(*edit);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CCodeComboBox::PaintEditPart(QLineEdit& edit) {
    QPainter painter(&edit);
    const QStyleOptionFrame panel = editPanel(edit);
    edit.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &edit);
    painter.setPen(panel.palette.color(edit.isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    painter.drawText(editTextRoom(edit), Qt::AlignVCenter | (edit.alignment() & Qt::AlignHorizontal_Mask), DrawnClosedText());
}

void CCodeComboBox::paintEvent(QPaintEvent* event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // A text wider than the box ends in an ellipsis rather than being cut mid-letter.
    option.currentText = DrawnClosedText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
