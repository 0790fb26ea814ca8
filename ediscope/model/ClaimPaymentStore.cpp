// Packing and unpacking of claim payments with their service lines, adjustments and references.
#include "ediscope/model/ClaimPaymentStore.h"

#include "ediscope/model/ClaimPaymentDraft.h"
#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/Packing.h"
#include "ediscope/model/clsClaimPayment.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ediscope::model {

// Keeps claims as packed text and rebuilds a record when somebody asks for it. A record given to
// Append stays live in its entry until a scan finds no outside holder in its tree, and is then
// packed; a draft is packed at once. Item lends out an unpacked record whose deleter, Repack,
// brings it back to returned() when the last holder lets go. entries_ stays ordered by id, which
// find() needs, and byKey_ leads from lowercase keys to ids. Packing and unpacking run through the
// same value functions, so the two directions cannot differ in member order.
struct ModelAccess {
    template <class T>
    static const auto& entries(const Collection<T>& collection) {
        return collection.entries_;
    }
    template <class T>
    static std::size_t first(const Collection<T>& collection) {
        return collection.first_;
    }
    // Handed out by reference: a copied pointer would raise the use count that collectionUnheld
    // compares with 1. It also reads the member directly, where the claim's own accessor would
    // create a missing collection.
    static const std::shared_ptr<clsServiceLinePaymentCol>& lines(const clsClaimPayment& claim) {
        return claim.m_clsServiceLinePaymentCol;
    }
    static const std::shared_ptr<clsServiceLineAdjCol>& adjustments(const clsServiceLinePayment& line) {
        return line.m_clsServiceLineAdjCol;
    }
    static const std::shared_ptr<clsServiceLineReferenceCol>& references(const clsServiceLinePayment& line) {
        return line.m_clsServiceLineReferenceCol;
    }
};

