// The item-line collection: Add through the line's lets, the group guard, and the total of an
// invoice body with its subtotal, discount, percentage, payment and sales-tax lines.
#include "plimbex/transactions/txnItemLine.h"

#include "platform/types/Currency.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxItem.h"
#include "plimbex/core/pxItemTax.h"
#include "plimbex/transactions/LineArithmetic.h"

namespace {

using namespace plimbex;

// Besides naming the source of raised errors, this text goes to IsPurchaseOwner in Total, so
// changing it can alter how percentage prices are worked out.
constexpr const char* kItemLinesClass = "txnItemLines";

const CollectionRow kItemLines{{kItemLinesClass, true}, true, false, {true, false, true}, {true, true, true}, {true, true, false}};

// The line's amount of Quantity x Cost, or a percentage of another amount.
qv::Currency product(float quantity, float cost) { return SingleProduct(quantity, cost); }
// The product stays an ExactNumber until the last step, so the conversion to currency happens
// once. 80.00 at a rate of 7.5 gives 600, then 6.00.
qv::Currency percentOf(qv::Currency amount, const ExactNumber& rate) {
    return (ExactNumber::Of(amount) * rate).Percent().ToCurrency();
}

}  // namespace

txnItemLines::txnItemLines() : TxnLineCollection(kItemLines) {}

// Members of an item group are fixed once the group is filled. Add and both Remove methods call
// this first, and addingMembers_ lifts the ban while the group's own members are being put in.
void txnItemLines::GroupGuard() const {
    if (holdsGroupMembers_ && !addingMembers_)
        RaiseLineError(kItemLinesClass, 0x800407D0, "Line items within item groups cannot be changed");
}

std::shared_ptr<txnItemLine> txnItemLines::Add(const std::string& Item, const float& Quantity,
                                               const std::string& Description, const std::string& Class,
                                               const std::string& Customer, const qv::DateValue& ServiceDate,
                                               const std::int16_t& BeforeIndex) {
    // The guard comes before the state is noted and stepped, so a refused call changes neither the
    // state nor the errors.
    GroupGuard();
    const pwEnumObjectState before = state_;
    Step(row_.add);
    if (errors_) errors_->Clear();
    std::shared_ptr<txnItemLine> line;
    try {
        line = NewLine();
        // The group flag, tax code, sink and adding flag are set before the lets below, so that
        // each let already runs with the line's surroundings in place.
        line->SetIsGroup(holdsGroupMembers_);
        line->SetCustomerTaxCode(customerTaxCode_);
        line->SetEventSink(sink_);
        line->SetAddingMembers(addingMembers_);
        // Empty texts, a null date and a zero quantity count as not given: their lets are not
        // called, and the new line keeps what NewLine gave it.
        if (!Class.empty()) line->Class(Class);
        if (!Customer.empty()) line->Customer(Customer);
        if (Quantity != 0.0f) line->Quantity(Quantity);
        if (!Item.empty()) line->Item(Item);
        if (!ModConvertDtypes::IsNullDate(ServiceDate)) line->ServiceDate(ServiceDate);
        if (!Description.empty()) line->Description(Description);
        line->SetAddingMembers(false);
        // A line that was not added leaves the collection as it was.
        if (!line->ValidateLine()) {
            state_ = before;
            return nullptr;
        }
        // Zero means append; any other value goes to Insert as the position. If Insert throws, the
        // handler below puts the state back.
        if (BeforeIndex != 0) lines_.Insert(line, BeforeIndex);
        else lines_.Add(line);
    } catch (...) {
        state_ = before;
        throw;
    }
    // Reached once the line is in the collection. Group members are added without this notice, and
    // a line that failed validation has already returned.
    if (!addingMembers_) RaiseAdded();
    return line;
}

void txnItemLines::Remove(std::int32_t position) {
    // The guard runs inside the callback, ahead of the removal, so a refusal leaves lines_
    // untouched.
    RemoveWith([&] {
        GroupGuard();
        lines_.Remove(position);
    });
}

void txnItemLines::Remove(std::string_view key) {
    RemoveWith([&] {
        GroupGuard();
        lines_.Remove(key);
    });
}

void txnItemLines::SetCustomerTaxCode(std::shared_ptr<pxListObjectRef> code) {
    // Kept as well as passed on, because Add hands the stored code to lines created later.
    customerTaxCode_ = std::move(code);
    for (const auto& line : lines_) line->SetCustomerTaxCode(customerTaxCode_);
}

