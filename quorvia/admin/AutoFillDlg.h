// "Auto Fill Libraries": the user adds, edits and deletes the entries of the auto-fill lists the
// patient page completes from; the same class imports the lists older releases kept in files
// beside the program. Changes are written at once; Close only ends the dialog.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <filesystem>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CAutoFillDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 155;
    static constexpr int kAdd = 1;   // IDOK
    static constexpr int kClose = 2; // IDCANCEL
    static constexpr int kList = 1010;
    static constexpr int kField1 = 1126;   // fields 2 to 5 are 1127 to 1130
    static constexpr int kLabel1 = 1191;   // labels 2 to 5 are 1192 to 1195
    static constexpr int kCategory = 1190;
    static constexpr int kEdit = 1216;
    static constexpr int kDelete = 1217;

    // Works on the shared connection; legacy files are looked for in the program's folder.
    explicit CAutoFillDlg(QWidget* parent = nullptr);

    // Imports the legacy file of the category into the table; the dialog need not be shown. A
    // category without a file imports nothing; a damaged or unreadable file imports nothing and
    // the user is told.
    void ImportLegacyCategory(const QString& category);
    void SetProgramFolder(std::filesystem::path folder) { m_programFolder = std::move(folder); }

public slots:
    // "Add": the dialog stays open.
    void accept() override;

private:
    void OnSelectCategory(int index);
    void OnEdit();
    void OnDelete();
    void loadEntries();

    QPushButton* m_add;
    QListWidget* m_list;
    std::array<QLineEdit*, 5> m_fields{};
    std::array<QLabel*, 5> m_labels{};
    QComboBox* m_category;
    QString m_strCategory;
    std::filesystem::path m_programFolder;
};

// Start-up's one-time import of the eight legacy lists, by Defaults/"ImportAutoFill": missing
// (-1) imports without asking, 1 asks first, anything else skips; afterwards the value is 0.
void ImportAutoFill(const std::filesystem::path& programFolder);