namespace {

// One member, the same way in both directions: its current value out, or a value in.
#define QV_MEMBER(io, record, Name) \
    (io).field((record).Name(), [&](auto&& value) { (record).Name(std::forward<decltype(value)>(value)); })

// The values every claim of one remittance shares (Add receives them from the header).
template <class Io, class Record>
void remittanceValues(Io& io, Record& claim) {
    // field() is given a value and a setter but no name, so the order of these lines is the packed
    // format, for writing and reading alike. These values go into a text of their own that
    // neighbouring claims share; a value that differs from claim to claim would give each its own
    // copy.
    QV_MEMBER(io, claim, ProviderAdjustmentAmount);
    QV_MEMBER(io, claim, ProviderPaymentTotal);
    QV_MEMBER(io, claim, PaymentDate);
    QV_MEMBER(io, claim, TraceNumber);
    QV_MEMBER(io, claim, PayerName);
    QV_MEMBER(io, claim, PayerID);
    QV_MEMBER(io, claim, PayeeName);
    QV_MEMBER(io, claim, PayeeID);
    QV_MEMBER(io, claim, ProviderNumber);
    QV_MEMBER(io, claim, PayeeAddress1);
    QV_MEMBER(io, claim, PayeeAddress2);
    QV_MEMBER(io, claim, PayerAddress1);
    QV_MEMBER(io, claim, PayerAddress2);
    QV_MEMBER(io, claim, PayerCityStateZip);
    QV_MEMBER(io, claim, PayeeCityStateZip);
}

template <class Io, class Record>
void claimValues(Io& io, Record& claim) {
    // A member missing from these lists would not survive packing: the record is deleted
    // afterwards, and the unpacked one starts as a new clsClaimPayment.
    QV_MEMBER(io, claim, PatientControlNumber);
    QV_MEMBER(io, claim, Transfer);
    QV_MEMBER(io, claim, MOARemarkCode1);
    QV_MEMBER(io, claim, MOARemarkCode2);
    QV_MEMBER(io, claim, MOARemarkCode3);
    QV_MEMBER(io, claim, MOARemarkCode4);
    QV_MEMBER(io, claim, ClaimFID);
    QV_MEMBER(io, claim, ClaimFilingIndicatorCode);
    QV_MEMBER(io, claim, PriorAuthNumber);
    QV_MEMBER(io, claim, ClaimFilingIndicatorCodeDesc);
    QV_MEMBER(io, claim, ClaimFrequencyCode);
    QV_MEMBER(io, claim, ClaimPaymentAmount);
    QV_MEMBER(io, claim, ClaimAdjustmentAmount);
    QV_MEMBER(io, claim, ClaimInterestAmount);
    QV_MEMBER(io, claim, ClaimServiceDatesEnd);
    QV_MEMBER(io, claim, ClaimServiceDatesStart);
    QV_MEMBER(io, claim, ClaimStatusCode);
    QV_MEMBER(io, claim, ClaimStatusCodeDesc);
    QV_MEMBER(io, claim, ClaimSubmitterID);
    QV_MEMBER(io, claim, DiagnosisRelatedGroupCode);
    QV_MEMBER(io, claim, DiagnosisRelatedGroupWeight);
    QV_MEMBER(io, claim, DischargeFraction);
    QV_MEMBER(io, claim, FacilityTypeCode);
    QV_MEMBER(io, claim, PatientFirstName);
    QV_MEMBER(io, claim, PatientIDCode);
    QV_MEMBER(io, claim, PatientIDCodeQualifier);
    QV_MEMBER(io, claim, PatientLastName);
    QV_MEMBER(io, claim, PatientMiddleName);
    QV_MEMBER(io, claim, PatientResponsibilityAmount);
    QV_MEMBER(io, claim, PayerClaimControlNumber);
    QV_MEMBER(io, claim, RenderingFirstName);
    QV_MEMBER(io, claim, RenderingIDCode);
    QV_MEMBER(io, claim, RenderingIDCodeQualifier);
    QV_MEMBER(io, claim, RenderingLastName);
    QV_MEMBER(io, claim, RenderingMiddleName);
    QV_MEMBER(io, claim, TotalClaimChargeAmount);
}

template <class Io, class Record>
void lineValues(Io& io, Record& line) {
    QV_MEMBER(io, line, ClaimIndex);
    QV_MEMBER(io, line, AllowedActual);
    QV_MEMBER(io, line, COINS);
    QV_MEMBER(io, line, DeductionAmount);
    QV_MEMBER(io, line, MODS);
    QV_MEMBER(io, line, LocationNumber);
    QV_MEMBER(io, line, CompositeProcedureCode);
    QV_MEMBER(io, line, LineItemChargeAmount);
    QV_MEMBER(io, line, LineItemProviderPaymentAmount);
    QV_MEMBER(io, line, NationalUniformBillingCommitteeRevenueCode);
    QV_MEMBER(io, line, OriginalCompositeProcedureCode);
    QV_MEMBER(io, line, OriginalUnitsOfServiceCount);
    QV_MEMBER(io, line, BilledProcedureCode);
    QV_MEMBER(io, line, BilledMods);
    QV_MEMBER(io, line, ServicePeriodEnd);
    QV_MEMBER(io, line, ServicePeriodStart);
    QV_MEMBER(io, line, UnitsOfServicePaidCount);
    QV_MEMBER(io, line, OwnServiceDates);
}

template <class Io, class Record>
void adjustmentValues(Io& io, Record& adjustment) {
    QV_MEMBER(io, adjustment, AdjustmentAmount);
    QV_MEMBER(io, adjustment, AdjustmentGroupCode);
    QV_MEMBER(io, adjustment, AdjustmentQuantity);
    QV_MEMBER(io, adjustment, AdjustmentReasonCode);
    QV_MEMBER(io, adjustment, AdjustmentSUBREM);
    QV_MEMBER(io, adjustment, AdjustmentSUBNOS);
}

template <class Io, class Record>
void referenceValues(Io& io, Record& reference) {
    QV_MEMBER(io, reference, RefIDNumber);
    QV_MEMBER(io, reference, RefIDQualifier);
}

#undef QV_MEMBER

// ---- whether a claim may be packed: nothing below it is held outside its own tree

// The list holds a record once, and once more in its key index when it has a key.
template <class T>
bool onlyListed(const Collection<T>& collection) {
    const auto& entries = ModelAccess::entries(collection);
    for (std::size_t at = ModelAccess::first(collection); at < entries.size(); ++at) {
        // The entries are looked at without copying a pointer, so an unkeyed record at 1 or a
        // keyed one at 2 has no other holder; a caller holding the keyed one makes it 3.
        const long expected = entries[at].key.empty() ? 1 : 2;
        if (entries[at].record.use_count() != expected) return false;
    }
    return true;
}

// A collection nobody but its owner holds, whose records only it holds; true for none at all.
template <class Col>
bool collectionUnheld(const std::shared_ptr<Col>& collection) {
    return !collection || (collection.use_count() == 1 && onlyListed(*collection));
}

// Leaves the count of the claim itself to the caller. If a line held elsewhere were packed, its
// holder would go on changing an object the list no longer knows, and the next unpacking would
// make a second one.
bool treeUnheld(const clsClaimPayment& claim) {
    const auto& lines = ModelAccess::lines(claim);
    if (!collectionUnheld(lines)) return false;
    if (!lines) return true;
    for (const auto& line : *lines) {
        if (!collectionUnheld(ModelAccess::adjustments(*line)) || !collectionUnheld(ModelAccess::references(*line)))
            return false;
    }
    return true;
}

// ---- the tree below a claim, from its record's collections or from a draft's lists

// Whether the list exists; if so its count, each record's key (`keyAt`), then each record as
// `packAt` writes it.
template <class KeyAt, class PackAt>
void packList(Packer& out, bool exists, std::size_t count, KeyAt&& keyAt, PackAt&& packAt) {
    // The flag keeps a list that does not exist apart from an empty one: the first is the flag
    // alone, the second a set flag and a count of 0.
    out.flag(exists);
    if (!exists) return;
    out.number(count);
    for (std::size_t at = 0; at < count; ++at) out.put(keyAt(at));
    for (std::size_t at = 0; at < count; ++at) packAt(at);
}

// A draft's lists hold no keys.
const std::string& noKey(std::size_t) {
    static const std::string none;
    return none;
}

template <class Col, class PackRecord>
void packCollection(Packer& out, const std::shared_ptr<Col>& collection, PackRecord&& packRecord) {
    if (!collection) return packList(out, false, 0, noKey, [](std::size_t) {});
    const auto& entries = ModelAccess::entries(*collection);
    const std::size_t first = ModelAccess::first(*collection);
    // With 5 entries and first 2, the count is 3 and position 0 reads entries[2]; the slots before
    // first are no longer part of the list.
    packList(
        out, true, entries.size() - first, [&](std::size_t at) -> const std::string& { return entries[first + at].key; },
        [&](std::size_t at) { packRecord(*entries[first + at].record); });
}

void packTree(Packer& out, const clsClaimPayment& claim) {
    packCollection(out, ModelAccess::lines(claim), [&out](clsServiceLinePayment& line) {
        lineValues(out, line);
        packCollection(out, ModelAccess::adjustments(line),
                       [&out](clsServiceLineAdjustment& adjustment) { adjustmentValues(out, adjustment); });
        packCollection(out, ModelAccess::references(line),
                       [&out](clsServiceLineReference& reference) { referenceValues(out, reference); });
    });
}

void packTree(Packer& out, const ClaimPaymentDraft& draft) {
    // Writes the same layout as a record's tree, with empty keys, so a claim packed from a draft
    // can be unpacked to a record.
    const std::span<const ClaimPaymentDraft::Line> lines = draft.Lines();
    packList(out, draft.HasLines(), lines.size(), noKey, [&](std::size_t at) {
        const ClaimPaymentDraft::Line& line = lines[at];
        lineValues(out, line.values);
        packList(out, line.hasAdjustments, line.adjustments.size(), noKey,
                 [&](std::size_t each) { adjustmentValues(out, line.adjustments[each]); });
        packList(out, line.hasReferences, line.references.size(), noKey,
                 [&](std::size_t each) { referenceValues(out, line.references[each]); });
    });
}

std::vector<std::string> getKeys(Unpacker& in) {
    std::vector<std::string> keys(static_cast<std::size_t>(in.number()));
    for (std::string& key : keys) key = in.get<std::string>();
    return keys;
}

void unpackTree(Unpacker& in, clsClaimPayment& claim) {
    if (!in.flag()) return;
    // Asking for the collection creates it, so this comes after the flag: a claim packed without a
    // list comes back without one.
    const std::shared_ptr<clsServiceLinePaymentCol> lines = claim.clsServiceLinePaymentCol();
    // All keys are read before the loop body runs, since the first line's values lie behind the
    // last key.
    for (const std::string& lineKey : getKeys(in)) {
        const std::shared_ptr<clsServiceLinePayment> line = lines->Add(clsServiceLinePaymentCol::Values{}, lineKey);
        lineValues(in, *line);
        if (in.flag()) {
            const std::shared_ptr<clsServiceLineAdjCol> adjustments = line->clsServiceLineAdjCol();
            for (const std::string& key : getKeys(in)) {
                adjustmentValues(in, *adjustments->Add({}, {}, qv::Currency(), 0.0, {}, {}, key));
            }
        }
        if (in.flag()) {
            const std::shared_ptr<clsServiceLineReferenceCol> references = line->clsServiceLineReferenceCol();
            for (const std::string& key : getKeys(in)) referenceValues(in, *references->Add({}, {}, key));
        }
    }
}

// A list's count, past its keys.
std::size_t countSkippingKeys(Unpacker& in) {
    const auto count = static_cast<std::size_t>(in.number());
    for (std::size_t at = 0; at < count; ++at) in.skipText();
    return count;
}

void unpackTree(Unpacker& in, ClaimPaymentDraft& draft) {
    if (!in.flag()) return;
    // Draft lists hold no keys, so those of a packed record are passed over and do not reach the
    // draft.
    for (std::size_t lines = countSkippingKeys(in); lines > 0; --lines) {
        ClaimPaymentDraft::Line& line = draft.AddLine({});
        lineValues(in, line.values);
        if (in.flag()) {
            // Asked for even when the count is 0, as this call marks the list as existing.
            std::vector<clsServiceLineAdjustment>& adjustments = line.Adjustments();
            for (std::size_t each = countSkippingKeys(in); each > 0; --each) adjustmentValues(in, adjustments.emplace_back());
        }
        if (in.flag()) {
            line.hasReferences = true;
            for (std::size_t each = countSkippingKeys(in); each > 0; --each)
                referenceValues(in, line.references.emplace_back());
        }
    }
}

}  // namespace

