// The drop button draws a combo box's drop-down part with the style, then its picture or arrow.
#include "quorvia/controls/DateTimeDropButton.h"

#include "quorvia/controls/DateTimeEditCtrl.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
constexpr int kPictureArea = 16;
}

CDateTimeDropButton::CDateTimeDropButton(CDateTimeEditCtrl* control) : QPushButton(control) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setDefault(false);
}

void CDateTimeDropButton::SetPicture(const QIcon& picture) {
    m_picture = picture;
    update();
}

void CDateTimeDropButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    if (!m_picture.isNull()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QSize size = m_picture.actualSize(QSize(kPictureArea, kPictureArea), mode);
        const QPixmap picture = m_picture.pixmap(size, mode);
        // Centred on the right-most 16 pixels of the button.
        const int centreX = width() - kPictureArea / 2;
        painter.drawPixmap(centreX - size.width() / 2, (height() - size.height()) / 2, picture);
        return;
    }
    QStyleOption arrow;
    arrow.initFrom(this);
    const int side = std::min(width(), height()) / 2;
    arrow.rect = QRect((width() - side) / 2, (height() - side) / 2, side, side);
    if (isDown()) arrow.rect.translate(1, 1);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}
