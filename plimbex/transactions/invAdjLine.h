// The lines of an inventory adjustment: one inventory item or assembly each, with a quantity
// difference, a value difference or both. The item's figures are taken when the item is set and
// choose between a quantity and a value adjustment when the line is written.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/transactions/TxnLines.h"

#include <string>

class PLIMBEX_API invAdjLine : public TxnLine {
public:
    invAdjLine();

    using TxnLine::TxnLineId;
    // Queried at the accounting program: 0x800407D1 for no item (an empty name too), 0x800407D2
    // for one that is neither an inventory item nor an assembly; either keeps the item set before.
    std::string Item() const { return item_.FullName(); }
    void Item(const std::string& value);
    // Both store at any time.
    float QuantityDifference() const { return quantityDifference_; }
    void QuantityDifference(float value) { quantityDifference_ = value; }
    qv::Currency ValueDifference() const { return valueDifference_; }
    void ValueDifference(qv::Currency value) { valueDifference_ = value; }
    // Reads an "InventoryAdjustmentLineRet"; a reply it cannot read raises and leaves the line as it was.
    void FromDom(pugi::xml_node obj);

    // Internal: one "InventoryAdjustmentLineAdd"; nothing when bRet.
    void WriteXml(xmlBldr& builder, bool bRet, bool bMod = false);

private:
    friend struct InvAdjLineFields;

    pxListObjectRef item_{pwListItems};
    float quantityDifference_ = 0.0f;
    qv::Currency valueDifference_;
    float oldQuantity_ = 0.0f;
    qv::Currency oldValue_;
    float averageCost_ = 0.0f;
};

class PLIMBEX_API invAdjLines : public TxnLineCollection<invAdjLine> {
public:
    invAdjLines();

    // Only while New; a refused item adds nothing. No event.
    std::shared_ptr<invAdjLine> Add(const std::string& Item = {}, float QuantityDifference = 0.0f,
                                    qv::Currency ValueDifference = {});

    // Internal: one reply line; the collection is Clean afterwards.
    void AddFromDom(pugi::xml_node node);
    void WriteXml(xmlBldr& builder, bool bRet) { TxnLineCollection::WriteXml(builder, bRet, false); }
};
