// An estimate's fields, lines and sales tax, and its add and modify requests.
#include "plimbex/transactions/Estimate.h"

#include "plimbex/core/Company.h"
#include "plimbex/transactions/Estimates.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxTerm.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The estimate's elements, copied once from its reply, request and image layouts.
struct EstimateFields : plimbex::TxnFieldTable<Estimate> {
    // All three tables reach the address through this accessor, since it is a sub-record behind
    // BillTo() and not a member a row could point at. The result is dereferenced without a test,
    // so BillTo() has to yield an object.
    static EntitySubRecord& billTo(E& e) { return *e.BillTo(); }

    // Maps each reply element to its member. The rows name members and not lets, so reading
    // TermsRef does not recalculate the due date: the DueDate of the reply stands. In the same way
    // TotalAmount replaces the sum that AfterSalesTax works out. The table is a function-local
    // static, built on the first call and shared by all estimates.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"DueDate", Conv::Date, &E::dueDate_},
            R{"FOB", Conv::Text, &E::fob_},
            R{"IsToBePrinted", Conv::Bool, &E::isToBePrinted_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"PONumber", Conv::Text, &E::poNumber_},
            R{"CustomerSalesTaxCodeRef", Conv::Ref, &E::salesTaxCode_},
            R{"ClassRef", Conv::Ref, &E::class_},
            R{"CustomerRef", Conv::Ref, &E::customer_},
            R{"CustomerMsgRef", Conv::Ref, &E::customerMessage_},
            R{"ItemSalesTaxRef", Conv::Ref, &E::salesTaxItem_},
            R{"SalesRepRef", Conv::Ref, &E::salesRep_},
            R{"TermsRef", Conv::Ref, &E::terms_},
            R{"TemplateRef", Conv::Ref, &E::template_},
            R{"BillAddress", Conv::Sub, &billTo},
            R{"SalesTaxPercentage", Conv::Amount, &E::salesTaxPercentage_},
            R{"SalesTaxTotal", Conv::Amount, &E::salesTaxTotal_},
            R{"Subtotal", Conv::Amount, &E::subtotal_},
            R{"TotalAmount", Conv::Amount, &E::total_},
            R{"IsActive", Conv::Bool, &E::isActive_},
            R{"IsToBeEmailed", Conv::Bool, &E::isToBeEmailed_},
            R{"Other", Conv::Text, &E::other_},
        };
        return reader;
    }

    // adding and modifying are exact opposites, so of the two TemplateRef rows in Body one applies
    // to any request and never both.
    static bool adding(const E& e) { return !e.writingModify_; }
    static bool modifying(const E& e) { return e.writingModify_; }
    // RefNumber is governed by a flag and not by its text, so the condition does not depend on
    // whether the number is empty.
    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    // Both conditions must hold: an edition other than the US one, and a tax total that was set. A
    // US request therefore never carries Tax1Total or Tax2Total, even when the flags are on.
    static bool tax1(const E& e) { return !plimbex::USEdition() && e.tax1Set_; }
    static bool tax2(const E& e) { return !plimbex::USEdition() && e.tax2Set_; }
    // Hands the header's add or modify choice on to the lines, so that one request does not mix
    // the two forms.
    static void lines(E& e, xmlBldr& builder) { e.ItemLinesOf()->WriteXml(builder, false, e.writingModify_); }
    // The image takes the lines in their reply form and never as a modify, whatever writingModify_
    // says.
    static void retLines(E& e, xmlBldr& builder) { e.ItemLinesOf()->WriteXml(builder, true, false); }

    // Serves both the add and the modify request; writingModify_ has to be set beforehand, as the
    // template rows and the lines depend on it. Totals such as Subtotal and TotalAmount are left
    // out, being results and not input.
    static void Body(E& e, xmlBldr& builder) {
        const qv::Currency v30 = plimbex::qbVersion(3);
        // qbXML expects the elements of a request in a fixed sequence, so a new row belongs at its
        // place in that sequence and not simply at the end.
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"ClassRef", Form::RefByName, &E::class_},
            // A modify names the template by its full name, also an empty one.
            W{"TemplateRef", Form::RefByName, &E::template_, When::Always, v30, 0, &adding},
            W{"TemplateRef", Form::RefForced, &E::template_, When::Always, v30, 0, &modifying},
            W{"TxnDate", Form::Date, &E::txnDate_, When::Set},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
            W{"IsActive", Form::Bool10, &E::isActive_, When::Always, v30},
            W{"PONumber", Form::Text, &E::poNumber_},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"DueDate", Form::Date, &E::dueDate_, When::Set},
            W{"SalesRepRef", Form::RefByName, &E::salesRep_},
            W{"FOB", Form::Text, &E::fob_},
            W{"ItemSalesTaxRef", Form::RefByName, &E::salesTaxItem_},
            W{"Memo", Form::Text, &E::memo_},
            W{"CustomerMsgRef", Form::RefByName, &E::customerMessage_},
            W{"CustomerTaxCodeRef", Form::RefByName, &E::cdnTaxCode_, When::Always, {}, 0, &nonUS},
            W{"CustomerSalesTaxCodeRef", Form::RefByName, &E::salesTaxCode_, When::Always, {}, 0, &us},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
            W{"Tax1Total", Form::Amount, &E::tax1Total_, When::Always, {}, 0, &tax1},
            W{"Tax2Total", Form::Amount, &E::tax2Total_, When::Always, {}, 0, &tax2},
        });
    }

    // Unlike Body this has no edition, version or modify conditions, and it includes the
    // calculated subtotal, tax and total. The dates have no When::Set here.
    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
            W{"PONumber", Form::Text, &E::poNumber_},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"DueDate", Form::Date, &E::dueDate_},
            W{"SalesRepRef", Form::RefByName, &E::salesRep_},
            W{"FOB", Form::Text, &E::fob_},
            W{"Subtotal", Form::Amount, &E::subtotal_},
            W{"ItemSalesTaxRef", Form::RefByName, &E::salesTaxItem_},
            W{"SalesTaxPercentage", Form::Amount, &E::salesTaxPercentage_},
            W{"SalesTaxTotal", Form::Amount, &E::salesTaxTotal_},
            W{"TotalAmount", Form::Amount, &E::total_},
            W{"Memo", Form::Text, &E::memo_},
            W{"CustomerMsgRef", Form::RefByName, &E::customerMessage_},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_},
            W{"CustomerSalesTaxCodeRef", Form::RefByName, &E::salesTaxCode_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
        });
    }
};

