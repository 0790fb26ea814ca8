// The main frame window: titled "Quorvia", with the File and Help menus and a status bar. It opens
// at the size and place the user left it (else a size that fits the screen), always whole on its
// screen, can be resized and maximized, and its client area belongs to the main view.
#pragma once

#include <QMainWindow>
#include <QRect>

class QAction;
class CMainView;
class CPellimarApp;

// The size and place a frame opens at without a remembered one, on a screen with this free area:
// most of the screen, at least 1024x700 where the screen has the room, centred.
QRect DefaultFrameGeometry(const QRect& available);

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Menu command identifiers.
    static constexpr int ID_FILE_NEW = 0xE100;
    static constexpr int ID_FILE_PRINT_SETUP = 0xE106;
    static constexpr int ID_APP_EXIT = 0xE141;
    static constexpr int ID_HELP_FINDER = 0xE143;
    static constexpr int ID_APP_ABOUT = 0xE140;
    static constexpr int ID_TIP_OF_THE_DAY = 109;

    explicit CMainFrame(CPellimarApp* app, QWidget* parent = nullptr);

    // The menu command with the identifier, or nullptr.
    QAction* commandAction(int id) const;
    // Makes the view the client area and adds its commands to the menu bar.
    void InstallMainView(CMainView* view);
    CMainView* mainView() const { return view_; }

protected:
    // Creation: shows the splash window over the frame once the frame is shown.
    void showEvent(QShowEvent* event) override;
    // The main view may refuse the close (its page could not be saved).
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreGeometry();
    void saveGeometry() const;

    bool splashShown_ = false;
    CMainView* view_ = nullptr;
};
