// A sales order's fields, addresses, lines and sales-tax totals, and its add and modify requests.
#include "plimbex/transactions/SalesOrder.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxTerm.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/transactions/SalesOrders.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The order's elements, copied once from its reply, request and image layouts.
struct SalesOrderFields : plimbex::TxnFieldTable<SalesOrder> {
    // The address rows go through the accessors instead of a member pointer, so the reader and
    // both writers work on the same record the caller sees. The accessor must return a non-null
    // pointer, as it is dereferenced at once.
    static EntitySubRecord& billTo(E& e) { return *e.BillTo(); }
    static EntitySubRecord& shipTo(E& e) { return *e.ShipTo(); }
    // Naming an inherited member through E still yields a pointer to a member of SalesTxnEntity.
    // This turns it into a pointer to a member of E, which the rows are typed on. Members the
    // order declares itself, such as isFullyInvoiced_, go in without it.
    template <class T>
    static T E::*of(T SalesTxnEntity::*m) { return m; }

    static const plimbex::fields::Reader<E>& Reader() {
        // Built on the first call and shared by all orders afterwards, so it may hold only member
        // pointers and functions, never the state of one order. Subtotal, the sales tax percentage
        // and total, TotalAmount and IsFullyInvoiced are read here but have no row in Body: they
        // come from the reply and are not sent back.
        static const plimbex::fields::Reader<E> reader{
            R{"RefNumber", Conv::Text, of(&E::refNumber_)},
            R{"FOB", Conv::Text, of(&E::fob_)},
            R{"Memo", Conv::Text, of(&E::memo_)},
            R{"PONumber", Conv::Text, of(&E::poNumber_)},
            R{"Other", Conv::Text, of(&E::other_)},
            R{"DueDate", Conv::Date, of(&E::dueDate_)},
            R{"ShipDate", Conv::Date, of(&E::shipDate_)},
            R{"Subtotal", Conv::Amount, of(&E::subtotal_)},
            R{"SalesTaxPercentage", Conv::Amount, of(&E::salesTaxPercentage_)},
            R{"SalesTaxTotal", Conv::Amount, of(&E::salesTaxTotal_)},
            R{"TotalAmount", Conv::Amount, &E::total_},
            R{"IsFullyInvoiced", Conv::Bool, &E::isFullyInvoiced_},
            R{"IsManuallyClosed", Conv::Bool, &E::isManuallyClosed_},
            R{"IsToBePrinted", Conv::Bool, of(&E::isToBePrinted_)},
            R{"IsToBeEmailed", Conv::Bool, of(&E::isToBeEmailed_)},
            R{"CustomerRef", Conv::Ref, of(&E::customer_)},
            R{"ClassRef", Conv::Ref, of(&E::class_)},
            R{"TermsRef", Conv::Ref, of(&E::terms_)},
            R{"SalesRepRef", Conv::Ref, of(&E::salesRep_)},
            R{"ShipMethodRef", Conv::Ref, of(&E::shipMethod_)},
            R{"ItemSalesTaxRef", Conv::Ref, of(&E::salesTaxItem_)},
            R{"CustomerMsgRef", Conv::Ref, of(&E::customerMessage_)},
            R{"CustomerSalesTaxCodeRef", Conv::Ref, of(&E::salesTaxCode_)},
            R{"TemplateRef", Conv::Ref, of(&E::template_)},
            R{"BillAddress", Conv::Sub, &billTo},
            R{"ShipAddress", Conv::Sub, &shipTo},
        };
        return reader;
    }

    // Condition of the RefNumber row in Body. The reader fills refNumber_ without touching this
    // flag; the RefNumber let sets it.
    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    // Passes writingModify_ on, so the lines know whether they are written for an add or a modify;
    // the image variant below passes fixed flags instead.
    static void lines(E& e, xmlBldr& builder) { e.ItemLinesOf()->WriteXml(builder, false, e.writingModify_); }
    // For the image: linked transactions come first, then the lines.
    static void retLines(E& e, xmlBldr& builder) {
        e.LinkedTxnsOf()->WriteXml(builder);
        e.ItemLinesOf()->WriteXml(builder, true, false);
    }