namespace {

// The last entry is the only link between the shared transaction code and EstimateFields; without
// it the tables above would not be reached. The version entry, 3.0, goes with ModifyGated.
const plimbex::TxnShape kEstimate{"Estimate", pwObjectTypeEstimate, plimbex::ChangeGate::ModifyGated,
                                  plimbex::qbVersion(3), true, true, true, true, true, &plimbex::CompanyMaster<::Estimates, &::Company::Estimates>, false,
                                  &plimbex::kFieldTableCalls<EstimateFields>};
const plimbex::SalesShape kEstimateSales{false, true, false, false, true};

}  // namespace

Estimate::Estimate() : SalesTxnEntity(kEstimate, kEstimateSales) { BillTo(); }

// A null result from SetTerms leaves the due date alone. Otherwise the date is counted from the
// transaction date held at this moment and overwrites a due date set earlier. The customer's terms
// also arrive here, through TakeCustomerTerms.
void Estimate::Terms(const std::string& value) {
    if (const pxTerm* terms = SetTerms(value)) dueDate_ = terms->CalculateDueDate(txnDate_);
}

void Estimate::IsActive(bool value) {
    // Comes before the store because it can refuse the change by raising; isActive_ then keeps its
    // old value.
    MarkDirty(true);
    isActive_ = value;
}

// An estimate has no receivables account among its elements, so only the customer is checked,
// where an invoice checks both.
void Estimate::FieldChecks() { CustomerCheck(); }
