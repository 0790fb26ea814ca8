// A statement charge's item, quantity, rate and amount kept in step, and its requests.
#include "plimbex/transactions/StatementCharge.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxItem.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/transactions/LineArithmetic.h"
#include "plimbex/transactions/StatementCharges.h"
#include "plimbex/transactions/TxnFields.h"

#include <cmath>
#include <limits>

namespace {


// The multiplication runs on ExactNumber values and is turned into a Currency once, at the end, so
// the product is not cut to Currency precision halfway. 12.50 times 3 gives 37.50.
qv::Currency product(qv::Currency a, qv::Currency b) {
    return (plimbex::ExactNumber::Of(a) * plimbex::ExactNumber::Of(b)).ToCurrency();
}

// The quotient in double precision, to four decimals half to even.
qv::Currency quotient(qv::Currency a, qv::Currency b) {
    // The two raw values carry the same scale, which cancels in the division, so the result is
    // scaled up again to become a raw value. 10 divided by 3 becomes 33333.33 and rounds to 33333,
    // which is 3.3333.
    const double value = std::nearbyint(static_cast<double>(a.raw()) / static_cast<double>(b.raw()) *
                                        static_cast<double>(qv::Currency::Scale));
    // Written as a negated comparison so that NaN fails it as well as infinity and values too
    // large. The bound lies just below the largest 64-bit integer, which keeps the cast below
    // defined.
    if (!(std::fabs(value) < 9.2e18)) throw plimbex::ComError(6, "Plimbex", "Overflow");
    return qv::Currency::fromRaw(static_cast<std::int64_t>(value));
}

// One as a Currency: the raw value that equals the scale. It is the quantity assumed when none was
// given.
const qv::Currency kOne = qv::Currency::fromRaw(qv::Currency::Scale);

}  // namespace

// The charge's elements, copied once from its reply and request layouts.
struct StatementChargeFields : plimbex::TxnFieldTable<StatementCharge> {
    // Built on first use and then shared by all charges. OverrideItemAccountRef is written by Body
    // but has no row here, so reading a reply does not fill that field.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"Desc", Conv::Text, &E::description_},
            R{"BilledDate", Conv::Date, &E::billedDate_},
            R{"DueDate", Conv::Date, &E::dueDate_},
            R{"CustomerRef", Conv::Ref, &E::customer_},
            R{"ItemRef", Conv::Ref, &E::item_},
            R{"ARAccountRef", Conv::Ref, &E::arAccount_},
            R{"ClassRef", Conv::Ref, &E::class_},
            R{"Quantity", Conv::Amount, &E::quantity_},
            R{"Rate", Conv::Amount, &E::rate_},
            R{"Amount", Conv::Amount, &E::amount_},
            R{"BalanceRemaining", Conv::Amount, &E::balanceRemaining_},
            R{"IsPaid", Conv::Bool, &E::isPaid_},
        };
        return reader;
    }

    // Tests whether the let ran, not whether the number has text. The reader fills refNumber_
    // without setting the flag, so a number that was only read does not count as set.
    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    // A quantity of one is left out of the request. Other values are written, including 0.
    static void quantity(E& e, xmlBldr& builder) {
        if (e.quantity_ != kOne) builder.CreateElement("Quantity", ModConvertDtypes::CurToStr4(e.quantity_));
    }

    // The rows are written in the order listed, and qbXML requests depend on element order, so a
    // new row belongs at its schema position and not simply at the end. IsPaid and
    // BalanceRemaining are read from replies but have no row here.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"ItemRef", Form::RefByName, &E::item_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &quantity},
            W{"Rate", Form::Amount, &E::rate_},
            W{"Amount", Form::Amount, &E::amount_},
            W{"Desc", Form::Text, &E::description_},
            W{"ARAccountRef", Form::RefByName, &E::arAccount_},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"BilledDate", Form::Date, &E::billedDate_, When::Set},
            W{"DueDate", Form::Date, &E::dueDate_, When::Set},
            W{"OverrideItemAccountRef", Form::RefByName, &E::overrideItemAccount_},
        });
    }
};

namespace {

// The values are positional, so they must stay in step with the member order of TxnShape. The last
// one connects the shape to the field table above.
const plimbex::TxnShape kStatementCharge{"Charge", pwObjectTypeStatementCharge, plimbex::ChangeGate::ModifyGated,
                                         plimbex::kAbove20, false, false, false, true, false,
                                         &plimbex::CompanyMaster<::StatementCharges, &::Company::StatementCharges>,
                                         false,
                                         &plimbex::kFieldTableCalls<StatementChargeFields>};

}  // namespace

StatementCharge::StatementCharge() : TxnEntity(kStatementCharge) {}

void StatementCharge::IsPaid(bool value) {
    MarkDirty(true);
    isPaid_ = value;
}

void StatementCharge::Customer(const std::string& value) {
    SetCheckedRef(customer_, value, 0x800407E2, "Invalid customer specified");
}

void StatementCharge::RefNumber(const std::string& value) {
    MarkDirty(true);
    // Set for an empty value too: the flag records that the caller assigned the number.
    refNumberSet_ = true;
    refNumber_ = value;
}

