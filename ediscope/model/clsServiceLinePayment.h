// One service-line payment of an 835 (an SVC and its loop 2110) with the line's adjustments and
// references. ClaimIndex is its only link to its claim payment.
#pragma once

#include "ediscope/model/ModelValues.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class clsServiceLineAdjCol;
class clsServiceLineReferenceCol;

namespace ediscope::model {
struct ModelAccess;
}

class clsServiceLinePayment {
public:
    std::int32_t ClaimIndex() const { return m_ClaimIndex; }
    void ClaimIndex(std::int32_t value) { m_ClaimIndex = value; }
    qv::Currency AllowedActual() const { return m_AllowedActual; }
    void AllowedActual(qv::Currency value) { m_AllowedActual = value; }
    qv::Currency COINS() const { return m_COINS; }
    void COINS(qv::Currency value) { m_COINS = value; }
    qv::Currency DeductionAmount() const { return m_DeductionAmount; }
    void DeductionAmount(qv::Currency value) { m_DeductionAmount = value; }
    const std::string& MODS() const { return m_MODS; }
    void MODS(std::string value) { m_MODS = std::move(value); }
    const std::string& LocationNumber() const { return m_LocationNumber; }
    void LocationNumber(std::string value) { m_LocationNumber = std::move(value); }
    // Created empty on the first read and kept; a null write makes the next read create a new one.
    std::shared_ptr<::clsServiceLineAdjCol> clsServiceLineAdjCol();
    // For reading (both lists): the list, or a shared empty one when the line has none; never creates one.
    std::shared_ptr<const ::clsServiceLineAdjCol> clsServiceLineAdjCol() const;
    void clsServiceLineAdjCol(std::shared_ptr<::clsServiceLineAdjCol> value) {
        m_clsServiceLineAdjCol = std::move(value);
    }
    // Created empty on the first read and kept; a null write makes the next read create a new one.
    std::shared_ptr<::clsServiceLineReferenceCol> clsServiceLineReferenceCol();
    std::shared_ptr<const ::clsServiceLineReferenceCol> clsServiceLineReferenceCol() const;
    void clsServiceLineReferenceCol(std::shared_ptr<::clsServiceLineReferenceCol> value) {
        m_clsServiceLineReferenceCol = std::move(value);
    }
    const std::string& CompositeProcedureCode() const { return m_CompositeProcedureCode; }
    void CompositeProcedureCode(std::string value) { m_CompositeProcedureCode = std::move(value); }
    qv::Currency LineItemChargeAmount() const { return m_LineItemChargeAmount; }
    void LineItemChargeAmount(qv::Currency value) { m_LineItemChargeAmount = value; }
    qv::Currency LineItemProviderPaymentAmount() const { return m_LineItemProviderPaymentAmount; }
    void LineItemProviderPaymentAmount(qv::Currency value) {
        m_LineItemProviderPaymentAmount = value;
    }
    const std::string& NationalUniformBillingCommitteeRevenueCode() const {
        return m_NationalUniformBillingCommitteeRevenueCode;
    }
    void NationalUniformBillingCommitteeRevenueCode(std::string value) {
        m_NationalUniformBillingCommitteeRevenueCode = std::move(value);
    }
    const std::string& OriginalCompositeProcedureCode() const {
        return m_OriginalCompositeProcedureCode;
    }
    void OriginalCompositeProcedureCode(std::string value) {
        m_OriginalCompositeProcedureCode = std::move(value);
    }
    // The procedure the payer says was billed where it paid another (SVC06-2), and its modifiers
    // joined (SVC06-3 to SVC06-6); empty where SVC06 is absent.
    const std::string& BilledProcedureCode() const { return m_BilledProcedureCode; }
    void BilledProcedureCode(std::string value) { m_BilledProcedureCode = std::move(value); }
    const std::string& BilledMods() const { return m_BilledMods; }
    void BilledMods(std::string value) { m_BilledMods = std::move(value); }
    double OriginalUnitsOfServiceCount() const { return m_OriginalUnitsOfServiceCount; }
    void OriginalUnitsOfServiceCount(double value) { m_OriginalUnitsOfServiceCount = value; }
    const qv::DateValue& ServicePeriodEnd() const { return m_ServicePeriodEnd; }
    void ServicePeriodEnd(const qv::DateValue& value) { m_ServicePeriodEnd = value; }
    const qv::DateValue& ServicePeriodStart() const { return m_ServicePeriodStart; }
    void ServicePeriodStart(const qv::DateValue& value) { m_ServicePeriodStart = value; }
    double UnitsOfServicePaidCount() const { return m_UnitsOfServicePaidCount; }
    void UnitsOfServicePaidCount(double value) { m_UnitsOfServicePaidCount = value; }
    // Which of the period's dates the line states itself (DTM 472 both, 150 the start, 151 the
    // end), as OwnServiceStart and OwnServiceEnd; a date it does not state is the claim's or the
    // line's before it, which tells nothing about this line.
    static constexpr std::int32_t OwnServiceStart = 1, OwnServiceEnd = 2;
    std::int32_t OwnServiceDates() const { return m_OwnServiceDates; }
    void OwnServiceDates(std::int32_t value) { m_OwnServiceDates = value; }

private:
    friend struct ediscope::model::ModelAccess;

    std::int32_t m_ClaimIndex = 0;
    qv::Currency m_AllowedActual;
    qv::Currency m_COINS;
    qv::Currency m_DeductionAmount;
    std::string m_MODS;
    std::string m_LocationNumber;
    std::shared_ptr<::clsServiceLineAdjCol> m_clsServiceLineAdjCol;
    std::shared_ptr<::clsServiceLineReferenceCol> m_clsServiceLineReferenceCol;
    std::string m_CompositeProcedureCode;
    qv::Currency m_LineItemChargeAmount;
    qv::Currency m_LineItemProviderPaymentAmount;
    std::string m_NationalUniformBillingCommitteeRevenueCode;
    std::string m_OriginalCompositeProcedureCode;
    std::string m_BilledProcedureCode;
    std::string m_BilledMods;
    double m_OriginalUnitsOfServiceCount = 0.0;
    qv::DateValue m_ServicePeriodEnd = ediscope::model::zeroDate();
    qv::DateValue m_ServicePeriodStart = ediscope::model::zeroDate();
    double m_UnitsOfServicePaidCount = 0.0;
    std::int32_t m_OwnServiceDates = 0;
};
