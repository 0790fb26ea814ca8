// A check's payee, lines, amount in words, and its add request (a saved check is never modified).
#include "plimbex/transactions/Check.h"

#include "plimbex/core/Account.h"
#include "plimbex/transactions/Checks.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/transactions/AmountWords.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The check's elements, copied once from its reply, request and image layouts.
struct CheckFields : plimbex::TxnFieldTable<Check> {
    // One accessor serves the reply, request and image layouts. It can dereference directly
    // because the constructor creates the address.
    static EntitySubRecord& address(E& e) { return *e.Address(); }

    static const plimbex::fields::Reader<E>& Reader() {
        // Built once and shared by all checks. A reply's Amount replaces whatever amount_ held,
        // including a value assigned by the caller.
        static const plimbex::fields::Reader<E> reader{
            R{"Amount", Conv::Amount, &E::amount_},
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"IsToBePrinted", Conv::Bool, &E::isToBePrinted_},
            R{"AccountRef", Conv::Ref, &E::account_},
            R{"PayeeEntityRef", Conv::Ref, &E::payee_},
            R{"Address", Conv::Sub, &address},
        };
        return reader;
    }

    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    static bool tax1(const E& e) { return !plimbex::USEdition() && e.tax1Set_; }
    static bool tax2(const E& e) { return !plimbex::USEdition() && e.tax2Set_; }
    // The last argument is a constant false where a bill passes its modify flag, since checks have
    // no modify request. retLines differs in the second argument only.
    static void lines(E& e, xmlBldr& builder) {
        e.ExpenseLinesHeld()->WriteXml(builder, false, false);
        e.ItemLinesOf()->WriteXml(builder, false, false);
    }
    static void retLines(E& e, xmlBldr& builder) {
        e.ExpenseLinesHeld()->WriteXml(builder, true, false);
        e.ItemLinesOf()->WriteXml(builder, true, false);
    }

    // Amount is not in this list, so a value assigned through Amount() is not sent: the request
    // carries the lines. The list order is the element order in the qbXML request and has to stay
    // as the schema wants it.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"AccountRef", Form::RefByName, &E::account_},
            W{"PayeeEntityRef", Form::RefByName, &E::payee_},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"Memo", Form::Text, &E::memo_},
            W{"Address", Form::Sub, &address, When::Always, {}, 1},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
            W{"Tax1Total", Form::Amount, &E::tax1Total_, When::Always, {}, 0, &tax1},
            W{"Tax2Total", Form::Amount, &E::tax2Total_, When::Always, {}, 0, &tax2},
            W{"AmountIncludesVAT", Form::Bool10, &E::amountIncludesVAT_, When::Always, {}, 0, &vatEdition},
        });
    }

    // Carries the Amount that the request lacks, and writes RefNumber without looking at the flag.
    // The tax fields are left out.
    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"AccountRef", Form::RefByName, &E::account_},
            W{"PayeeEntityRef", Form::RefByName, &E::payee_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"Amount", Form::Amount, &E::amount_},
            W{"Memo", Form::Text, &E::memo_},
            W{"Address", Form::Sub, &address, When::Always, {}, 1},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
        });
    }
};

namespace {

// FixedAfterCreation stands where the bill has its version-gated modify rule, and the version
// beside it stays empty. The values are positional, so keep them in the order of TxnShape.
const plimbex::TxnShape kCheck{"Check", pwObjectTypeCheck, plimbex::ChangeGate::FixedAfterCreation, {},
                               false, false, true, false, true, &plimbex::CompanyMaster<::Checks, &::Company::Checks>, false,
                               &plimbex::kFieldTableCalls<CheckFields>};
const plimbex::VendorShape kCheckLines{false, false};

}  // namespace

// Address() hands out this same object, so what a caller changes there goes straight into the
// check without passing a setter of Check.
Check::Check() : VendorTxnEntity(kCheck, kCheckLines), address_(std::make_shared<::Address>()) {}

void Check::IsToBePrinted(bool value) {
    MarkDirty(true);
    isToBePrinted_ = value;
}

void Check::Account(const std::string& value) {
    pxListObjectRef found(pwListAccounts, value);
    auto account = std::dynamic_pointer_cast<::Account>(value.empty() ? nullptr : found.Object());
    // An empty name, an unknown one and an account of another type all end in the same error. The
    // null test must stay first, as the type is read through the pointer. Nothing has been changed
    // yet, so the check keeps its former account.
    if (!account || account->AccountType() != qbBank) RaiseError(0x800407E3, "Invalid account specified");
    MarkDirty(true);
    // Stores the id of the resolved account with the name before the reference moves into the
    // check.
    found.SetListID(account->ListID());
    account_ = std::move(found);
}

void Check::Amount(qv::Currency value) {
    MarkDirty(true);
    amount_ = value;
}

// Works from the current amount at each call. For 40.9999 the raw value 409999 rounds to 4100
// cents, giving "Forty One and 0/100"; the cents get no leading zero.
std::string Check::AmountAsString() const { return plimbex::AmountInWords(amount_); }

// Raises before anything reaches the builder. There is no return statement, so the method relies
// on RaiseObjectError not coming back.
std::int32_t Check::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("Check", "ModRq not supported"); }

void Check::AccountAndNumberChecks() {
    // The setter accepts bank accounts only, but a reply also fills account_ and a new check may
    // have none, so the account is resolved again here. Problems are added to Errors instead of
    // raised, which lets one pass report both an account and a number problem.
    auto account = std::dynamic_pointer_cast<::Account>(account_.FullName().empty() ? nullptr : account_.Object());
    if (!account) Errors()->Add(0x800403F6, "Check", "Invalid account specified");
    else if (account->AccountType() != qbBank)
        Errors()->Add(0x800408FD, "Check", "Checks can only be written against bank accounts");
    // Number 1001 on a check marked for printing is an error; either one alone passes.
    if (!refNumber_.empty() && isToBePrinted_)
        Errors()->Add(0x800408FC, "Check", "You cannot specify a check number for a check to be printed");
}
