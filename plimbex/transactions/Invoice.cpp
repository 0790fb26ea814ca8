// The invoice's elements, terms and due date, line events and checks, and its saved image.
#include "plimbex/transactions/Invoice.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Company.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/items/Items.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/pxItem.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/core/pxTerm.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/transactions/LineArithmetic.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The invoice's elements, copied once from its reply, request and image layouts.
struct InvoiceFields : plimbex::TxnFieldTable<Invoice> {
    // The address rows need a reference to the sub-record, which lies behind a pointer; neither
    // accessor tests it, so BillTo() and ShipTo() have to yield an object.
    static EntitySubRecord& billTo(E& e) { return *e.BillTo(); }
    static EntitySubRecord& shipTo(E& e) { return *e.ShipTo(); }
    // Naming an inherited member as &E::x still gives a pointer typed for the class that declares
    // it, which does not match a row expecting a member of Invoice. Returning it from here
    // performs the implicit conversion from base to derived; the member it points at stays the
    // same.
    template <class T>
    static T E::*of(T SalesTxnEntity::*m) { return m; }

    // Values go straight into the members, without the lets and their recalculations. The due
    // date, discount and balance of a read invoice are therefore those of the reply and not ones
    // worked out by ApplyTerms or AfterTotals. The table is built once and shared by all invoices.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"AppliedAmount", Conv::Amount, &E::appliedAmount_},
            R{"BalanceRemaining", Conv::Amount, &E::balanceRemaining_},
            R{"SalesTaxPercentage", Conv::Amount, of(&E::salesTaxPercentage_)},
            R{"SalesTaxTotal", Conv::Amount, of(&E::salesTaxTotal_)},
            R{"Subtotal", Conv::Amount, of(&E::subtotal_)},
            R{"SuggestedDiscountAmount", Conv::Amount, &E::suggestedDiscountAmount_},
            R{"Tax1Total", Conv::Amount, &E::tax1Total_},
            R{"Tax2Total", Conv::Amount, &E::tax2Total_},
            R{"DueDate", Conv::Date, &E::dueDate_},
            R{"ShipDate", Conv::Date, &E::shipDate_},
            R{"SuggestedDiscountDate", Conv::Date, &E::suggestedDiscountDate_},
            R{"FOB", Conv::Text, &E::fob_},
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"PONumber", Conv::Text, &E::poNumber_},
            R{"Other", Conv::Text, &E::other_},
            R{"IsFinanceCharge", Conv::Bool, &E::isFinanceCharge_},
            R{"IsPending", Conv::Bool, &E::isPending_},
            R{"IsToBePrinted", Conv::Bool, &E::isToBePrinted_},
            R{"IsPaid", Conv::Bool, &E::isPaid_},
            R{"IsToBeEmailed", Conv::Bool, &E::isToBeEmailed_},
            R{"ExchangeRate", Conv::PlainSingle, &E::exchangeRate_},
            R{"TermsRef", Conv::Ref, &E::terms_},
            R{"ShipMethodRef", Conv::Ref, &E::shipMethod_},
            R{"ItemSalesTaxRef", Conv::Ref, of(&E::salesTaxItem_)},
            R{"SalesRepRef", Conv::Ref, &E::salesRep_},
            R{"ClassRef", Conv::Ref, &E::class_},
            R{"CustomerRef", Conv::Ref, of(&E::customer_)},
            R{"CustomerMsgRef", Conv::Ref, &E::customerMessage_},
            R{"ARAccountRef", Conv::Ref, &E::arAccount_},
            R{"CustomerSalesTaxCodeRef", Conv::Ref, of(&E::salesTaxCode_)},
            R{"TemplateRef", Conv::Ref, &E::template_},
            R{"BillAddress", Conv::Sub, &billTo},
            R{"ShipAddress", Conv::Sub, &shipTo},
        };
        return reader;
    }

    // In Body each address has two rows that differ in their numeric argument and in this
    // condition. As adding and modifying are opposites, exactly one row of each pair applies;
    // dropping a condition would write the address twice.
    static bool adding(const E& e) { return !e.writingModify_; }
    static bool modifying(const E& e) { return e.writingModify_; }
    // A flag decides here and not the text, so the condition does not depend on whether the number
    // is empty.
    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    // The tax totals need both a non-US edition and a value that was set; either one alone leaves
    // the element out.
    static bool tax1(const E& e) { return !plimbex::USEdition() && e.tax1Set_; }
    static bool tax2(const E& e) { return !plimbex::USEdition() && e.tax2Set_; }
    // Decides whether ItemSalesTaxRef is sent, and looks at the company's preferences, not at the
    // invoice: the US edition, an open company and a non-empty default tax item are all required.
    // With an empty default the element stays out.
    static bool defaultTaxItem(const E&) {
        const auto& company = plimbex::session().company;
        // The order matters: company is tested before its preferences are used, so having no
        // company gives false and not a null dereference.
        return plimbex::USEdition() && company && !company->Preferences()->DefaultItemSalesTax().empty();
    }
    // The lines follow the header's add or modify choice, so both parts of a request have the same
    // form.
    static void lines(E& e, xmlBldr& builder) { e.ItemLinesOf()->WriteXml(builder, false, e.writingModify_); }
    // Linked transactions come before the lines, as in a qbXML invoice reply. The lines are
    // written in reply form and never as a modify.
    static void retLines(E& e, xmlBldr& builder) {
        e.LinkedTxnsOf()->WriteXml(builder);
        e.ItemLinesOf()->WriteXml(builder, true, false);
    }

    // One table serves add and modify, so writingModify_ must be right before it runs. The rows
    // follow the fixed element sequence of qbXML, and a new one has to go in at its place.
    // Calculated values, such as Subtotal, AppliedAmount and BalanceRemaining, are not sent.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, of(&E::customer_)},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"ARAccountRef", Form::RefByName, &E::arAccount_},
            W{"TemplateRef", Form::RefByName, &E::template_, When::Always, plimbex::qbVersion(3)},
            W{"TxnDate", Form::Date, &E::txnDate_, When::Set},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1, &adding},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 0, &modifying},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1, &adding},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 0, &modifying},
            W{"IsPending", Form::Bool10, &E::isPending_},
            W{"PONumber", Form::Text, &E::poNumber_},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"DueDate", Form::Date, &E::dueDate_, When::Set},
            W{"SalesRepRef", Form::RefByName, &E::salesRep_},
            W{"FOB", Form::Text, &E::fob_},
            W{"ShipDate", Form::Date, &E::shipDate_, When::Set},
            W{"ShipMethodRef", Form::RefByName, &E::shipMethod_},
            W{"ItemSalesTaxRef", Form::RefByName, of(&E::salesTaxItem_), When::Always, {}, 0, &defaultTaxItem},
            W{"Memo", Form::Text, &E::memo_},
            W{"CustomerMsgRef", Form::RefByName, &E::customerMessage_},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_},
            W{"IsToBeEmailed", Form::Bool10, &E::isToBeEmailed_, When::Always, plimbex::qbVersion(6)},
            W{"CustomerSalesTaxCodeRef", Form::RefByName, of(&E::salesTaxCode_), When::Always, {}, 0, &us},
            W{"CustomerTaxCodeRef", Form::RefByName, of(&E::cdnTaxCode_), When::Always, {}, 0, &nonUS},
            W{"Other", Form::Text, &E::other_, When::Always, plimbex::qbVersion(6)},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
            W{"Tax1Total", Form::Amount, &E::tax1Total_, When::Always, {}, 0, &tax1},
            W{"Tax2Total", Form::Amount, &E::tax2Total_, When::Always, {}, 0, &tax2},
            W{"AmountIncludesVAT", Form::Bool10, &E::amountIncludesVAT_, When::Always, {}, 0, &vatEdition},
        });
    }

    // Writes the invoice as a reply would show it, with the calculated amounts that Body omits. No
    // row depends on the edition, the version or the modify flag, so the same fields give the same
    // image everywhere.
    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, of(&E::customer_)},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"ARAccountRef", Form::RefByName, &E::arAccount_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
            W{"IsPending", Form::Bool10, &E::isPending_},
            W{"IsFinanceCharge", Form::Bool10, &E::isFinanceCharge_},
            W{"PONumber", Form::Text, &E::poNumber_},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"DueDate", Form::Date, &E::dueDate_},
            W{"SalesRepRef", Form::RefByName, &E::salesRep_},
            W{"FOB", Form::Text, &E::fob_},
            W{"ShipDate", Form::Date, &E::shipDate_},
            W{"ShipMethodRef", Form::RefByName, &E::shipMethod_},
            W{"Subtotal", Form::Amount, of(&E::subtotal_)},
            W{"ItemSalesTaxRef", Form::RefByName, of(&E::salesTaxItem_)},
            W{"SalesTaxPercentage", Form::Amount, of(&E::salesTaxPercentage_)},
            W{"SalesTaxTotal", Form::Amount, of(&E::salesTaxTotal_)},
            W{"AppliedAmount", Form::Amount, &E::appliedAmount_},
            W{"BalanceRemaining", Form::Amount, &E::balanceRemaining_},
            W{"Memo", Form::Text, &E::memo_},
            W{"CustomerMsgRef", Form::RefByName, &E::customerMessage_},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_},
            W{"CustomerSalesTaxCodeRef", Form::RefByName, of(&E::salesTaxCode_)},
            W{"SuggestedDiscountAmount", Form::Amount, &E::suggestedDiscountAmount_},
            W{"SuggestedDiscountDate", Form::Date, &E::suggestedDiscountDate_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
        });
    }
};

