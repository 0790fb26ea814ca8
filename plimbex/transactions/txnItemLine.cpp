// The item line's lets: owner checks, the mark-dirty step, the item table with its group
// expansion, the tax query and the tax-code evaluation, the inventory check and the amount
// recalculation. Every let checks before it marks or stores, and a let that raises puts the
// line back as it was.
#include "plimbex/transactions/txnItemLine.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxItem.h"
#include "plimbex/core/pxItemTax.h"
#include "plimbex/items/ItemDiscount.h"
#include "plimbex/items/ItemEntity.h"
#include "plimbex/items/ItemGroup.h"
#include "plimbex/items/ItemInventory.h"
#include "plimbex/lists/SalesTaxCode.h"
#include "plimbex/transactions/LineArithmetic.h"

#include <initializer_list>

namespace {

using namespace plimbex;

constexpr const char* kItemLineClass = "txnItemLine";
constexpr std::int32_t kOwnerNotValid = 0;

[[noreturn]] void raiseItemLineError(std::uint32_t number, const char* text) { RaiseLineError(kItemLineClass, number, text); }

float toSingle(qv::Currency value) { return static_cast<float>(static_cast<double>(value.raw()) / qv::Currency::Scale); }

// a / b as a Single: one correctly rounded division of the exact operands (10000 x b is exact).
float quotient(qv::Currency a, float b) {
    return static_cast<float>(static_cast<double>(a.raw()) / (static_cast<double>(qv::Currency::Scale) * b));
}

// Sets the sink's Disabled for a while and puts it back on every path.
class SinkSwitch {
public:
    SinkSwitch(std::shared_ptr<pxEventSink> sink, bool disabled) : sink_(std::move(sink)) {
        if (sink_) {
            before_ = sink_->Disabled();
            sink_->Disabled(disabled);
        }
    }
    ~SinkSwitch() {
        if (sink_) sink_->Disabled(before_);
    }
    SinkSwitch(const SinkSwitch&) = delete;
    SinkSwitch& operator=(const SinkSwitch&) = delete;

private:
    std::shared_ptr<pxEventSink> sink_;
    bool before_ = false;
};

bool isTaxableCode(const std::shared_ptr<pxListObject>& code) {
    auto salesTaxCode = std::dynamic_pointer_cast<::SalesTaxCode>(code);
    return salesTaxCode && salesTaxCode->IsTaxable();
}

// A sales tax code reference of its own, with the name and id of another.
pxListObjectRef codeRef(const pxListObjectRef* from) {
    return from ? pxListObjectRef(pwListSalesTaxCodes, from->FullName(), from->ListID())
                : pxListObjectRef(pwListSalesTaxCodes);
}

}  // namespace

txnItemLine::txnItemLine() : TxnLine({kItemLineClass, true}) { v_.self = this; }

std::shared_ptr<txnItemLines> txnItemLine::GroupLines() const {
    if (!groupLines_) {
        groupLines_ = std::make_shared<txnItemLines>();
        groupLines_->SetHoldsGroupMembers(true);
        groupLines_->TxnLineCollection::SetParentObjectType(ParentObjectType());
    }
    return groupLines_;
}

txnItemLine::Side txnItemLine::OwnerSide() const {
    return IsPurchaseOwner(ParentObjectType(), kItemLineClass) ? Side::Purchase : Side::Sales;
}

void txnItemLine::RequireOwner(std::initializer_list<std::int32_t> kinds) const {
    if (ParentObjectType() == kOwnerNotValid) modQBObjLib::RaiseObjectError(kItemLineClass, "Unknown owner transaction type");
    if (!IsOneOf(ParentObjectType(), kinds)) raiseItemLineError(0x800407D8, "This property is not valid for current transaction type");
}

namespace {
void requireEstimate(std::int32_t owner) {
    if (owner == kOwnerNotValid) modQBObjLib::RaiseObjectError(kItemLineClass, "Unknown owner transaction type");
    if (owner != pwObjectTypeEstimate) raiseItemLineError(0x800407E7, "Markup property is only valid for estimates");
}
}  // namespace

