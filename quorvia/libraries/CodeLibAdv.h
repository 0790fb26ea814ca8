// "Select a code" (dialog 161): pick one code of one kind from the code libraries or, for
// "CPT Procedure Code", from a procedure code library, by keyword and column order. The claim
// and physician pages open it and read back the chosen code (and for procedure codes its
// charge, modifier and product code).
#pragma once

#include "quorvia/libraries/io/CodeLibraryStore.h"

#include <QDialog>

#include <string>

class LibraryList;
class QLineEdit;

class CCodeLibAdv : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 161;
    static constexpr int IDC_KEYWORD = 1212;
    static constexpr int IDC_SEARCH = 1213;
    static constexpr int IDC_CLEAR = 1214;
    static constexpr int IDC_LIST = 1010;

    explicit CCodeLibAdv(QWidget* parent = nullptr);

    void SetField(const std::string& kind) { kind_ = kind; }
    void SetLibraryName(const std::string& library) { library_ = library.empty() ? "Default" : library; }
    void SetKeyword(const std::string& keyword);
    std::string GetCode() const { return code_; }
    std::string GetCharge() const { return charge_; }
    std::string GetModifier() const { return modifier_; }
    std::string GetProductCode() const { return productCode_; }

    // Columns, the remembered order and the first load; runs once, when the dialog is first shown.
    void OnInitDialog();
    void LoadListBox();
    void OnSearch() { LoadListBox(); }
    void OnClear();
    // A click on a heading.
    void SortByColumn(int column);
    LibraryList* List() const { return list_; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool procedures() const { return kind_ == "CPT Procedure Code"; }
    CodeScope codeScope() const;
    void onRowSelected(int row);

    std::string kind_;
    std::string library_ = "Default";
    std::string code_, charge_, modifier_, productCode_;
    int sortColumn_ = -1;
    bool ascending_ = true;
    bool initialized_ = false;
    // The codes of the kind, kept once a search is shown, so that a search typed again is
    // matched in memory (see CodeSearch).
    CodeSearch codeSearch_;
    QLineEdit* keyword_ = nullptr;
    LibraryList* list_ = nullptr;
};
