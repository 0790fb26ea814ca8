// The financial information of an 835's BPR segment; kept for completeness, nothing fills it yet.
#pragma once

#include "ediscope/model/ModelValues.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <string>
#include <utility>

// Keeps one value per property behind a pair of same-named overloads: the call without an argument
// reads the member, the call with one replaces it. Writes are independent and may come in any
// order, since no setter parses, validates or touches another member. Text and date getters return
// a reference into the object, while the amount comes back by value. Until written, the text
// members read as empty and the date as zeroDate().
class clsFinancialInformation {
public:
    // Returned by value, so a copy taken earlier does not follow a later write.
    qv::Currency ProviderPaymentTotal() const { return m_ProviderPaymentTotal; }
    void ProviderPaymentTotal(qv::Currency value) { m_ProviderPaymentTotal = value; }
    // The reference points at the stored string: it is valid only while this object lives, and a
    // later write changes the text seen through it. Copy the string to keep it.
    const std::string& CreditDebitFlagCode() const { return m_CreditDebitFlagCode; }
    // Taking the string by value and moving it in leaves a caller's named string untouched and
    // spares a copy when a temporary is passed.
    void CreditDebitFlagCode(std::string value) { m_CreditDebitFlagCode = std::move(value); }
    const std::string& PaymentMethodCode() const { return m_PaymentMethodCode; }
    void PaymentMethodCode(std::string value) { m_PaymentMethodCode = std::move(value); }
    const std::string& PaymentFormatCode() const { return m_PaymentFormatCode; }
    void PaymentFormatCode(std::string value) { m_PaymentFormatCode = std::move(value); }
    const std::string& ABATransitRoutingNumberIncludingCheckDigits() const {
        return m_ABATransitRoutingNumberIncludingCheckDigits;
    }
    // Stored as text, so leading zeros survive: "012345678" stays nine characters, where a number
    // would drop to eight. Neither the length nor the check digit is tested here.
    void ABATransitRoutingNumberIncludingCheckDigits(std::string value) {
        m_ABATransitRoutingNumberIncludingCheckDigits = std::move(value);
    }
    const std::string& AccountNumber() const { return m_AccountNumber; }
    void AccountNumber(std::string value) { m_AccountNumber = std::move(value); }
    const std::string& OriginatingCompanyIdentifier() const {
        return m_OriginatingCompanyIdentifier;
    }
    void OriginatingCompanyIdentifier(std::string value) {
        m_OriginatingCompanyIdentifier = std::move(value);
    }
    const std::string& OriginatingCompanySupplementalCode() const {
        return m_OriginatingCompanySupplementalCode;
    }
    void OriginatingCompanySupplementalCode(std::string value) {
        m_OriginatingCompanySupplementalCode = std::move(value);
    }
    const std::string& IDNumberQualifier() const { return m_IDNumberQualifier; }
    void IDNumberQualifier(std::string value) { m_IDNumberQualifier = std::move(value); }
    const std::string& IdentificationNumber() const { return m_IdentificationNumber; }
    void IdentificationNumber(std::string value) { m_IdentificationNumber = std::move(value); }
    // Stored separately from AccuntNumberQualifer below: writing one leaves the other as it was,
    // so read back through the same name that was written.
    const std::string& AccountNumberQualifier() const { return m_AccountNumberQualifier; }
    void AccountNumberQualifier(std::string value) { m_AccountNumberQualifier = std::move(value); }
    const std::string& TransactionHandlingCode() const { return m_TransactionHandlingCode; }
    void TransactionHandlingCode(std::string value) {
        m_TransactionHandlingCode = std::move(value);
    }
    const std::string& AccuntNumberQualifer() const { return m_AccuntNumberQualifer; }
    void AccuntNumberQualifer(std::string value) { m_AccuntNumberQualifer = std::move(value); }
    const std::string& ReceiverAccountNumber() const { return m_ReceiverAccountNumber; }
    void ReceiverAccountNumber(std::string value) { m_ReceiverAccountNumber = std::move(value); }
    const qv::DateValue& EffectiveDate() const { return m_EffectiveDate; }
    void EffectiveDate(const qv::DateValue& value) { m_EffectiveDate = value; }

private:
    qv::Currency m_ProviderPaymentTotal;
    std::string m_CreditDebitFlagCode;
    std::string m_PaymentMethodCode;
    std::string m_PaymentFormatCode;
    std::string m_ABATransitRoutingNumberIncludingCheckDigits;
    std::string m_AccountNumber;
    std::string m_OriginatingCompanyIdentifier;
    std::string m_OriginatingCompanySupplementalCode;
    std::string m_IDNumberQualifier;
    std::string m_IdentificationNumber;
    std::string m_AccountNumberQualifier;
    std::string m_TransactionHandlingCode;
    std::string m_AccuntNumberQualifer;
    std::string m_ReceiverAccountNumber;
    // A plain DateValue rather than an optional, so an unset date has no null state and reads as
    // zeroDate().
    qv::DateValue m_EffectiveDate = ediscope::model::zeroDate();
};
