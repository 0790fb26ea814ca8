// The requesters (level 2000B) under one 278 organization, in file order.
#pragma once

#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/cls278_2010B_RequesterName.h"

#include <memory>
#include <string>

class cls278_2000B_Col : public ediscope::model::Collection<cls278_2010B_RequesterName> {
public:
    // The new record's values in the order of Add's arguments; an omitted one keeps its
    // initial value here.
    struct Values {
        std::string NM101_EntityIdentifierCode{};
        std::string NM102_EntityTypeQualifier{};
        std::string NM103_ProviderLastName{};
        std::string NM104_ProviderFirstName{};
        std::string NM105_ProviderMiddleName{};
        std::string NM107_ProviderSuffix{};
        std::string NM108_IdentificationQualifierCode{};
        std::string NM109_IdentificationNumber{};
    };

    // Creates a cls278_2010B_RequesterName with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    std::shared_ptr<cls278_2010B_RequesterName> Add(const Values& values,
                                                    const std::string& sKey = {});
    // As the analysis adds: every value omitted, no key.
    std::shared_ptr<cls278_2010B_RequesterName> Add();
};