    // Elements are written in table order, and qbXML expects a fixed element order, so a new row
    // has to go in its proper place and not at the end. Rows may carry a condition: the due and
    // ship dates are written when set, RefNumber once assigned, and the nonUS and us conditions
    // choose between the two customer tax code elements. The lines close the body.
    static void Body(E& e, xmlBldr& builder) {
        // Version gate for the IsToBeEmailed and Other rows; TemplateRef has a lower one, 3.
        const qv::Currency v60 = plimbex::qbVersion(6);
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, of(&E::customer_)},
            W{"ClassRef", Form::RefByName, of(&E::class_)},
            W{"TemplateRef", Form::RefByName, of(&E::template_), When::Always, plimbex::qbVersion(3)},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, of(&E::refNumber_), When::Always, {}, 0, &refNumberSet},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
            W{"PONumber", Form::Text, of(&E::poNumber_)},
            W{"TermsRef", Form::RefByName, of(&E::terms_)},
            W{"DueDate", Form::Date, of(&E::dueDate_), When::Set},
            W{"SalesRepRef", Form::RefByName, of(&E::salesRep_)},
            W{"FOB", Form::Text, of(&E::fob_)},
            W{"ShipDate", Form::Date, of(&E::shipDate_), When::Set},
            W{"ShipMethodRef", Form::RefByName, of(&E::shipMethod_)},
            // The order's own tax item, whatever the company's default.
            W{"ItemSalesTaxRef", Form::RefByName, of(&E::salesTaxItem_)},
            W{"IsManuallyClosed", Form::BoolTF, &E::isManuallyClosed_},
            W{"Memo", Form::Text, of(&E::memo_)},
            W{"CustomerMsgRef", Form::RefByName, of(&E::customerMessage_)},
            W{"IsToBePrinted", Form::BoolTF, of(&E::isToBePrinted_)},
            W{"IsToBeEmailed", Form::BoolTF, of(&E::isToBeEmailed_), When::Always, v60},
            W{"CustomerTaxCodeRef", Form::RefByName, of(&E::cdnTaxCode_), When::Always, {}, 0, &nonUS},
            W{"CustomerSalesTaxCodeRef", Form::RefByName, of(&E::salesTaxCode_), When::Always, {}, 0, &us},
            W{"Other", Form::Text, of(&E::other_), When::Always, v60},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
        });
    }

    // Unlike Body, this has no version gates or edition conditions, and it writes RefNumber and
    // the dates without asking whether they were set. It adds the amounts and the fully invoiced
    // flag, and leaves out TemplateRef, IsToBeEmailed and Other. A field meant for reply, request
    // and image needs a row in all three tables.
    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, of(&E::customer_)},
            W{"ClassRef", Form::RefByName, of(&E::class_)},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, of(&E::refNumber_)},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
            W{"PONumber", Form::Text, of(&E::poNumber_)},
            W{"TermsRef", Form::RefByName, of(&E::terms_)},
            W{"DueDate", Form::Date, of(&E::dueDate_)},
            W{"SalesRepRef", Form::RefByName, of(&E::salesRep_)},
            W{"FOB", Form::Text, of(&E::fob_)},
            W{"ShipDate", Form::Date, of(&E::shipDate_)},
            W{"ShipMethodRef", Form::RefByName, of(&E::shipMethod_)},
            W{"Subtotal", Form::Amount, of(&E::subtotal_)},
            W{"ItemSalesTaxRef", Form::RefByName, of(&E::salesTaxItem_)},
            W{"SalesTaxPercentage", Form::Amount, of(&E::salesTaxPercentage_)},
            W{"SalesTaxTotal", Form::Amount, of(&E::salesTaxTotal_)},
            W{"IsManuallyClosed", Form::BoolTF, &E::isManuallyClosed_},
            W{"IsFullyInvoiced", Form::BoolTF, &E::isFullyInvoiced_},
            W{"Memo", Form::Text, of(&E::memo_)},
            W{"CustomerMsgRef", Form::RefByName, of(&E::customerMessage_)},
            W{"IsToBePrinted", Form::BoolTF, of(&E::isToBePrinted_)},
            W{"CustomerSalesTaxCodeRef", Form::RefByName, of(&E::salesTaxCode_)},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
        });
    }
};

namespace {

// The base class reaches the tables above through the last entry, kFieldTableCalls. The values are
// positional and several neighbours are plain bools, so two swapped by mistake would still
// compile; check them against the declaration of TxnShape.
const plimbex::TxnShape kSalesOrder{"SalesOrder", pwObjectTypeSalesOrder, plimbex::ChangeGate::ModifyGated,
                                    plimbex::qbVersion(3), true, false, true, true, false,
                                    &plimbex::CompanyMaster<::SalesOrders, &::Company::SalesOrders>, false,
                                    &plimbex::kFieldTableCalls<SalesOrderFields>};
const plimbex::SalesShape kSalesOrderSales{false, true, false, true, true};

}  // namespace

// The preferences are taken in the body, after the base and all member initialisers have run, so
// no initialiser can overwrite what they set.
SalesOrder::SalesOrder() : SalesTxnEntity(kSalesOrder, kSalesOrderSales) { TakeOrderPreferences(); }

void SalesOrder::Terms(const std::string& value) {
    // SetTerms returns null when there is no term to apply, and the due date then stays as it was.
    // The date is worked out once, from the transaction date held now, so TxnDate should be set
    // before Terms.
    if (const pxTerm* terms = SetTerms(value)) dueDate_ = terms->CalculateDueDate(txnDate_);
}

// MarkDirty runs first, so if it raises, neither the number nor the flag has changed. An empty
// value sets the flag as well, and the RefNumber row then passes its condition with empty text.
void SalesOrder::RefNumber(const std::string& value) {
    MarkDirty(false);
    refNumber_ = value;
    refNumberSet_ = true;
}

// Changes the object and its image; Body has no row for this flag, so the value is not part of a
// request.
void SalesOrder::IsFullyInvoiced(bool value) {
    MarkDirty(true);
    isFullyInvoiced_ = value;
}

// Unlike IsFullyInvoiced, this flag has a row in Body and goes out with the request.
void SalesOrder::IsManuallyClosed(bool value) {
    MarkDirty(true);
    isManuallyClosed_ = value;
}

// The customer check is the sole field check the order adds here.
void SalesOrder::FieldChecks() { CustomerCheck(); }
