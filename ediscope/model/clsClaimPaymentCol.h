// The claim payments of an analyzed 835, in the order of their CLP segments. The analysis keys
// each by its claim counter ("1", "2"...), the number its service lines carry as ClaimIndex.
#pragma once

#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/clsClaimPayment.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <memory>
#include <optional>
#include <string>

class clsClaimPaymentCol : public ediscope::model::Collection<clsClaimPayment> {
public:
    // The new record's values in the order of Add's arguments; an omitted one keeps its
    // initial value here.
    struct Values {
        std::string ClaimFID{};
        std::string ClaimSubmitterID{};
        std::string ClaimStatusCode{};
        std::string ClaimStatusCodeDesc{};
        qv::Currency TotalClaimChargeAmount{};
        qv::Currency ClaimPaymentAmount{};
        qv::Currency PatientResponsibilityAmount{};
        std::string ClaimFilingIndicatorCode{};
        std::string ClaimFilingIndicatorCodeDesc{};
        std::string PayerClaimControlNumber{};
        std::string FacilityTypeCode{};
        std::string ClaimFrequencyCode{};
        std::string DiagnosisRelatedGroupCode{};
        double DiagnosisRelatedGroupWeight = 0.0;
        double DischargeFraction = 0.0;
        std::string PatientLastName{};
        std::string PatientFirstName{};
        std::string PatientMiddleName{};
        std::string PatientIDCodeQualifier{};
        std::string PatientIDCode{};
        std::string RenderingLastName{};
        std::string RenderingFirstName{};
        std::string RenderingMiddleName{};
        std::string RenderingIDCodeQualifier{};
        std::string RenderingIDCode{};
        std::string PriorAuthNumber{};
        std::string ProviderNumber{};
        std::string PayeeAddress1{};
        std::string PayerAddress1{};
        std::string PayeeAddress2{};
        std::string PayerAddress2{};
        std::string PayeeCityStateZip{};
        std::string PayerCityStateZip{};
        std::string MOARemarkCode1{};
        std::string MOARemarkCode2{};
        std::string MOARemarkCode3{};
        std::string MOARemarkCode4{};
        std::string Transfer{};
        qv::Currency ProviderAdjustmentAmount{};
        qv::Currency ProviderPaymentTotal{};
        std::string PatientControlNumber{};
        std::optional<qv::DateValue> ClaimServiceDatesStart{};  // omitted: null, no date given
        std::optional<qv::DateValue> ClaimServiceDatesEnd{};  // omitted: null
        std::string TraceNumber{};
        qv::DateValue PaymentDate = ediscope::model::zeroDate();
        std::string PayerName{};
        std::string PayerID{};
        std::string PayeeName{};
        std::string PayeeID{};
    };

    // Creates a clsClaimPayment with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    std::shared_ptr<clsClaimPayment> Add(const Values& values,
                                         const std::string& sKey = {});
    // As the analysis adds: every value omitted, no key.
    std::shared_ptr<clsClaimPayment> Add();
};
