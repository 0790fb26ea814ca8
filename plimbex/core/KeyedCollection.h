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
#include <unordered_set>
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

    // Moves the members at the given 0-based places to the end, in the order given, each held
    // under its new key from then on. A new key held by a member that stays, or given twice,
    // stops the moves there: the moves before it are made, it and those after it are not.
    // Returns how many were made. One pass over the members, whatever the number of moves.
    std::size_t MoveToEnd(const std::vector<std::pair<std::size_t, std::string>>& moves) {
        std::vector<bool> moved(items_.size(), false);
        std::unordered_set<std::string> newKeys;
        std::vector<std::string> folded;
        folded.reserve(moves.size());
        std::size_t made = 0;
        for (const auto& [at, key] : moves) {
            if (at >= items_.size() || moved[at]) break;
            std::string f = foldKey(key);
            auto held = index_.find(f);
            if (held != index_.end() && held->second != at && !moved[held->second]) break;
            if (!newKeys.insert(f).second) break;
            moved[at] = true;
            folded.push_back(std::move(f));
            ++made;
        }
        if (made == 0) return 0;
        std::vector<T> items;
        std::vector<std::string> keys;
        std::vector<bool> hasKey;
        items.reserve(items_.size());
        keys.reserve(items_.size());
        hasKey.reserve(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (moved[i]) continue;
            items.push_back(std::move(items_[i]));
            keys.push_back(std::move(keys_[i]));
            hasKey.push_back(hasKey_[i]);
        }
        for (std::size_t m = 0; m < made; ++m) {
            items.push_back(std::move(items_[moves[m].first]));
            keys.push_back(std::move(folded[m]));
            hasKey.push_back(true);
        }
        std::unordered_map<std::string, std::size_t> index;
        index.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (hasKey[i]) index.emplace(keys[i], i);
        items_ = std::move(items);
        keys_ = std::move(keys);
        hasKey_ = std::move(hasKey);
        index_ = std::move(index);
        return made;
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
