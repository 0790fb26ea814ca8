// The patient's claim defaults page (dialog 143) under the main view's physician tab: the
// providers, dates, diagnoses, default service line, print formats, default template and primary
// payer that each new claim of the patient starts from, all in the patient row.
#pragma once

#include "quorvia/claims/engine/Authorizations.h"
#include "quorvia/mainview/ClaimDefaultsView.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class CAdvPrintOptionsDlg;
class CPatientSet;
class CPayerSet;
class CPhysicianCombo;
class QPlainTextEdit;

namespace claims {
class DefaultLineCharge;
}

namespace qv {
class Currency;
class Database;
}

// A code picked in the code lookup, with the procedure library's modifier and charge.
struct CodeLookupChoice {
    QString code, modifier, charge;
};

// Windows of other parts of the program that the page opens; a button without its window does nothing.
struct ClaimDefaultsDialogs {
    // The code lookup for a kind of code in a library, starting from a search text.
    std::function<std::optional<CodeLookupChoice>(const QString& kind, const QString& library, const QString& search)>
        codeLookup;
    // Select Payer: the chosen PayerKey.
    std::function<std::optional<long>()> selectPayer;
    // The patient's authorizations: the one picked.
    std::function<std::optional<claims::AuthorizationChoice>(long patientId, const std::string& insuredId)>
        pickAuthorization;
    // Runs the Advanced Print Options dialog as set up by the page: true on OK. Without it the dialog is shown.
    std::function<bool(CAdvPrintOptionsDlg&)> advancedPrintOptions;
};

class CPhysicianInfoPropPage : public CClaimDefaultsView {
    Q_OBJECT
public:
    static constexpr int IDD = 143;
    static constexpr int IDC_BILLING = 1752, IDC_REFERRING = 1667, IDC_FACILITY = 1767, IDC_RENDERING = 1641;
    static constexpr int IDC_CARRIER_AREA = 1163, IDC_PAYER_KEY = 1907;
    static constexpr int IDC_CPT = 1063, IDC_UNITS = 1068, IDC_CHARGE = 1065, IDC_AMOUNT_PAID = 1067,
                         IDC_MODIFIER = 1066, IDC_PLACE = 1061, IDC_PRIOR_AUTH = 1059;
    static constexpr int IDC_DATE_FORMAT = 1198, IDC_CURRENCY_FORMAT = 1199, IDC_TEMPLATE = 1978;
    static constexpr int IDC_ADV_PRINT = 1217, IDC_SELECT_PAYER = 1486, IDC_CLEAR_PAYER = 1685,
                         IDC_PICK_AUTHORIZATION = 1779, IDC_LOOKUP = 1179;

    // The page reads and writes the patient row through patients and the library through database;
    // both must outlive it, and so must payers.
    CPhysicianInfoPropPage(qv::Database& database, CPatientSet* patients, CPayerSet* payers, QWidget* parent = nullptr);
    ~CPhysicianInfoPropPage() override;

    void SetDialogs(ClaimDefaultsDialogs dialogs) { dialogs_ = std::move(dialogs); }

    bool UpdateData(bool save) override;
    void LoadProviderCombos() override;
    void RefreshProviderCombos() override;
    void SetReadOnly(bool readOnly) override;
    void SetDefaultFormats() override;
    void OnCodeLookup() override;
    void SaveLibEntries() override;
    bool IsModified() const override { return modified_ || payerReset_; }
    void SetModified(bool modified) override {
        modified_ = modified;
        payerReset_ = false;
    }

    // The primary payer's Carrier Area; false (the payer reset, the page modified) when the key
    // names no payer.
    bool ShowPrimaryPayer(long payerKey);
    void OnSelectPayer();
    void OnClearPayer();
    void OnPickAuthorization();
    void OnAdvancedPrintOptions();
    // Leaving CPT/HCPCS and leaving Units.
    void OnEnterCharge();
    void OnLeaveUnits();
    // The tip of a control: a code's library text, empty for controls without one.
    QString ToolTipText(int controlId);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The constructor's steps, in the order it takes them.
    void makeProviderPickers();
    void makeBillingIdentifiers();
    void makeFields();
    void makeChecksAndChoices();
    void makeCarrierAndButtons();
    void connectButtons();
    // The controls in titled groups: providers on the left, the claim's defaults on the right.
    void layOutPage();
    void changed();
    void showAmounts();
    void selectProviders();
    // Empties the identifier and address fields typed beside a name that is not in the library:
    // they belong to that name, not to the row shown next.
    void clearTypedProviderFields();
    void setPickerPayer(long payerKey);
    void setCharge(const std::optional<qv::Currency>& charge);
    QString text(int id) const;
    // A currency column in the user's format; empty for a null.
    QString moneyText(const char* column) const;
    void setText(int id, const QString& value);
    std::string library() const;
    long contractId() const;
    claims::DefaultLineCharge& charges();

    qv::Database& database_;
    CPatientSet* patients_;
    CPayerSet* payers_;
    ClaimDefaultsDialogs dialogs_;
    std::map<int, CPhysicianCombo*> pickers_;
    QPlainTextEdit* carrier_ = nullptr;
    std::unique_ptr<claims::DefaultLineCharge> charges_;
    bool modified_ = false;
    // A primary payer gone from the library was reset: the page is saved even though showing it
    // clears the edits flag.
    bool payerReset_ = false;
    bool loading_ = false;
};
