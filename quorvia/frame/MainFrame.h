// The main frame window: fixed size, always titled "Quorvia", with the File and Help menus and a
// status bar. Its client area belongs to the main view.
#pragma once

#include <QMainWindow>

class QAction;
class CPellimarApp;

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

protected:
    // Creation: shows the splash window over the frame once the frame is shown.
    void showEvent(QShowEvent* event) override;

private:
    bool splashShown_ = false;
};
