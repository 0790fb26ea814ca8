// The analyzer's main window: the user names a file, chooses the detail or the database, and
// starts the analysis; the recent files are listed below.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The open-file dialog: the chosen path, or nullopt when cancelled.
    using OpenFileDialog = std::function<std::optional<std::string>(QWidget* owner)>;
    static OpenFileDialog SetOpenFileDialog(OpenFileDialog dialog);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void cmdBrowse_Click();
    void cmdParse_Click();
    void lstMRU_Click();
    void Form_Unload();

    QLineEdit* txtFileName_ = nullptr;
    QComboBox* cmbVerbose_ = nullptr;
    QCheckBox* chkSaveToDB_ = nullptr;
    QListWidget* lstMRU_ = nullptr;
    bool unloaded_ = false;
};
