// The drop button at the right of CDateTimeEditCtrl: a down arrow, or the owner's small picture,
// that opens and closes the calendar. It never takes the focus from the edit part.
#pragma once

#include <QIcon>
#include <QPushButton>

class CDateTimeEditCtrl;

class CDateTimeDropButton : public QPushButton {
    Q_OBJECT

public:
    explicit CDateTimeDropButton(CDateTimeEditCtrl* control);

    // Normal and disabled pictures; a null icon shows the arrow.
    void SetPicture(const QIcon& picture);
    bool HasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_picture;
};
