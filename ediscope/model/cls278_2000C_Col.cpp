// cls278_2000C_Col: adding a record with its values.
#include "ediscope/model/cls278_2000C_Col.h"

#include <utility>

std::shared_ptr<cls278_2010C_SubInfo> cls278_2000C_Col::Add(const Values& values,
                                                            const std::string& sKey) {
    auto record = std::make_shared<cls278_2010C_SubInfo>();
    record->HI01_1_CodeListQualifierList(values.HI01_1_CodeListQualifierList);
    record->HI01_2_PrincipleDiagnosisCode(values.HI01_2_PrincipleDiagnosisCode);
    record->NM102_EntityTypeQualifier(values.NM102_EntityTypeQualifier);
    record->NM101_EntityIdentifierCode(values.NM101_EntityIdentifierCode);
    record->NM103_SubscriberLastName(values.NM103_SubscriberLastName);
    record->NM104_SubscriberNameFirst(values.NM104_SubscriberNameFirst);
    record->NM105_SubscriberNameMiddle(values.NM105_SubscriberNameMiddle);
    record->NM108_SubscriberIdentificationCodeQualifier(values.NM108_SubscriberIdentificationCodeQualifier);
    record->NM109_SubscriberIdentificationCode(values.NM109_SubscriberIdentificationCode);
    record->DMG01_DateTimePeriodFormatQualifier(values.DMG01_DateTimePeriodFormatQualifier);
    record->DMG02_SubscriberBirthDate(values.DMG02_SubscriberBirthDate);
    record->DMG03_SubscriberGenderCode(values.DMG03_SubscriberGenderCode);
    return append(std::move(record), sKey);
}

std::shared_ptr<cls278_2010C_SubInfo> cls278_2000C_Col::Add() {
    return Add(Values{});
}
