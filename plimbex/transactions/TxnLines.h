// What every collection of detail rows shares, driven by the kind's row: which members run the
// mark-dirty step (and with which flag) and raise the amount event, whether the state it reports
// is stored or gathered from its lines, whether the owner's SetObjectState is kept. Positions
// count from 1; lines are held without a key unless the kind keys them.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/transactions/TxnLine.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace plimbex {

// One member's part in the step: whether it runs it, with which flag, and whether it then
// raises the amount event.
struct MemberRule {
    bool runsStep;
    bool fixedOnceSaved;
    bool raisesEvent;
};

struct CollectionRow {
    LineShape shape;
    bool aggregatedState;      // Clean reported as Dirty while a line is not Clean
    bool keepsSetObjectState;  // else the owner's SetObjectState is ignored
    MemberRule add, remove, clear;
};

}  // namespace plimbex

template <class L>
class TxnLineCollection {
public:
    using Line = L;

    pwEnumObjectState ObjectState() const {
        if (!row_.aggregatedState || state_ != pwObjectStateClean) return state_;
        for (const auto& line : lines_)
            if (line->ObjectState() != pwObjectStateClean) return pwObjectStateDirty;
        return pwObjectStateClean;
    }
    std::shared_ptr<pxErrors> Errors() {
        if (!errors_) errors_ = std::make_shared<pxErrors>();
        return errors_;
    }
    std::int32_t Count() const { return lines_.Count(); }
    // A position or key that names no line raises error 5.
    std::shared_ptr<L> Item(std::int32_t position) const { return lines_.Item(position); }
    std::shared_ptr<L> Item(std::string_view key) const { return lines_.Item(key); }
    bool ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }
    bool ItemExists(std::string_view key) const { return lines_.Exists(key); }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

    void Clear() {
        Step(row_.clear);
        lines_.Clear();
        if (row_.clear.raisesEvent) plimbex::RaiseAmountChange(sink_);
    }
    void Remove(std::int32_t position) { RemoveWith([&] { lines_.Remove(position); }); }
    void Remove(std::string_view key) { RemoveWith([&] { lines_.Remove(key); }); }

    // Internal members of the owner.
    void SetParentObjectType(std::int32_t type) { parentType_ = type; }
    void SetEventSink(std::shared_ptr<pxEventSink> sink) { sink_ = std::move(sink); }
    void SetObjectState(pwEnumObjectState state) {
        if (row_.keepsSetObjectState) state_ = state;
    }
    // Internal: empties the collection before its owner reads a reply, and drops a line the
    // owner's validation trims; no step, no event.
    void ClearForReading() { lines_.Clear(); }
    void ClearAt(std::int32_t position) { lines_.Remove(position); }
    // Every line in collection order, with the same two flags.
    void WriteXml(xmlBldr& builder, bool bRet, bool bMod) {
        for (const auto& line : lines_) line->WriteXml(builder, bRet, bMod);
    }

protected:
    explicit TxnLineCollection(const plimbex::CollectionRow& row) : row_(row) {}
    TxnLineCollection(const TxnLineCollection&) = delete;
    TxnLineCollection& operator=(const TxnLineCollection&) = delete;

    // A line of this collection: New, with the owner's type (the sink is handed later).
    std::shared_ptr<L> NewLine() const {
        auto line = std::make_shared<L>();
        line->SetParentObjectType(parentType_);
        return line;
    }
    void Step(const plimbex::MemberRule& rule) {
        if (rule.runsStep) plimbex::MarkLineDirty(state_, rule.fixedOnceSaved, row_.shape);
    }
    // The line read from a reply joins at the end, and the collection is Clean; a reply the line
    // cannot read adds nothing.
    template <class Read>
    void AppendRead(Read&& read) {
        auto line = NewLine();
        read(*line);
        lines_.Add(line);
        state_ = pwObjectStateClean;
    }
    // The sum of one amount over the lines, in collection order.
    qv::Currency SumOf(qv::Currency (L::*amount)() const) const {
        qv::Currency total;
        for (const auto& line : lines_) total += (*line.*amount)();
        return total;
    }
    void RaiseAdded() {
        if (row_.add.raisesEvent) plimbex::RaiseAmountChange(sink_);
    }

    plimbex::KeyedCollection<std::shared_ptr<L>> lines_;
    const plimbex::CollectionRow& row_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::int32_t parentType_ = 0;
    std::shared_ptr<pxEventSink> sink_;
    std::shared_ptr<pxErrors> errors_;

    template <class F>
    void RemoveWith(F&& remove) {
        // The line is checked before the state changes: an unknown one leaves all as it was.
        const pwEnumObjectState before = state_;
        Step(row_.remove);
        try {
            remove();
        } catch (...) {
            state_ = before;
            throw;
        }
        if (row_.remove.raisesEvent) plimbex::RaiseAmountChange(sink_);
    }
};
