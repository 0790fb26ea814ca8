// Every Add writes each of its arguments into the property of the same name of the new record.
// Each value is unique, so a value that lands in another property is caught.
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"

#include <gtest/gtest.h>

namespace {

qv::DateValue day(int n) {
    return *qv::DateValue::fromParts(2000 + n, 1 + n % 12, 1 + n % 28, n % 24, n % 60, 0);
}

}  // namespace

TEST(ModelAddWritesEveryArgument, ClaimPaymentCol) {
    clsClaimPaymentCol::Values v;
    v.ClaimFID = "ClaimFID";
    v.ClaimSubmitterID = "ClaimSubmitterID";
    v.ClaimStatusCode = "ClaimStatusCode";
    v.ClaimStatusCodeDesc = "ClaimStatusCodeDesc";
    v.TotalClaimChargeAmount = qv::Currency::fromRaw(5);
    v.ClaimPaymentAmount = qv::Currency::fromRaw(6);
    v.PatientResponsibilityAmount = qv::Currency::fromRaw(7);
    v.ClaimFilingIndicatorCode = "ClaimFilingIndicatorCode";
    v.ClaimFilingIndicatorCodeDesc = "ClaimFilingIndicatorCodeDesc";
    v.PayerClaimControlNumber = "PayerClaimControlNumber";
    v.FacilityTypeCode = "FacilityTypeCode";
    v.ClaimFrequencyCode = "ClaimFrequencyCode";
    v.DiagnosisRelatedGroupCode = "DiagnosisRelatedGroupCode";
    v.DiagnosisRelatedGroupWeight = 14.5;
    v.DischargeFraction = 15.5;
    v.PatientLastName = "PatientLastName";
    v.PatientFirstName = "PatientFirstName";
    v.PatientMiddleName = "PatientMiddleName";
    v.PatientIDCodeQualifier = "PatientIDCodeQualifier";
    v.PatientIDCode = "PatientIDCode";
    v.RenderingLastName = "RenderingLastName";
    v.RenderingFirstName = "RenderingFirstName";
    v.RenderingMiddleName = "RenderingMiddleName";
    v.RenderingIDCodeQualifier = "RenderingIDCodeQualifier";
    v.RenderingIDCode = "RenderingIDCode";
    v.PriorAuthNumber = "PriorAuthNumber";
    v.ProviderNumber = "ProviderNumber";
    v.PayeeAddress1 = "PayeeAddress1";
    v.PayerAddress1 = "PayerAddress1";
    v.PayeeAddress2 = "PayeeAddress2";
    v.PayerAddress2 = "PayerAddress2";
    v.PayeeCityStateZip = "PayeeCityStateZip";
    v.PayerCityStateZip = "PayerCityStateZip";
    v.MOARemarkCode1 = "MOARemarkCode1";
    v.MOARemarkCode2 = "MOARemarkCode2";
    v.MOARemarkCode3 = "MOARemarkCode3";
    v.MOARemarkCode4 = "MOARemarkCode4";
    v.Transfer = "Transfer";
    v.ProviderAdjustmentAmount = qv::Currency::fromRaw(39);
    v.ProviderPaymentTotal = qv::Currency::fromRaw(40);
    v.PatientControlNumber = "PatientControlNumber";
    v.ClaimServiceDatesStart = day(42);
    v.ClaimServiceDatesEnd = day(43);
    v.TraceNumber = "TraceNumber";
    v.PaymentDate = day(45);
    v.PayerName = "PayerName";
    v.PayerID = "PayerID";
    v.PayeeName = "PayeeName";
    v.PayeeID = "PayeeID";
    clsClaimPaymentCol col;
    const auto r = col.Add(v);
    EXPECT_EQ(r->ClaimFID(), "ClaimFID");
    EXPECT_EQ(r->ClaimSubmitterID(), "ClaimSubmitterID");
    EXPECT_EQ(r->ClaimStatusCode(), "ClaimStatusCode");
    EXPECT_EQ(r->ClaimStatusCodeDesc(), "ClaimStatusCodeDesc");
    EXPECT_EQ(r->TotalClaimChargeAmount().raw(), 5);
    EXPECT_EQ(r->ClaimPaymentAmount().raw(), 6);
    EXPECT_EQ(r->PatientResponsibilityAmount().raw(), 7);
    EXPECT_EQ(r->ClaimFilingIndicatorCode(), "ClaimFilingIndicatorCode");
    EXPECT_EQ(r->ClaimFilingIndicatorCodeDesc(), "ClaimFilingIndicatorCodeDesc");
    EXPECT_EQ(r->PayerClaimControlNumber(), "PayerClaimControlNumber");
    EXPECT_EQ(r->FacilityTypeCode(), "FacilityTypeCode");
    EXPECT_EQ(r->ClaimFrequencyCode(), "ClaimFrequencyCode");
    EXPECT_EQ(r->DiagnosisRelatedGroupCode(), "DiagnosisRelatedGroupCode");
    EXPECT_EQ(r->DiagnosisRelatedGroupWeight(), 14.5);
    EXPECT_EQ(r->DischargeFraction(), 15.5);
    EXPECT_EQ(r->PatientLastName(), "PatientLastName");
    EXPECT_EQ(r->PatientFirstName(), "PatientFirstName");
    EXPECT_EQ(r->PatientMiddleName(), "PatientMiddleName");
    EXPECT_EQ(r->PatientIDCodeQualifier(), "PatientIDCodeQualifier");
    EXPECT_EQ(r->PatientIDCode(), "PatientIDCode");
    EXPECT_EQ(r->RenderingLastName(), "RenderingLastName");
    EXPECT_EQ(r->RenderingFirstName(), "RenderingFirstName");
    EXPECT_EQ(r->RenderingMiddleName(), "RenderingMiddleName");
    EXPECT_EQ(r->RenderingIDCodeQualifier(), "RenderingIDCodeQualifier");
    EXPECT_EQ(r->RenderingIDCode(), "RenderingIDCode");
    EXPECT_EQ(r->PriorAuthNumber(), "PriorAuthNumber");
    EXPECT_EQ(r->ProviderNumber(), "ProviderNumber");
    EXPECT_EQ(r->PayeeAddress1(), "PayeeAddress1");
    EXPECT_EQ(r->PayerAddress1(), "PayerAddress1");
    EXPECT_EQ(r->PayeeAddress2(), "PayeeAddress2");
    EXPECT_EQ(r->PayerAddress2(), "PayerAddress2");
    EXPECT_EQ(r->PayeeCityStateZip(), "PayeeCityStateZip");
    EXPECT_EQ(r->PayerCityStateZip(), "PayerCityStateZip");
    EXPECT_EQ(r->MOARemarkCode1(), "MOARemarkCode1");
    EXPECT_EQ(r->MOARemarkCode2(), "MOARemarkCode2");
    EXPECT_EQ(r->MOARemarkCode3(), "MOARemarkCode3");
    EXPECT_EQ(r->MOARemarkCode4(), "MOARemarkCode4");
    EXPECT_EQ(r->Transfer(), "Transfer");
    EXPECT_EQ(r->ProviderAdjustmentAmount().raw(), 39);
    EXPECT_EQ(r->ProviderPaymentTotal().raw(), 40);
    EXPECT_EQ(r->PatientControlNumber(), "PatientControlNumber");
    EXPECT_EQ(r->ClaimServiceDatesStart(), day(42));
    EXPECT_EQ(r->ClaimServiceDatesEnd(), day(43));
    EXPECT_EQ(r->TraceNumber(), "TraceNumber");
    EXPECT_EQ(r->PaymentDate(), day(45));
    EXPECT_EQ(r->PayerName(), "PayerName");
    EXPECT_EQ(r->PayerID(), "PayerID");
    EXPECT_EQ(r->PayeeName(), "PayeeName");
    EXPECT_EQ(r->PayeeID(), "PayeeID");
}

