// The storage behind the claim payment collection. A remittance holds a hundred thousand claims
// and more; a completed claim that nobody but the list holds (nor any of its service lines,
// adjustments, references or their collections) is kept packed, and comes back as a record on
// its next read. While a record that came back is held, every read of it returns that same record,
// and what is written into it is packed again when its last holder lets it go. Internal to the
// model: callers see only clsClaimPaymentCol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class clsClaimPayment;

namespace ediscope::model {

class ClaimPaymentDraft;

// A claim payment with everything below it, packed: a value of its own that any thread may read
// and unpack while the list goes on (the staging writer unpacks on its thread what the analysis
// packed on its own, so that neither touches the other's records).
class PackedClaimPayment {
public:
    // A new record with the packed values; std::logic_error when the packed form is damaged.
    std::unique_ptr<clsClaimPayment> Unpack() const;
    // The packed values into the draft, in the room it kept from the claim before (the keys of
    // the claim's lists are left out: a draft keeps none); std::logic_error as Unpack.
    void UnpackInto(ClaimPaymentDraft& draft) const;

private:
    friend class ClaimPaymentStore;
    std::shared_ptr<const std::string> header_;  // the remittance values
    std::string body_;
};

class ClaimPaymentStore : public std::enable_shared_from_this<ClaimPaymentStore> {
public:
    using Record = std::shared_ptr<clsClaimPayment>;

    ClaimPaymentStore() = default;
    ~ClaimPaymentStore();
    ClaimPaymentStore(const ClaimPaymentStore&) = delete;
    ClaimPaymentStore& operator=(const ClaimPaymentStore&) = delete;

    // Appends the record under the key (none when empty); std::invalid_argument for a key the
    // list holds, the list unchanged. Packs the earlier records that may be packed.
    void Append(Record record, std::string_view key);
    // Appends the draft's claim packed, as a record of it would be, under the key; as Append for
    // a key the list holds. The packed form stays valid until the list changes.
    const PackedClaimPayment& AppendPacked(const ClaimPaymentDraft& draft, std::string_view key);
    // Positions from 1; std::out_of_range outside 1 to Count or for an unknown key.
    void Remove(std::int32_t position);
    void Remove(std::string_view key);
    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size() - first_); }
    Record Item(std::int32_t position);
    Record Item(std::string_view key);
    // Hands every record to `read` in position order. A packed one comes back only for the call
    // and is not packed again, which makes this the cheap walk for reading; the list must not
    // change during it.
    void ReadEach(const std::function<void(const clsClaimPayment&)>& read);

private:
    struct Entry {
        std::uint64_t id = 0;  // in the order of adding; never reused
        std::string key;       // folded; empty when the record has no key
        Record live;                // the record itself while it is not packed,
        PackedClaimPayment packed;  // else its packed form
    };
    struct Lent {
        std::weak_ptr<clsClaimPayment> record;
        const clsClaimPayment* address = nullptr;
    };
    class Repack;

    std::size_t index(std::int32_t position) const;
    Entry* find(std::uint64_t id);
    Entry& entryWithKey(std::string_view key);  // std::out_of_range for a key the list lacks
    Record recordOf(Entry& entry);
    void removeAt(std::size_t at);
    void packWhatMayBePacked();
    void packOrKeep(Entry& entry, clsClaimPayment* record);
    void pack(const clsClaimPayment& claim, PackedClaimPayment& packed);
    template <class Tree>
    void packClaim(const clsClaimPayment& claim, const Tree& tree, PackedClaimPayment& packed);
    void returned(std::uint64_t id, clsClaimPayment* record);

    std::vector<Entry> entries_;
    std::size_t first_ = 0;  // entries before it were removed from the front and are empty
    std::uint64_t nextId_ = 1;
    Entry* findKey(const std::string& folded);   // null for a key the list lacks
    void forgetKey(const Entry& entry);
    // Entry ids by their folded key's hash, the keys themselves compared in the entries: a
    // remittance of many claims keeps no second copy of each key. Open addressing, a slot a hash
    // and an id: a node for each key cost a cache miss or two for every claim added. A removed
    // key's slot is marked, as the claims go from the front, key after neighbouring key.
    class KeyIndex {
    public:
        void add(std::size_t hash, std::uint64_t id);
        void remove(std::size_t hash, std::uint64_t id);
        // The ids under the hash in turn, until `take` says it has what it wants.
        template <class Take>
        bool anyOf(std::size_t hash, Take&& take) const;

    private:
        static constexpr std::uint64_t kEmpty = 0;         // ids start at 1
        static constexpr std::uint64_t kRemoved = ~std::uint64_t{0};
        struct Slot {
            std::size_t hash = 0;
            std::uint64_t id = kEmpty;
        };
        void rebuild();
        std::vector<Slot> slots_;   // a power of two of them, at most half held or marked removed
        std::size_t used_ = 0;
        std::size_t removed_ = 0;
    };
    KeyIndex byKey_;
    std::vector<std::uint64_t> unpacked_;                // ids of entries that hold their record
    std::size_t scanAt_ = 1;                              // unpacked_'s size at which it is scanned next
    std::unordered_map<std::uint64_t, Lent> lent_;       // records that came back and are held
    std::shared_ptr<const std::string> lastHeader_;      // shared by the claims of one remittance
    std::string headerBuffer_;                            // where a record is packed
    std::string bodyBuffer_;
};

}  // namespace ediscope::model
