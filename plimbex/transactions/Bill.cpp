// A vendor bill's fields, lines, due date and discount, and its add and modify requests.
#include "plimbex/transactions/Bill.h"

#include "plimbex/transactions/Bills.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/pxTerm.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/lists/TermDates.h"
#include "plimbex/lists/Vendor.h"
#include "plimbex/transactions/LineArithmetic.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The bill's elements, copied once from its reply, request and image layouts.
struct BillFields : plimbex::TxnFieldTable<Bill> {
    static const plimbex::fields::Reader<E>& Reader() {
        // Built on the first call and shared by all bills: it holds member pointers, not values.
        // AmountDue lands in amount_, the field that AmountDue() returns and DiscountAmount()
        // works from.
        static const plimbex::fields::Reader<E> reader{
            R{"AmountDue", Conv::Amount, &E::amount_},
            R{"DueDate", Conv::Date, &E::dueDate_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"OpenAmount", Conv::Amount, &E::openAmount_},
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"VendorRef", Conv::Ref, &E::vendor_},
            R{"TermsRef", Conv::Ref, &E::terms_},
            R{"APAccountRef", Conv::Ref, &E::apAccount_},
            R{"IsPaid", Conv::Bool, &E::isPaid_},
            R{"Tax1Total", Conv::Amount, &E::tax1Total_},
            R{"Tax2Total", Conv::Amount, &E::tax2Total_},
            R{"ExchangeRate", Conv::PlainSingle, &E::exchangeRate_},
        };
        return reader;
    }

    // Looks at the flag, not at the text, so an empty number is not by itself a reason to leave
    // the element out. Image writes the number without this condition.
    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    static bool tax1(const E& e) { return !plimbex::USEdition() && e.tax1Set_; }
    static bool tax2(const E& e) { return !plimbex::USEdition() && e.tax2Set_; }
    // A request names each linked transaction by its id alone; retLines instead has the whole list
    // write itself.
    static void links(E& e, xmlBldr& builder) {
        for (const auto& link : *e.LinkedTxnsOf()) builder.CreateElement("LinkToTxnID", link->TxnId());
    }
    // Add and modify requests share this writer, and writingModify_ tells the lines which of the
    // two is being written. Expense lines go before item lines here and in retLines.
    static void lines(E& e, xmlBldr& builder) {
        e.ExpenseLinesHeld()->WriteXml(builder, false, e.writingModify_);
        e.ItemLinesOf()->WriteXml(builder, false, e.writingModify_);
    }
    static void retLines(E& e, xmlBldr& builder) {
        e.LinkedTxnsOf()->WriteXml(builder);
        e.ExpenseLinesHeld()->WriteXml(builder, true, false);
        e.ItemLinesOf()->WriteXml(builder, true, false);
    }

    // Elements are written in the order of this list, and qbXML expects a fixed sequence, so a new
    // field must go in at its schema position. The entries without a name call a function at that
    // point, which puts links and lines between Memo and the tax totals. AmountDue, OpenAmount and
    // IsPaid are read from replies but not sent.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"VendorRef", Form::RefByName, &E::vendor_},
            W{"APAccountRef", Form::RefByName, &E::apAccount_, When::Always, plimbex::qbVersion(2)},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"DueDate", Form::Date, &E::dueDate_},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"Memo", Form::Text, &E::memo_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &links},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
            W{"Tax1Total", Form::Amount, &E::tax1Total_, When::Always, {}, 0, &tax1},
            W{"Tax2Total", Form::Amount, &E::tax2Total_, When::Always, {}, 0, &tax2},
            W{"AmountIncludesVAT", Form::Bool10, &E::amountIncludesVAT_, When::Always, {}, 0, &vatEdition},
        });
    }

    // Unlike the request, this layout carries AmountDue and OpenAmount, has no conditions on its
    // fields, and leaves out the payable account and the tax fields.
    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"VendorRef", Form::RefByName, &E::vendor_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"DueDate", Form::Date, &E::dueDate_},
            W{"AmountDue", Form::Amount, &E::amount_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"Memo", Form::Text, &E::memo_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
            W{"OpenAmount", Form::Amount, &E::openAmount_},
        });
    }
};

