// A form template of the accounting program (the layout of an invoice, an estimate, ...): read
// only. It tells its name, whether it is active and which kind of transaction it is for.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <cstdint>
#include <string>

class PLIMBEX_API Template : public SimpleListEntity {
public:
    Template();

    qbEnumTxnType AppliesTo() const { return static_cast<qbEnumTxnType>(appliesTo_); }
    // The times as text "yyyy-mm-dd hh:mm:ss" (the date alone at midnight), in every locale.
    std::string TimeCreated() const { return timeCreated_.toIso(); }
    std::string TimeModified() const { return timeModified_.toIso(); }
    // A template is never sent: Validate clears Errors and answers false; the writers write nothing.
    bool Validate() override;
    void WriteAddXml(xmlBldr&) override {}
    void WriteRetXml(xmlBldr&) override {}

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;

private:
    std::int32_t appliesTo_ = 0;
};