namespace {

// Ties InvoiceFields to the shared transaction code through its last entry. The entries are
// positional, and the unnamed flags must keep their order. The version entry that goes with
// ModifyGated is kAbove20 here, where estimates have 3.0.
const plimbex::TxnShape kInvoice{"Invoice", pwObjectTypeInvoice, plimbex::ChangeGate::ModifyGated, plimbex::kAbove20,
                                 true, true, true, true, false, &plimbex::CompanyMaster<::Invoices, &::Company::Invoices>, true,
                                 &plimbex::kFieldTableCalls<InvoiceFields>};
const plimbex::SalesShape kInvoiceSales{true, true, true, true, true};

}  // namespace

Invoice::Invoice() : SalesTxnEntity(kInvoice, kInvoiceSales) { TakeOrderPreferences(); }

// The version requirement comes before the answer, so that a plain false is not handed out where
// the paid state is not supported.
bool Invoice::IsPaid() const {
    modQBObjLib::RequireVersion(2);
    return isPaid_;
}

// If SetTerms returns null, the dates and the discount stay as they were.
void Invoice::Terms(const std::string& value) {
    if (const pxTerm* terms = SetTerms(value)) ApplyTerms(*terms);
}

// Shared by Terms and AfterTxnDate, so that a change of either the terms or the date gives the
// same result. It overwrites due and discount dates set by hand before.
void Invoice::ApplyTerms(const pxTerm& terms) {
    dueDate_ = terms.CalculateDueDate(txnDate_);
    suggestedDiscountDate_ = terms.CalculateDiscountDate(txnDate_);
    // The percentage is multiplied exactly and turned into currency only once, at the end. Terms
    // of 2 percent on a balance of 500.00 give 2 * 500 = 1000, and Percent() makes that 10.00. A
    // balance of zero gives a discount of zero, until AfterTotals works it out again.
    suggestedDiscountAmount_ =
        (plimbex::ExactNumber::Of(terms.DiscountPercent()) * plimbex::ExactNumber::Of(balanceRemaining_)).Percent().ToCurrency();
}

