// What every transaction shares (invoice, sales receipt, bill, check ...): its state and the
// change gate of its kind, free and checked reference lets, the reader and the writers' frames,
// the Ret image, the reload of a transaction read without its lines, the validation frame that
// trims trailing empty lines, the handler of its lines' events and its custom and application
// fields. A kind states its row (TxnShape), its elements and its checks; the frame runs them.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxTxnEntity.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class DataExtensions;
class TxnEntity;
class pxEventSink;
class txnItemLines;
class txnLinkedTransactions;

namespace plimbex {

class TxnCollection;

// How a saved transaction takes a change of its restricted fields.
enum class ChangeGate : std::uint8_t {
    ModifyGated,         // Dirty from the kind's least modifying version, refused below it
    FixedAfterCreation,  // refused whatever the session
};

// A kind's field table as the frame calls it (TxnFields.h makes one from the table): the reader of
// its reply elements, the body of its add and modify requests, and its fields of the Ret image.
struct FieldTableCalls {
    bool (*read)(TxnEntity&, std::string_view name, pugi::xml_node element);
    void (*body)(TxnEntity&, xmlBldr& builder);
    void (*image)(TxnEntity&, xmlBldr& builder);  // null: the image carries no fields of the kind's own
};

struct TxnShape {
    const char* className;                 // the bare class name: the source of the change gate
    pwEnumListObjectType objectType;
    ChangeGate gate;
    qv::Currency leastModifyVersion;       // ModifyGated: the least session version that modifies
    bool customFields;                     // the kind has CustomFields
    bool saveCommitsCustomFields;          // SaveDataExtensions commits the custom fields too
    bool itemLines, linkedTxns;            // the line collections it owns
    bool trimByItemOnly;                   // validation keeps a trailing line only for its item
    // The company's master collection of the kind, which reloads an object read without lines.
    std::shared_ptr<TxnCollection> (*master)();
    bool reloadsLinkedTxns;                // the reload asks for the linked transactions too
    // The kind's field table, which its element, body and image writers default to.
    const FieldTableCalls* fields = nullptr;
    bool dataExtensions = true;            // false: every DataExtRet of a reply is ignored
};

// "Above 2.0": the least version above it that a session can report.
inline constexpr qv::Currency kAbove20 = qv::Currency::fromRaw(20001);

}  // namespace plimbex

class PLIMBEX_API TxnEntity : public pxTxnEntity {
public:
    ~TxnEntity() override;

    const std::string& CollectionKey() const override { return collectionKey_; }
    void CollectionKey(const std::string& value) override { collectionKey_ = value; }
    // The stored state; a kind may report Dirty for a changed part.
    pwEnumObjectState ObjectState() const override { return state_; }
    pwEnumListObjectType ObjectType() const override { return shape_.objectType; }
    std::shared_ptr<pxErrors> Errors() override;
    // An object is held by reference (a shared_ptr), any other value as a copy.
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }
    const std::string& TxnId() const override { return txnId_; }
    const qv::DateValue& TimeCreated() const { return timeCreated_; }
    const qv::DateValue& TimeModified() const { return timeModified_; }
    const std::string& EditSequence() const { return editSequence_; }
    std::int32_t TxnNumber() const { return txnNumber_; }
    const qv::DateValue& TxnDate() const { return txnDate_; }
    void TxnDate(const qv::DateValue& value);
    // Owner type the object's, owner id the session's data-extension owner, at every get.
    std::shared_ptr<DataExtensions> ApplicationFields();
    // The kinds that have them: their own and then every item line's custom fields, committed
    // for the TxnID.
    void CommitCustomFields();
    // True when a commit reported errors.
    bool SaveDataExtensions(const std::string& ListOrTxnId) override;
    // The item lines' state, read through the reloading getter.
    bool LinesDirty() override;
    // True when Errors is empty afterwards; a Clean object skips the field and line checks.
    bool Validate() override;

    // pxBase
    std::int32_t FromDom(pugi::xml_node obj) override { return LoadFromDom(obj); }
    std::int32_t XMLInsert(xmlBldr& cxmlbldr) override;
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    std::int32_t XMLQueryRs(xmlBldr& cxmlbldr) override;

    // Internal members of the collections.
    std::int32_t LoadFromDom(pugi::xml_node node) override;
    void SetObjectState(pwEnumObjectState state) override { state_ = state; }
    // True while the object holds a reply that had none of its lines.
    bool NeedsReload() const { return needsReload_; }

