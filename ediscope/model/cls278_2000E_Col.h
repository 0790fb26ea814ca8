// The service providers (level 2000E) under one 278 subscriber, in file order.
#pragma once

#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/cls278_2010E_ServProvInfo.h"

#include <memory>
#include <string>

class cls278_2000E_Col : public ediscope::model::Collection<cls278_2010E_ServProvInfo> {
public:
    // The new record's values in the order of Add's arguments; an omitted one keeps its
    // initial value here.
    struct Values {
        std::string NM101_EntityIdentifierCode{};
        std::string NM102_EntityTypeQualifier{};
        std::string NM103_ServiceProviderNameLast{};
        std::string NM104_ServiceProviderNameFirst{};
        std::string NM105_ServiceProviderNameMiddle{};
        std::string NM108_ServiceProviderIdentificationCodeQualifier{};
        std::string NM109_ServiceProviderIdentificationCode{};
        std::string N301_ServiceProviderAddressLine1{};
        std::string N401_CityName{};
        std::string N402_StateName{};
        std::string N403_ZipCode{};
    };

    // Creates a cls278_2010E_ServProvInfo with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    std::shared_ptr<cls278_2010E_ServProvInfo> Add(const Values& values,
                                                   const std::string& sKey = {});
    // As the analysis adds: every value omitted, no key.
    std::shared_ptr<cls278_2010E_ServProvInfo> Add();
};