void Invoice::AfterTxnDate() {
    // The terms count from the invoice's date: a date set after them (the customer brings its
    // terms before the date is given) moves the due and discount dates with it.
    if (const auto* terms = dynamic_cast<const pxTerm*>(namedObject(terms_).get())) ApplyTerms(*terms);
}

void Invoice::AfterTotals() {
    // Refreshes the discount from the new subtotal; without resolved terms the earlier amount
    // stays. A subtotal of 800.00 at 2 percent gives 16.00.
    if (const auto* terms = dynamic_cast<const pxTerm*>(namedObject(terms_).get()))
        suggestedDiscountAmount_ =
            (plimbex::ExactNumber::Of(subtotal_) * plimbex::ExactNumber::Of(terms->DiscountPercent())).Percent().ToCurrency();
    balanceRemaining_ = subtotal_ - appliedAmount_;
}

// Only the no-quantity event is handled here. Every other event has to go on to the base class, or
// its handling of the lines would be lost.
void Invoice::OnLineEvent(pwEnumEventTypes id, std::string& param) {
    if (id == pwEventNoQuantity) {
        const auto& company = plimbex::session().company;
        // The tests run from cheap to costly and each protects the next: no handler, no company,
        // or a name in param that is not in the item list ends the event silently. ItemExists has
        // to precede Item, which is asked only for a listed name.
        if (!noQuantity_ || !company || !company->Items()->ItemExists(param)) return;
        // The handler receives a pxItem pointer, which is null when the listed object is of
        // another type.
        auto item = std::dynamic_pointer_cast<pxItem>(company->Items()->Item(param));
        noQuantity_(item);
    } else {
        SalesTxnEntity::OnLineEvent(id, param);
    }
}

