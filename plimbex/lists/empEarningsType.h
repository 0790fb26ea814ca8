// One earnings line of an employee: a payroll wage item and its rate or percentage.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"

#include <pugixml.hpp>
#include <string>

class xmlBldr;

class PLIMBEX_API empEarningsType {
public:
    empEarningsType();

    pwEnumObjectState ObjectState() const { return state_; }
    std::string WageItem() const { return wageItem_.FullName(); }
    // The wage item must exist (0x80040B0E, also for ""); only while New (0x800403EA afterwards).
    void WageItem(const std::string& value);
    qv::Currency Rate() const { return rate_; }
    void Rate(qv::Currency value);
    bool RateIsPercent() const { return rateIsPercent_; }
    void RateIsPercent(bool value);

    // Internal members of the earnings collection.
    void LoadFromDom(pugi::xml_node node);
    void WriteXml(xmlBldr& builder);

private:
    pxListObjectRef wageItem_;
    qv::Currency rate_;
    bool rateIsPercent_ = false;
    pwEnumObjectState state_ = pwObjectStateNew;
};