TEST(ModelAddWritesEveryArgument, ServiceLinePaymentCol) {
    clsServiceLinePaymentCol::Values v;
    v.CompositeProcedureCode = "CompositeProcedureCode";
    v.LineItemChargeAmount = qv::Currency::fromRaw(2);
    v.LineItemProviderPaymentAmount = qv::Currency::fromRaw(3);
    v.NationalUniformBillingCommitteeRevenueCode = "NationalUniformBillingCommitteeRevenueCode";
    v.UnitsOfServicePaidCount = 5.5;
    v.OriginalCompositeProcedureCode = "OriginalCompositeProcedureCode";
    v.OriginalUnitsOfServiceCount = 7.5;
    v.ClaimIndex = 8;
    v.AllowedActual = qv::Currency::fromRaw(9);
    v.DeductionAmount = qv::Currency::fromRaw(10);
    v.MODS = "MODS";
    v.COINS = qv::Currency::fromRaw(12);
    v.LocationNumber = "LocationNumber";
    v.ServicePeriodStart = day(14);
    v.ServicePeriodEnd = day(15);
    clsServiceLinePaymentCol col;
    const auto r = col.Add(v);
    EXPECT_EQ(r->CompositeProcedureCode(), "CompositeProcedureCode");
    EXPECT_EQ(r->LineItemChargeAmount().raw(), 2);
    EXPECT_EQ(r->LineItemProviderPaymentAmount().raw(), 3);
    EXPECT_EQ(r->NationalUniformBillingCommitteeRevenueCode(), "NationalUniformBillingCommitteeRevenueCode");
    EXPECT_EQ(r->UnitsOfServicePaidCount(), 5.5);
    EXPECT_EQ(r->OriginalCompositeProcedureCode(), "OriginalCompositeProcedureCode");
    EXPECT_EQ(r->OriginalUnitsOfServiceCount(), 7.5);
    EXPECT_EQ(r->ClaimIndex(), 8);
    EXPECT_EQ(r->AllowedActual().raw(), 9);
    EXPECT_EQ(r->DeductionAmount().raw(), 10);
    EXPECT_EQ(r->MODS(), "MODS");
    EXPECT_EQ(r->COINS().raw(), 12);
    EXPECT_EQ(r->LocationNumber(), "LocationNumber");
    EXPECT_EQ(r->ServicePeriodStart(), day(14));
    EXPECT_EQ(r->ServicePeriodEnd(), day(15));
}

