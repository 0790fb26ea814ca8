// What the payment classes add to the transaction base: a reply's TxnID also becomes the
// object's CollectionKey, and their reference lets that look a name up before the gate.
#pragma once

#include "plimbex/transactions/TxnEntity.h"

class pxListObject;

class PLIMBEX_API PaymentTxnEntity : public TxnEntity {
public:
    std::int32_t LoadFromDom(pugi::xml_node node) override;

protected:
    using TxnEntity::TxnEntity;

    // An empty name changes nothing; a name whose object is missing or not accepted raises number
    // and description; else the gate, then the reference takes the name (its ListID stays).
    void SetLookedUpRef(pxListObjectRef& ref, const std::string& value, std::uint32_t number, const char* description,
                        bool (*accepts)(const std::shared_ptr<pxListObject>&));
    // Any account of the company; an unknown name raises 0x800407E3.
    void SetAccount(pxListObjectRef& ref, const std::string& value);
    // The checked let whose new reference replaces the old one and carries the name only.
    void ReplaceRef(pxListObjectRef& ref, const std::string& value, std::uint32_t number, const char* description);
};