std::shared_ptr<DataExtensions> txnItemLine::CustomFields() {
    if (!customFields_) customFields_ = std::make_shared<DataExtensions>();
    customFields_->OwnerId("0");
    customFields_->OwnerType(ParentObjectType());
    return customFields_;
}

void txnItemLine::TaxCode(const std::string& value) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(false);
    v_.taxCode = pxListObjectRef(pwListTaxCodes, value);
}

void txnItemLine::LinkedTxnId(const std::string& value) {
    MarkDirty(false);
    v_.linkedTxnId = value;
}

void txnItemLine::LinkedTxnLineId(const std::string& value) {
    MarkDirty(false);
    v_.linkedTxnLineId = value;
}

void txnItemLine::Other1(const std::string& value) {
    modQBObjLib::RequireVersion(6);
    MarkDirty(false);
    v_.other1 = value;
}

void txnItemLine::Other2(const std::string& value) {
    modQBObjLib::RequireVersion(6);
    MarkDirty(false);
    v_.other2 = value;
}

qbEnumBillableStatus txnItemLine::BillableStatus() const {
    modQBObjLib::RequireVersion(2);
    return static_cast<qbEnumBillableStatus>(v_.billableStatus);
}

void txnItemLine::BillableStatus(qbEnumBillableStatus value) {
    modQBObjLib::RequireVersion(2);
    RequireOwner({pwObjectTypeBill, pwObjectTypeCreditCardCharge, pwObjectTypeCreditCardCredit, pwObjectTypeVendorCredit,
                  pwObjectTypeItemReceipt, pwObjectTypeCheck});
    MarkDirty(true);
    v_.billableStatus = value;
}

std::shared_ptr<pxItem> txnItemLine::ItemObject() {
    cachedItem_ = v_.item.FullName().empty() ? nullptr : std::dynamic_pointer_cast<pxItem>(v_.item.Object());
    return cachedItem_;
}

std::int32_t txnItemLine::ItemType() {
    auto item = ItemObject();
    return item ? item->ItemType() : qbItemEmpty;
}

bool txnItemLine::IsGroupMemberLine() { return v_.isGroup && ItemType() != qbItemGroup; }

void txnItemLine::CostIsPercent(bool value) {
    if (value)
        RequireOwner({pwObjectTypeEstimate, pwObjectTypeCreditMemo, pwObjectTypeSalesReceipt, pwObjectTypeInvoice,
                      pwObjectTypePurchaseOrder});
    MarkDirty(true);
    v_.costIsPercent = value;
}

void txnItemLine::Amount(qv::Currency value) {
    if (ItemType() == qbItemSubtotal) raiseItemLineError(0x800407D6, "Amount cannot be modified");
    Transaction([&] {
        MarkDirty(true);
        v_.amount = value;
        v_.costIsPercent = false;
        v_.cost = v_.quantity == 0.0f || v_.quantity == 1.0f ? toSingle(value) : quotient(value, v_.quantity);
        Recalc();
    });
    RaiseAmountChange();
}

void txnItemLine::Description(const std::string& value) {
    MarkDirty(true);
    v_.description = value;
}

void txnItemLine::Quantity(float value) {
    Transaction([&] {
        MarkDirty(true);
        v_.quantity = value;
        v_.quantitySet = true;
        if (v_.isGroup) {
            if (groupLines_)
                for (const auto& member : *groupLines_) member->SetMemberQuantity(value);
        } else {
            CheckInventory();
        }
        Recalc();
    });
    RaiseAmountChange();
}

void txnItemLine::Cost(float value) {
    Transaction([&] {
        MarkDirty(true);
        v_.cost = value;
        Recalc();
    });
    RaiseAmountChange();
}

void txnItemLine::Class(const std::string& value) {
    MarkDirty(true);
    v_.klass = pxListObjectRef(pwListClasses, value);
}

void txnItemLine::Customer(const std::string& value) {
    if (OwnerSide() != Side::Purchase) raiseItemLineError(0x800407D8, "This property is not valid for current transaction type");
    pxListObjectRef ref(pwListCustomers, value);
    if (!value.empty() && !ref.Object()) raiseItemLineError(0x800407DC, "Customer code does not exist");
    MarkDirty(true);
    v_.customer = std::move(ref);
}