TEST(ModelAddWritesEveryArgument, 278_2000A_Col) {
    cls278_2000A_Col::Values v;
    v.NM101_EntityIdentifierCode = "NM101_EntityIdentifierCode";
    v.NM102_EntityTypeQualifier = "NM102_EntityTypeQualifier";
    v.NM103_OrganizationName = "NM103_OrganizationName";
    v.NM108_IdentificationCodeQualifier = "NM108_IdentificationCodeQualifier";
    v.NM109_IdentificationCode = "NM109_IdentificationCode";
    v.PER01_ContactFunctionCode = "PER01_ContactFunctionCode";
    v.PER02_UMOContactName = "PER02_UMOContactName";
    v.PER03_CommunicationNumberQualifier = "PER03_CommunicationNumberQualifier";
    v.PER04_CommunicationNumber = "PER04_CommunicationNumber";
    cls278_2000A_Col col;
    const auto r = col.Add(v);
    EXPECT_EQ(r->NM101_EntityIdentifierCode(), "NM101_EntityIdentifierCode");
    EXPECT_EQ(r->NM102_EntityTypeQualifier(), "NM102_EntityTypeQualifier");
    EXPECT_EQ(r->NM103_OrganizationName(), "NM103_OrganizationName");
    EXPECT_EQ(r->NM108_IdentificationCodeQualifier(), "NM108_IdentificationCodeQualifier");
    EXPECT_EQ(r->NM109_IdentificationCode(), "NM109_IdentificationCode");
    EXPECT_EQ(r->PER01_ContactFunctionCode(), "PER01_ContactFunctionCode");
    EXPECT_EQ(r->PER02_UMOContactName(), "PER02_UMOContactName");
    EXPECT_EQ(r->PER03_CommunicationNumberQualifier(), "PER03_CommunicationNumberQualifier");
    EXPECT_EQ(r->PER04_CommunicationNumber(), "PER04_CommunicationNumber");
}

