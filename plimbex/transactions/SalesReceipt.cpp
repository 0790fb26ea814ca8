// A sales receipt's fields, payment, lines and sales tax, and its add request.
#include "plimbex/transactions/SalesReceipt.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/transactions/SalesReceipts.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The receipt's elements, copied once from its reply, request and image layouts.
struct SalesReceiptFields : plimbex::TxnFieldTable<SalesReceipt> {
    // BillTo and ShipTo create their address on first use, so the dereference cannot meet a null
    // pointer. The receipt keeps the shared pointer, which keeps the returned reference valid for
    // the table code.
    static EntitySubRecord& billTo(E& e) { return *e.BillTo(); }
    static EntitySubRecord& shipTo(E& e) { return *e.ShipTo(); }

    // Built once, on the first call, and shared by all receipts afterwards. The rows point at data
    // members and not at setters, so a value taken from a reply leaves refNumberSet_, tax1Set_ and
    // tax2Set_ as they were. The TotalAmount row fills the field that Total() returns.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"CheckNumber", Conv::Text, &E::checkNumber_},
            R{"DueDate", Conv::Date, &E::dueDate_},
            R{"FOB", Conv::Text, &E::fob_},
            R{"IsPending", Conv::Bool, &E::isPending_},
            R{"IsToBePrinted", Conv::Bool, &E::isToBePrinted_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"SalesTaxPercentage", Conv::Amount, &E::salesTaxPercentage_},
            R{"SalesTaxTotal", Conv::Amount, &E::salesTaxTotal_},
            R{"Subtotal", Conv::Amount, &E::subtotal_},
            R{"TotalAmount", Conv::Amount, &E::total_},
            R{"ShipDate", Conv::Date, &E::shipDate_},
            R{"ClassRef", Conv::Ref, &E::class_},
            R{"CustomerRef", Conv::Ref, &E::customer_},
            R{"CustomerMsgRef", Conv::Ref, &E::customerMessage_},
            R{"CustomerSalesTaxCodeRef", Conv::Ref, &E::salesTaxCode_},
            R{"DepositToAccountRef", Conv::Ref, &E::depositToAccount_},
            R{"PaymentMethodRef", Conv::Ref, &E::paymentMethod_},
            R{"SalesRepRef", Conv::Ref, &E::salesRep_},
            R{"ShipMethodRef", Conv::Ref, &E::shipMethod_},
            R{"ItemSalesTaxRef", Conv::Ref, &E::salesTaxItem_},
            R{"TemplateRef", Conv::Ref, &E::template_},
            R{"BillAddress", Conv::Sub, &billTo},
            R{"ShipAddress", Conv::Sub, &shipTo},
            R{"Tax1Total", Conv::Amount, &E::tax1Total_},
            R{"Tax2Total", Conv::Amount, &E::tax2Total_},
            R{"ExchangeRate", Conv::PlainSingle, &E::exchangeRate_},
            R{"IsToBeEmailed", Conv::Bool, &E::isToBeEmailed_},
            R{"Other", Conv::Text, &E::other_},
        };
        return reader;
    }

    // The flag decides, not the text: a number assigned as empty still counts as assigned, while
    // one that only came from a reply does not.
    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    // Needs a non-US edition and an assignment through the setter. For example, a reply with a tax
    // of 5.00 fills tax1Total_ but leaves tax1Set_ false, so that amount is not sent back.
    static bool tax1(const E& e) { return !plimbex::USEdition() && e.tax1Set_; }
    static bool tax2(const E& e) { return !plimbex::USEdition() && e.tax2Set_; }
    // Looks at the company's preference and not at the receipt. With no company in the session, or
    // no default tax item in its preferences, the ItemSalesTaxRef row is left out.
    static bool defaultTaxItem(const E&) {
        const auto& company = plimbex::session().company;
        return company && !company->Preferences()->DefaultItemSalesTax().empty();
    }
    // The item lines write themselves, so the tables reach them through a Call row without an
    // element name. The request and the image differ only in the first flag.
    static void lines(E& e, xmlBldr& builder) { e.ItemLinesOf()->WriteXml(builder, false, false); }
    static void retLines(E& e, xmlBldr& builder) { e.ItemLinesOf()->WriteXml(builder, true, false); }

    // qbXML prescribes the order of elements, so a new row belongs at its place in that order and
    // not simply at the end. Predicates hold back rows that depend on the edition or on an
    // assignment, and the version column does so for TemplateRef, IsToBeEmailed and Other.
    // Subtotal, SalesTaxTotal and TotalAmount are absent here: they are read from replies and
    // written only to the image.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"TemplateRef", Form::RefByName, &E::template_, When::Always, plimbex::qbVersion(3)},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
            W{"IsPending", Form::Bool10, &E::isPending_},
            W{"CheckNumber", Form::Text, &E::checkNumber_},
            W{"PaymentMethodRef", Form::RefByName, &E::paymentMethod_},
            W{"DueDate", Form::Date, &E::dueDate_, When::Set},
            W{"SalesRepRef", Form::RefByName, &E::salesRep_},
            W{"ShipDate", Form::Date, &E::shipDate_, When::Set},
            W{"ShipMethodRef", Form::RefByName, &E::shipMethod_},
            W{"FOB", Form::Text, &E::fob_},
            W{"ItemSalesTaxRef", Form::RefByName, &E::salesTaxItem_, When::Always, {}, 0, &defaultTaxItem},
            W{"Memo", Form::Text, &E::memo_},
            W{"CustomerMsgRef", Form::RefByName, &E::customerMessage_},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_},
            W{"IsToBeEmailed", Form::Bool10, &E::isToBeEmailed_, When::Always, plimbex::qbVersion(6)},
            W{"CustomerTaxCodeRef", Form::RefByName, &E::cdnTaxCode_, When::Always, {}, 0, &nonUS},
            W{"CustomerSalesTaxCodeRef", Form::RefByName, &E::salesTaxCode_, When::Always, {}, 0, &us},
            W{"DepositToAccountRef", Form::RefByName, &E::depositToAccount_},
            W{"Other", Form::Text, &E::other_, When::Always, plimbex::qbVersion(6)},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
            W{"Tax1Total", Form::Amount, &E::tax1Total_, When::Always, {}, 0, &tax1},
            W{"Tax2Total", Form::Amount, &E::tax2Total_, When::Always, {}, 0, &tax2},
            W{"AmountIncludesVAT", Form::Bool10, &E::amountIncludesVAT_, When::Always, {}, 0, &vatEdition},
        });
    }

    // Unlike the request, the image carries the percentage and the totals, writes RefNumber
    // without asking whether it was assigned, and uses no edition or version conditions. The three
    // tables are independent, so a field added to the receipt has to be considered for each of
    // them.
    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
            W{"IsPending", Form::Bool10, &E::isPending_},
            W{"CheckNumber", Form::Text, &E::checkNumber_},
            W{"PaymentMethodRef", Form::RefByName, &E::paymentMethod_},
            W{"DueDate", Form::Date, &E::dueDate_},
            W{"SalesRepRef", Form::RefByName, &E::salesRep_},
            W{"ShipDate", Form::Date, &E::shipDate_},
            W{"ShipMethodRef", Form::RefByName, &E::shipMethod_},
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
            W{"DepositToAccountRef", Form::RefByName, &E::depositToAccount_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
        });
    }
};

