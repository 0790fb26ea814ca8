// clsClaimPaymentCol: adding a record with its values.
#include "ediscope/model/clsClaimPaymentCol.h"

#include <utility>

std::shared_ptr<clsClaimPayment> clsClaimPaymentCol::Add(const Values& values,
                                                         const std::string& sKey) {
    auto record = std::make_shared<clsClaimPayment>();
    record->ClaimFID(values.ClaimFID);
    record->ClaimSubmitterID(values.ClaimSubmitterID);
    record->ClaimStatusCode(values.ClaimStatusCode);
    record->ClaimStatusCodeDesc(values.ClaimStatusCodeDesc);
    record->TotalClaimChargeAmount(values.TotalClaimChargeAmount);
    record->ClaimPaymentAmount(values.ClaimPaymentAmount);
    record->PatientResponsibilityAmount(values.PatientResponsibilityAmount);
    record->ClaimFilingIndicatorCode(values.ClaimFilingIndicatorCode);
    record->ClaimFilingIndicatorCodeDesc(values.ClaimFilingIndicatorCodeDesc);
    record->PayerClaimControlNumber(values.PayerClaimControlNumber);
    record->FacilityTypeCode(values.FacilityTypeCode);
    record->ClaimFrequencyCode(values.ClaimFrequencyCode);
    record->DiagnosisRelatedGroupCode(values.DiagnosisRelatedGroupCode);
    record->DiagnosisRelatedGroupWeight(values.DiagnosisRelatedGroupWeight);
    record->DischargeFraction(values.DischargeFraction);
    record->PatientLastName(values.PatientLastName);
    record->PatientFirstName(values.PatientFirstName);
    record->PatientMiddleName(values.PatientMiddleName);
    record->PatientIDCodeQualifier(values.PatientIDCodeQualifier);
    record->PatientIDCode(values.PatientIDCode);
    record->RenderingLastName(values.RenderingLastName);
    record->RenderingFirstName(values.RenderingFirstName);
    record->RenderingMiddleName(values.RenderingMiddleName);
    record->RenderingIDCodeQualifier(values.RenderingIDCodeQualifier);
    record->RenderingIDCode(values.RenderingIDCode);
    record->PriorAuthNumber(values.PriorAuthNumber);
    record->ProviderNumber(values.ProviderNumber);
    record->PayeeAddress1(values.PayeeAddress1);
    record->PayerAddress1(values.PayerAddress1);
    record->PayeeAddress2(values.PayeeAddress2);
    record->PayerAddress2(values.PayerAddress2);
    record->PayeeCityStateZip(values.PayeeCityStateZip);
    record->PayerCityStateZip(values.PayerCityStateZip);
    record->MOARemarkCode1(values.MOARemarkCode1);
    record->MOARemarkCode2(values.MOARemarkCode2);
    record->MOARemarkCode3(values.MOARemarkCode3);
    record->MOARemarkCode4(values.MOARemarkCode4);
    record->Transfer(values.Transfer);
    record->ProviderAdjustmentAmount(values.ProviderAdjustmentAmount);
    record->ProviderPaymentTotal(values.ProviderPaymentTotal);
    record->PatientControlNumber(values.PatientControlNumber);
    record->ClaimServiceDatesStart(values.ClaimServiceDatesStart);
    record->ClaimServiceDatesEnd(values.ClaimServiceDatesEnd);
    record->TraceNumber(values.TraceNumber);
    record->PaymentDate(values.PaymentDate);
    record->PayerName(values.PayerName);
    record->PayerID(values.PayerID);
    record->PayeeName(values.PayeeName);
    record->PayeeID(values.PayeeID);
    store_->Append(record, sKey);
    return record;
}

std::shared_ptr<clsClaimPayment> clsClaimPaymentCol::Add() {
    return Add(Values{});
}
