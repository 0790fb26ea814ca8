// One claim payment of an 835 (a CLP and its loop 2100), carrying the remittance header's payer,
// payee, payment and trace values, and the claim's service lines.
#pragma once

#include "ediscope/model/ModelValues.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

class clsServiceLinePaymentCol;

namespace ediscope::model {
struct ModelAccess;
}

class clsClaimPayment {
public:
    qv::Currency ProviderAdjustmentAmount() const { return m_ProviderAdjustmentAmount; }
    void ProviderAdjustmentAmount(qv::Currency value) { m_ProviderAdjustmentAmount = value; }
    qv::Currency ProviderPaymentTotal() const { return m_ProviderPaymentTotal; }
    void ProviderPaymentTotal(qv::Currency value) { m_ProviderPaymentTotal = value; }
    const qv::DateValue& PaymentDate() const { return m_PaymentDate; }
    void PaymentDate(const qv::DateValue& value) { m_PaymentDate = value; }
    const std::string& TraceNumber() const { return m_TraceNumber; }
    void TraceNumber(std::string value) { m_TraceNumber = std::move(value); }
    const std::string& PatientControlNumber() const { return m_PatientControlNumber; }
    void PatientControlNumber(std::string value) { m_PatientControlNumber = std::move(value); }
    const std::string& PayerName() const { return m_PayerName; }
    void PayerName(std::string value) { m_PayerName = std::move(value); }
    const std::string& Transfer() const { return m_Transfer; }
    void Transfer(std::string value) { m_Transfer = std::move(value); }
    const std::string& PayerID() const { return m_PayerID; }
    void PayerID(std::string value) { m_PayerID = std::move(value); }
    const std::string& PayeeName() const { return m_PayeeName; }
    void PayeeName(std::string value) { m_PayeeName = std::move(value); }
    const std::string& PayeeID() const { return m_PayeeID; }
    void PayeeID(std::string value) { m_PayeeID = std::move(value); }
    const std::string& ProviderNumber() const { return m_ProviderNumber; }
    void ProviderNumber(std::string value) { m_ProviderNumber = std::move(value); }
    const std::string& PayeeAddress1() const { return m_PayeeAddress1; }
    void PayeeAddress1(std::string value) { m_PayeeAddress1 = std::move(value); }
    const std::string& PayeeAddress2() const { return m_PayeeAddress2; }
    void PayeeAddress2(std::string value) { m_PayeeAddress2 = std::move(value); }
    const std::string& PayerAddress1() const { return m_PayerAddress1; }
    void PayerAddress1(std::string value) { m_PayerAddress1 = std::move(value); }
    const std::string& PayerAddress2() const { return m_PayerAddress2; }
    void PayerAddress2(std::string value) { m_PayerAddress2 = std::move(value); }
    const std::string& PayerCityStateZip() const { return m_PayerCityStateZip; }
    void PayerCityStateZip(std::string value) { m_PayerCityStateZip = std::move(value); }
    const std::string& PayeeCityStateZip() const { return m_PayeeCityStateZip; }
    void PayeeCityStateZip(std::string value) { m_PayeeCityStateZip = std::move(value); }
    const std::string& MOARemarkCode1() const { return m_MOARemarkCode1; }
    void MOARemarkCode1(std::string value) { m_MOARemarkCode1 = std::move(value); }
    const std::string& MOARemarkCode2() const { return m_MOARemarkCode2; }
    void MOARemarkCode2(std::string value) { m_MOARemarkCode2 = std::move(value); }
    const std::string& MOARemarkCode3() const { return m_MOARemarkCode3; }
    void MOARemarkCode3(std::string value) { m_MOARemarkCode3 = std::move(value); }
    const std::string& MOARemarkCode4() const { return m_MOARemarkCode4; }
    void MOARemarkCode4(std::string value) { m_MOARemarkCode4 = std::move(value); }
    const std::string& ClaimFID() const { return m_ClaimFID; }
    void ClaimFID(std::string value) { m_ClaimFID = std::move(value); }
    const std::string& ClaimFilingIndicatorCode() const { return m_ClaimFilingIndicatorCode; }
    void ClaimFilingIndicatorCode(std::string value) {
        m_ClaimFilingIndicatorCode = std::move(value);
    }
    const std::string& PriorAuthNumber() const { return m_PriorAuthNumber; }
    void PriorAuthNumber(std::string value) { m_PriorAuthNumber = std::move(value); }
    const std::string& ClaimFilingIndicatorCodeDesc() const {
        return m_ClaimFilingIndicatorCodeDesc;
    }
    void ClaimFilingIndicatorCodeDesc(std::string value) {
        m_ClaimFilingIndicatorCodeDesc = std::move(value);
    }
    const std::string& ClaimFrequencyCode() const { return m_ClaimFrequencyCode; }
    void ClaimFrequencyCode(std::string value) { m_ClaimFrequencyCode = std::move(value); }
    qv::Currency ClaimPaymentAmount() const { return m_ClaimPaymentAmount; }
    void ClaimPaymentAmount(qv::Currency value) { m_ClaimPaymentAmount = value; }
    // The sum of the claim-level adjustments (CAS of loop 2100).
    qv::Currency ClaimAdjustmentAmount() const { return m_ClaimAdjustmentAmount; }
    void ClaimAdjustmentAmount(qv::Currency value) { m_ClaimAdjustmentAmount = value; }
    // The interest the payer adds to the claim payment (AMT I of loop 2100); CLP04 includes it.
    qv::Currency ClaimInterestAmount() const { return m_ClaimInterestAmount; }
    void ClaimInterestAmount(qv::Currency value) { m_ClaimInterestAmount = value; }
    const std::optional<qv::DateValue>& ClaimServiceDatesEnd() const {
        return m_ClaimServiceDatesEnd;
    }
    void ClaimServiceDatesEnd(const std::optional<qv::DateValue>& value) {
        m_ClaimServiceDatesEnd = value;
    }
    const std::optional<qv::DateValue>& ClaimServiceDatesStart() const {
        return m_ClaimServiceDatesStart;
    }
    void ClaimServiceDatesStart(const std::optional<qv::DateValue>& value) {
        m_ClaimServiceDatesStart = value;
    }
    const std::string& ClaimStatusCode() const { return m_ClaimStatusCode; }
    void ClaimStatusCode(std::string value) { m_ClaimStatusCode = std::move(value); }
    const std::string& ClaimStatusCodeDesc() const { return m_ClaimStatusCodeDesc; }
    void ClaimStatusCodeDesc(std::string value) { m_ClaimStatusCodeDesc = std::move(value); }
    const std::string& ClaimSubmitterID() const { return m_ClaimSubmitterID; }
    void ClaimSubmitterID(std::string value) { m_ClaimSubmitterID = std::move(value); }
    // Created empty on the first read and kept; a null write makes the next read create a new one.
    std::shared_ptr<::clsServiceLinePaymentCol> clsServiceLinePaymentCol();
    // For reading: the lines, or a shared empty list when the claim has none; never creates one.
    std::shared_ptr<const ::clsServiceLinePaymentCol> clsServiceLinePaymentCol() const;
    void clsServiceLinePaymentCol(std::shared_ptr<::clsServiceLinePaymentCol> value) {
        m_clsServiceLinePaymentCol = std::move(value);
    }
    const std::string& DiagnosisRelatedGroupCode() const { return m_DiagnosisRelatedGroupCode; }
    void DiagnosisRelatedGroupCode(std::string value) {
        m_DiagnosisRelatedGroupCode = std::move(value);
    }
    double DiagnosisRelatedGroupWeight() const { return m_DiagnosisRelatedGroupWeight; }
    void DiagnosisRelatedGroupWeight(double value) { m_DiagnosisRelatedGroupWeight = value; }
    double DischargeFraction() const { return m_DischargeFraction; }
    void DischargeFraction(double value) { m_DischargeFraction = value; }
    const std::string& FacilityTypeCode() const { return m_FacilityTypeCode; }
    void FacilityTypeCode(std::string value) { m_FacilityTypeCode = std::move(value); }
    const std::string& PatientFirstName() const { return m_PatientFirstName; }
    void PatientFirstName(std::string value) { m_PatientFirstName = std::move(value); }
    const std::string& PatientIDCode() const { return m_PatientIDCode; }
    void PatientIDCode(std::string value) { m_PatientIDCode = std::move(value); }
    const std::string& PatientIDCodeQualifier() const { return m_PatientIDCodeQualifier; }
    void PatientIDCodeQualifier(std::string value) { m_PatientIDCodeQualifier = std::move(value); }
    const std::string& PatientLastName() const { return m_PatientLastName; }
    void PatientLastName(std::string value) { m_PatientLastName = std::move(value); }
    const std::string& PatientMiddleName() const { return m_PatientMiddleName; }
    void PatientMiddleName(std::string value) { m_PatientMiddleName = std::move(value); }
    qv::Currency PatientResponsibilityAmount() const { return m_PatientResponsibilityAmount; }
    void PatientResponsibilityAmount(qv::Currency value) { m_PatientResponsibilityAmount = value; }
    const std::string& PayerClaimControlNumber() const { return m_PayerClaimControlNumber; }
    void PayerClaimControlNumber(std::string value) {
        m_PayerClaimControlNumber = std::move(value);
    }
    const std::string& RenderingFirstName() const { return m_RenderingFirstName; }
    void RenderingFirstName(std::string value) { m_RenderingFirstName = std::move(value); }
    const std::string& RenderingIDCode() const { return m_RenderingIDCode; }
    void RenderingIDCode(std::string value) { m_RenderingIDCode = std::move(value); }
    const std::string& RenderingIDCodeQualifier() const { return m_RenderingIDCodeQualifier; }
    void RenderingIDCodeQualifier(std::string value) {
        m_RenderingIDCodeQualifier = std::move(value);
    }
    const std::string& RenderingLastName() const { return m_RenderingLastName; }
    void RenderingLastName(std::string value) { m_RenderingLastName = std::move(value); }
    const std::string& RenderingMiddleName() const { return m_RenderingMiddleName; }
    void RenderingMiddleName(std::string value) { m_RenderingMiddleName = std::move(value); }
    qv::Currency TotalClaimChargeAmount() const { return m_TotalClaimChargeAmount; }
    void TotalClaimChargeAmount(qv::Currency value) { m_TotalClaimChargeAmount = value; }

private:
    friend struct ediscope::model::ModelAccess;

