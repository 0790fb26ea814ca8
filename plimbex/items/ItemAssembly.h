// An inventory assembly: an inventory item built from other inventory items, with a build point
// and its component lines. Most lets need qbXML 2.0 on a saved item; the income account and the
// non-US tax codes change from 4.0, and the modify request then carries the income account.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/ItemWithStock.h"
#include "plimbex/items/itemGroupLines.h"

#include <memory>

class PLIMBEX_API ItemAssembly : public ItemWithStock {
public:
    ItemAssembly();

    // Money at the interface, held exactly.
    qv::Currency BuildPoint() const { return buildPoint_; }
    void BuildPoint(qv::Currency value) {
        Gate();
        buildPoint_ = value;
    }
    // Created empty on first use.
    std::shared_ptr<itemGroupLines> Components();

protected:
    void Gate() override;
    void GateIncomeAccount() override;
    void ResetOnLoad() override { linesRead_ = false; }
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    // The build point and the component lines travel in requests, not in the offline body.
    void WriteAfterAccounts(xmlBldr& builder, Body body) override;
    void WriteEnd(xmlBldr& builder, Body body) override;

private:
    qv::Currency buildPoint_;
    std::shared_ptr<itemGroupLines> components_;
    bool linesRead_ = false;
};