// Hands a record that came back from its packed form to its holders; when the last lets it go,
// it goes back to the store (which may have ended or dropped it meanwhile).
class ClaimPaymentStore::Repack {
public:
    // The pointer is weak, so a record lent out neither keeps the store alive nor reaches into one
    // that has ended.
    Repack(std::weak_ptr<ClaimPaymentStore> store, std::uint64_t id) : store_(std::move(store)), id_(id) {}
    void operator()(clsClaimPayment* record) const noexcept {
        const std::shared_ptr<ClaimPaymentStore> store = store_.lock();
        if (!store) {
            delete record;
            return;
        }
        // The lock above keeps the store alive through this call, which takes over the record: it
        // is kept, packed or deleted there.
        store->returned(id_, record);
    }

private:
    std::weak_ptr<ClaimPaymentStore> store_;
    std::uint64_t id_;
};

ClaimPaymentStore::~ClaimPaymentStore() = default;

std::size_t ClaimPaymentStore::index(std::int32_t position) const {
    if (position < 1 || position > Count())
        throw std::out_of_range("Subscript out of range: position " + std::to_string(position) + " of " +
                                std::to_string(Count()));
    // Positions count from 1 and skip the vacated slots in front: with first_ 3, position 1 is
    // slot 3.
    return first_ + static_cast<std::size_t>(position) - 1;
}

