// cls278_2000B_Col: adding a record with its values.
#include "ediscope/model/cls278_2000B_Col.h"

#include <utility>

std::shared_ptr<cls278_2010B_RequesterName> cls278_2000B_Col::Add(const Values& values,
                                                                  const std::string& sKey) {
    auto record = std::make_shared<cls278_2010B_RequesterName>();
    record->NM101_EntityIdentifierCode(values.NM101_EntityIdentifierCode);
    record->NM102_EntityTypeQualifier(values.NM102_EntityTypeQualifier);
    record->NM103_ProviderLastName(values.NM103_ProviderLastName);
    record->NM104_ProviderFirstName(values.NM104_ProviderFirstName);
    record->NM105_ProviderMiddleName(values.NM105_ProviderMiddleName);
    record->NM107_ProviderSuffix(values.NM107_ProviderSuffix);
    record->NM108_IdentificationQualifierCode(values.NM108_IdentificationQualifierCode);
    record->NM109_IdentificationNumber(values.NM109_IdentificationNumber);
    return append(std::move(record), sKey);
}

std::shared_ptr<cls278_2010B_RequesterName> cls278_2000B_Col::Add() {
    return Add(Values{});
}
