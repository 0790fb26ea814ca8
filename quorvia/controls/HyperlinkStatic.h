// A static text turned into a web link: link, hover and visited colours, an optional underline,
// a hand cursor, a tooltip with the target, and a click that opens the target in the desktop's
// browser. Only http and https addresses are opened.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

class CHyperlinkStatic : public QLabel {
    Q_OBJECT

public:
    // Opening succeeded: OpenLink's results above this are success, as the shell's are.
    static constexpr int kOpenFailedLimit = 32;

    explicit CHyperlinkStatic(QWidget* parent = nullptr);
    explicit CHyperlinkStatic(const QString& text, QWidget* parent = nullptr);

    void SetURL(const QString& url);
    QString GetURL() const { return m_strURL; }
    // 1: always underlined, 0: never, -1: underlined while the mouse is over the link.
    void SetUnderline(int mode);

    // Hands an http or https address to the desktop's browser. Above kOpenFailedLimit when it was
    // started; otherwise 2 for an empty target, 5 for an address of any other kind, else the
    // launch's failure code (3, 8, 11, 31...).
    static int OpenLink(const QString& target);

    // The explanation shown under "Unable to open hyperlink:" for a failed OpenLink's result.
    static QString ErrorText(int result);

    // The colour the text is drawn in now.
    QColor CurrentTextColour() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // What binding the label to its screen does once: targets, fonts, size, cursor, tooltip.
    void PreSubclassWindow();
    void FitToText();
    void SetHover(bool hover);
    void ApplyTextColour();
    void OnClicked();

    QColor m_crLinkColour{0, 0, 238};
    QColor m_crVisitedColour{85, 26, 139};
    QColor m_crHoverColour{255, 0, 0};
    bool m_bHover = false;
    bool m_bVisited = false;
    int m_nUnderline = -1;
    bool m_bAdjustToFit = true;
    QString m_strURL;
    QFont m_underlineFont;
    QFont m_normalFont;
    bool m_bSubclassed = false;
};