// Binary search works because ids only grow and entries are added at the end. It starts at first_,
// as the blank entries before it would break that order. The pointer holds until entries_ changes;
// a removed id gives null.
ClaimPaymentStore::Entry* ClaimPaymentStore::find(std::uint64_t id) {
    const auto begin = entries_.begin() + static_cast<std::ptrdiff_t>(first_);
    const auto found = std::lower_bound(begin, entries_.end(), id,
                                        [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
    return found != entries_.end() && found->id == id ? &*found : nullptr;
}

namespace {

// A key of digits alone hashes to its number: the analysis keys its claims 1, 2, 3 ..., which
// then take neighbouring slots rather than one slot far from the last for every claim.
std::size_t keyHash(const std::string& folded) {
    // Nineteen nines still fit an unsigned 64-bit number; twenty digits might not. "7" and "007"
    // share the hash 7, and findKey tells them apart by comparing the keys themselves.
    if (!folded.empty() && folded.size() <= 19 &&
        std::all_of(folded.begin(), folded.end(), qv::textscan::isDigit)) {
        std::size_t number = 0;
        for (const char c : folded) number = number * 10 + static_cast<std::size_t>(c - '0');
        return number;
    }
    return std::hash<std::string>{}(folded);
}

}  // namespace

void ClaimPaymentStore::KeyIndex::add(std::size_t hash, std::uint64_t id) {
    // At least half the slots stay empty, which is what ends the probing loops. The first key
    // finds no slots and makes 64; the 33rd, with (32 + 0 + 1) * 2 = 66, brings a rebuild. Marks
    // of removed keys count too, since a search must walk over them.
    if ((used_ + removed_ + 1) * 2 > slots_.size()) rebuild();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].id != kEmpty && slots_[at].id != kRemoved) at = (at + 1) & mask;
    if (slots_[at].id == kRemoved) --removed_;
    slots_[at] = {hash, id};
    ++used_;
}