void txnItemLine::ServiceDate(const qv::DateValue& value) {
    RequireOwner({pwObjectTypeInvoice, pwObjectTypeSalesReceipt, pwObjectTypeCreditMemo, pwObjectTypePurchaseOrder});
    MarkDirty(true);
    v_.serviceDate = value;
}

void txnItemLine::SalesTaxCode(const std::string& value) {
    Transaction([&] { SetSalesTaxCodeLet(value); });
    RaiseAmountChange();
}

// The let without its event, so that the item let can run it with the sink off.
void txnItemLine::SetSalesTaxCodeLet(const std::string& value) {
    RequireOwner({pwObjectTypeInvoice, pwObjectTypeSalesReceipt, pwObjectTypeCreditMemo, pwObjectTypeEstimate,
                  pwObjectTypeSalesOrder});
    pxListObjectRef ref(pwListSalesTaxCodes, value);
    bool taxable = false;
    if (!value.empty()) {
        auto code = ref.Object();
        if (!code) raiseItemLineError(0x800407DF, "Sales tax code does not exits");
        taxable = isTaxableCode(code);
    }
    MarkDirty(true);
    v_.isTaxable = taxable;
    v_.salesTaxCode = std::move(ref);
    Recalc();
}

void txnItemLine::MarkupIsPercent(bool value) {
    requireEstimate(ParentObjectType());
    MarkDirty(true);
    v_.markupIsPercent = value;
}

void txnItemLine::Markup(float value) {
    requireEstimate(ParentObjectType());
    Transaction([&] {
        MarkDirty(true);
        v_.markup = value;
        Recalc();
    });
    RaiseAmountChange();
}

void txnItemLine::Invoiced(qv::Currency value) {
    RequireOwner({pwObjectTypeSalesOrder});
    MarkDirty(true);
    v_.invoiced = value;
}

void txnItemLine::IsManuallyClosed(qv::Currency value) {
    RequireOwner({pwObjectTypeSalesOrder});
    MarkDirty(true);
    v_.isManuallyClosed = value.raw() != 0;
}

void txnItemLine::Item(const std::string& value) {
    bool warn = false;
    Transaction([&] {
        SetItem(value);
        auto item = cachedItem_;
        warn = OwnerSide() == Side::Sales && !item->HasSalesAndPurchase() && item->ContainsExpenseAccount();
        Recalc();
    });
    if (warn) {
        std::string code = std::to_string(pwWarningItemHasExpenseAccount);
        RaiseLineEvent(Sink(), pwEventWarning, code);
    }
    RaiseAmountChange();
}

