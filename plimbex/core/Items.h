// The company's list of items: queries, validation and commit as every list collection has
// them; the record class of its kind is built with its own subsystem.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"

#include <memory>
#include <string>

class PLIMBEX_API Items : public plimbex::ListCollection {
public:
    Items();
    // Adds an object read elsewhere; refused (0x80040401) on the company's master collection.
    void AddExisting(std::shared_ptr<pxListObject> object);

protected:
    std::string ResponseField() const override { return "QuickBooks response: "; }
};