// Rate and quantity are stored only after the product exists. If the multiplication raises, rate,
// quantity and amount still match each other.
void StatementCharge::StoreWithAmount(qv::Currency rate, qv::Currency quantity) {
    const qv::Currency amount = product(rate, quantity);
    rate_ = rate;
    quantity_ = quantity;
    amount_ = amount;
}

void StatementCharge::Item(const std::string& value) {
    pxListObjectRef found(pwListItems, value);
    // Null for an empty name, a name not found and an object that is not an item, so all three end
    // in the same error. This happens before MarkDirty, so such a name leaves the charge
    // untouched.
    auto item = value.empty() ? nullptr : std::dynamic_pointer_cast<pxItem>(found.Object());
    if (!item) RaiseError(0x800407D1, "Invalid item specified");
    MarkDirty(true);
    // The new values are collected in locals, because the amount computed from them may still
    // raise.
    qv::Currency rate = rate_;
    std::string description = description_;
    switch (item->ItemType()) {
    case qbItemService:
    case qbItemInventory:
    case qbItemNonInventory:
    case qbItemOtherCharge:
        // A percentage has no price to charge, so its rate is 0 and the amount becomes 0 with it.
        rate = item->SalesCostIsPercent() ? qv::Currency() : plimbex::ExactNumber::Of(item->SalesCost()).ToCurrency();
        description = item->SalesDescription();
        break;
    case qbItemSubtotal:
    case qbItemDiscount:
    case qbItemPayment:
    case qbItemSalesTax:
    case qbItemSalesTaxGroup:
        RaiseError(0x800407D2, "Unsupported item type for this transaction");
    default:
        // Groups, assemblies and fixed assets are neither taken nor refused.
        StoreWithAmount(rate_, quantity_ == qv::Currency() ? kOne : quantity_);
        return;
    }
    // With a price of 25.00, a quantity of 0 becomes 1 and the amount is 25.00, while a quantity
    // of 4 stays and gives 100.00.
    StoreWithAmount(rate, quantity_ == qv::Currency() ? kOne : quantity_);
    description_ = std::move(description);
    item_ = std::move(found);
}

void StatementCharge::Quantity(qv::Currency value) {
    MarkDirty(true);
    StoreWithAmount(rate_, value);
}

void StatementCharge::Rate(qv::Currency value) {
    MarkDirty(true);
    StoreWithAmount(value, quantity_);
}

// The amount is stored as given and the rate is derived from it, so this does not go through
// StoreWithAmount. An amount of 10 with quantity 3 gives a rate of 3.3333, and multiplying back
// would turn the amount into 9.9999.
void StatementCharge::Amount(qv::Currency value) {
    MarkDirty(true);
    // Replacing 0 by one also keeps the division below from dividing by zero; the rate then equals
    // the amount.
    const qv::Currency quantity = quantity_ == qv::Currency() ? kOne : quantity_;
    const qv::Currency rate = quotient(value, quantity);
    amount_ = value;
    quantity_ = quantity;
    rate_ = rate;
}

void StatementCharge::BalanceRemaining(qv::Currency value) {
    MarkDirty(true);
    balanceRemaining_ = value;
}

void StatementCharge::Description(const std::string& value) {
    MarkDirty(true);
    description_ = value;
}

void StatementCharge::ARAccount(const std::string& value) {
    MarkDirty(true);
    pxListObjectRef found(pwListAccounts, value);
    // An empty name is refused like an unknown one, so this let cannot clear the account.
    auto account = value.empty() ? nullptr : std::dynamic_pointer_cast<::Account>(found.Object());
    if (!account) RaiseError(0x800407E3, "Invalid account specified");
    if (account->AccountType() != qbAccountsReceivable) RaiseError(0x800407E4, "Account type must be Accounts Receivable");
    arAccount_ = std::move(found);
}

void StatementCharge::Class(const std::string& value) {
    MarkDirty(true);
    pxListObjectRef found(pwListClasses, value);
    // An empty name skips the look-up, and the empty reference stored below clears the class.
    if (!value.empty() && !found.Object()) RaiseError(0x800407DD, "Class code does not exist");
    class_ = std::move(found);
}

void StatementCharge::BilledDate(const qv::DateValue& value) {
    MarkDirty(true);
    billedDate_ = value;
}

void StatementCharge::DueDate(const qv::DateValue& value) {
    MarkDirty(true);
    dueDate_ = value;
}

void StatementCharge::OverrideItemAccount(const std::string& value) {
    // Comes before MarkDirty so that a session below the required version is refused before the
    // charge is marked as changed.
    modQBObjLib::RequireVersion(3);
    MarkDirty(true);
    overrideItemAccount_.SetFullName(value);
}

std::int32_t StatementCharge::LoadFromDom(pugi::xml_node node) {
    TxnEntity::LoadFromDom(node);
    // Must follow the base call, which reads the record that txnId_ comes from.
    CollectionKey(txnId_);
    return 0;
}