void txnItemLine::SetItem(const std::string& value) {
    pxListObjectRef ref(pwListItems, value);
    auto item = value.empty() ? nullptr : std::dynamic_pointer_cast<pxItem>(ref.Object());
    if (!item) raiseItemLineError(0x800407D1, "Invalid item specified");
    const Side side = OwnerSide();
    const std::int32_t type = item->ItemType();
    // Refusals come before anything changes, so a refused item leaves the line as it was.
    if (side == Side::Purchase) {
        if (IsOneOf(type, {qbItemDiscount, qbItemPayment, qbItemSalesTax, qbItemSalesTaxGroup}))
            raiseItemLineError(0x800407D2, "Unsupported item type for this transaction");
        if (type != qbItemGroup && type != qbItemSubtotal && item->PurchaseCostIsPercent())
            raiseItemLineError(0x800407D5, "AP Transactions don't support percentage priced items");
    } else if (type == qbItemPayment && OwnerIs(pwObjectTypeEstimate)) {
        raiseItemLineError(0x800407D2, "Unsupported item type for this transaction");
    }
    MarkDirty(true);
    if (groupLines_) groupLines_->Clear();
    cachedItem_ = item;
    if (type == qbItemGroup) {
        ExpandGroup(ref, item, side);
        return;
    }
    if (!addingMembers_) v_.isGroup = false;
    SinkSwitch off(Sink(), true);
    auto entity = std::dynamic_pointer_cast<ItemEntity>(item);
    const bool nonUS = session().isNonUS;
    if (side == Side::Purchase) {
        v_.item = ref;
        v_.cost = item->PurchaseCost();
        v_.costIsPercent = item->PurchaseCostIsPercent();
        v_.description = item->PurchaseDescription();
        if (nonUS) TaxCode(entity ? entity->TaxCodeForPurchase() : std::string());
    } else {
        switch (type) {
        case qbItemSubtotal:
            v_.item = ref;
            v_.description = item->SalesDescription();
            v_.quantity = 0.0f;
            v_.cost = 0.0f;
            break;
        case qbItemDiscount: {
            auto discount = std::dynamic_pointer_cast<ItemDiscount>(item);
            v_.cost = discount ? toSingle(discount->Amount()) : 0.0f;
            v_.costIsPercent = discount && discount->AmountIsPercent();
            v_.description = item->SalesDescription();
            v_.quantity = 0.0f;
            v_.item = ref;
            SetSalesTaxCodeLet(item->SalesTaxCode());
            break;
        }
        case qbItemPayment: v_.item = ref; break;
        case qbItemSalesTax:
        case qbItemSalesTaxGroup: {
            std::string param = item->FullName();
            {
                SinkSwitch on(Sink(), false);
                RaiseLineEvent(Sink(), pwEventItemTaxCodeQuery, param);
            }
            if (param.empty()) raiseItemLineError(0x800407E0, "Tax item is already included in the transaction header");
            auto tax = std::dynamic_pointer_cast<pxItemTax>(item);
            v_.item = ref;
            v_.description = item->SalesDescription();
            v_.cost = tax ? toSingle(tax->TaxRate()) : 0.0f;
            v_.costIsPercent = true;
            v_.quantity = 1.0f;
            break;
        }
        default:
            v_.item = ref;
            v_.cost = item->SalesCost();
            v_.costIsPercent = item->SalesCostIsPercent();
            v_.description = item->SalesDescription();
            if (!nonUS) SetSalesTaxCodeLet(item->SalesTaxCode());
            CheckInventory();
            if (nonUS) TaxCode(entity ? entity->TaxCodeForSale() : std::string());
            break;
        }
    }
    if (v_.quantity == 0.0f) Quantity(1.0f);
    EvaluateTaxCode();
}

void txnItemLine::ExpandGroup(const pxListObjectRef& ref, const std::shared_ptr<pxItem>& item, Side side) {
    v_.item = ref;
    v_.quantity = 1.0f;
    v_.isGroup = true;
    v_.klass = pxListObjectRef(pwListClasses);
    v_.customer = pxListObjectRef(pwListCustomers);
    v_.markupIsPercent = true;
    v_.markup = 0.0f;
    v_.amount = qv::Currency();
    auto group = std::dynamic_pointer_cast<ItemGroup>(item);
    if (!group) return;
    struct Adding {
        txnItemLines& lines;
        explicit Adding(txnItemLines& l) : lines(l) { lines.SetAddingMembers(true); }
        ~Adding() { lines.SetAddingMembers(false); }
    } adding(*GroupLines());
    for (const auto& member : *group->GroupLines()) {
        v_.description = side == Side::Sales ? group->SalesDescription() : group->PurchaseDescription();
        auto line = groupLines_->Add(member->Item(), member->Quantity() * v_.quantity);
        if (line) line->SetGroupQuantity(member->Quantity());
    }
}

void txnItemLine::Recalc() {
    using plimbex::ExactNumber;
    if (v_.isGroup) {
        v_.amount = groupLines_ ? groupLines_->Total() : qv::Currency();
        return;
    }
    if (OwnerIs(pwObjectTypeEstimate)) {
        ExactNumber x = ExactNumber::Of(v_.cost) * ExactNumber::Of(v_.quantity);
        if (v_.markupIsPercent) x = x * (ExactNumber::Of(v_.markup).Percent() + ExactNumber::Whole(1));
        else x = x + ExactNumber::Of(v_.markup);
        v_.amount = x.ToCurrency();
        return;
    }
    const bool amountZero = v_.amount.raw() == 0, amountPositive = v_.amount.raw() > 0;
    if (amountZero && v_.cost > 0.0f && v_.quantity > 0.0f) v_.amount = SingleProduct(v_.quantity, v_.cost);
    else if (v_.cost == 0.0f && amountPositive && v_.quantity > 0.0f) v_.cost = quotient(v_.amount, v_.quantity);
    else if (v_.quantity == 0.0f && v_.cost > 0.0f && amountPositive) v_.quantity = quotient(v_.amount, v_.cost);
    else v_.amount = SingleProduct(v_.quantity, v_.cost);
}