// Must be given the hash the id was added with, or the search starts elsewhere and may end at an
// empty slot without finding it.
void ClaimPaymentStore::KeyIndex::remove(std::size_t hash, std::uint64_t id) {
    if (slots_.empty()) return;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at].id != kEmpty; at = (at + 1) & mask) {
        if (slots_[at].id != id) continue;
        // Marked, not emptied: a search for a key placed after it must go on past it.
        slots_[at].id = kRemoved;
        --used_;
        ++removed_;
        if (used_ == 0) {
            std::fill(slots_.begin(), slots_.end(), Slot{});
            removed_ = 0;
        }
        return;
    }
}

template <class Take>
bool ClaimPaymentStore::KeyIndex::anyOf(std::size_t hash, Take&& take) const {
    if (slots_.empty()) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at].id != kEmpty; at = (at + 1) & mask) {
        // Slots on the way may belong to other hashes that ran into this stretch, so the full hash
        // is compared before `take` decides by id. The search stops at the first id taken.
        if (slots_[at].id != kRemoved && slots_[at].hash == hash && take(slots_[at].id)) return true;
    }
    return false;
}

void ClaimPaymentStore::KeyIndex::rebuild() {
    // Twice the room when the keys held fill a quarter of it, else the same room without the
    // marks of the removed.
    const std::size_t size =
        std::max<std::size_t>((used_ + 1) * 4 > slots_.size() ? slots_.size() * 2 : slots_.size(), 64);
    // Two cases at 64 slots: 32 keys and no marks give 33 * 4 = 132, more than 64, so 128 slots;
    // 10 keys and 22 marks give 44, so the size stays 64 and the marks vanish.
    std::vector<Slot> slots(size);
    const std::size_t mask = size - 1;
    for (const Slot& slot : slots_) {
        if (slot.id == kEmpty || slot.id == kRemoved) continue;
        std::size_t at = slot.hash & mask;
        while (slots[at].id != kEmpty) at = (at + 1) & mask;
        slots[at] = slot;
    }
    slots_ = std::move(slots);
    removed_ = 0;
}

