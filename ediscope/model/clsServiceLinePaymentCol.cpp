// clsServiceLinePaymentCol: adding a record with its values.
#include "ediscope/model/clsServiceLinePaymentCol.h"

#include <utility>

// Turns a Values block into a service-line record, either free-standing through Make or appended
// to the list through Add. The strings are copied, so the caller may change one block and reuse it
// for the next line.
clsServiceLinePayment clsServiceLinePaymentCol::Make(const Values& values) {
    // OwnServiceDates has no entry in Values and stays 0, and both child lists stay null until
    // first read; set them on the returned record.
    clsServiceLinePayment made;
    made.CompositeProcedureCode(values.CompositeProcedureCode);
    made.LineItemChargeAmount(values.LineItemChargeAmount);
    made.LineItemProviderPaymentAmount(values.LineItemProviderPaymentAmount);
    made.NationalUniformBillingCommitteeRevenueCode(values.NationalUniformBillingCommitteeRevenueCode);
    made.UnitsOfServicePaidCount(values.UnitsOfServicePaidCount);
    made.OriginalCompositeProcedureCode(values.OriginalCompositeProcedureCode);
    made.OriginalUnitsOfServiceCount(values.OriginalUnitsOfServiceCount);
    made.ClaimIndex(values.ClaimIndex);
    made.AllowedActual(values.AllowedActual);
    made.DeductionAmount(values.DeductionAmount);
    made.MODS(values.MODS);
    made.COINS(values.COINS);
    made.LocationNumber(values.LocationNumber);
    made.BilledProcedureCode(values.BilledProcedureCode);
    made.BilledMods(values.BilledMods);
    made.ServicePeriodStart(values.ServicePeriodStart);
    made.ServicePeriodEnd(values.ServicePeriodEnd);
    return made;
}

std::shared_ptr<clsServiceLinePayment> clsServiceLinePaymentCol::Add(const Values& values, const std::string& sKey) {
    return append(std::make_shared<clsServiceLinePayment>(Make(values)), sKey);
}

std::shared_ptr<clsServiceLinePayment> clsServiceLinePaymentCol::Add() {
    // The new line has ClaimIndex 0, while claim counters start at 1, so it matches no claim until
    // the caller sets the index.
    return Add(Values{});
}
