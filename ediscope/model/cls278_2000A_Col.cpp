// cls278_2000A_Col: adding a record with its values.
#include "ediscope/model/cls278_2000A_Col.h"

#include <utility>

std::shared_ptr<cls278_2010A_UtilMngInfo> cls278_2000A_Col::Add(const Values& values,
                                                                const std::string& sKey) {
    auto record = std::make_shared<cls278_2010A_UtilMngInfo>();
    record->NM101_EntityIdentifierCode(values.NM101_EntityIdentifierCode);
    record->NM102_EntityTypeQualifier(values.NM102_EntityTypeQualifier);
    record->NM103_OrganizationName(values.NM103_OrganizationName);
    record->NM108_IdentificationCodeQualifier(values.NM108_IdentificationCodeQualifier);
    record->NM109_IdentificationCode(values.NM109_IdentificationCode);
    record->PER01_ContactFunctionCode(values.PER01_ContactFunctionCode);
    record->PER02_UMOContactName(values.PER02_UMOContactName);
    record->PER03_CommunicationNumberQualifier(values.PER03_CommunicationNumberQualifier);
    record->PER04_CommunicationNumber(values.PER04_CommunicationNumber);
    return append(std::move(record), sKey);
}

std::shared_ptr<cls278_2010A_UtilMngInfo> cls278_2000A_Col::Add() {
    return Add(Values{});
}
