// The transactions linked to another one: the payments and credits applied to an invoice, the
// bill made from a purchase order, a vendor's open bills and credits. Read from a reply they
// report the links (held under their TxnID); filled with Add they name the transactions a bill or
// item receipt links to. Nothing of them reaches an owner: the collection's sink is its own.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <any>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

class pxErrors;
class pxEventSink;
class xmlBldr;

class PLIMBEX_API txnLinkedTransaction {
public:
    bool IsQuantityLink() const { return isQuantityLink_; }
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }
    pwEnumObjectState ObjectState() const { return state_; }
    std::shared_ptr<pxErrors> Errors();
    const std::string& TxnId() const { return txnId_; }
    void TxnId(const std::string& value);
    // Set by the caller only; never read or written.
    const std::string& TxnLineId() const { return txnLineId_; }
    void TxnLineId(const std::string& value);
    // The object type of the kind the reply named; 0 for a kind that has none (a charge, a
    // transfer) and for a line not read from a reply.
    pwEnumListObjectType TxnType() const;
    const qv::DateValue& TxnDate() const { return txnDate_; }
    const std::string& RefNumber() const { return refNumber_; }
    // The link's amount, the amount due or the credit remaining. A line that is not New keeps
    // its amount (0x800403EA for another value).
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value);

    // Internal members of the collection.
    void SetParentObjectType(std::int32_t type) { parentType_ = type; }
    void SetEventSink(std::shared_ptr<pxEventSink> sink) { sink_ = std::move(sink); }
    void SetObjectState(pwEnumObjectState state) { state_ = state; }
    // Reads a "LinkedTxn" (or open bill, or credit) element; a kind the kinds table lacks raises
    // 0x800403F0. The line ends Clean.
    void LoadFromDom(pugi::xml_node node);
    // One "LinkedTxn" aggregate, the reply form; the kind is written back as it was read.
    void WriteXml(xmlBldr& builder) const;
    bool ValidateLine();

private:
    friend struct LinkedTxnFields;

    std::string txnId_, txnLineId_, refNumber_;
    std::int32_t txnType_ = 0;  // the code in the table of linked-transaction kinds
    qv::DateValue txnDate_ = ModConvertDtypes::NullDate();
    qv::Currency amount_;
    bool isQuantityLink_ = false;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::int32_t parentType_ = 0;
    std::shared_ptr<pxEventSink> sink_;
    std::shared_ptr<pxErrors> errors_;
    std::any userData_;
};

class PLIMBEX_API txnLinkedTransactions {
public:
    txnLinkedTransactions();

    // Clean only while the collection and every line are.
    pwEnumObjectState ObjectState() const;
    std::shared_ptr<pxErrors> Errors();
    bool ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }
    bool ItemExists(std::string_view key) const { return lines_.Exists(key); }
    // A 1-based position or a TxnID; error 5 when there is no such line.
    std::shared_ptr<txnLinkedTransaction> Item(std::int32_t position) const { return lines_.Item(position); }
    std::shared_ptr<txnLinkedTransaction> Item(std::string_view key) const { return lines_.Item(key); }
    std::int32_t Count() const { return lines_.Count(); }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }
    // Empties the collection, which becomes Dirty.
    void Clear();
    // A New line without a key (the same TxnID twice gives two lines); the collection is Dirty.
    std::shared_ptr<txnLinkedTransaction> Add(const std::string& TxnId, const std::string& TxnLineId = {});
    // Removes the line (error 5 for none, and nothing changes); the collection is Dirty.
    void Remove(std::int32_t position);
    void Remove(std::string_view key);

    // Internal members of the owners.
    void SetParentObjectType(std::int32_t type) { parentType_ = type; }
    // The owners call it after reading; the state stays what reading made it.
    void SetObjectState(pwEnumObjectState) {}
    // One line from a reply element, held under its TxnID (a TxnID the collection holds already
    // and an empty one: without a key); the collection is Clean. An element that cannot be read
    // adds nothing.
    void AddFromDom(pugi::xml_node node);
    void WriteXml(xmlBldr& builder) const;

private:
    template <class F>
    void RemoveWith(F&& remove);

    plimbex::KeyedCollection<std::shared_ptr<txnLinkedTransaction>> lines_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::int32_t parentType_ = 0;
    std::shared_ptr<pxEventSink> sink_;
    std::shared_ptr<pxErrors> errors_;
};
