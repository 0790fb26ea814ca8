// The Claim Archives list (dialog 138): the claims of the current group, narrowed by five boxes,
// sorted by a click on a heading, and worked on in bulk (delete, paid, permanent, archived). The
// claim shown on the main view's claim page is never touched by the bulk operations.
#pragma once

#include "platform/db/Database.h"
#include "quorvia/db/FieldValue.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class ClaimListModel;

// Which of the five boxes under "Only Show Claims" are ticked.
struct ClaimListNarrowing {
    bool notPrinted = true;
    bool notExported = true;
    bool notPermanent = true;
    bool notPaid = true;
    bool notArchived = true;
};
// The list's condition, with the group bound: active patients, the group unless it is "-1", and
// one condition per ticked box.
struct ClaimListCondition {
    std::string condition;
    SqlValues values;
};
ClaimListCondition ClaimListFilter(const ClaimListNarrowing& narrowing, const std::string& group);
// "ClaimArchivesColumnWidth": field n is column n's width; a missing or garbled field gives 0.
std::vector<int> ClaimListColumnWidths(const std::string& stored);

class CClaimListDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 138;
    static constexpr int IDC_LIST = 1036;
    static constexpr int IDC_SELECTED = 1363;
    static constexpr int IDC_SELECT_ALL = 1204;
    static constexpr int IDC_DESELECT_ALL = 1205;
    static constexpr int IDC_PERMANENT = 1172;
    static constexpr int IDC_PAID = 1171;
    static constexpr int IDC_ARCHIVE = 1173;
    static constexpr int IDC_DELETE = 1031;
    static constexpr int IDC_HELP = 1032;
    static constexpr int IDC_NOT_PRINTED = 1164;
    static constexpr int IDC_NOT_EXPORTED = 1165;
    static constexpr int IDC_NOT_PERMANENT = 1014;
    static constexpr int IDC_NOT_PAID = 1013;
    static constexpr int IDC_NOT_ARCHIVED = 1015;
    static constexpr int Columns = 14;

    explicit CClaimListDlg(QWidget* parent = nullptr);
    ~CClaimListDlg() override;

    // The claim on the claim page, 0 when that page is not on screen.
    void SetCurrentClaim(long claimId) { currentClaim_ = claimId; }
    // The per-claim question of Delete for a paid or permanent claim: an ExtMessageBox answer
    // (Yes, No, Yes to All, No to All). Without one the box itself is shown.
    void SetDeleteQuestion(std::function<int(const std::string& text)> ask) { askDelete_ = std::move(ask); }
    // Columns, boxes and rights from the profile and the user, then the list.
    void Prepare();
    void LoadClaimList();
    void SortByColumn(int column);

    const std::string& ChosenClaimID() const { return chosenText_; }
    long ChosenPatientID() const { return chosenPatient_; }
    bool ChosenArchived() const { return chosenArchived_; }
    bool ClaimsDeleted() const { return claimsDeleted_; }
    QTableView* List() const { return list_; }

    // The bulk operations; reverse is the Ctrl key held at the click.
    void OnDeleteclaim();
    void OnPaidclaim(bool reverse);
    void OnPermanentclaim(bool reverse);
    void OnMarkarchived(bool reverse);

    void done(int result) override;

private:
    struct Bulk;
    void onSelectionChanged();
    std::vector<long> selectedClaims() const;
    void clearChosen();
    void runBulk(const Bulk& bulk);

    long currentClaim_ = 0;
    std::string chosenText_;
    long chosenClaim_ = 0;
    long chosenPatient_ = 0;
    bool chosenArchived_ = false;
    bool claimsDeleted_ = false;
    std::function<int(const std::string&)> askDelete_;
    ClaimListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* selected_ = nullptr;
    QPushButton* edit_ = nullptr;
    std::map<int, QCheckBox*> boxes_;
};
