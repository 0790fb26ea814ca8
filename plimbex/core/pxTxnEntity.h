// What the transaction collections of the core need of a transaction entity: its id and state,
// its reader and its checks. The entities themselves live above the core.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxBase.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

class pxErrors;

class PLIMBEX_API pxTxnEntity : public pxBase {
public:
    virtual const std::string& TxnId() const = 0;
    virtual const std::string& CollectionKey() const = 0;
    // The collections number their members through it at a commit of all.
    virtual void CollectionKey(const std::string& value) = 0;
    virtual pwEnumObjectState ObjectState() const = 0;
    virtual std::shared_ptr<pxErrors> Errors() = 0;
    virtual bool Validate() = 0;
    // Reads one Ret element into the object, which ends Clean; returns 0.
    virtual std::int32_t LoadFromDom(pugi::xml_node node) = 0;
    virtual void SetObjectState(pwEnumObjectState state) = 0;
    // Whether the lines a modify would carry are Dirty; a member read without its lines is read
    // again first.
    virtual bool LinesDirty() = 0;
    // Commits the changed custom fields under that TxnID; true when the commit reported errors.
    virtual bool SaveDataExtensions(const std::string& ListOrTxnId) = 0;
};
