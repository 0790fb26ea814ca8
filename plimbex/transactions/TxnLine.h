// What every detail row of a transaction shares: its state with the two forms of the mark-dirty
// step, the owner's object type and event sink handed down by its collection (never the owner
// itself), its errors and the caller's value, the reader by element name and the writer that
// names the aggregate Ret, Mod or Add. Each kind adds its fields and its field tables.
#pragma once

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxEventSink.h"

#include <any>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace plimbex {

// What a line kind tells the base about itself.
struct LineShape {
    const char* className;     // the source of the mark-dirty refusal
    bool versionAllowance;     // a fixed-once-saved change is let through above qbXML 2.0
};

// The one place where the owner hears of a change: nothing without a sink, else the owner's
// handler runs at once and an error it raises reaches the caller of the line's member.
void RaiseLineEvent(const std::shared_ptr<pxEventSink>& sink, pwEnumEventTypes id, std::string& param);
inline void RaiseAmountChange(const std::shared_ptr<pxEventSink>& sink) {
    std::string param;
    RaiseLineEvent(sink, pwEventAmountChange, param);
}

// The mark-dirty step of lines and collections: New stays New; a saved object becomes Dirty
// unless the change is fixed once saved, which is refused (0x800403EA, the bare class name) or,
// with the allowance, let through above qbXML 2.0.
void MarkLineDirty(pwEnumObjectState& state, bool fixedOnceSaved, const LineShape& shape);

// The errors of the lines' lets, with the source "Plimbex:" + the class name.
[[noreturn]] void RaiseLineError(const char* className, std::uint32_t number, const char* text);
// A reference to the named account, which must exist (0x800403F6) and post (0x8004070F); an
// empty name gives an empty reference.
pxListObjectRef PostingAccount(const std::string& name, const char* className);
// The amount a caller typed: any numeric text (0x80040404 otherwise).
qv::Currency TypedAmount(const std::string& text, const char* className);
// Whether a code is one of a few.
constexpr bool IsOneOf(std::int32_t value, std::initializer_list<std::int32_t> set) {
    for (std::int32_t v : set)
        if (v == value) return true;
    return false;
}
// Whether an item line's owner buys (bills, checks, purchase orders, vendor credits, card charges
// and credits, item receipts) rather than sells; any other type raises 0x800403EB "Unknown
// Transaction Type" with the source "Plimbex: " + className.
bool IsPurchaseOwner(std::int32_t ownerType, const char* className);

}  // namespace plimbex

template <class>
class TxnLineCollection;

class PLIMBEX_API TxnLine {
public:
    virtual ~TxnLine() = default;

    // An object is held by reference (a shared_ptr), any other value as a copy.
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }
    // Created when first asked for.
    std::shared_ptr<pxErrors> Errors();

    // Internal members of the collection and the owner.
    void SetParentObjectType(std::int32_t type) { parentType_ = type; }
    std::int32_t ParentObjectType() const { return parentType_; }
    void SetEventSink(std::shared_ptr<pxEventSink> sink) { sink_ = std::move(sink); }
    void SetObjectState(pwEnumObjectState state) { state_ = state; }
    // Clears the errors, applies the kind's rules and answers whether none was found.
    bool ValidateLine();

protected:
    template <class>
    friend class TxnLineCollection;

    explicit TxnLine(const plimbex::LineShape& shape) : shape_(shape) {}
    TxnLine(const TxnLine&) = delete;
    TxnLine& operator=(const TxnLine&) = delete;

    void MarkDirty(bool fixedOnceSaved) { plimbex::MarkLineDirty(state_, fixedOnceSaved, shape_); }
    void RaiseAmountChange() { plimbex::RaiseAmountChange(sink_); }
    const char* ClassName() const { return shape_.className; }
    // Public in the kinds that have them.
    const std::string& TxnLineId() const { return txnLineId_; }
    pwEnumObjectState ObjectState() const { return state_; }

    // Reads the children of a reply element through the kind's table; an element the table
    // lacks goes to the unknown-field hook. The line ends Clean.
    // own: the kind's code for what a row cannot say (true when it took the element).
    template <class L>
    void ReadLine(L& self, const plimbex::fields::Reader<L>& reader, pugi::xml_node node,
                  bool (*own)(L&, std::string_view, pugi::xml_node) = nullptr) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = LocalName(child.name());
            if (own != nullptr && own(self, name, child)) continue;
            if (!reader.Read(self, name, child))
                modQBObjLib::LogUnknownField(shape_.className, "Unknown Field: " + std::string(name));
        }
        state_ = pwObjectStateClean;
    }
    // Opens base + "Ret"/"Mod"/"Add", writes "TxnLineID" first in the modify form (the line
    // keeps "-1" once it wrote one), then the kind's children, and closes the aggregate.
    template <class F>
    void WriteLine(xmlBldr& builder, bool bRet, bool bMod, const std::string& base, bool withLineId, F&& children) {
        const std::string tag = base + (bRet ? "Ret" : bMod ? "Mod" : "Add");
        builder.OpenAggregateOnly(tag);
        if (!bRet && bMod && withLineId) {
            if (txnLineId_.empty()) txnLineId_ = "-1";
            builder.CreateElement("TxnLineID", txnLineId_);
        }
        children();
        builder.EndAggregate(tag);
    }
    // The kind's checks, each adding to Errors.
    virtual void Checks() {}
    void AddError(std::int64_t number, const std::string& field, const std::string& text) {
        Errors()->Add(number, field, text);
    }

    std::string txnLineId_;

private:
    static std::string_view LocalName(std::string_view name) {
        auto colon = name.find(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }

    plimbex::LineShape shape_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::int32_t parentType_ = 0;
    std::shared_ptr<pxEventSink> sink_;
    std::shared_ptr<pxErrors> errors_;
    std::any userData_;

protected:
    const std::shared_ptr<pxEventSink>& Sink() const { return sink_; }
};
