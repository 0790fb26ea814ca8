// An ordered collection whose members may also be held under a text key, as the library's
// collections behave: positions count from 1 in the order of addition, keys compare without
// regard to case, a missing member raises error 5 and a duplicate key error 457.
#pragma once

#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plimbex {

// The form in which keys are compared: ASCII letters and the Latin-1 letters folded to
// lower case, every other byte kept.
PLIMBEX_API std::string foldKey(std::string_view key);
PLIMBEX_API bool keysEqual(std::string_view a, std::string_view b);

[[noreturn]] PLIMBEX_API void raiseInvalidProcedureCall();
[[noreturn]] PLIMBEX_API void raiseDuplicateKey();

template <class T>
class KeyedCollection {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Appends a member that has no key.
    void Add(T item) {
        items_.push_back(std::move(item));
        keys_.emplace_back();
        hasKey_.push_back(false);
    }

    // Appends a member under key; a key already held (in any case) raises 457 and adds nothing.
    void Add(T item, std::string_view key) {
        std::string folded = foldKey(key);
        if (index_.count(folded) != 0) raiseDuplicateKey();
        const std::size_t at = items_.size();
        // Room first, growing geometrically, so the pushes after the index entry cannot throw.
        if (keys_.capacity() == at) keys_.reserve(2 * at + 8);
        if (hasKey_.capacity() == at) hasKey_.reserve(2 * at + 8);
        items_.push_back(std::move(item));
        try {
            index_.emplace(folded, at);
        } catch (...) {
            items_.pop_back();
            throw;
        }
        keys_.push_back(std::move(folded));
        hasKey_.push_back(true);
    }

    // Puts a member without a key ahead of the one at position before (1-based); a position
    // that names no member raises error 5 and adds nothing.
    void Insert(T item, std::int32_t before) {
        if (before < 1 || before > Count()) raiseInvalidProcedureCall();
        const std::size_t at = static_cast<std::size_t>(before - 1);
        keys_.reserve(keys_.size() + 1);
        hasKey_.reserve(hasKey_.size() + 1);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), std::string());
        hasKey_.insert(hasKey_.begin() + static_cast<std::ptrdiff_t>(at), false);
        for (auto& entry : index_) {
            if (entry.second >= at) ++entry.second;
        }
    }

    const T& Item(std::int32_t position) const {
        if (position < 1 || position > Count()) raiseInvalidProcedureCall();
        return items_[static_cast<std::size_t>(position - 1)];
    }

    const T& Item(std::string_view key) const {
        const T* found = Find(key);
        if (found == nullptr) raiseInvalidProcedureCall();
        return *found;
    }

    const T* Find(std::string_view key) const {
        auto it = index_.find(foldKey(key));
        return it == index_.end() ? nullptr : &items_[it->second];
    }

    bool Exists(std::string_view key) const { return index_.count(foldKey(key)) != 0; }

    void Remove(std::int32_t position) {
        if (position < 1 || position > Count()) raiseInvalidProcedureCall();
        erase(static_cast<std::size_t>(position - 1));
    }

    void Remove(std::string_view key) {
        auto it = index_.find(foldKey(key));
        if (it == index_.end()) raiseInvalidProcedureCall();
        erase(it->second);
    }

    void Clear() {
        items_.clear();
        keys_.clear();
        hasKey_.clear();
        index_.clear();
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    void erase(std::size_t at) {
        if (hasKey_[at]) index_.erase(keys_[at]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
        hasKey_.erase(hasKey_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& entry : index_) {
            if (entry.second > at) --entry.second;
        }
    }

    std::vector<T> items_;
    std::vector<std::string> keys_;   // folded; empty for members without a key
    std::vector<bool> hasKey_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace plimbex
