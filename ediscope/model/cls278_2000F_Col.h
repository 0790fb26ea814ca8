// The requested services (level 2000F) under one 278 service provider, in file order.
#pragma once

#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/cls278_2000F_CertInfo.h"
#include "platform/types/DateValue.h"

#include <memory>
#include <string>

class cls278_2000F_Col : public ediscope::model::Collection<cls278_2000F_CertInfo> {
public:
    // The new record's values in the order of Add's arguments; an omitted one keeps its
    // initial value here.
    struct Values {
        std::string UM01_RequestCategory{};
        std::string UM02_CertificationType{};
        std::string UM04_1_FacilityCodeValue{};
        std::string UM04_2_FacilityCodeQualifier{};
        std::string HCR01_ActionCode{};
        std::string HCR02_CertificationNumber{};
        std::string DTP01_DateTimeQualifier{};
        std::string DTP02_DateTimePeriodFormatQualifier{};
        qv::DateValue DTP03_DateStart = ediscope::model::zeroDate();
        qv::DateValue DTP03_DateEnd = ediscope::model::zeroDate();
        std::string HI01_ProcedureCodeComposite{};
        std::string HI01_1_CodeListQualifierCode{};
        std::string HI01_2_ProcedureCode{};
        std::string HI01_3_DateTimePeriodFormatQualifier{};
        std::string HI01_4_DateTimePeriodStart{};
        std::string HI01_4_DateTimePeriodEnd{};
        std::string HI01_6_Quantity{};
        std::string HI01_7_VersionIdentifier{};
        std::string HI02_ProcedureCodeComposite{};
        std::string HI03_ProcedureCodeComposite{};
        std::string HI04_ProcedureCodeComposite{};
        std::string HI05_ProcedureCodeComposite{};
        std::string HI06_ProcedureCodeComposite{};
        std::string HI07_ProcedureCodeComposite{};
        std::string HI08_ProcedureCodeComposite{};
        std::string HI09_ProcedureCodeComposite{};
        std::string HI10_ProcedureCodeComposite{};
        std::string HI11_ProcedureCodeComposite{};
        std::string HI12_ProcedureCodeComposite{};
        std::string HSD01_QuantityQualifier{};
        std::string HSD02_Quantity{};
        std::string HSD03_UnitOfBasisForMeasurementCode{};
        std::string HSD04_SampleSelectionModulus{};
        std::string HSD05_TimePeriodQualifier{};
        std::string HSD06_NumberOfPeriods{};
        std::string HSD07_DeliveryPattern{};
        std::string HSD08_DeliveryPatternTimeCode{};
        std::string HI01_5_ProcedureMonetaryAmount{};
        std::string MSG_Message{};
        qv::DateValue DTP_03_ExpirationDate = ediscope::model::zeroDate();
    };

    // Creates a cls278_2000F_CertInfo with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    std::shared_ptr<cls278_2000F_CertInfo> Add(const Values& values,
                                               const std::string& sKey = {});
    // As the analysis adds: every value omitted, no key.
    std::shared_ptr<cls278_2000F_CertInfo> Add();
};