    qv::Currency m_ProviderAdjustmentAmount;
    qv::Currency m_ProviderPaymentTotal;
    qv::DateValue m_PaymentDate = ediscope::model::zeroDate();
    std::string m_TraceNumber;
    std::string m_PatientControlNumber;
    std::string m_PayerName;
    std::string m_Transfer;
    std::string m_PayerID;
    std::string m_PayeeName;
    std::string m_PayeeID;
    std::string m_ProviderNumber;
    std::string m_PayeeAddress1;
    std::string m_PayeeAddress2;
    std::string m_PayerAddress1;
    std::string m_PayerAddress2;
    std::string m_PayerCityStateZip;
    std::string m_PayeeCityStateZip;
    std::string m_MOARemarkCode1;
    std::string m_MOARemarkCode2;
    std::string m_MOARemarkCode3;
    std::string m_MOARemarkCode4;
    std::string m_ClaimFID;
    std::string m_ClaimFilingIndicatorCode;
    std::string m_PriorAuthNumber;
    std::string m_ClaimFilingIndicatorCodeDesc;
    std::string m_ClaimFrequencyCode;
    qv::Currency m_ClaimPaymentAmount;
    qv::Currency m_ClaimAdjustmentAmount;
    qv::Currency m_ClaimInterestAmount;
    std::optional<qv::DateValue> m_ClaimServiceDatesEnd;
    std::optional<qv::DateValue> m_ClaimServiceDatesStart;
    std::string m_ClaimStatusCode;
    std::string m_ClaimStatusCodeDesc;
    std::string m_ClaimSubmitterID;
    std::shared_ptr<::clsServiceLinePaymentCol> m_clsServiceLinePaymentCol;
    std::string m_DiagnosisRelatedGroupCode;
    double m_DiagnosisRelatedGroupWeight = 0.0;
    double m_DischargeFraction = 0.0;
    std::string m_FacilityTypeCode;
    std::string m_PatientFirstName;
    std::string m_PatientIDCode;
    std::string m_PatientIDCodeQualifier;
    std::string m_PatientLastName;
    std::string m_PatientMiddleName;
    qv::Currency m_PatientResponsibilityAmount;
    std::string m_PayerClaimControlNumber;
    std::string m_RenderingFirstName;
    std::string m_RenderingIDCode;
    std::string m_RenderingIDCodeQualifier;
    std::string m_RenderingLastName;
    std::string m_RenderingMiddleName;
    qv::Currency m_TotalClaimChargeAmount;
};
