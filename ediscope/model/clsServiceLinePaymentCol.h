// The service-line payments of one claim payment, in the order of their SVC segments.
#pragma once

#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/clsServiceLinePayment.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <cstdint>
#include <memory>
#include <string>

class clsServiceLinePaymentCol : public ediscope::model::Collection<clsServiceLinePayment> {
public:
    // The new record's values in the order of Add's arguments; an omitted one keeps its
    // initial value here.
    struct Values {
        std::string CompositeProcedureCode{};
        qv::Currency LineItemChargeAmount{};
        qv::Currency LineItemProviderPaymentAmount{};
        std::string NationalUniformBillingCommitteeRevenueCode{};
        double UnitsOfServicePaidCount = 0.0;
        std::string OriginalCompositeProcedureCode{};
        double OriginalUnitsOfServiceCount = 0.0;
        std::int32_t ClaimIndex = 0;
        qv::Currency AllowedActual{};
        qv::Currency DeductionAmount{};
        std::string MODS{};
        qv::Currency COINS{};
        std::string LocationNumber{};
        std::string BilledProcedureCode{};
        std::string BilledMods{};
        qv::DateValue ServicePeriodStart = ediscope::model::zeroDate();
        qv::DateValue ServicePeriodEnd = ediscope::model::zeroDate();
    };

    // Creates a clsServiceLinePayment with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    // A record with the values, in no list.
    static clsServiceLinePayment Make(const Values& values);
    std::shared_ptr<clsServiceLinePayment> Add(const Values& values,
                                               const std::string& sKey = {});
    // As the analysis adds: every value omitted, no key.
    std::shared_ptr<clsServiceLinePayment> Add();
};
