// A balloon-shaped popup that points with a tail at a spot of another window and shows an
// optional icon, a bold title and a wrapped text. It never takes the focus, follows its anchor
// window when that moves, and closes on mouse input or after a time-out.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class QPropertyAnimation;

class CBalloonTip : public QWidget {
    Q_OBJECT

public:
    enum Option : unsigned {
        BT_CLOSE_ON_LBUTTON_UP = 0x0001,
        BT_CLOSE_ON_MBUTTON_UP = 0x0002,
        BT_CLOSE_ON_RBUTTON_UP = 0x0004,
        BT_CLOSE_ON_LBUTTON_DOWN = 0x0008,
        BT_CLOSE_ON_MBUTTON_DOWN = 0x0010,
        BT_CLOSE_ON_RBUTTON_DOWN = 0x0020,
        BT_CLOSE_ON_MOUSE_MOVE = 0x0040,
        BT_AUTO_DELETE = 0x0200,
        BT_NO_SHOW_FADE = 0x4000,
        BT_NO_HIDE_FADE = 0x8000,
    };
    // The system icons a balloon can show, by their system numbers.
    static constexpr int kIconError = 32513;
    static constexpr int kIconQuestion = 32514;
    static constexpr int kIconWarning = 32515;
    static constexpr int kIconInformation = 32516;

    // Shows a balloon that belongs to nobody and deletes itself once closed. anchor is in
    // anchorWindow's coordinates (screen coordinates without one); timeoutMs 0 never times out.
    static void Launch(const QString& title, const QString& text, const QPoint& anchor, int systemIconId,
                       unsigned options, QWidget* anchorWindow, const QString& link, int timeoutMs,
                       int tailPosition = 1);

    CBalloonTip();
    ~CBalloonTip() override;

    // False, showing nothing, when there is no owner window (no anchor window and no main window)
    // or the tail position is not 1 (the only one: top left, pointing up).
    bool Create(const QString& title, const QString& text, const QPoint& anchor, unsigned options,
                QWidget* anchorWindow, const QString& link, int timeoutMs, const QPixmap& icon = QPixmap(),
                int tailPosition = 1);
    // Stretches the icon to width x height and keeps it as the balloon's one image.
    void SetScaledIcon(const QIcon& icon, int width, int height);
    // Places the balloon again when it is shown.
    void SetAnchor(int x, int y, QWidget* anchorWindow);
    // 0 stops the timer.
    void StartCloseTimer(int milliseconds);
    // Hides (fading unless BT_NO_HIDE_FADE), gives the mouse back and closes; deletes the balloon
    // afterwards with BT_AUTO_DELETE.
    void Dismiss();

protected:
    virtual void PaintFrame(QPainter& painter);
    virtual void PaintBody(QPainter& painter);
    // Size of the title line (icon and bold title); drawn only when draw is true.
    virtual QSize PaintTitleLine(QPainter* painter, bool draw);
    // Size of the wrapped text below it, starting at top; drawn only when draw is true.
    virtual QSize PaintText(QPainter* painter, int top, bool draw);

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceWindow();
    void FinishDismiss();
    QRect ClientRect() const;
    QRect WorkArea() const;
    void UpdateEventWatch();

    unsigned m_unOptions = 0;
    int m_nTimeout = 0;
    QString m_strText;
    QString m_strLink;
    QPointer<QWidget> m_anchorWindow;
    QPoint m_ptAnchor;
    QPixmap m_icon;
    int m_nTailPosition = 1;
    QFont m_titleFont;
    QFont m_textFont;
    QColor m_crBackground;
    QColor m_crForeground;
    QRect m_screenRect;
    QRegion m_region;
    QPoint m_ptMouseOrigin;
    int m_nMouseTolerance = 3;
    QTimer m_closeTimer;
    QPointer<QPropertyAnimation> m_fade;
    bool m_bCreated = false;
    bool m_bDismissing = false;
    bool m_bWatching = false;
};