TEST(ModelAddWritesEveryArgument, 278_2000B_Col) {
    cls278_2000B_Col::Values v;
    v.NM101_EntityIdentifierCode = "NM101_EntityIdentifierCode";
    v.NM102_EntityTypeQualifier = "NM102_EntityTypeQualifier";
    v.NM103_ProviderLastName = "NM103_ProviderLastName";
    v.NM104_ProviderFirstName = "NM104_ProviderFirstName";
    v.NM105_ProviderMiddleName = "NM105_ProviderMiddleName";
    v.NM107_ProviderSuffix = "NM107_ProviderSuffix";
    v.NM108_IdentificationQualifierCode = "NM108_IdentificationQualifierCode";
    v.NM109_IdentificationNumber = "NM109_IdentificationNumber";
    cls278_2000B_Col col;
    const auto r = col.Add(v);
    EXPECT_EQ(r->NM101_EntityIdentifierCode(), "NM101_EntityIdentifierCode");
    EXPECT_EQ(r->NM102_EntityTypeQualifier(), "NM102_EntityTypeQualifier");
    EXPECT_EQ(r->NM103_ProviderLastName(), "NM103_ProviderLastName");
    EXPECT_EQ(r->NM104_ProviderFirstName(), "NM104_ProviderFirstName");
    EXPECT_EQ(r->NM105_ProviderMiddleName(), "NM105_ProviderMiddleName");
    EXPECT_EQ(r->NM107_ProviderSuffix(), "NM107_ProviderSuffix");
    EXPECT_EQ(r->NM108_IdentificationQualifierCode(), "NM108_IdentificationQualifierCode");
    EXPECT_EQ(r->NM109_IdentificationNumber(), "NM109_IdentificationNumber");
}

TEST(ModelAddWritesEveryArgument, 278_2000C_Col) {
    cls278_2000C_Col::Values v;
    v.HI01_1_CodeListQualifierList = "HI01_1_CodeListQualifierList";
    v.HI01_2_PrincipleDiagnosisCode = "HI01_2_PrincipleDiagnosisCode";
    v.NM102_EntityTypeQualifier = "NM102_EntityTypeQualifier";
    v.NM101_EntityIdentifierCode = "NM101_EntityIdentifierCode";
    v.NM103_SubscriberLastName = "NM103_SubscriberLastName";
    v.NM104_SubscriberNameFirst = "NM104_SubscriberNameFirst";
    v.NM105_SubscriberNameMiddle = "NM105_SubscriberNameMiddle";
    v.NM108_SubscriberIdentificationCodeQualifier = "NM108_SubscriberIdentificationCodeQualifier";
    v.NM109_SubscriberIdentificationCode = "NM109_SubscriberIdentificationCode";
    v.DMG01_DateTimePeriodFormatQualifier = "DMG01_DateTimePeriodFormatQualifier";
    v.DMG02_SubscriberBirthDate = day(11);
    v.DMG03_SubscriberGenderCode = "DMG03_SubscriberGenderCode";
    cls278_2000C_Col col;
    const auto r = col.Add(v);
    EXPECT_EQ(r->HI01_1_CodeListQualifierList(), "HI01_1_CodeListQualifierList");
    EXPECT_EQ(r->HI01_2_PrincipleDiagnosisCode(), "HI01_2_PrincipleDiagnosisCode");
    EXPECT_EQ(r->NM102_EntityTypeQualifier(), "NM102_EntityTypeQualifier");
    EXPECT_EQ(r->NM101_EntityIdentifierCode(), "NM101_EntityIdentifierCode");
    EXPECT_EQ(r->NM103_SubscriberLastName(), "NM103_SubscriberLastName");
    EXPECT_EQ(r->NM104_SubscriberNameFirst(), "NM104_SubscriberNameFirst");
    EXPECT_EQ(r->NM105_SubscriberNameMiddle(), "NM105_SubscriberNameMiddle");
    EXPECT_EQ(r->NM108_SubscriberIdentificationCodeQualifier(), "NM108_SubscriberIdentificationCodeQualifier");
    EXPECT_EQ(r->NM109_SubscriberIdentificationCode(), "NM109_SubscriberIdentificationCode");
    EXPECT_EQ(r->DMG01_DateTimePeriodFormatQualifier(), "DMG01_DateTimePeriodFormatQualifier");
    EXPECT_EQ(r->DMG02_SubscriberBirthDate(), day(11));
    EXPECT_EQ(r->DMG03_SubscriberGenderCode(), "DMG03_SubscriberGenderCode");
}