void txnItemLine::EvaluateTaxCode() {
    if (session().isNonUS) return;
    auto item = ItemObject();
    if (!item) return;
    if (IsOneOf(item->ItemType(), {qbItemSalesTaxGroup, qbItemSalesTax, qbItemPayment, qbItemSubtotal, qbItemGroup,
                                   qbItemFixedAsset})) {
        v_.salesTaxCode = pxListObjectRef(pwListSalesTaxCodes);
        return;
    }
    pxListObjectRef itemCode(pwListSalesTaxCodes, item->SalesTaxCode());
    auto own = item->SalesTaxCode().empty() ? nullptr : itemCode.Object();
    const pxListObjectRef* customer = customerTaxCode_.get();
    if (!own) {
        v_.salesTaxCode = codeRef(customer);
    } else if (isTaxableCode(own)) {
        if (!customer || customer->FullName().empty()) v_.salesTaxCode = pxListObjectRef(pwListSalesTaxCodes, own->Name());
        else v_.salesTaxCode = codeRef(customer);
    } else {
        auto customerCode = customer && !customer->FullName().empty() ? customerTaxCode_->Object() : nullptr;
        if (!customerCode || isTaxableCode(customerCode)) v_.salesTaxCode = codeRef(&itemCode);
        else v_.salesTaxCode = codeRef(customer);
    }
}

void txnItemLine::CheckInventory() {
    if (v_.item.FullName().empty() || session().qbXMLVersionNumber <= plimbex::qbVersion(2)) return;
    auto stock = std::dynamic_pointer_cast<ItemInventory>(ItemObject());
    if (!stock || stock->ItemType() != qbItemInventory || OwnerSide() == Side::Purchase) return;
    const double available = static_cast<double>(stock->QuantityOnHand()) - stock->QuantityOnSalesOrder();
    if (available >= v_.quantity) return;
    if (insuficientQuantity_) insuficientQuantity_(stock);
    if (Sink()) {
        SinkSwitch on(Sink(), false);
        std::string name = stock->FullName();
        RaiseLineEvent(Sink(), pwEventNoQuantity, name);
    }
}

void txnItemLine::SetParentObjectType(std::int32_t type) {
    TxnLine::SetParentObjectType(type);
    if (groupLines_) groupLines_->TxnLineCollection::SetParentObjectType(type);
    if (customFields_) customFields_->OwnerType(type);
}

void txnItemLine::SetCustomerTaxCode(std::shared_ptr<pxListObjectRef> code) {
    customerTaxCode_ = std::move(code);
    EvaluateTaxCode();
    if (v_.isGroup && groupLines_ && groupLines_->Count() > 0 && ItemType() == qbItemGroup)
        groupLines_->SetCustomerTaxCode(customerTaxCode_);
}

void txnItemLine::SetIsGroup(bool value) {
    v_.isGroup = value;
    if (!value && groupLines_) groupLines_->lines_.Clear();
}

void txnItemLine::Checks() {
    if (v_.amount.raw() != 0 && v_.item.FullName().empty())
        AddError(0x800407E5, "Item", "Transaction lines with amounts must have items");
}

void txnItemLine::Refresh() {
    xmlBldr builder;
    builder.NewClear();
    builder.OpenAggregateOnly("CompanyQueryRq");
    if (!session().dataExtOwnerId.empty()) builder.CreateElement("OwnerID", session().dataExtOwnerId);
    builder.EndAggregate();
    builder.NewSendRequest();
    // The company's answer has nothing that belongs in a line: it is not loaded into it.
    if (builder.ErrNumber() != 0) throw ComError(builder.ErrNumber(), "Company:Refresh", builder.ErrMsg());
}