protected:
    explicit TxnEntity(const plimbex::TxnShape& shape);
    TxnEntity(const TxnEntity&) = delete;
    TxnEntity& operator=(const TxnEntity&) = delete;

    const plimbex::TxnShape& Shape() const { return shape_; }
    // The change gate every let of the object's data runs before it stores. An object read
    // without its lines is read again first, so that the reload cannot drop the change.
    void MarkDirty(bool restricted);
    // The gate, then the change; a change that raises puts the state back, so that a refused
    // value never leaves a saved object Dirty.
    template <class F>
    void Guarded(bool restricted, F&& change) {
        if (needsReload_ && state_ != pwObjectStateNew) Reload();
        const pwEnumObjectState before = state_;
        MarkDirty(restricted);
        try {
            change();
        } catch (...) {
            state_ = before;
            throw;
        }
    }
    // Source "Plimbex:" + the class name.
    [[noreturn]] void RaiseError(std::uint32_t number, const char* description) const;
    // A free reference let: the gate, then the new full name (the ListID is kept).
    void SetFreeRef(pxListObjectRef& ref, const std::string& value);
    // A checked reference let: a name that resolves passes the gate and replaces the reference
    // (true); an empty name changes nothing (false); any other raises number and description.
    bool SetCheckedRef(pxListObjectRef& ref, const std::string& value, std::uint32_t number, const char* description);

    // The kind's element of a reply (false: not its element); by default its field table reads it.
    virtual bool ReadElement(std::string_view name, pugi::xml_node element);
    // The kind's line elements: true for the names of item-line elements, with whether it is a
    // group line.
    virtual bool IsItemLineElement(std::string_view name, bool& group) const;
    // The item-line elements named after the kind: <class>LineRet and <class>LineGroupRet.
    bool IsOwnLineElement(std::string_view name, bool& group) const;
    // The body of the add and modify requests (after "TxnID" and "EditSequence"); by default the
    // field table's.
    virtual void WriteBody(xmlBldr& builder, bool isModify);
    // The kind's fields of the Ret image, between the common head and "UserData"; by default the
    // field table's.
    virtual void WriteRetFields(xmlBldr& builder);
    // What a kind's Ret image carries after "UserData".
    virtual void WriteRetTail(xmlBldr&) {}
    // The kind's field checks, each adding to Errors; then, after the line checks, the checks
    // that run on a Clean object too.
    virtual void FieldChecks() {}
    virtual void AlwaysChecks() {}
    // The lines' events; the kinds handle the ids they know.
    virtual void OnLineEvent(pwEnumEventTypes id, std::string& param);
    // The reply's "TxnNumber"; a kind that keeps it otherwise reads it itself.
    virtual void ReadTxnNumber(const std::string& text) { txnNumber_ = WholeNumber(text); }
    virtual std::string TxnNumberImage() const { return std::to_string(txnNumber_); }
    // A 32-bit integer from its decimal text; anything else is a type mismatch, beyond it Overflow.
    static std::int32_t WholeNumber(const std::string& text);
    // What a kind recomputes after its transaction date changed.
    virtual void AfterTxnDate() {}
    // The gate of the transaction-date let: a restricted change unless the kind says otherwise.
    virtual void MarkDateDirty() { MarkDirty(true); }
    // The line checks of a changed object: by default the item lines are trimmed and at least one
    // must remain.
    virtual void LineChecks();
    // Before a reply is read: the kind empties the line collections the frame does not hold.
    virtual void BeginLoad() {}
    // Checks each item line (0x800403F3 with its position) and drops the trailing lines that
    // passed and that keeps does not hold on to; answers how many lines were looked at.
    template <class Lines, class Keeps>
    std::int32_t TrimLines(Lines& lines, Keeps&& keeps) {
        const std::int32_t examined = lines.Count();
        std::int32_t last = 0;
        for (std::int32_t i = 1; i <= examined; ++i) {
            auto line = lines.Item(i);
            const bool passed = line->ValidateLine();
            if (!passed) Errors()->Add(0x800403F3, std::to_string(i), kLineFailed);
            if (!passed || keeps(*line)) last = i;
        }
        while (lines.Count() > last) lines.ClearAt(last + 1);
        return examined;
    }
    static constexpr const char* kLineFailed = "Indicated object failed validation.  Check object's errors for details.";
    const std::shared_ptr<pxEventSink>& Sink() const { return sink_; }
    // A kind's own line collection read from the reply: the object no longer needs a reload.
    void LinesRead() { needsReload_ = false; }
    // Reads the object again while it holds a reply without its lines (a New one never).
    void ReloadIfNeeded() {
        if (needsReload_ && state_ != pwObjectStateNew) Reload();
    }

    // The line collections, reloaded first while the object holds a reply without its lines.
    std::shared_ptr<txnItemLines> ItemLinesOf();
    std::shared_ptr<txnLinkedTransactions> LinkedTxnsOf();
    std::shared_ptr<DataExtensions> CustomFieldsOf();
    // The item lines as held, without a reload; null before first use.
    const std::shared_ptr<txnItemLines>& ItemLinesHeld() const { return itemLines_; }

    std::string txnId_;
    qv::DateValue timeCreated_ = ModConvertDtypes::NullDate();
    qv::DateValue timeModified_ = ModConvertDtypes::NullDate();
    std::string editSequence_;
    std::int32_t txnNumber_ = 0;
    qv::DateValue txnDate_;
    bool writingModify_ = false;  // while WriteBody writes a modify request

private:
    void Reload();
    std::int32_t CommitCustomFieldsCounted();
    std::shared_ptr<txnItemLines> EnsureItemLines();

    const plimbex::TxnShape& shape_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::string collectionKey_;
    std::shared_ptr<pxErrors> errors_;
    std::any userData_;
    bool needsReload_ = false;
    std::shared_ptr<pxEventSink> sink_;
    std::shared_ptr<txnItemLines> itemLines_;
    std::shared_ptr<txnLinkedTransactions> linkedTxns_;
    std::shared_ptr<DataExtensions> customFields_;
    std::shared_ptr<DataExtensions> applicationFields_;
};