void Invoice::FieldChecks() { AccountAndCustomerChecks(); }

// Compares the currency of the receivables account with that of the customer, outside the US
// edition only. A mismatch is added to Errors() and not raised: a customer in euros on an account
// in pounds gives one entry under "Customer".
void Invoice::AlwaysChecks() {
    if (plimbex::USEdition()) return;
    // Without both an account and a customer there is nothing to compare; the field checks
    // report an unresolved name where they apply.
    auto account = std::dynamic_pointer_cast<::Account>(arAccount_.FullName().empty() ? nullptr : arAccount_.Object());
    // As with the account, an empty name is caught before Object() is called, so no look-up is
    // made for it. A null from either side skips the comparison below.
    auto customer = std::dynamic_pointer_cast<::Customer>(customer_.FullName().empty() ? nullptr : customer_.Object());
    if (account && customer && customer->CurrencyType() != account->CurrencyType())
        Errors()->Add(0x800407F3, "Customer", "The currencies of your account and customer/vendor must match.");
}

// Collects up to three responses in one builder and writes the file at the end, so a step that
// raises leaves no partly written file from this call.
std::int32_t Invoice::SaveAsTessaly(const std::string& FilePath) {
    xmlBldr builder;
    builder.IOClear();
    // Terms that do not resolve leave their response out; the company and the invoice follow.
    auto terms = std::dynamic_pointer_cast<pxBase>(terms_.FullName().empty() ? nullptr : terms_.Object());
    // The numbers are fixed and not counted: without terms, number 1 is missing, while the company
    // remains 2 and the invoice 3.
    if (terms) builder.InsertQueryRs(*terms, 1);
    const auto& company = plimbex::session().company;
    // Stops before the file is touched when no company is open, since the next line dereferences
    // it.
    if (!company) throw plimbex::ComError(91, "Plimbex", "Object variable or With block variable not set");
    company->XMLVendorQueryRs(builder, 2);
    builder.InsertQueryRs(*this, 3);
    builder.SaveToFile(FilePath);
    return 0;
}
