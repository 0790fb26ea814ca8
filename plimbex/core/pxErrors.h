// The errors of one business object or collection, in the order they were found. Checks
// and the accounting program's refusals are collected here instead of being raised.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxError.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class PLIMBEX_API pxErrors {
public:
    void Clear();
    // Appends a new error without a key and returns it. Never fails; empty texts are kept.
    // Code is taken modulo 2^32, so the hexadecimal numbers can be passed as written.
    std::shared_ptr<pxError> Add(std::int64_t Code, const std::string& sField, const std::string& sMsg);
    // By 1-based position or by key; error 5 when there is none.
    std::shared_ptr<pxError> Item(std::int32_t position) const;
    std::shared_ptr<pxError> Item(std::string_view key) const;
    std::int32_t Count() const;
    // Appends an existing error under its CollectionKey and returns the new count; a key
    // already held raises error 457 and adds nothing.
    std::int32_t AddObject(std::shared_ptr<pxError> oNew);
    void Remove(std::int32_t position);
    void Remove(std::string_view key);

    // The errors in the order of addition.
    auto begin() const { return errors_.begin(); }
    auto end() const { return errors_.end(); }

private:
    plimbex::KeyedCollection<std::shared_ptr<pxError>> errors_;
};
