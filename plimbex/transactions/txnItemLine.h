// The item lines of a sales or purchase transaction: an item of any kind with its description,
// quantity, rate and amount, the tax code the item and the owner's customer decide, and for a
// group item its member lines. The collection creates the lines, hands them the owner's type,
// sink and customer tax code, and totals them the way an invoice body is totalled. A line can be
// edited field by field as a grid edits it.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/transactions/TxnLines.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class DataExtensions;
class ItemInventory;
class pxItem;
class txnItemLine;
class txnItemLines;

namespace plimbex {

// What the item line keeps, in one place so that a let that is refused can put all of it back.
struct ItemLineValues {
    txnItemLine* self = nullptr;  // the line the values belong to (for the reader's own elements)
    pxListObjectRef item{pwListItems};
    std::string description;
    float quantity = 1.0f;
    bool quantitySet = false;
    float cost = 0.0f;
    bool costIsPercent = false;
    qv::Currency amount;
    qv::DateValue serviceDate = ModConvertDtypes::NullDate();
    pxListObjectRef klass{pwListClasses};
    pxListObjectRef customer{pwListCustomers};
    pxListObjectRef salesTaxCode{pwListSalesTaxCodes};
    bool isTaxable = false;
    pxListObjectRef taxCode{pwListTaxCodes};
    float markup = 0.0f;
    bool markupIsPercent = false;
    qv::Currency invoiced;
    bool isManuallyClosed = false;
    float receivedQuantity = 0.0f;
    bool printItemsInGroup = false;
    std::int32_t billableStatus = 0;
    std::string linkedTxnId, linkedTxnLineId, other1, other2;
    bool isGroup = false;
    float groupQuantity = 0.0f;
};

}  // namespace plimbex

class PLIMBEX_API txnItemLine : public TxnLine {
public:
    txnItemLine();

    // The line's own event: an inventory item has less available than the line's quantity.
    using InsuficientQuantityHandler = std::function<void(const std::shared_ptr<ItemInventory>& InventoryItem)>;
    void InsuficientQuantity(InsuficientQuantityHandler handler) { insuficientQuantity_ = std::move(handler); }

    // Non-US editions only (0x80040408).
    std::string TaxCode() const { return v_.taxCode.FullName(); }
    void TaxCode(const std::string& value);
    // Owner id "0" and owner type the owner's, set at every get.
    std::shared_ptr<DataExtensions> CustomFields();
    const std::string& LinkedTxnId() const { return v_.linkedTxnId; }
    void LinkedTxnId(const std::string& value);
    const std::string& LinkedTxnLineId() const { return v_.linkedTxnLineId; }
    void LinkedTxnLineId(const std::string& value);
    // qbXML 6.0 (0x800403ED).
    const std::string& Other1() const { return v_.other1; }
    void Other1(const std::string& value);
    const std::string& Other2() const { return v_.other2; }
    void Other2(const std::string& value);
    // qbXML 2.0 (0x800403ED); purchase kinds but the purchase order (0x800407D8).
    qbEnumBillableStatus BillableStatus() const;
    void BillableStatus(qbEnumBillableStatus value);
    using TxnLine::ObjectState;
    using TxnLine::TxnLineId;
    // The item the Item reference resolves to; null when it does not.
    std::shared_ptr<pxItem> ItemObject();
    bool IsGroup() const { return v_.isGroup; }
    // True only on estimates, credit memos, sales receipts, invoices and purchase orders.
    bool CostIsPercent() const { return v_.costIsPercent; }
    void CostIsPercent(bool value);
    // A subtotal line refuses it (0x800407D6).
    qv::Currency Amount() const { return v_.amount; }
    void Amount(qv::Currency value);
    const std::string& Description() const { return v_.description; }
    void Description(const std::string& value);
    float Quantity() const { return v_.quantity; }
    void Quantity(float value);
    float Cost() const { return v_.cost; }
    void Cost(float value);
    std::string Class() const { return v_.klass.FullName(); }
    void Class(const std::string& value);
    // Purchase side only (0x800407D8); must name a customer the company has (0x800407DC).
    std::string Customer() const { return v_.customer.FullName(); }
    void Customer(const std::string& value);
    // Takes the item's description, rate and tax code, or expands a group item into members.
    std::string Item() const { return v_.item.FullName(); }
    void Item(const std::string& value);
    // Invoices, sales receipts, credit memos and purchase orders (0x800407D8).
    const qv::DateValue& ServiceDate() const { return v_.serviceDate; }
    void ServiceDate(const qv::DateValue& value);
    float ReceivedQuantity() const { return v_.receivedQuantity; }
    // Sales kinds (0x800407D8); must name a sales tax code the company has (0x800407DF).
    std::string SalesTaxCode() const { return v_.salesTaxCode.FullName(); }
    void SalesTaxCode(const std::string& value);
    // Estimates only (0x800407E7).
    bool MarkupIsPercent() const { return v_.markupIsPercent; }
    void MarkupIsPercent(bool value);
    float Markup() const { return v_.markup; }
    void Markup(float value);
    bool PrintItemsInGroup() const { return v_.printItemsInGroup; }
    // Made on first use: most lines never hold a group.
    std::shared_ptr<txnItemLines> GroupLines() const;
    bool IsTaxable() const { return v_.isTaxable; }
    // Sales orders only (0x800407D8).
    qv::Currency Invoiced() const { return v_.invoiced; }
    void Invoiced(qv::Currency value);
    // -1 for closed, 0 for open; any value not 0 closes.
    qv::Currency IsManuallyClosed() const { return qv::Currency::fromRaw(v_.isManuallyClosed ? -10000 : 0); }
    void IsManuallyClosed(qv::Currency value);
    bool IsGroupMemberLine();

