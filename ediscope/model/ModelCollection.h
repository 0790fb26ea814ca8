// The ordered, optionally keyed list that every collection class of the analyzer's records
// builds on: positions from 1 in the order of adding, unique keys compared without regard to
// ASCII letter case, records shared with whoever else holds them.
//
// Failures leave the list as it was and throw:
//   std::out_of_range     Item or Remove with a position outside 1 to Count, or an unknown key
//   std::invalid_argument an add under a key the list already holds
#pragma once

#include "platform/types/TextScan.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ediscope::model {

// Reads the inside of the records and collections for the packed claim storage.
struct ModelAccess;

template <class T>
class Collection {
    struct Entry {
        std::shared_ptr<T> record;
        std::string key;  // folded; empty when the record has no key
    };
    using Entries = std::vector<Entry>;

public:
    using Record = std::shared_ptr<T>;

    // Walks the records in position order. Adding or removing records while walking
    // invalidates the walk; take NewEnum() for a walk that may change the collection.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = const Record*;
        using reference = const Record&;

        const_iterator() = default;
        reference operator*() const { return it_->record; }
        pointer operator->() const { return &it_->record; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++it_;
            return old;
        }
        bool operator==(const const_iterator& other) const { return it_ == other.it_; }

    private:
        friend class Collection;
        explicit const_iterator(typename Entries::const_iterator it) : it_(it) {}
        typename Entries::const_iterator it_;
    };

    void Remove(std::int32_t position) {
        const std::size_t at = index(position);
        if (!entries_[at].key.empty()) byKey_->erase(entries_[at].key);
        if (at == first_) {
            // Emptying from the front (as the analysis does) must not move the rest each time.
            entries_[at] = Entry{};
            ++first_;
            if (first_ == entries_.size() || first_ * 2 >= entries_.size()) compact();
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    void Remove(std::string_view key) {
        const Record record = Item(key);
        for (std::int32_t position = 1; position <= Count(); ++position) {
            if (entries_[first_ + static_cast<std::size_t>(position) - 1].record == record) {
                Remove(position);
                return;
            }
        }
    }

    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size() - first_); }

    const Record& Item(std::int32_t position) const { return entries_[index(position)].record; }
    const Record& Item(std::string_view key) const {
        const std::string folded = qv::textscan::asciiLowered(key);
        if (!folded.empty() && byKey_) {
            const auto found = byKey_->find(folded);
            if (found != byKey_->end()) return found->second;
        }
        throw std::out_of_range("No element of this collection has the key: " + std::string(key));
    }
    // Item is the collection's default member: col[1], col["K1"].
    const Record& operator[](std::int32_t position) const { return Item(position); }
    const Record& operator[](std::string_view key) const { return Item(key); }

    // The records in position order, held by the returned list for as long as it lives.
    std::vector<Record> NewEnum() const {
        std::vector<Record> records;
        records.reserve(static_cast<std::size_t>(Count()));
        for (const Record& record : *this) records.push_back(record);
        return records;
    }
    const_iterator begin() const {
        return const_iterator(entries_.begin() + static_cast<std::ptrdiff_t>(first_));
    }
    const_iterator end() const { return const_iterator(entries_.end()); }

protected:
    Collection() = default;
    ~Collection() = default;

    // Appends the record, under the key when the key is not empty.
    const Record& append(Record record, std::string_view key) {
        const std::string folded = qv::textscan::asciiLowered(key);
        if (!folded.empty() && byKey_ && byKey_->contains(folded))
            throw std::invalid_argument(
                "This key is already associated with an element of this collection: " +
                std::string(key));
        if (!folded.empty() && !byKey_)
            byKey_ = std::make_unique<std::unordered_map<std::string, Record>>();
        entries_.push_back(Entry{record, folded});
        if (!folded.empty()) {
            try {
                byKey_->emplace(folded, std::move(record));
            } catch (...) {
                entries_.pop_back();
                throw;
            }
        }
        return entries_.back().record;
    }

private:
    friend struct ModelAccess;

    std::size_t index(std::int32_t position) const {
        if (position < 1 || position > Count())
            throw std::out_of_range("Subscript out of range: position " + std::to_string(position) +
                                    " of " + std::to_string(Count()));
        return first_ + static_cast<std::size_t>(position) - 1;
    }
    void compact() {
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }

    Entries entries_;
    std::size_t first_ = 0;  // entries before it were removed from the front and are empty
    // Made at the first keyed add: most collections never hold a key.
    std::unique_ptr<std::unordered_map<std::string, Record>> byKey_;
};

// A child collection for reading: the one given, or a shared empty list when there is none, so
// that reading never creates one.
template <class Col>
std::shared_ptr<const Col> readable(const std::shared_ptr<Col>& collection) {
    static const std::shared_ptr<const Col> none = std::make_shared<const Col>();
    return collection ? std::shared_ptr<const Col>(collection) : none;
}

}  // namespace ediscope::model
