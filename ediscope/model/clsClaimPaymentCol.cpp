// clsClaimPaymentCol: adding a record with its values.
#include "ediscope/model/clsClaimPaymentCol.h"

#include <utility>

std::shared_ptr<clsClaimPayment> clsClaimPaymentCol::Add(Values values,
                                                         const std::string& sKey) {
    auto record = std::make_shared<clsClaimPayment>();
    record->ClaimFID(std::move(values.ClaimFID));
    record->ClaimSubmitterID(std::move(values.ClaimSubmitterID));
    record->ClaimStatusCode(std::move(values.ClaimStatusCode));
    record->ClaimStatusCodeDesc(std::move(values.ClaimStatusCodeDesc));
    record->TotalClaimChargeAmount(std::move(values.TotalClaimChargeAmount));
    record->ClaimPaymentAmount(std::move(values.ClaimPaymentAmount));
    record->PatientResponsibilityAmount(std::move(values.PatientResponsibilityAmount));
    record->ClaimFilingIndicatorCode(std::move(values.ClaimFilingIndicatorCode));
    record->ClaimFilingIndicatorCodeDesc(std::move(values.ClaimFilingIndicatorCodeDesc));
    record->PayerClaimControlNumber(std::move(values.PayerClaimControlNumber));
    record->FacilityTypeCode(std::move(values.FacilityTypeCode));
    record->ClaimFrequencyCode(std::move(values.ClaimFrequencyCode));
    record->DiagnosisRelatedGroupCode(std::move(values.DiagnosisRelatedGroupCode));
    record->DiagnosisRelatedGroupWeight(std::move(values.DiagnosisRelatedGroupWeight));
    record->DischargeFraction(std::move(values.DischargeFraction));
    record->PatientLastName(std::move(values.PatientLastName));
    record->PatientFirstName(std::move(values.PatientFirstName));
    record->PatientMiddleName(std::move(values.PatientMiddleName));
    record->PatientIDCodeQualifier(std::move(values.PatientIDCodeQualifier));
    record->PatientIDCode(std::move(values.PatientIDCode));
    record->RenderingLastName(std::move(values.RenderingLastName));
    record->RenderingFirstName(std::move(values.RenderingFirstName));
    record->RenderingMiddleName(std::move(values.RenderingMiddleName));
    record->RenderingIDCodeQualifier(std::move(values.RenderingIDCodeQualifier));
    record->RenderingIDCode(std::move(values.RenderingIDCode));
    record->PriorAuthNumber(std::move(values.PriorAuthNumber));
    record->ProviderNumber(std::move(values.ProviderNumber));
    record->PayeeAddress1(std::move(values.PayeeAddress1));
    record->PayerAddress1(std::move(values.PayerAddress1));
    record->PayeeAddress2(std::move(values.PayeeAddress2));
    record->PayerAddress2(std::move(values.PayerAddress2));
    record->PayeeCityStateZip(std::move(values.PayeeCityStateZip));
    record->PayerCityStateZip(std::move(values.PayerCityStateZip));
    record->MOARemarkCode1(std::move(values.MOARemarkCode1));
    record->MOARemarkCode2(std::move(values.MOARemarkCode2));
    record->MOARemarkCode3(std::move(values.MOARemarkCode3));
    record->MOARemarkCode4(std::move(values.MOARemarkCode4));
    record->Transfer(std::move(values.Transfer));
    record->ProviderAdjustmentAmount(std::move(values.ProviderAdjustmentAmount));
    record->ProviderPaymentTotal(std::move(values.ProviderPaymentTotal));
    record->PatientControlNumber(std::move(values.PatientControlNumber));
    record->ClaimServiceDatesStart(std::move(values.ClaimServiceDatesStart));
    record->ClaimServiceDatesEnd(std::move(values.ClaimServiceDatesEnd));
    record->TraceNumber(std::move(values.TraceNumber));
    record->PaymentDate(std::move(values.PaymentDate));
    record->PayerName(std::move(values.PayerName));
    record->PayerID(std::move(values.PayerID));
    record->PayeeName(std::move(values.PayeeName));
    record->PayeeID(std::move(values.PayeeID));
    store_->Append(record, sKey);
    return record;
}

std::shared_ptr<clsClaimPayment> clsClaimPaymentCol::Add() {
    return Add(Values{});
}
