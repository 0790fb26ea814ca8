// The subscribers (level 2000C) under one 278 requester, in file order.
#pragma once

#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/cls278_2010C_SubInfo.h"
#include "platform/types/DateValue.h"

#include <memory>
#include <string>

class cls278_2000C_Col : public ediscope::model::Collection<cls278_2010C_SubInfo> {
public:
    // The new record's values in the order of Add's arguments; an omitted one keeps its
    // initial value here.
    struct Values {
        std::string HI01_1_CodeListQualifierList{};
        std::string HI01_2_PrincipleDiagnosisCode{};
        std::string NM102_EntityTypeQualifier{};
        std::string NM101_EntityIdentifierCode{};
        std::string NM103_SubscriberLastName{};
        std::string NM104_SubscriberNameFirst{};
        std::string NM105_SubscriberNameMiddle{};
        std::string NM108_SubscriberIdentificationCodeQualifier{};
        std::string NM109_SubscriberIdentificationCode{};
        std::string DMG01_DateTimePeriodFormatQualifier{};
        qv::DateValue DMG02_SubscriberBirthDate = ediscope::model::zeroDate();
        std::string DMG03_SubscriberGenderCode{};
    };

    // Creates a cls278_2010C_SubInfo with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    std::shared_ptr<cls278_2010C_SubInfo> Add(const Values& values,
                                              const std::string& sKey = {});
    // As the analysis adds: every value omitted, no key.
    std::shared_ptr<cls278_2010C_SubInfo> Add();
};
