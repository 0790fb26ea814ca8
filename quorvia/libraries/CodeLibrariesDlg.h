// "Code Libraries" (dialog 153): the short code lists of one kind at a time (adjustment codes,
// diagnoses, modifiers, places of service): add or change, edit, delete, import, export and
// the list report. Start-up's import of the legacy files is the engine's (LegacyCodeFiles).
#pragma once

#include "quorvia/libraries/io/CodeLibraryStore.h"

#include <QDialog>

#include <string>
#include <vector>

class LibraryList;
class QComboBox;
class QLineEdit;
class QPushButton;

class CCodeLibrariesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 153;
    static constexpr int IDC_FIELD = 1231;
    static constexpr int IDC_LIST = 1010;
    static constexpr int IDC_CODE = 1173;
    static constexpr int IDC_DESCRIPTION = 1174;
    static constexpr int IDC_EDIT = 1176;
    static constexpr int IDC_DELETE = 1172;
    static constexpr int IDC_IMPORT = 1209;
    static constexpr int IDC_EXPORT = 1210;
    static constexpr int IDC_REPORT = 1836;

    explicit CCodeLibrariesDlg(QWidget* parent = nullptr);

    void OnInitDialog();
    // A kind chosen in "Field:".
    void OnSelectField(const QString& kind);
    void LoadListBox();
    void OnOK();
    void EditSelectedCode();
    void OnDeleteCode();
    void SortByColumn(int column);
    // The Import and Export commands after their file dialogs.
    void ImportFrom(const QString& path);
    void ExportTo(const QString& path);

    const std::string& LibraryName() const { return library_; }
    const std::vector<std::string>& LibraryNames() const { return libraryNames_; }
    LibraryList* List() const { return list_; }

    void accept() override { OnOK(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CodeScope scope() const;
    void onImport();
    void onExport();

    std::string kind_;
    std::string library_ = "Default";
    std::string selectedCode_;
    int sortColumn_ = -1;
    bool ascending_ = true;
    bool initialized_ = false;
    std::vector<std::string> libraryNames_;
    QComboBox* field_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* description_ = nullptr;
    LibraryList* list_ = nullptr;
    std::vector<QWidget*> entryControls_;
};