TEST(ModelAddWritesEveryArgument, 278_2000E_Col) {
    cls278_2000E_Col::Values v;
    v.NM101_EntityIdentifierCode = "NM101_EntityIdentifierCode";
    v.NM102_EntityTypeQualifier = "NM102_EntityTypeQualifier";
    v.NM103_ServiceProviderNameLast = "NM103_ServiceProviderNameLast";
    v.NM104_ServiceProviderNameFirst = "NM104_ServiceProviderNameFirst";
    v.NM105_ServiceProviderNameMiddle = "NM105_ServiceProviderNameMiddle";
    v.NM108_ServiceProviderIdentificationCodeQualifier = "NM108_ServiceProviderIdentificationCodeQualifier";
    v.NM109_ServiceProviderIdentificationCode = "NM109_ServiceProviderIdentificationCode";
    v.N301_ServiceProviderAddressLine1 = "N301_ServiceProviderAddressLine1";
    v.N401_CityName = "N401_CityName";
    v.N402_StateName = "N402_StateName";
    v.N403_ZipCode = "N403_ZipCode";
    cls278_2000E_Col col;
    const auto r = col.Add(v);
    EXPECT_EQ(r->NM101_EntityIdentifierCode(), "NM101_EntityIdentifierCode");
    EXPECT_EQ(r->NM102_EntityTypeQualifier(), "NM102_EntityTypeQualifier");
    EXPECT_EQ(r->NM103_ServiceProviderNameLast(), "NM103_ServiceProviderNameLast");
    EXPECT_EQ(r->NM104_ServiceProviderNameFirst(), "NM104_ServiceProviderNameFirst");
    EXPECT_EQ(r->NM105_ServiceProviderNameMiddle(), "NM105_ServiceProviderNameMiddle");
    EXPECT_EQ(r->NM108_ServiceProviderIdentificationCodeQualifier(), "NM108_ServiceProviderIdentificationCodeQualifier");
    EXPECT_EQ(r->NM109_ServiceProviderIdentificationCode(), "NM109_ServiceProviderIdentificationCode");
    EXPECT_EQ(r->N301_ServiceProviderAddressLine1(), "N301_ServiceProviderAddressLine1");
    EXPECT_EQ(r->N401_CityName(), "N401_CityName");
    EXPECT_EQ(r->N402_StateName(), "N402_StateName");
    EXPECT_EQ(r->N403_ZipCode(), "N403_ZipCode");
}

