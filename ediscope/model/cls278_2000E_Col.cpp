// cls278_2000E_Col: adding a record with its values.
#include "ediscope/model/cls278_2000E_Col.h"

#include <utility>

std::shared_ptr<cls278_2010E_ServProvInfo> cls278_2000E_Col::Add(const Values& values,
                                                                 const std::string& sKey) {
    auto record = std::make_shared<cls278_2010E_ServProvInfo>();
    record->NM101_EntityIdentifierCode(values.NM101_EntityIdentifierCode);
    record->NM102_EntityTypeQualifier(values.NM102_EntityTypeQualifier);
    record->NM103_ServiceProviderNameLast(values.NM103_ServiceProviderNameLast);
    record->NM104_ServiceProviderNameFirst(values.NM104_ServiceProviderNameFirst);
    record->NM105_ServiceProviderNameMiddle(values.NM105_ServiceProviderNameMiddle);
    record->NM108_ServiceProviderIdentificationCodeQualifier(values.NM108_ServiceProviderIdentificationCodeQualifier);
    record->NM109_ServiceProviderIdentificationCode(values.NM109_ServiceProviderIdentificationCode);
    record->N301_ServiceProviderAddressLine1(values.N301_ServiceProviderAddressLine1);
    record->N401_CityName(values.N401_CityName);
    record->N402_StateName(values.N402_StateName);
    record->N403_ZipCode(values.N403_ZipCode);
    return append(std::move(record), sKey);
}

std::shared_ptr<cls278_2010E_ServProvInfo> cls278_2000E_Col::Add() {
    return Add(Values{});
}
