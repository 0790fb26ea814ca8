// The sick or vacation hours of an employee: hours available, accrued and at most, the accrual
// period and the yearly reset. Read from and written into the employee's payroll aggregate.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/pxTimeInterval.h"

#include <memory>
#include <pugixml.hpp>
#include <string_view>

class xmlBldr;

class PLIMBEX_API empAccruedTime {
public:
    pwEnumObjectState ObjectState() const { return state_; }
    // Created on first use; changing them leaves the accrual's state alone.
    std::shared_ptr<pxTimeInterval> TimeAvailable();
    std::shared_ptr<pxTimeInterval> TimeAccrued();
    std::shared_ptr<pxTimeInterval> MaximumTime();
    qbPayrollAccrualPeriodType AccrualPeriod() const { return accrualPeriod_; }
    // The setter's name as host programs know it; only while New (0x800403EA afterwards).
    void AccraulPeriod(qbPayrollAccrualPeriodType value);
    bool ResetEachYear() const { return resetEachYear_; }
    void ResetEachYear(bool value) { resetEachYear_ = value; }

    // Internal members of the employee.
    void LoadFromDom(pugi::xml_node node);
    void WriteXml(xmlBldr& builder, std::string_view tag);

private:
    std::shared_ptr<pxTimeInterval> timeAvailable_, timeAccrued_, maximumTime_;
    qbPayrollAccrualPeriodType accrualPeriod_ = static_cast<qbPayrollAccrualPeriodType>(0);
    bool resetEachYear_ = false;
    pwEnumObjectState state_ = pwObjectStateNew;
};
