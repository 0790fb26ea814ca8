// A sales rep: initials (its full name and key; it has no name of its own) standing for a name
// of the company that is an employee, a vendor or an other name. Set only while New.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <string>

class PLIMBEX_API SalesRep : public SimpleListEntity {
public:
    SalesRep();

    std::string Name() const override { return {}; }
    std::string FullName() const override { return initial_; }
    std::string CollectionKey() const { return initial_; }
    const std::string& Initial() const { return initial_; }
    std::string Entity() const { return entity_.FullName(); }
    // Only while New (0x800403EA afterwards).
    void Entity(const std::string& value);

    // Internal members of the collection: the initials only while New, the flag in any state.
    void SetInitial(const std::string& value);
    void SetIsActive(bool value) { isActive_ = value; }

    void WriteAddXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    // Looks the entity up in the accounting program (one entity query) on every call.
    void Checks() override;

private:
    std::string initial_;
    pxListObjectRef entity_;
};
