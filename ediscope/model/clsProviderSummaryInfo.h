// The provider summary of an 835's TS3 segment; nothing fills it yet.
#pragma once

#include "ediscope/model/ModelValues.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <string>
#include <utility>

// Carries provider-level totals as separately stored values, with one overload to read and one to
// replace each. No total is computed from or checked against another, so their consistency rests
// entirely on whoever writes them. Amounts are returned by value, text and the date by reference
// into the object.
class clsProviderSummaryInfo {
public:
    const std::string& ProviderIdentifier() const { return m_ProviderIdentifier; }
    void ProviderIdentifier(std::string value) { m_ProviderIdentifier = std::move(value); }
    const std::string& FacilityCodeValue() const { return m_FacilityCodeValue; }
    void FacilityCodeValue(std::string value) { m_FacilityCodeValue = std::move(value); }
    const qv::DateValue& FiscalPeriodDate() const { return m_FiscalPeriodDate; }
    void FiscalPeriodDate(const qv::DateValue& value) { m_FiscalPeriodDate = value; }
    // The count is text, not a number: convert it before doing arithmetic or comparing. As strings
    // "9" sorts after "10", and "12" differs from "012". It is empty, not "0", until written.
    const std::string& TotalClaimCount() const { return m_TotalClaimCount; }
    void TotalClaimCount(std::string value) { m_TotalClaimCount = std::move(value); }
    qv::Currency TotalClaimChargeAmount() const { return m_TotalClaimChargeAmount; }
    void TotalClaimChargeAmount(qv::Currency value) { m_TotalClaimChargeAmount = value; }
    qv::Currency TotalNoncoveredChargeAmount() const { return m_TotalNoncoveredChargeAmount; }
    void TotalNoncoveredChargeAmount(qv::Currency value) { m_TotalNoncoveredChargeAmount = value; }
    qv::Currency TotalDeniedChargeAmount() const { return m_TotalDeniedChargeAmount; }
    void TotalDeniedChargeAmount(qv::Currency value) { m_TotalDeniedChargeAmount = value; }
    // Returns what was last written; changing the charge, denied or deductible amounts does not
    // adjust it.
    qv::Currency TotalProviderPaymentAmount() const { return m_TotalProviderPaymentAmount; }
    void TotalProviderPaymentAmount(qv::Currency value) { m_TotalProviderPaymentAmount = value; }
    qv::Currency TotalBloodDeductibleAmount() const { return m_TotalBloodDeductibleAmount; }
    void TotalBloodDeductibleAmount(qv::Currency value) { m_TotalBloodDeductibleAmount = value; }
    qv::Currency TotalCoinsuranceAmount() const { return m_TotalCoinsuranceAmount; }
    void TotalCoinsuranceAmount(qv::Currency value) { m_TotalCoinsuranceAmount = value; }
    qv::Currency TotalDeductibleAmount() const { return m_TotalDeductibleAmount; }
    void TotalDeductibleAmount(qv::Currency value) { m_TotalDeductibleAmount = value; }

private:
    std::string m_ProviderIdentifier;
    std::string m_FacilityCodeValue;
    // Set explicitly so that an unwritten date reads as the model's zeroDate(), the same initial
    // value the other record classes here give their dates.
    qv::DateValue m_FiscalPeriodDate = ediscope::model::zeroDate();
    std::string m_TotalClaimCount;
    qv::Currency m_TotalClaimChargeAmount;
    qv::Currency m_TotalNoncoveredChargeAmount;
    qv::Currency m_TotalDeniedChargeAmount;
    qv::Currency m_TotalProviderPaymentAmount;
    qv::Currency m_TotalBloodDeductibleAmount;
    qv::Currency m_TotalCoinsuranceAmount;
    qv::Currency m_TotalDeductibleAmount;
};
