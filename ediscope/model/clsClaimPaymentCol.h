// The claim payments of an analyzed 835, in the order of their CLP segments. The analysis keys
// each by its claim counter ("1", "2"...), the number its service lines carry as ClaimIndex.
// It follows the collection pattern of the other record collections; a remittance can hold a
// very large number of claims, so completed claims that nobody else holds are kept packed
// (ClaimPaymentStore) and records are handed out by value.
#pragma once

#include "ediscope/model/ClaimPaymentStore.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/clsClaimPayment.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class clsClaimPaymentCol {
public:
    using Record = std::shared_ptr<clsClaimPayment>;

    clsClaimPaymentCol() = default;
    clsClaimPaymentCol(const clsClaimPaymentCol&) = delete;
    clsClaimPaymentCol& operator=(const clsClaimPaymentCol&) = delete;

    // The new record's values in the order of Add's arguments; an omitted one keeps its
    // initial value here.
    struct Values {
        std::string ClaimFID{};
        std::string ClaimSubmitterID{};
        std::string ClaimStatusCode{};
        std::string ClaimStatusCodeDesc{};
        qv::Currency TotalClaimChargeAmount{};
        qv::Currency ClaimPaymentAmount{};
        qv::Currency PatientResponsibilityAmount{};
        std::string ClaimFilingIndicatorCode{};
        std::string ClaimFilingIndicatorCodeDesc{};
        std::string PayerClaimControlNumber{};
        std::string FacilityTypeCode{};
        std::string ClaimFrequencyCode{};
        std::string DiagnosisRelatedGroupCode{};
        double DiagnosisRelatedGroupWeight = 0.0;
        double DischargeFraction = 0.0;
        std::string PatientLastName{};
        std::string PatientFirstName{};
        std::string PatientMiddleName{};
        std::string PatientIDCodeQualifier{};
        std::string PatientIDCode{};
        std::string RenderingLastName{};
        std::string RenderingFirstName{};
        std::string RenderingMiddleName{};
        std::string RenderingIDCodeQualifier{};
        std::string RenderingIDCode{};
        std::string PriorAuthNumber{};
        std::string ProviderNumber{};
        std::string PayeeAddress1{};
        std::string PayerAddress1{};
        std::string PayeeAddress2{};
        std::string PayerAddress2{};
        std::string PayeeCityStateZip{};
        std::string PayerCityStateZip{};
        std::string MOARemarkCode1{};
        std::string MOARemarkCode2{};
        std::string MOARemarkCode3{};
        std::string MOARemarkCode4{};
        std::string Transfer{};
        qv::Currency ProviderAdjustmentAmount{};
        qv::Currency ProviderPaymentTotal{};
        std::string PatientControlNumber{};
        std::optional<qv::DateValue> ClaimServiceDatesStart{};  // omitted: null, no date given
        std::optional<qv::DateValue> ClaimServiceDatesEnd{};  // omitted: null
        std::string TraceNumber{};
        qv::DateValue PaymentDate = ediscope::model::zeroDate();
        std::string PayerName{};
        std::string PayerID{};
        std::string PayeeName{};
        std::string PayeeID{};
    };

    // A record with the values, in no list.
    static clsClaimPayment Make(Values&& values);
    // Sets the record's members that Values holds; the others stay as they are.
    static void Assign(clsClaimPayment& record, Values&& values);
    // Creates a clsClaimPayment with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    std::shared_ptr<clsClaimPayment> Add(Values values,
                                         const std::string& sKey = {});
    // As the analysis adds: every value omitted, no key.
    std::shared_ptr<clsClaimPayment> Add();
    // Appends the claim the draft holds, packed as its record would be, under the key (none when
    // empty); std::invalid_argument, adding nothing, for a key in use. The packed form is the
    // list's, for a reader on another thread (the staging writer) to unpack.
    const ediscope::model::PackedClaimPayment& AddPacked(const ediscope::model::ClaimPaymentDraft& draft,
                                                         std::string_view key) {
        return store_->AppendPacked(draft, key);
    }

    // Failures leave the list as it was and throw std::out_of_range: a position outside 1 to
    // Count, or a key the list does not hold.
    void Remove(std::int32_t position) { store_->Remove(position); }
    void Remove(std::string_view key) { store_->Remove(key); }
    std::int32_t Count() const { return store_->Count(); }
    Record Item(std::int32_t position) const { return store_->Item(position); }
    Record Item(std::string_view key) const { return store_->Item(key); }
    // Every record in position order, for reading only (see ClaimPaymentStore::ReadEach); much
    // cheaper than walking with Item when the list is large.
    void ReadEach(const std::function<void(const clsClaimPayment&)>& read) const { store_->ReadEach(read); }
    // Item is the collection's default member: col[1], col["K1"].
    Record operator[](std::int32_t position) const { return Item(position); }
    Record operator[](std::string_view key) const { return Item(key); }

    // The records in position order, held by the returned list for as long as it lives.
    std::vector<Record> NewEnum() const {
        std::vector<Record> records;
        records.reserve(static_cast<std::size_t>(Count()));
        for (Record record : *this) records.push_back(std::move(record));
        return records;
    }

    // Walks the records in position order. Adding or removing records while walking
    // invalidates the walk; take NewEnum() for a walk that may change the collection.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Record;

        const_iterator() = default;
        Record operator*() const { return store_->Item(position_); }
        const_iterator& operator++() {
            ++position_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++position_;
            return old;
        }
        bool operator==(const const_iterator& other) const { return position_ == other.position_; }

    private:
        friend class clsClaimPaymentCol;
        const_iterator(ediscope::model::ClaimPaymentStore* store, std::int32_t position)
            : store_(store), position_(position) {}
        ediscope::model::ClaimPaymentStore* store_ = nullptr;
        std::int32_t position_ = 0;
    };
    const_iterator begin() const { return const_iterator(store_.get(), 1); }
    const_iterator end() const { return const_iterator(store_.get(), Count() + 1); }

private:
    std::shared_ptr<ediscope::model::ClaimPaymentStore> store_ =
        std::make_shared<ediscope::model::ClaimPaymentStore>();
};
