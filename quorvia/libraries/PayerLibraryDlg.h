// "Payer Library" (dialog 175): the insurance payers of the billing database; add, change,
// delete (repairing the patients and provider ID numbers that pointed to the payer) and the
// two payer reports.
#pragma once

#include "quorvia/libraries/io/PayerStore.h"

#include <QDialog>

#include <cstdint>
#include <map>
#include <string>

class CColumnListCombo;
class LibraryList;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;

class CPayerLibraryDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 175;
    static constexpr int IDC_LIST = 1010;
    static constexpr int IDC_PAYER_ID = 1701;
    static constexpr int IDC_INS_TYPE = 1702;
    static constexpr int IDC_PAYER_NAME = 1703;
    static constexpr int IDC_ADDRESS1 = 1704;
    static constexpr int IDC_ADDRESS2 = 1705;
    static constexpr int IDC_CITY = 1706;
    static constexpr int IDC_STATE = 1707;
    static constexpr int IDC_ZIP = 1708;
    static constexpr int IDC_PHONE = 1709;
    static constexpr int IDC_OFFICE = 1710;
    static constexpr int IDC_NOTES = 1711;
    static constexpr int IDC_FOLLOWUP = 1712;
    static constexpr int IDC_SUPPRESS = 1713;
    static constexpr int IDC_IGNORE_RENDERING = 1714;
    static constexpr int IDC_EDIT = 1176;
    static constexpr int IDC_DELETE = 1172;
    static constexpr int IDC_LIST_REPORT = 1836;
    static constexpr int IDC_USAGE_REPORT = 1837;

    explicit CPayerLibraryDlg(QWidget* parent = nullptr);

    void FillPayerList();
    void OnEdit();
    // False when nothing was saved (a field refused, a question answered No, a database error).
    bool OnAddSave();
    void OnDelete();
    void SortByColumn(int column);
    bool Changed() const { return changed_; }
    std::int64_t EditedKey() const { return editedKey_; }
    LibraryList* List() const { return list_; }

    void accept() override { OnAddSave(); }
    // Asked when a payer is saved under the name of another one, which is named with where it is.
    static std::string SameNameQuestion(const PayerRecord& namesake);
    void reject() override;

private:
    // The steps of building the window.
    QGridLayout* createPayerFields();
    QHBoxLayout* createButtons();
    void fillList();
    void fillTypeCodes();
    void connectList();

    bool nameIsMeant();
    void showPayer(const PayerRecord& payer);
    void clearPayerFields();

    PayerRecord shown_;
    std::int64_t editedKey_ = 0;
    std::int64_t selectedKey_ = -1;
    bool changed_ = false;
    std::map<int, QLineEdit*> edits_;
    QPlainTextEdit* notes_ = nullptr;
    CColumnListCombo* type_ = nullptr;
    QCheckBox* suppress_ = nullptr;
    QCheckBox* ignore_ = nullptr;
    LibraryList* list_ = nullptr;
};

// A code the "Ins. Type Code:" box accepts: an insurance type, Medicare Part A, or the reason
// Medicare pays as the secondary payer (the 4010A1 guide's lists).
bool IsInsuranceTypeCode(const std::string& code);
