// The patient screen's payer page (dialog 173): the primary and secondary payer chosen from the
// payer library, their filing indicators and sequences, the fields electronic claims take from
// the patient, the record lock, and four sub-pages of further patient columns.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class CPatientSet;
class CPatientTab;
class COtherMisc;
class CPayerSet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

class CPatientPayerPropPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 173;
    static constexpr int IDC_PRIMARY_KEY = 1262;
    static constexpr int IDC_SECONDARY_KEY = 1263;
    static constexpr int IDC_SELECT_PRIMARY = 1259;
    static constexpr int IDC_SELECT_SECONDARY = 1260;
    static constexpr int IDC_CLEAR_PRIMARY = 1284;
    static constexpr int IDC_CLEAR_SECONDARY = 1285;
    static constexpr int IDC_LOCK = 1966;
    static constexpr int IDC_SUBPAGE_TABS = 1397;
    enum Side { Primary, Secondary };

    explicit CPatientPayerPropPage(QWidget* parent = nullptr);

    void SetPatientSet(CPatientSet* patients);
    void SetPayerSet(CPayerSet* payers) { payers_ = payers; }
    // The Select Payer dialog: the chosen PayerKey, or nothing when cancelled or none chosen.
    // Without it the two choose buttons stay disabled.
    void SetPayerChooser(std::function<std::optional<long>()> chooser);

    // The sub-pages and then the page, loading (false) or saving (true); false after a refused value.
    bool UpdateSubPages(bool save);
    bool IsModified() const;
    void SetModified(bool modified);
    void SetPageReadOnly(bool readOnly);
    void ResetSubPages();
    void ShowSubPage(int dialogId);
    int CurrentSubPage() const { return currentSubPage_; }
    COtherMisc* MiscPage() const { return misc_; }

    bool IsDocumentLinkDataChanged() const { return documentLinkChanged_; }
    void ClearDocumentLinkFlag() { documentLinkChanged_ = false; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void makePayerBlocks();
    void makeListFields();
    void makeEditFields();
    void makeRelationAndLock();
    void layOutControls();
    void connectSubPageTabs();
    bool exchange(bool save);
    void ShowPayer(Side side, long key);
    void choosePayer(Side side);
    void clearPayer(Side side);
    void changed(int id);
    void showCoPay();

    CPatientSet* patients_ = nullptr;
    CPayerSet* payers_ = nullptr;
    std::function<std::optional<long>()> chooser_;
    bool modified_ = false;
    bool documentLinkChanged_ = false;
    bool payerReset_ = false;
    bool loading_ = false;
    int currentSubPage_ = -1;
    QTabBar* subTabs_ = nullptr;
    QStackedWidget* subStack_ = nullptr;
    std::array<CPatientTab*, 4> subPages_{};
    COtherMisc* misc_ = nullptr;
    std::array<std::array<QLabel*, 4>, 2> payerLines_{};
    QCheckBox* lock_ = nullptr;
};
