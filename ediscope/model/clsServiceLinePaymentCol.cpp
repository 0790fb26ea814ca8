// clsServiceLinePaymentCol: adding a record with its values.
#include "ediscope/model/clsServiceLinePaymentCol.h"

#include <utility>

std::shared_ptr<clsServiceLinePayment> clsServiceLinePaymentCol::Add(const Values& values,
                                                                     const std::string& sKey) {
    auto record = std::make_shared<clsServiceLinePayment>();
    record->CompositeProcedureCode(values.CompositeProcedureCode);
    record->LineItemChargeAmount(values.LineItemChargeAmount);
    record->LineItemProviderPaymentAmount(values.LineItemProviderPaymentAmount);
    record->NationalUniformBillingCommitteeRevenueCode(values.NationalUniformBillingCommitteeRevenueCode);
    record->UnitsOfServicePaidCount(values.UnitsOfServicePaidCount);
    record->OriginalCompositeProcedureCode(values.OriginalCompositeProcedureCode);
    record->OriginalUnitsOfServiceCount(values.OriginalUnitsOfServiceCount);
    record->ClaimIndex(values.ClaimIndex);
    record->AllowedActual(values.AllowedActual);
    record->DeductionAmount(values.DeductionAmount);
    record->MODS(values.MODS);
    record->COINS(values.COINS);
    record->LocationNumber(values.LocationNumber);
    record->ServicePeriodStart(values.ServicePeriodStart);
    record->ServicePeriodEnd(values.ServicePeriodEnd);
    return append(std::move(record), sKey);
}

std::shared_ptr<clsServiceLinePayment> clsServiceLinePaymentCol::Add() {
    return Add(Values{});
}
