// The utilization management organizations (level 2000A) of a 278, in file order.
#pragma once

#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/cls278_2010A_UtilMngInfo.h"

#include <memory>
#include <string>

class cls278_2000A_Col : public ediscope::model::Collection<cls278_2010A_UtilMngInfo> {
public:
    // The new record's values in the order of Add's arguments; an omitted one keeps its
    // initial value here.
    struct Values {
        std::string NM101_EntityIdentifierCode{};
        std::string NM102_EntityTypeQualifier{};
        std::string NM103_OrganizationName{};
        std::string NM108_IdentificationCodeQualifier{};
        std::string NM109_IdentificationCode{};
        std::string PER01_ContactFunctionCode{};
        std::string PER02_UMOContactName{};
        std::string PER03_CommunicationNumberQualifier{};
        std::string PER04_CommunicationNumber{};
    };

    // Creates a cls278_2010A_UtilMngInfo with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    std::shared_ptr<cls278_2010A_UtilMngInfo> Add(const Values& values,
                                                  const std::string& sKey = {});
    // As the analysis adds: every value omitted, no key.
    std::shared_ptr<cls278_2010A_UtilMngInfo> Add();
};
