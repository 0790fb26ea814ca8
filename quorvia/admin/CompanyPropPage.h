// "Provider Information": the current patient group's name and the defaults every new patient
// of the group receives (billing entity, rendering physician, signatures, assignment). Also a
// loader: constructed without being shown, it answers the group's values through its getters.
#pragma once

#include "quorvia/db/ContractSet.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class CMSMask;
class CPhysicianCombo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CCompanyPropPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDD = 106;
    static constexpr int kCompanyName = 1003;
    static constexpr int kQualifier = 1962;
    static constexpr int kOtherID = 1131;
    static constexpr int kNPI = 1961;
    static constexpr int kTaxID = 1004;
    static constexpr int kRendering = 1786;
    static constexpr int kRenderingRecID = 1787;
    static constexpr int kRenderingNPI = 2013;     // a typed rendering physician's NPI
    static constexpr int kCityStateZip = 1320;
    static constexpr int kAddress = 1319;
    static constexpr int kBilling = 1780;
    static constexpr int kBillingRecID = 1785;
    static constexpr int kPrintDate = 1345;
    static constexpr int kSigOnFile = 1346;
    static constexpr int kPatientSigOnFile = 1347;
    static constexpr int kInsuredSigOnFile = 1348;
    static constexpr int kPrintCurrentDate = 1349;
    static constexpr int kPatSigDate = 1350;
    static constexpr int kPhone = 1315;
    static constexpr int kAnotherPlan = 1351;        // indexes 0 to 3: 1351 to 1354
    static constexpr int kAcceptAssignment = 1355;   // indexes 0 to 2: 1355 to 1357
    static constexpr int kNeither = 1312;
    static constexpr int kSSN = 1313;
    static constexpr int kEIN = 1314;
    static constexpr int kBillingNameLabel = 2010;
    static constexpr int kPerson = 2011;         // the billing provider's entity type
    static constexpr int kOrganization = 2012;

    // Loads the current group's row (LoadContractInfo).
    explicit CCompanyPropPage(QWidget* parent = nullptr);

    std::string GetCompanyName() const;
    long GetDfltAcceptAssignment() const;
    long GetDfltAnotherPlan() const;
    long GetDfltBillingPhyFID() const;
    long GetDfltRenderingPhyFID() const;
    long GetDfltPatientSigOnFile() const;
    long GetDfltPatSigCurrentDate() const;
    std::string GetDfltPatSigDate() const;
    long GetDfltPhyPrintDate() const;
    long GetDfltInsuredSigOnFile() const;
    long GetDfltPhySigOnFile() const;

    // The billing provider's NPI and tax ID, when given, are well formed, and a person typed as a
    // new billing provider or rendering physician has a first and a last name; otherwise the user
    // is told which and how, the field takes the focus and the answer is false.
    bool ValidateIds();
    // The sheet's OK: new library entries first, then the group's row (added when missing).
    void OnOK();
    // Adds a typed billing entity or rendering physician that is not in the library and puts
    // its record id into the page.
    void SaveLibEntries();
    // The new-person part of ValidateIds.
    bool NewPersonNamesAreWhole();
    // Ctrl-click on "Billing Name:": after two questions, the billing entity goes to every
    // patient of the group that has none.
    void OnDoubleclickedBox33label();
    // What electronic claims still need of the chosen rendering physician and billing provider
    // in the Physician/Facility Library, and where to enter it; empty when nothing is missing.
    std::string MissingForClaims() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeFields();
    void connectFields();
    void layOutControls();
    void LoadContractInfo();
    void showRow();
    // The entity type of a billing provider chosen from the library, shown on its radio buttons.
    void showEntityType(long billingRecId);

    CContractSet m_contracts;
    bool m_rowLoaded = false;
    bool m_shown = false;

    QLineEdit* m_companyName;
    QLineEdit* m_qualifier;
    QLineEdit* m_otherID;
    QLineEdit* m_npi;
    QLineEdit* m_taxID;
    CPhysicianCombo* m_rendering;
    QLineEdit* m_renderingRecID;
    QLineEdit* m_renderingNpi;
    QLineEdit* m_cityStateZip;
    QLineEdit* m_address;
    CPhysicianCombo* m_billing;
    QLineEdit* m_billingRecID;
    QCheckBox* m_printDate;
    QCheckBox* m_sigOnFile;
    QCheckBox* m_insuredSigOnFile;
    QCheckBox* m_patientSigOnFile;
    QLineEdit* m_patSigDate;
    QCheckBox* m_printCurrentDate;
    CMSMask* m_phone;
    std::array<QRadioButton*, 4> m_anotherPlan{};
    std::array<QRadioButton*, 3> m_acceptAssignment{};
    QRadioButton* m_ssn;
    QRadioButton* m_person;
    QRadioButton* m_organization;
    QLabel* m_billingNameLabel;
};
