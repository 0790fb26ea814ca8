// A list entry as every list of the accounting program has it (ListID, EditSequence, Name,
// FullName, Sublevel, parent): the plainest user of the list entity. A list collection holds its
// members as these until the record class of its kind is registered; such members are read-only.
#pragma once

#include "plimbex/core/ListEntity.h"
#include "plimbex/core/PlimbexExport.h"

#include <string>

class PLIMBEX_API ListRecord : public ListEntity {
public:
    ListRecord(const std::string& className, pwEnumListObjectType objectType, pwEnumListType listType,
               bool supportsChildren);

    std::string Parent() const override { return parent_.FullName(); }
    // The parent's full name and the name; else the full name the accounting program gave.
    std::string FullName() const override;

    // The record is read, never written: the add and modify writers refuse.
    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    // Reads one child the common fields do not cover; false when it is not the subclass's either.
    virtual bool ReadField(pugi::xml_node) { return false; }
};
