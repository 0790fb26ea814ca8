// The lines of a sales-tax payment check: one sales-tax item and the amount paid for it each.
// Only read from replies; the caller may set nothing but UserData, and the lines are never sent.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/transactions/TxnLines.h"

#include <string>

class PLIMBEX_API salesTaxCheckLine : public TxnLine {
public:
    salesTaxCheckLine();

    using TxnLine::TxnLineId;
    std::string SalesTaxItem() const { return salesTaxItem_.FullName(); }
    qv::Currency Amount() const { return amount_; }
    // Reads a "SalesTaxPaymentCheckLineRet" element; a reply it cannot read raises and leaves the
    // line as it was.
    void FromDom(pugi::xml_node obj);

    // Internal: these lines are never sent (0x800403EB).
    [[noreturn]] void WriteXml(xmlBldr& builder, bool bRet, bool bMod);

private:
    friend struct SalesTaxCheckLineFields;

    pxListObjectRef salesTaxItem_{pwListItems};
    qv::Currency amount_;
};

class PLIMBEX_API salesTaxCheckLines : public TxnLineCollection<salesTaxCheckLine> {
public:
    salesTaxCheckLines();

    // Internal: one reply line; the collection is Clean afterwards.
    void AddFromDom(pugi::xml_node node);
};
