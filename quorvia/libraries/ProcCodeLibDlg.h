// "Procedure Code Library" (dialog 274): the procedure codes of one library (and patient group,
// unless codes are shared) with their amounts, product, NDC and category data; add or change,
// edit, delete several, new libraries, import, export and the report.
#pragma once

#include "quorvia/libraries/io/ProcCodeStore.h"

#include <QDialog>

#include <string>

class LibraryList;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CProcCodeLibDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 274;
    static constexpr int IDC_LIST = 1010;
    static constexpr int IDC_CODE = 1601;
    static constexpr int IDC_MODIFIERS = 1602;
    static constexpr int IDC_CHARGE = 1603;
    static constexpr int IDC_ALLOWED = 1604;
    static constexpr int IDC_ADJUSTMENT = 1605;
    static constexpr int IDC_PRODUCT_CODE = 1606;
    static constexpr int IDC_NDC_CODE = 1607;
    static constexpr int IDC_CMN = 1608;
    static constexpr int IDC_DESCRIPTION = 1609;
    static constexpr int IDC_CATEGORY = 1610;
    static constexpr int IDC_SUBCATEGORY = 1611;
    static constexpr int IDC_COPAY = 1612;
    static constexpr int IDC_LIBRARY = 1613;
    static constexpr int IDC_EDIT = 1176;
    static constexpr int IDC_DELETE = 1172;
    static constexpr int IDC_IMPORT = 1209;
    static constexpr int IDC_EXPORT = 1210;
    static constexpr int IDC_REPORT = 1836;

    explicit CProcCodeLibDlg(QWidget* parent = nullptr);

    void OnInitDialog();
    void LoadListBox();
    void OnOK();
    void EditSelectedCode();
    void DeleteSelectedCodes();
    void OnSelectLibrary(const QString& name);
    void SortByColumn(int column);
    // The amount boxes' reformatting when one loses the focus, then the adjustment.
    void OnAmountLeft(QLineEdit* box);
    void ImportFrom(const QString& path);
    void ExportTo(const QString& path);

    const std::string& CurrentLibrary() const { return library_; }
    LibraryList* List() const { return list_; }

    void accept() override { OnOK(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProcScope scope() const;
    void clearEntry();
    void onImport();
    void onExport();

    std::string library_ = "Default";
    std::string selectedCode_, selectedProductCode_;
    int sortColumn_ = -1;
    bool ascending_ = true;
    bool initialized_ = false;
    QLineEdit *code_, *modifiers_, *charge_, *allowed_, *adjustment_, *productCode_, *ndcCode_, *description_;
    QComboBox *category_, *subCategory_, *library_box_;
    QCheckBox *cmn_, *coPay_;
    LibraryList* list_ = nullptr;
};