ClaimPaymentStore::Entry* ClaimPaymentStore::findKey(const std::string& folded) {
    Entry* found = nullptr;
    byKey_.anyOf(keyHash(folded), [&](std::uint64_t id) {
        Entry* entry = find(id);
        if (entry == nullptr || entry->key != folded) return false;
        found = entry;
        return true;
    });
    return found;
}

void ClaimPaymentStore::forgetKey(const Entry& entry) {
    // Needs the entry's key and id, so it must run before the entry is cleared or erased.
    byKey_.remove(keyHash(entry.key), entry.id);
}

void ClaimPaymentStore::Append(Record record, std::string_view key) {
    std::string folded = qv::textscan::asciiLowered(key);
    if (!folded.empty() && findKey(folded) != nullptr)
        throw std::invalid_argument("This key is already associated with an element of this collection: " +
                                    std::string(key));
    // Room is made before anything changes, so the push_back at the end needs no memory once the
    // entry is in the list.
    unpacked_.reserve(unpacked_.size() + 1);
    const std::uint64_t id = nextId_;
    const bool keyed = !folded.empty();
    const std::size_t hash = keyHash(folded);
    if (keyed) byKey_.add(hash, id);
    try {
        entries_.push_back(Entry{id, std::move(folded), std::move(record), {}});
    } catch (...) {
        if (keyed) byKey_.remove(hash, id);
        throw;
    }
    ++nextId_;
    // Runs before the new id joins unpacked_, so the claim just added is first looked at on a
    // later add.
    packWhatMayBePacked();
    unpacked_.push_back(id);
}

void ClaimPaymentStore::packWhatMayBePacked() {
    // A scan looks at every record still unpacked. While records stay held (the staging writer
    // holds those it has yet to write) the list is scanned again only once it has doubled since,
    // so that adding stays cheap however many are held.
    if (unpacked_.size() < scanAt_) return;
    std::size_t kept = 0;
    for (const std::uint64_t id : unpacked_) {
        Entry* entry = find(id);
        if (entry == nullptr || !entry->live) continue;
        if (entry->live.use_count() == 1 && treeUnheld(*entry->live)) {
            packOrKeep(*entry, nullptr);
            // Still live after packOrKeep means memory ran out; the id stays listed and is tried
            // again at a later scan.
            if (!entry->live) continue;
        }
        unpacked_[kept++] = id;
    }
    unpacked_.resize(kept);
    // With 10 kept the next scan waits for 21 ids; with none kept it comes as soon as one is
    // listed.
    scanAt_ = 2 * kept + 1;
}

void ClaimPaymentStore::pack(const clsClaimPayment& claim, PackedClaimPayment& packed) {
    packClaim(claim, claim, packed);
}

// The claim's values from `claim`, its tree from `tree` (the record itself, or a draft).
template <class Tree>
void ClaimPaymentStore::packClaim(const clsClaimPayment& claim, const Tree& tree, PackedClaimPayment& packed) {
    // Packed into buffers that keep their room, then copied at their exact size: growing a new
    // text for every claim cost more than the packing itself.
    headerBuffer_.clear();
    Packer headerOut(headerBuffer_);
    remittanceValues(headerOut, claim);
    headerOut.finish();
    bodyBuffer_.clear();
    Packer bodyOut(bodyBuffer_);
    claimValues(bodyOut, claim);
    packTree(bodyOut, tree);
    bodyOut.finish();
    // Copied before `packed` is touched: if memory runs out here or for the header, the entry
    // keeps the form it had.
    std::string body(bodyBuffer_);
    // Only the header packed last is compared, so claims of one remittance packed in a row share
    // one text. When it differs, earlier claims keep theirs through their own pointers.
    if (!lastHeader_ || *lastHeader_ != headerBuffer_) lastHeader_ = std::make_shared<const std::string>(headerBuffer_);
    packed.header_ = lastHeader_;
    packed.body_ = std::move(body);
}