void txnItemLines::AddFromDom(pugi::xml_node node, bool IsGroup) {
    auto line = NewLine();
    line->SetIsGroup(IsGroup);
    if (!IsGroup) line->SetEventSink(sink_);
    line->LoadFromDom(node);
    // A loaded line is not a change by the user, so the state is set to clean here and neither the
    // guard, Step nor ValidateLine is used. If LoadFromDom throws, the state and the lines stay as
    // they were.
    state_ = pwObjectStateClean;
    lines_.Add(line);
}

// One pass from top to bottom, so an amount can rest on the lines above it; computed amounts are
// written back into the lines. A taxable service of 100.00 sets T, TX, B and P to 100.00. A
// taxable 10 percent discount gives -10.00 and brings T, TX and B to 90.00. A sales-tax line at 8
// percent then adds 7.20: T ends at 97.20, TX at 90.00.
qv::Currency txnItemLines::Total() {
    // T the total, TX the taxable total, B the base of a following sales-tax line, P the amount
    // of the line above.
    qv::Currency T, TX, B, P;
    try {
        for (const auto& line : lines_) {
            auto item = line->ItemObject();
            // A line without an item leaves P and B alone, so a percentage below it still refers
            // to the line above it.
            if (!item) continue;
            const std::int32_t type = item->ItemType();
            switch (type) {
            case qbItemService:
            case qbItemNonInventory:
            case qbItemOtherCharge:
                if (item->SalesCostIsPercent() && !IsPurchaseOwner(parentType_, kItemLinesClass))
                    line->SetAmount(percentOf(P, ExactNumber::Of(line->Cost())));
                [[fallthrough]];
            case qbItemInventory:
            case qbItemAssembly:
            case qbItemFixedAsset:
                P = line->Amount();
                T += P;
                if (line->IsTaxable()) {
                    TX += P;
                    B = line->Amount();
                } else {
                    B = qv::Currency();
                }
                break;
            case qbItemSubtotal:
                // The subtotal shows T without adding to it. Setting B and P to T makes a
                // following tax or percentage line work on everything so far, not on one line.
                line->SetAmount(T);
                B = T;
                P = T;
                break;
            case qbItemGroup: {
                qv::Currency G;
                for (const auto& member : *line->GroupLines()) {
                    const std::int32_t memberType = member->ItemType();
                    // This range test leans on the numeric order of the item type constants;
                    // renumbering them would change which members are priced.
                    if (memberType >= qbItemService && memberType <= qbItemOtherCharge) {
                        const qv::Currency amount = product(member->Quantity(), member->Cost());
                        member->SetAmount(amount);
                        G += amount;
                        if (member->IsTaxable()) TX += amount;
                    } else if (memberType == qbItemSubtotal) {
                        member->SetAmount(G);
                    }
                    B = member->IsTaxable() ? member->Amount() : qv::Currency();
                }
                line->SetAmount(G);
                T += G;
                P = G;
                break;
            }
            case qbItemDiscount: {
                // The cost is entered as a positive figure and negated here, so the amount can
                // simply be added to T. A flat cost of 5 gives -5.00.
                const qv::Currency d = line->CostIsPercent() ? -percentOf(P, ExactNumber::Of(line->Cost()))
                                                             : -ExactNumber::Of(line->Cost()).ToCurrency();
                line->SetAmount(d);
                P = d;
                if (line->IsTaxable()) {
                    TX += d;
                    B += d;
                }
                T += d;
                break;
            }
            case qbItemPayment:
                P = -line->Amount();
                T += P;
                break;
            case qbItemSalesTax: {
                auto tax = std::dynamic_pointer_cast<pxItemTax>(item);
                // A tax line with a flat cost keeps the amount it has. B is left unchanged, so a
                // second tax line directly below is worked out on the same base, not on the first
                // tax.
                if (line->CostIsPercent())
                    line->SetAmount(tax ? percentOf(B, ExactNumber::Of(tax->TaxRate())) : qv::Currency());
                P = line->Amount();
                T += P;
                break;
            }
            case qbItemSalesTaxGroup: {
                auto tax = std::dynamic_pointer_cast<pxItemTax>(item);
                line->SetAmount(tax ? tax->CalculateTax(B) : qv::Currency());
                P = line->Amount();
                T += P;
                break;
            }
            default: modQBObjLib::RaiseObjectError(kItemLinesClass, "Unknown item type");
            }
        }
    } catch (const qv::InvalidMoney&) {
        throw ComError(6, "Plimbex", "Overflow");
    }
    // Stored after the whole pass, so an overflow or an unknown item type leaves the earlier
    // totals standing, though lines already visited keep their new amounts.
    total_ = T;
    taxableTotal_ = TX;
    return T;
}
