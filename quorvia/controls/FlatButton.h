// A push button drawn by itself: an icon beside or instead of its caption, a tooltip, and either
// a three-dimensional look or a flat look that shows a raised border only under the mouse.
// In the flat look it can let the parent's background show through.
#pragma once

#include <QIcon>
#include <QPushButton>

class CFlatButton : public QPushButton {
    Q_OBJECT

public:
    explicit CFlatButton(QWidget* parent = nullptr);
    explicit CFlatButton(const QString& caption, QWidget* parent = nullptr);

    // The icon of the program's resources with that number, at its own size; a non-zero second
    // number names the icon shown while the mouse is not over a flat button. 0 on success, 1
    // when the icon cannot be read (the button then has no icon; the caption is still drawn).
    int SetIcon(int iconId, int iconIdOut = 0);
    // Always 0.
    int SetFlat(bool flat, bool repaint = true);
    // A null text does nothing; otherwise the text becomes the tooltip, shown only while active.
    void SetTooltipText(const QString& text, bool activate = true);
    // From now on the parent's background shows under the button instead of the button face.
    void DrawTransparent(bool repaint = false);

protected:
    // The painting steps, in the order the button uses them; subclasses may draw their own.
    virtual void PaintBackground(QPainter& painter, const QRect& rect);
    virtual void PaintBorder(QPainter& painter, const QRect& rect);
    // Draws the icon and moves the caption's left edge past it when there is a caption.
    virtual void DrawIconImage(QPainter& painter, bool hasCaption, const QRect& item, QRect& caption,
                               bool pressed, bool disabled);
    virtual void DrawCaption(QPainter& painter, const QString& caption, QRect rect, bool pressed, bool disabled);

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void EndHover();
    QRect PlaceImage(bool hasCaption, const QRect& item, QRect& caption, bool pressed) const;

    int m_nImageMargin = 3;
    QPoint m_pressOffset{1, 1};
    bool m_bIsFlat = true;
    bool m_bMouseOnButton = false;
    bool m_bDrawTransparent = false;
    bool m_bDrawBorder = true;
    bool m_bDrawFlatFocus = false;
    QIcon m_icon;
    QIcon m_iconOut;
    QSize m_iconSize;
    QString m_tooltipText;
    bool m_bTooltipActive = false;
};
