// "Select Payer" (dialog 176): pick one payer for the screen that called; the Payer Library can
// be opened from it to add or correct payers first.
#pragma once

#include "quorvia/libraries/io/PayerStore.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class LibraryList;
class QPushButton;

class CSelectPayerDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 176;
    static constexpr int IDC_LIST = 1010;
    static constexpr int IDC_PAYER_LIBRARY = 1715;

    explicit CSelectPayerDlg(QWidget* parent = nullptr);

    // False when no payer was chosen; the record is then left alone.
    bool GetSelectedPayer(PayerRecord& payer) const;
    std::int64_t ChosenKey() const { return chosenKey_; }
    void FillList();
    void SortByColumn(int column);
    // The Payer Library; tests replace it.
    void SetLibraryRunner(std::function<void(QWidget*)> runner) { runLibrary_ = std::move(runner); }
    LibraryList* List() const { return list_; }

    void accept() override;

private:
    std::int64_t selectedKey_ = -1;
    std::int64_t chosenKey_ = -1;
    PayerRecord chosen_;
    LibraryList* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::function<void(QWidget*)> runLibrary_;
};
