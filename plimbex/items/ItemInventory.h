// An inventory part: bought, stocked and sold. Every let is open from qbXML 1.0; the modify
// request needs 2.0 and carries no income account. The reorder point travels only once set.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/ItemWithStock.h"

class PLIMBEX_API ItemInventory : public ItemWithStock {
public:
    ItemInventory();

    float ReOrderPoint() const { return reorderPoint_; }
    void ReOrderPoint(float value) {
        Gate();
        reorderPoint_ = value;
        reorderPointSet_ = true;
    }

protected:
    void Gate() override;
    void GateIncomeAccount() override { Gate(); }
    void ResetOnLoad() override { reorderPointSet_ = false; }
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    // The reorder point: in the offline body always, in a request only once set.
    void WriteAfterAccounts(xmlBldr& builder, Body body) override;

private:
    float reorderPoint_ = 0.0f;
    bool reorderPointSet_ = false;
};
