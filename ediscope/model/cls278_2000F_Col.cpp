// cls278_2000F_Col: adding a record with its values.
#include "ediscope/model/cls278_2000F_Col.h"

#include <utility>

std::shared_ptr<cls278_2000F_CertInfo> cls278_2000F_Col::Add(const Values& values,
                                                             const std::string& sKey) {
    auto record = std::make_shared<cls278_2000F_CertInfo>();
    record->UM01_RequestCategory(values.UM01_RequestCategory);
    record->UM02_CertificationType(values.UM02_CertificationType);
    record->UM04_1_FacilityCodeValue(values.UM04_1_FacilityCodeValue);
    record->UM04_2_FacilityCodeQualifier(values.UM04_2_FacilityCodeQualifier);
    record->HCR01_ActionCode(values.HCR01_ActionCode);
    record->HCR02_CertificationNumber(values.HCR02_CertificationNumber);
    record->DTP01_DateTimeQualifier(values.DTP01_DateTimeQualifier);
    record->DTP02_DateTimePeriodFormatQualifier(values.DTP02_DateTimePeriodFormatQualifier);
    record->DTP03_DateStart(values.DTP03_DateStart);
    record->DTP03_DateEnd(values.DTP03_DateEnd);
    record->HI01_ProcedureCodeComposite(values.HI01_ProcedureCodeComposite);
    record->HI01_1_CodeListQualifierCode(values.HI01_1_CodeListQualifierCode);
    record->HI01_2_ProcedureCode(values.HI01_2_ProcedureCode);
    record->HI01_3_DateTimePeriodFormatQualifier(values.HI01_3_DateTimePeriodFormatQualifier);
    record->HI01_4_DateTimePeriodStart(values.HI01_4_DateTimePeriodStart);
    record->HI01_4_DateTimePeriodEnd(values.HI01_4_DateTimePeriodEnd);
    record->HI01_6_Quantity(values.HI01_6_Quantity);
    record->HI01_7_VersionIdentifier(values.HI01_7_VersionIdentifier);
    record->HI02_ProcedureCodeComposite(values.HI02_ProcedureCodeComposite);
    record->HI03_ProcedureCodeComposite(values.HI03_ProcedureCodeComposite);
    record->HI04_ProcedureCodeComposite(values.HI04_ProcedureCodeComposite);
    record->HI05_ProcedureCodeComposite(values.HI05_ProcedureCodeComposite);
    record->HI06_ProcedureCodeComposite(values.HI06_ProcedureCodeComposite);
    record->HI07_ProcedureCodeComposite(values.HI07_ProcedureCodeComposite);
    record->HI08_ProcedureCodeComposite(values.HI08_ProcedureCodeComposite);
    record->HI09_ProcedureCodeComposite(values.HI09_ProcedureCodeComposite);
    record->HI10_ProcedureCodeComposite(values.HI10_ProcedureCodeComposite);
    record->HI11_ProcedureCodeComposite(values.HI11_ProcedureCodeComposite);
    record->HI12_ProcedureCodeComposite(values.HI12_ProcedureCodeComposite);
    record->HSD01_QuantityQualifier(values.HSD01_QuantityQualifier);
    record->HSD02_Quantity(values.HSD02_Quantity);
    record->HSD03_UnitOfBasisForMeasurementCode(values.HSD03_UnitOfBasisForMeasurementCode);
    record->HSD04_SampleSelectionModulus(values.HSD04_SampleSelectionModulus);
    record->HSD05_TimePeriodQualifier(values.HSD05_TimePeriodQualifier);
    record->HSD06_NumberOfPeriods(values.HSD06_NumberOfPeriods);
    record->HSD07_DeliveryPattern(values.HSD07_DeliveryPattern);
    record->HSD08_DeliveryPatternTimeCode(values.HSD08_DeliveryPatternTimeCode);
    record->HI01_5_ProcedureMonetaryAmount(values.HI01_5_ProcedureMonetaryAmount);
    record->MSG_Message(values.MSG_Message);
    record->DTP_03_ExpirationDate(values.DTP_03_ExpirationDate);
    return append(std::move(record), sKey);
}

std::shared_ptr<cls278_2000F_CertInfo> cls278_2000F_Col::Add() {
    return Add(Values{});
}