// Packs the entry's record (its live one, or `record` coming back from a holder). A record that
// cannot be packed (out of memory) stays as it is: nothing is lost.
void ClaimPaymentStore::packOrKeep(Entry& entry, clsClaimPayment* record) {
    try {
        pack(record != nullptr ? *record : *entry.live, entry.packed);
    } catch (const std::bad_alloc&) {
        if (record != nullptr) entry.live = Record(record, Repack(weak_from_this(), entry.id));
        return;
    }
    if (record != nullptr) {
        delete record;
    } else {
        // Released after the entry is complete: the record may be one that came back earlier.
        Record released = std::move(entry.live);
        // Letting `released` go may run a Repack that comes back into returned(). That finds no
        // loan for the id and deletes the record, whose values the entry already holds packed.
        entry.live.reset();
    }
}

const PackedClaimPayment& ClaimPaymentStore::AppendPacked(const ClaimPaymentDraft& draft, std::string_view key) {
    std::string folded = qv::textscan::asciiLowered(key);
    if (!folded.empty() && findKey(folded) != nullptr)
        throw std::invalid_argument("This key is already associated with an element of this collection: " +
                                    std::string(key));
    PackedClaimPayment packed;
    packClaim(draft.Claim(), draft, packed);
    const std::uint64_t id = nextId_;
    const bool keyed = !folded.empty();
    const std::size_t hash = keyHash(folded);
    if (keyed) byKey_.add(hash, id);
    try {
        // There is no live record, and the id does not enter unpacked_, as nothing is left to
        // pack. The reference returned below lasts until the list changes.
        entries_.push_back(Entry{id, std::move(folded), nullptr, std::move(packed)});
    } catch (...) {
        if (keyed) byKey_.remove(hash, id);
        throw;
    }
    ++nextId_;
    return entries_.back().packed;
}

void ClaimPaymentStore::returned(std::uint64_t id, clsClaimPayment* record) {
    const auto lent = lent_.find(id);
    Entry* entry = find(id);
    // The record is taken back only when the loan is its own, its entry still exists and no live
    // record has replaced it. Otherwise, such as after a Remove, it is deleted. The address tells
    // it from a later record lent under the same id.
    if (lent == lent_.end() || lent->second.address != record || entry == nullptr || entry->live) {
        if (lent != lent_.end() && lent->second.address == record) lent_.erase(lent);
        delete record;
        return;
    }
    lent_.erase(lent);
    if (treeUnheld(*record)) {
        packOrKeep(*entry, record);
        return;
    }
    // A line or a collection below it is still held: the record stays whole in the list.
    try {
        // The id goes back on the list, so a later scan can pack the record once the parts below
        // it are let go.
        unpacked_.push_back(id);
        entry->live = Record(record, Repack(weak_from_this(), id));
        entry->packed = PackedClaimPayment();
    } catch (...) {
        delete record;
    }
}

std::unique_ptr<clsClaimPayment> PackedClaimPayment::Unpack() const {
    auto claim = std::make_unique<clsClaimPayment>();
    Unpacker header(*header_);
    remittanceValues(header, *claim);
    Unpacker body(body_);
    claimValues(body, *claim);
    unpackTree(body, *claim);
    // Unread bytes mean the reading did not follow the writing member by member, and the values
    // already taken may be shifted.
    if (!header.atEnd() || !body.atEnd()) throw std::logic_error("a packed claim payment is damaged");
    return claim;
}

