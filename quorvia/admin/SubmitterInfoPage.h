// "Submitter Information": the current patient group's pay-to provider and the clearinghouse
// customer's codes, kept in the group's row (ReadSubmitterValues) and, as the defaults of new
// groups, in the profile. Typing "ZQX" and a number as the client code sets the submission counter.
// (CSubmitterInfo is the 837 writer's reader of the same row, quorvia/edi/x837.)
#pragma once

#include "quorvia/db/SubmitterInfo.h"

#include <QWidget>

#include <functional>
#include <optional>

class CPhysicianCombo;
class QLineEdit;
class QPushButton;

class CSubmitterInfoPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDD = 172;
    static constexpr int kPayToRecID = 1895;
    static constexpr int kPayTo = 1894;
    static constexpr int kClientCode = 1205;
    static constexpr int kTwoDigitCode = 1543;
    static constexpr int kThreeDigitCode = 1544;
    static constexpr int kClientName = 1206;
    static constexpr int kPhone = 1207;
    static constexpr int kReceiverLibrary = 1995;

    // Reads the current group's row ("LoadContractInfo 3: " on a database error). The library
    // button runs openReceiverLibrary with the page as parent; without one it is disabled.
    explicit CSubmitterInfoPage(std::function<void(QWidget*)> openReceiverLibrary = {}, QWidget* parent = nullptr);

    // The sheet's OK: the group's row (added when missing), then the profile's defaults.
    void OnOK();
    // Leaving the client code: "ZQX" and a number asks to set the submission counter.
    void OnKillfocusSubid();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    SubmitterValues typedValues() const;

    std::function<void(QWidget*)> m_openReceiverLibrary;
    // The group's values as last loaded or saved: the client code a command gives back.
    SubmitterValues m_stored;
    bool m_initialized = false;

    QLineEdit* m_payToRecID;
    CPhysicianCombo* m_payTo;
    QLineEdit* m_clientCode;
    QLineEdit* m_twoDigitCode;
    QLineEdit* m_threeDigitCode;
    QLineEdit* m_clientName;
    QLineEdit* m_phone;
    QPushButton* m_receiverLibrary;
};
