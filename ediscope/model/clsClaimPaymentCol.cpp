// clsClaimPaymentCol: adding a record with its values.
#include "ediscope/model/clsClaimPaymentCol.h"

#include <utility>

void clsClaimPaymentCol::Assign(clsClaimPayment& made, Values&& values) {
    made.ClaimFID(std::move(values.ClaimFID));
    made.ClaimSubmitterID(std::move(values.ClaimSubmitterID));
    made.ClaimStatusCode(std::move(values.ClaimStatusCode));
    made.ClaimStatusCodeDesc(std::move(values.ClaimStatusCodeDesc));
    made.TotalClaimChargeAmount(std::move(values.TotalClaimChargeAmount));
    made.ClaimPaymentAmount(std::move(values.ClaimPaymentAmount));
    made.PatientResponsibilityAmount(std::move(values.PatientResponsibilityAmount));
    made.ClaimFilingIndicatorCode(std::move(values.ClaimFilingIndicatorCode));
    made.ClaimFilingIndicatorCodeDesc(std::move(values.ClaimFilingIndicatorCodeDesc));
    made.PayerClaimControlNumber(std::move(values.PayerClaimControlNumber));
    made.FacilityTypeCode(std::move(values.FacilityTypeCode));
    made.ClaimFrequencyCode(std::move(values.ClaimFrequencyCode));
    made.DiagnosisRelatedGroupCode(std::move(values.DiagnosisRelatedGroupCode));
    made.DiagnosisRelatedGroupWeight(std::move(values.DiagnosisRelatedGroupWeight));
    made.DischargeFraction(std::move(values.DischargeFraction));
    made.PatientLastName(std::move(values.PatientLastName));
    made.PatientFirstName(std::move(values.PatientFirstName));
    made.PatientMiddleName(std::move(values.PatientMiddleName));
    made.PatientIDCodeQualifier(std::move(values.PatientIDCodeQualifier));
    made.PatientIDCode(std::move(values.PatientIDCode));
    made.RenderingLastName(std::move(values.RenderingLastName));
    made.RenderingFirstName(std::move(values.RenderingFirstName));
    made.RenderingMiddleName(std::move(values.RenderingMiddleName));
    made.RenderingIDCodeQualifier(std::move(values.RenderingIDCodeQualifier));
    made.RenderingIDCode(std::move(values.RenderingIDCode));
    made.PriorAuthNumber(std::move(values.PriorAuthNumber));
    made.ProviderNumber(std::move(values.ProviderNumber));
    made.PayeeAddress1(std::move(values.PayeeAddress1));
    made.PayerAddress1(std::move(values.PayerAddress1));
    made.PayeeAddress2(std::move(values.PayeeAddress2));
    made.PayerAddress2(std::move(values.PayerAddress2));
    made.PayeeCityStateZip(std::move(values.PayeeCityStateZip));
    made.PayerCityStateZip(std::move(values.PayerCityStateZip));
    made.MOARemarkCode1(std::move(values.MOARemarkCode1));
    made.MOARemarkCode2(std::move(values.MOARemarkCode2));
    made.MOARemarkCode3(std::move(values.MOARemarkCode3));
    made.MOARemarkCode4(std::move(values.MOARemarkCode4));
    made.Transfer(std::move(values.Transfer));
    made.ProviderAdjustmentAmount(std::move(values.ProviderAdjustmentAmount));
    made.ProviderPaymentTotal(std::move(values.ProviderPaymentTotal));
    made.PatientControlNumber(std::move(values.PatientControlNumber));
    made.ClaimServiceDatesStart(std::move(values.ClaimServiceDatesStart));
    made.ClaimServiceDatesEnd(std::move(values.ClaimServiceDatesEnd));
    made.TraceNumber(std::move(values.TraceNumber));
    made.PaymentDate(std::move(values.PaymentDate));
    made.PayerName(std::move(values.PayerName));
    made.PayerID(std::move(values.PayerID));
    made.PayeeName(std::move(values.PayeeName));
    made.PayeeID(std::move(values.PayeeID));
}

clsClaimPayment clsClaimPaymentCol::Make(Values&& values) {
    clsClaimPayment made;
    Assign(made, std::move(values));
    return made;
}

std::shared_ptr<clsClaimPayment> clsClaimPaymentCol::Add(Values values, const std::string& sKey) {
    auto record = std::make_shared<clsClaimPayment>(Make(std::move(values)));
    store_->Append(record, sKey);
    return record;
}

std::shared_ptr<clsClaimPayment> clsClaimPaymentCol::Add() {
    return Add(Values{});
}