void PackedClaimPayment::UnpackInto(ClaimPaymentDraft& draft) const {
    // Every member of the claim is packed: none keeps a value of the claim before.
    draft.Begin({});
    Unpacker header(*header_);
    remittanceValues(header, draft.Claim());
    Unpacker body(body_);
    claimValues(body, draft.Claim());
    unpackTree(body, draft);
    if (!header.atEnd() || !body.atEnd()) throw std::logic_error("a packed claim payment is damaged");
}

ClaimPaymentStore::Record ClaimPaymentStore::recordOf(Entry& entry) {
    if (entry.live) return entry.live;
    // A record still held outside is handed out again, so two callers asking for one claim see
    // each other's changes. If its last holder has gone, lock gives null and a new one is
    // unpacked.
    if (const auto lent = lent_.find(entry.id); lent != lent_.end()) {
        if (Record record = lent->second.record.lock()) return record;
    }
    std::unique_ptr<clsClaimPayment> claim = entry.packed.Unpack();
    // The slot is made while `claim` still owns the record, so a failure to allocate it frees the
    // record.
    Lent& lent = lent_[entry.id];
    const clsClaimPayment* address = claim.get();
    Record record(claim.release(), Repack(weak_from_this(), entry.id));
    lent.record = record;
    lent.address = address;
    return record;
}

void ClaimPaymentStore::ReadEach(const std::function<void(const clsClaimPayment&)>& read) {
    for (std::size_t at = first_; at < entries_.size(); ++at) {
        const Entry& entry = entries_[at];
        // A live or lent record is read itself: the packed form does not know what a holder has
        // changed since.
        if (entry.live) {
            read(*entry.live);
            continue;
        }
        if (const auto lent = lent_.find(entry.id); lent != lent_.end()) {
            if (const Record record = lent->second.record.lock()) {
                read(*record);
                continue;
            }
        }
        // A copy nobody else sees, let go unchanged: nothing to pack again.
        read(*entry.packed.Unpack());
    }
}

ClaimPaymentStore::Record ClaimPaymentStore::Item(std::int32_t position) {
    return recordOf(entries_[index(position)]);
}

ClaimPaymentStore::Record ClaimPaymentStore::Item(std::string_view key) {
    return recordOf(entryWithKey(key));
}

ClaimPaymentStore::Entry& ClaimPaymentStore::entryWithKey(std::string_view key) {
    const std::string folded = qv::textscan::asciiLowered(key);
    if (!folded.empty()) {
        if (Entry* entry = findKey(folded)) return *entry;
    }
    throw std::out_of_range("No element of this collection has the key: " + std::string(key));
}

void ClaimPaymentStore::removeAt(std::size_t at) {
    // The record goes after the list is consistent again: letting it go may come back here.
    Record released = std::move(entries_[at].live);
    if (!entries_[at].key.empty()) forgetKey(entries_[at]);
    // With the loan gone, a record still held outside stays with its holders and is deleted when
    // they let it go.
    lent_.erase(entries_[at].id);
    // Taking claims off the front moves nothing until half the slots are vacated: of 10 entries,
    // the fifth removal makes first_ 5 and cuts those five away.
    if (at == first_) {
        entries_[at] = Entry{};
        ++first_;
        if (first_ == entries_.size() || first_ * 2 >= entries_.size()) {
            entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(first_));
            first_ = 0;
        }
    } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Ids of removed claims may linger in unpacked_ until a scan, and are dropped here at once.
    // nextId_ runs on, so a record coming back late cannot be taken for a new claim's.
    if (entries_.empty()) {
        unpacked_.clear();
        scanAt_ = 1;
        lastHeader_.reset();
    }
}

void ClaimPaymentStore::Remove(std::int32_t position) {
    removeAt(index(position));
}

void ClaimPaymentStore::Remove(std::string_view key) {
    // The distance from data() already counts the vacated slots, so it does not go through
    // index().
    removeAt(static_cast<std::size_t>(&entryWithKey(key) - entries_.data()));
}

}  // namespace ediscope::model
