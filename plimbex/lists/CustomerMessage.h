// A message text that sales transactions name; a flat list. Its name can be changed in any
// state, in memory only: the record is never modified in the accounting program.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <string>

class PLIMBEX_API CustomerMessage : public SimpleListEntity {
public:
    CustomerMessage();

    std::string Name() const override { return name_; }
    // Stores without a state check and without marking.
    void Name(const std::string& value) { name_ = value; }

    void WriteAddXml(xmlBldr& builder) override;

protected:
    void Checks() override;
};
