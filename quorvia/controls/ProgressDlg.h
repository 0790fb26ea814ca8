// The small modeless progress window of long work done on the GUI thread: a caption with the
// percentage done, up to four lines of status text, a bar and Cancel. The caller drives it from
// its own loop and lets it pump pending events between steps.
#pragma once

#include "platform/messages/MessageService.h"
#include "platform/ui/QtMessageService.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

class CProgressDlg {
public:
    // Control identifiers of the window.
    static constexpr int kCancelButton = 10;
    static constexpr int kStatusText = 11;
    static constexpr int kProgressBar = 12;
    // The window is made this size, then laid out: the status text is kWidth wide and the
    // client area kWidth + 20. A status line wider than that widens the window, up to the
    // screen; past the screen's width the line shows its start and end around an ellipsis.
    static constexpr int kWidth = 390;
    static constexpr int kInitialHeight = 130;
    static constexpr int kTextLines = 4;
    // The longest status text kept; longer texts are cut.
    static constexpr int kMaxText = 511;

    // Creates and shows the window at once. `owner` null: the application's main window, if any.
    // An empty title keeps "Progress". `smooth`: a continuous bar instead of a segmented one.
    // `hideCancel`: no Cancel button, the bar takes its place and nothing can cancel.
    explicit CProgressDlg(QWidget* owner = nullptr, const QString& title = QString(), bool smooth = false,
                          bool hideCancel = false);
    ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Makes the window and its controls, lays them out, centres and shows it; false when it
    // cannot be made. Without a window every other operation does nothing.
    bool Create(QWidget* owner, const QString& title, bool smooth);
    void SetRange(int lower, int upper, int step);
    // Shows a hidden window, moves the bar and puts the percentage in the caption when it
    // changed. Returns the bar's previous position (the stored position without a window).
    int SetPos(int position);
    // SetPos(current position + step).
    int StepIt();
    // printf-style status text; lines separated by '\n', cut at kMaxText characters.
    void SetText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same for a text already made (never read as a format).
    void SetText(const QString& text);
    // Runs the pending events; true once the user has cancelled. With cancelOnEsc an Escape key
    // waiting among them cancels. False when the application was told to quit meanwhile.
    bool PeekAndPump(bool cancelOnEsc = true);
    void Show();
    void Hide();
    // Cancel button and Escape: sets the cancelled flag for good, hides the window and brings
    // the main window forward. Nothing when Cancel is hidden.
    void OnCancel();
    // Ends the window; true when there was one.
    bool DestroyWindow();

    // The popup, or nullptr once it is destroyed (or was never made).
    QWidget* Window() const { return m_window.data(); }

private:
    void Layout();
    void UpdateCaption();

    bool m_bHideCancel = false;
    bool m_bCancelled = false;
    int m_nCurrentPos = 0;
    int m_nPercent = 0;
    int m_nStep = 1;
    int m_nUpper = 100;
    int m_nLower = 0;
    int m_nTextLines = kTextLines;
    int m_textWidth = kWidth;
    QPointer<QWidget> m_window;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_strTitle = QStringLiteral("Progress");
    QString m_strCancelLabel = QStringLiteral(" Cancel ");
};

// A qv::Progress shown in a CProgressDlg: how engines' long work (the schema upgrade) appears
// in the main program. Large totals are scaled into the window's int range. GUI thread only.
class ProgressDlgProgress : public qv::Progress {
public:
    // Cancel is shown only when the work is cancellable; the bar is segmented.
    ProgressDlgProgress(const std::string& caption, bool cancellable, QWidget* owner = nullptr);

    void setStatus(const std::string& text) override;
    void setRange(std::int64_t total) override;
    // Moves the bar and pumps pending events (Escape cancels a cancellable one).
    bool setPosition(std::int64_t done) override;
    bool cancelled() const override { return m_bCancelled; }

    CProgressDlg& dialog() { return m_dialog; }

private:
    CProgressDlg m_dialog;
    const bool m_bCancellable;
    bool m_bCancelled = false;
    std::int64_t m_nScale = 1;
};

// The main program's message service: the Qt message boxes, and progress in a CProgressDlg.
// Progress begun off the GUI thread falls back to the base service's window.
class ProgressDlgMessageService : public qv::ui::QtMessageService {
public:
    std::unique_ptr<qv::Progress> beginProgress(const std::string& caption, bool cancellable) override;
};