namespace {

// The initializers are positional and several are bare flags, so a member inserted into TxnShape
// can shift their meaning without a compile error. The last entry hands the shared base the field
// tables above.
const plimbex::TxnShape kSalesReceipt{"SalesReceipt", pwObjectTypeSalesReceipt, plimbex::ChangeGate::FixedAfterCreation,
                                      {}, true, false, true, false, false, &plimbex::CompanyMaster<::SalesReceipts, &::Company::SalesReceipts>, false,
                                      &plimbex::kFieldTableCalls<SalesReceiptFields>};
// The shared sales header keeps these switches as sales_ and asks them, among other things,
// whether a chosen customer brings its terms and its ship-to address.
const plimbex::SalesShape kSalesReceiptSales{false, false, false, true, false};

}  // namespace

SalesReceipt::SalesReceipt() : SalesTxnEntity(kSalesReceipt, kSalesReceiptSales) {
    // Both calls are made for their side effect: each creates its address, so a receipt holds the
    // two from the start and not only after the first access.
    BillTo();
    ShipTo();
}

// The receipt is marked before the field is assigned, so if marking refuses the change by raising,
// the old number stays.
void SalesReceipt::CheckNumber(const std::string& value) {
    MarkDirty(true);
    checkNumber_ = value;
}

// There is no return statement because the call leaves by raising. It must keep doing so, since
// running off the end of a function with a result is undefined behaviour.
std::int32_t SalesReceipt::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("SalesReceipt", "ModRq not supported"); }