    // Editing by field number, as a grid of lines edits them.
    bool FieldCanBeUpdated(pwEnumFldTxn& iFld);
    std::string FieldDisplayString(pwEnumFldTxn iFld);
    // False when sData equals the field's display text; a trailing "%" of field 4 is removed
    // from sData.
    bool FieldUpdate(pwEnumFldTxn& iFld, std::string& sData);
    // Asks the company query (error of the reply: its number and text, source "Company:Refresh")
    // and leaves the line as it is.
    void Refresh();

    // Internal members of the collection and the owner.
    void SetParentObjectType(std::int32_t type);
    void SetCustomerTaxCode(std::shared_ptr<pxListObjectRef> code);
    void SetIsGroup(bool value);
    void SetAmount(qv::Currency value) { v_.amount = value; }
    void SetAddingMembers(bool value) { addingMembers_ = value; }
    void SetGroupQuantity(float value) { v_.groupQuantity = value; }
    float GroupQuantity() const { return v_.groupQuantity; }
    // Quantity := the group quantity x the group line's quantity.
    void SetMemberQuantity(float groupLineQuantity) { v_.quantity = v_.groupQuantity * groupLineQuantity; }
    // The item type of the resolved item, 99 when it does not resolve.
    std::int32_t ItemType();
    // Reads a reply line; a reply it cannot read raises and leaves the line as it was.
    void LoadFromDom(pugi::xml_node node);
    void WriteXml(xmlBldr& builder, bool bRet, bool bMod);

private:
    friend struct ItemLineFields;
    friend struct ItemLineWriters;
    enum class Side : std::uint8_t { Purchase, Sales };

    void Checks() override;
    Side OwnerSide() const;
    // The owner check of a member: 0x800403EB without an owner type, else 0x800407D8 unless the
    // owner is one of the kinds.
    void RequireOwner(std::initializer_list<std::int32_t> kinds) const;
    bool OwnerIs(std::int32_t kind) const { return ParentObjectType() == kind; }
    // Runs change with everything put back when it raises.
    template <class F>
    void Transaction(F&& change);
    void SetItem(const std::string& value);
    void ExpandGroup(const pxListObjectRef& ref, const std::shared_ptr<pxItem>& group, Side side);
    void SetSalesTaxCodeLet(const std::string& value);
    void Recalc();
    void EvaluateTaxCode();
    void CheckInventory();

    plimbex::ItemLineValues v_;
    mutable std::shared_ptr<txnItemLines> groupLines_;  // null until first used; absent is empty
    std::shared_ptr<pxListObjectRef> customerTaxCode_;
    std::shared_ptr<pxItem> cachedItem_;
    std::shared_ptr<DataExtensions> customFields_;
    bool addingMembers_ = false;
    InsuficientQuantityHandler insuficientQuantity_;
};

class PLIMBEX_API txnItemLines : public TxnLineCollection<txnItemLine> {
public:
    txnItemLines();

    // The figures of the last Total; TaxableTotal computes nothing.
    qv::Currency Total();
    qv::Currency TaxableTotal() const { return taxableTotal_; }
    // The arguments are applied through the line's lets (Class, Customer, Quantity, Item,
    // ServiceDate, Description; each only when given); a let's error adds nothing and a line that
    // fails validation gives null. BeforeIndex (1-based) puts it ahead of that line.
    std::shared_ptr<txnItemLine> Add(const std::string& Item = {}, const float& Quantity = 0.0f,
                                     const std::string& Description = {}, const std::string& Class = {},
                                     const std::string& Customer = {},
                                     const qv::DateValue& ServiceDate = ModConvertDtypes::NullDate(),
                                     const std::int16_t& BeforeIndex = 0);
    // Members of a group line are changed only by the group (0x800407D0).
    void Remove(std::int32_t position);
    void Remove(std::string_view key);

    // Internal members of the owner and the group line.
    void SetCustomerTaxCode(std::shared_ptr<pxListObjectRef> code);
    void SetHoldsGroupMembers(bool value) { holdsGroupMembers_ = value; }
    void SetAddingMembers(bool value) { addingMembers_ = value; }
    // A line read from a reply; a group member or group line (IsGroup) gets no sink.
    void AddFromDom(pugi::xml_node node, bool IsGroup);

private:
    friend class txnItemLine;
    void GroupGuard() const;
    // The lines and state, to be put back when a change of the group line is refused.
    struct Saved {
        plimbex::KeyedCollection<std::shared_ptr<txnItemLine>> lines;
        pwEnumObjectState state;
    };
    Saved Save() const { return {lines_, state_}; }
    void Restore(Saved saved) {
        lines_ = std::move(saved.lines);
        state_ = saved.state;
    }

    bool holdsGroupMembers_ = false;
    bool addingMembers_ = false;
    std::shared_ptr<pxListObjectRef> customerTaxCode_;
    qv::Currency total_;
    qv::Currency taxableTotal_;
};

template <class F>
void txnItemLine::Transaction(F&& change) {
    plimbex::ItemLineValues saved = v_;
    const pwEnumObjectState state = ObjectState();
    std::optional<txnItemLines::Saved> members;
    if (groupLines_) members = groupLines_->Save();
    auto cached = cachedItem_;
    try {
        change();
    } catch (...) {
        v_ = std::move(saved);
        SetObjectState(state);
        if (members) groupLines_->Restore(std::move(*members));
        else if (groupLines_) groupLines_->Restore({{}, pwObjectStateNew});
        cachedItem_ = std::move(cached);
        throw;
    }
}