TEST(ModelAddWritesEveryArgument, 278_2000F_Col) {
    cls278_2000F_Col::Values v;
    v.UM01_RequestCategory = "UM01_RequestCategory";
    v.UM02_CertificationType = "UM02_CertificationType";
    v.UM04_1_FacilityCodeValue = "UM04_1_FacilityCodeValue";
    v.UM04_2_FacilityCodeQualifier = "UM04_2_FacilityCodeQualifier";
    v.HCR01_ActionCode = "HCR01_ActionCode";
    v.HCR02_CertificationNumber = "HCR02_CertificationNumber";
    v.DTP01_DateTimeQualifier = "DTP01_DateTimeQualifier";
    v.DTP02_DateTimePeriodFormatQualifier = "DTP02_DateTimePeriodFormatQualifier";
    v.DTP03_DateStart = day(9);
    v.DTP03_DateEnd = day(10);
    v.HI01_ProcedureCodeComposite = "HI01_ProcedureCodeComposite";
    v.HI01_1_CodeListQualifierCode = "HI01_1_CodeListQualifierCode";
    v.HI01_2_ProcedureCode = "HI01_2_ProcedureCode";
    v.HI01_3_DateTimePeriodFormatQualifier = "HI01_3_DateTimePeriodFormatQualifier";
    v.HI01_4_DateTimePeriodStart = "HI01_4_DateTimePeriodStart";
    v.HI01_4_DateTimePeriodEnd = "HI01_4_DateTimePeriodEnd";
    v.HI01_6_Quantity = "HI01_6_Quantity";
    v.HI01_7_VersionIdentifier = "HI01_7_VersionIdentifier";
    v.HI02_ProcedureCodeComposite = "HI02_ProcedureCodeComposite";
    v.HI03_ProcedureCodeComposite = "HI03_ProcedureCodeComposite";
    v.HI04_ProcedureCodeComposite = "HI04_ProcedureCodeComposite";
    v.HI05_ProcedureCodeComposite = "HI05_ProcedureCodeComposite";
    v.HI06_ProcedureCodeComposite = "HI06_ProcedureCodeComposite";
    v.HI07_ProcedureCodeComposite = "HI07_ProcedureCodeComposite";
    v.HI08_ProcedureCodeComposite = "HI08_ProcedureCodeComposite";
    v.HI09_ProcedureCodeComposite = "HI09_ProcedureCodeComposite";
    v.HI10_ProcedureCodeComposite = "HI10_ProcedureCodeComposite";
    v.HI11_ProcedureCodeComposite = "HI11_ProcedureCodeComposite";
    v.HI12_ProcedureCodeComposite = "HI12_ProcedureCodeComposite";
    v.HSD01_QuantityQualifier = "HSD01_QuantityQualifier";
    v.HSD02_Quantity = "HSD02_Quantity";
    v.HSD03_UnitOfBasisForMeasurementCode = "HSD03_UnitOfBasisForMeasurementCode";
    v.HSD04_SampleSelectionModulus = "HSD04_SampleSelectionModulus";
    v.HSD05_TimePeriodQualifier = "HSD05_TimePeriodQualifier";
    v.HSD06_NumberOfPeriods = "HSD06_NumberOfPeriods";
    v.HSD07_DeliveryPattern = "HSD07_DeliveryPattern";
    v.HSD08_DeliveryPatternTimeCode = "HSD08_DeliveryPatternTimeCode";
    v.HI01_5_ProcedureMonetaryAmount = "HI01_5_ProcedureMonetaryAmount";
    v.MSG_Message = "MSG_Message";
    v.DTP_03_ExpirationDate = day(40);
    cls278_2000F_Col col;
    const auto r = col.Add(v);
    EXPECT_EQ(r->UM01_RequestCategory(), "UM01_RequestCategory");
    EXPECT_EQ(r->UM02_CertificationType(), "UM02_CertificationType");
    EXPECT_EQ(r->UM04_1_FacilityCodeValue(), "UM04_1_FacilityCodeValue");
    EXPECT_EQ(r->UM04_2_FacilityCodeQualifier(), "UM04_2_FacilityCodeQualifier");
    EXPECT_EQ(r->HCR01_ActionCode(), "HCR01_ActionCode");
    EXPECT_EQ(r->HCR02_CertificationNumber(), "HCR02_CertificationNumber");
    EXPECT_EQ(r->DTP01_DateTimeQualifier(), "DTP01_DateTimeQualifier");
    EXPECT_EQ(r->DTP02_DateTimePeriodFormatQualifier(), "DTP02_DateTimePeriodFormatQualifier");
    EXPECT_EQ(r->DTP03_DateStart(), day(9));
    EXPECT_EQ(r->DTP03_DateEnd(), day(10));
    EXPECT_EQ(r->HI01_ProcedureCodeComposite(), "HI01_ProcedureCodeComposite");
    EXPECT_EQ(r->HI01_1_CodeListQualifierCode(), "HI01_1_CodeListQualifierCode");
    EXPECT_EQ(r->HI01_2_ProcedureCode(), "HI01_2_ProcedureCode");
    EXPECT_EQ(r->HI01_3_DateTimePeriodFormatQualifier(), "HI01_3_DateTimePeriodFormatQualifier");
    EXPECT_EQ(r->HI01_4_DateTimePeriodStart(), "HI01_4_DateTimePeriodStart");
    EXPECT_EQ(r->HI01_4_DateTimePeriodEnd(), "HI01_4_DateTimePeriodEnd");
    EXPECT_EQ(r->HI01_6_Quantity(), "HI01_6_Quantity");
    EXPECT_EQ(r->HI01_7_VersionIdentifier(), "HI01_7_VersionIdentifier");
    EXPECT_EQ(r->HI02_ProcedureCodeComposite(), "HI02_ProcedureCodeComposite");
    EXPECT_EQ(r->HI03_ProcedureCodeComposite(), "HI03_ProcedureCodeComposite");
    EXPECT_EQ(r->HI04_ProcedureCodeComposite(), "HI04_ProcedureCodeComposite");
    EXPECT_EQ(r->HI05_ProcedureCodeComposite(), "HI05_ProcedureCodeComposite");
    EXPECT_EQ(r->HI06_ProcedureCodeComposite(), "HI06_ProcedureCodeComposite");
    EXPECT_EQ(r->HI07_ProcedureCodeComposite(), "HI07_ProcedureCodeComposite");
    EXPECT_EQ(r->HI08_ProcedureCodeComposite(), "HI08_ProcedureCodeComposite");
    EXPECT_EQ(r->HI09_ProcedureCodeComposite(), "HI09_ProcedureCodeComposite");
    EXPECT_EQ(r->HI10_ProcedureCodeComposite(), "HI10_ProcedureCodeComposite");
    EXPECT_EQ(r->HI11_ProcedureCodeComposite(), "HI11_ProcedureCodeComposite");
    EXPECT_EQ(r->HI12_ProcedureCodeComposite(), "HI12_ProcedureCodeComposite");
    EXPECT_EQ(r->HSD01_QuantityQualifier(), "HSD01_QuantityQualifier");
    EXPECT_EQ(r->HSD02_Quantity(), "HSD02_Quantity");
    EXPECT_EQ(r->HSD03_UnitOfBasisForMeasurementCode(), "HSD03_UnitOfBasisForMeasurementCode");
    EXPECT_EQ(r->HSD04_SampleSelectionModulus(), "HSD04_SampleSelectionModulus");
    EXPECT_EQ(r->HSD05_TimePeriodQualifier(), "HSD05_TimePeriodQualifier");
    EXPECT_EQ(r->HSD06_NumberOfPeriods(), "HSD06_NumberOfPeriods");
    EXPECT_EQ(r->HSD07_DeliveryPattern(), "HSD07_DeliveryPattern");
    EXPECT_EQ(r->HSD08_DeliveryPatternTimeCode(), "HSD08_DeliveryPatternTimeCode");
    EXPECT_EQ(r->HI01_5_ProcedureMonetaryAmount(), "HI01_5_ProcedureMonetaryAmount");
    EXPECT_EQ(r->MSG_Message(), "MSG_Message");
    EXPECT_EQ(r->DTP_03_ExpirationDate(), day(40));
}