namespace {

// The values are positional, so two exchanged booleans would still compile and quietly change how
// bills behave. The last entry is what ties the general transaction code to BillFields.
const plimbex::TxnShape kBill{"Bill", pwObjectTypeBill, plimbex::ChangeGate::ModifyGated, plimbex::kAbove20,
                              false, false, true, true, true, &plimbex::CompanyMaster<::Bills, &::Company::Bills>, false,
                              &plimbex::kFieldTableCalls<BillFields>};
const plimbex::VendorShape kBillVendor{true, true};

}  // namespace

// The base class is constructed first, so txnDate_ already has its value when the due date is
// worked out. A bill dated 25 March starts out due on 4 April, the same result RecalcDueDate gives
// without terms.
Bill::Bill() : VendorTxnEntity(kBill, kBillVendor), dueDate_(plimbex::terms::plusDays(txnDate_, 10)) {}

bool Bill::IsPaid() const {
    // The version check comes before the read, so an older qbXML version raises an error instead
    // of returning the default false as if the bill were unpaid.
    modQBObjLib::RequireVersion(2);
    return isPaid_;
}

// An empty name skips the lookup, and an object that is not a vendor also comes back as null
// through the cast.
std::shared_ptr<::Vendor> Bill::VendorObject() {
    return std::dynamic_pointer_cast<::Vendor>(vendor_.FullName().empty() ? nullptr : vendor_.Object());
}

// A date set here holds only until RecalcDueDate next runs, which new terms or a new transaction
// date bring about.
void Bill::DueDate(const qv::DateValue& value) {
    MarkDirty(true);
    dueDate_ = value;
}

// Gives null for an empty name, an unresolved one, or an object of another type. The caller gets a
// plain pointer with no share in the object, so use it within the call and do not store it.
const pxTerm* Bill::ResolvedTerms() {
    return dynamic_cast<const pxTerm*>(terms_.FullName().empty() ? nullptr : terms_.Object().get());
}

void Bill::Terms(const std::string& value) {
    // The name is resolved in a local reference first, so unknown terms raise while the bill still
    // has its old ones. An empty value neither raises nor clears anything: the method returns with
    // terms and due date unchanged.
    pxListObjectRef found(pwListTerms, value);
    auto object = value.empty() ? nullptr : found.Object();
    if (!dynamic_cast<const pxTerm*>(object.get())) {
        if (!value.empty()) RaiseError(0x800407D4, "Term code does not exist");
        return;
    }
    MarkDirty(true);
    terms_ = std::move(found);
    // Has to follow the assignment, because the calculation resolves terms_ again.
    RecalcDueDate();
}

void Bill::RecalcDueDate() {
    // Standard terms add their days, date-driven terms fall due on their day of this or the next
    // month; without terms a bill is due ten days on.
    const pxTerm* terms = ResolvedTerms();
    dueDate_ = terms ? terms->CalculateDueDate(txnDate_) : plimbex::terms::plusDays(txnDate_, 10);
}

qv::DateValue Bill::DiscountDate() {
    const pxTerm* terms = ResolvedTerms();
    return terms ? terms->CalculateDiscountDate(txnDate_) : ModConvertDtypes::NullDate();
}

qv::Currency Bill::DiscountAmount() {
    const pxTerm* terms = ResolvedTerms();
    if (!terms) return qv::Currency();
    using plimbex::ExactNumber;
    // Percent times amount, divided by a hundred: 2 percent on 150.00 gives 3.00, or 300 cents.
    // ExactNumber carries the product, so no binary rounding creeps in before the step to whole
    // cents.
    const ExactNumber value = (ExactNumber::Of(terms->DiscountPercent()) * ExactNumber::Of(amount_)).Percent() +
                              ExactNumber::Decimal("1", -3, false);
    std::int64_t cents = 0;
    // A result that does not fit the cents integer raises error 6 instead of yielding a wrong
    // discount.
    if (!value.Scaled(2, cents)) throw plimbex::ComError(6, "Plimbex", "Overflow");
    return qv::Currency::fromCents(cents);
}
