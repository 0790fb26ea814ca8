// A sales tax code: a code of at most three characters, a description and whether amounts
// bearing it are taxable. Nothing of it is changed publicly; the collection's setters store in
// any state.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <string>

class PLIMBEX_API SalesTaxCode : public SimpleListEntity {
public:
    SalesTaxCode();

    bool IsTaxable() const { return isTaxable_; }
    const std::string& Description() const { return description_; }
    // The times as text "yyyy-mm-dd hh:mm:ss" (the date alone at midnight), in every locale.
    std::string TimeCreated() const { return timeCreated_.toIso(); }
    std::string TimeModified() const { return timeModified_.toIso(); }
    // An empty collection, the same one on every call, though the list has no hierarchy.
    std::shared_ptr<pxListObjectRefs> Children() override;

    // Internal members of the collection.
    void SetDescription(const std::string& value) { description_ = value; }
    void SetIsTaxable(bool value) { isTaxable_ = value; }

    void WriteAddXml(xmlBldr& builder) override;
    // Its own elements of the offline body, between the common ones.
    void WriteRetFields(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    std::string description_;
    bool isTaxable_ = false;
};
