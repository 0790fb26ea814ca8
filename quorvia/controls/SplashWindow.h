// The splash picture shown centred over the main frame while the program finishes starting,
// for one and a half seconds or until the first key or mouse-button press.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class CSplashWindow : public QWidget {
public:
    // The splash picture's resource number (":/quorvia/bitmaps/271.png").
    static constexpr int kSplashBitmap = 271;
    static constexpr int kDisplayMilliseconds = 1500;

    // Start-up enables the splash for an ordinary start.
    static void EnableSplashScreen(bool enable = true);
    // When enabled and none is shown: shows the splash picture over `parent` (the main frame)
    // and paints it at once. No picture or no window: no splash, nothing reported.
    static void ShowSplashScreen(QWidget* parent);
    // The same with a picture of the caller's (tests; a program that draws its own).
    static void ShowSplashScreen(QWidget* parent, const QPixmap& picture);
    // The application-wide filter: a key or mouse-button press while a splash is shown closes
    // it and is used up (true). The splash installs this filter itself while it is shown.
    static bool PreTranslateAppMessage(QEvent* event);
    // The splash shown now, or nullptr.
    static CSplashWindow* Current();

    // Ends the splash and repaints the main window.
    void Close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWindow(QWidget* parent, const QPixmap& picture);
    ~CSplashWindow() override;

    QPixmap m_bitmap;
    QTimer m_timer;
};
