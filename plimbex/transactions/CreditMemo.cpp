// A credit memo's fields, lines, sales tax and remaining credit, and its add and modify requests.
#include "plimbex/transactions/CreditMemo.h"

#include "plimbex/core/Company.h"
#include "plimbex/transactions/CreditMemos.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The credit memo's elements, copied once from its reply, request and image layouts.
struct CreditMemoFields : plimbex::TxnFieldTable<CreditMemo> {
    static EntitySubRecord& billTo(E& e) { return *e.BillTo(); }
    static EntitySubRecord& shipTo(E& e) { return *e.ShipTo(); }

    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"DueDate", Conv::Date, &E::dueDate_},
            R{"ShipDate", Conv::Date, &E::shipDate_},
            R{"FOB", Conv::Text, &E::fob_},
            R{"IsPending", Conv::Bool, &E::isPending_},
            R{"IsToBePrinted", Conv::Bool, &E::isToBePrinted_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"PONumber", Conv::Text, &E::poNumber_},
            R{"SalesTaxPercentage", Conv::Amount, &E::salesTaxPercentage_},
            R{"SalesTaxTotal", Conv::Amount, &E::salesTaxTotal_},
            R{"Subtotal", Conv::Amount, &E::subtotal_},
            R{"TotalAmount", Conv::Amount, &E::total_},
            R{"CreditRemaining", Conv::Amount, &E::creditRemaining_},
            R{"CustomerRef", Conv::Ref, &E::customer_},
            R{"CustomerMsgRef", Conv::Ref, &E::customerMessage_},
            R{"ClassRef", Conv::Ref, &E::class_},
            R{"ARAccountRef", Conv::Ref, &E::arAccount_},
            R{"SalesRepRef", Conv::Ref, &E::salesRep_},
            R{"TermsRef", Conv::Ref, &E::terms_},
            R{"ShipMethodRef", Conv::Ref, &E::shipMethod_},
            R{"ItemSalesTaxRef", Conv::Ref, &E::salesTaxItem_},
            R{"CustomerSalesTaxCodeRef", Conv::Ref, &E::salesTaxCode_},
            R{"TemplateRef", Conv::Ref, &E::template_},
            R{"BillAddress", Conv::Sub, &billTo},
            R{"ShipAddress", Conv::Sub, &shipTo},
            R{"IsToBeEmailed", Conv::Bool, &E::isToBeEmailed_},
            R{"Other", Conv::Text, &E::other_},
        };
        return reader;
    }

    static bool adding(const E& e) { return !e.writingModify_; }
    static bool modifying(const E& e) { return e.writingModify_; }
    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    static bool defaultTaxItem(const E&) {
        const auto& company = plimbex::session().company;
        return plimbex::USEdition() && company && !company->Preferences()->DefaultItemSalesTax().empty();
    }
    static void lines(E& e, xmlBldr& builder) { e.ItemLinesOf()->WriteXml(builder, false, e.writingModify_); }
    static void retLines(E& e, xmlBldr& builder) {
        e.LinkedTxnsOf()->WriteXml(builder);
        e.ItemLinesOf()->WriteXml(builder, true, false);
    }

    static void Body(E& e, xmlBldr& builder) {
        const qv::Currency v30 = plimbex::qbVersion(3);
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"ARAccountRef", Form::RefByName, &E::arAccount_},
            // A modify names the template by its full name, also an empty one.
            W{"TemplateRef", Form::RefByName, &E::template_, When::Always, v30, 0, &adding},
            W{"TemplateRef", Form::RefForced, &E::template_, When::Always, v30, 0, &modifying},
            W{"TxnDate", Form::Date, &E::txnDate_, When::Set},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
            W{"IsPending", Form::Bool10, &E::isPending_},
            W{"PONumber", Form::Text, &E::poNumber_},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"DueDate", Form::Date, &E::dueDate_, When::Set},
            W{"SalesRepRef", Form::RefByName, &E::salesRep_},
            W{"FOB", Form::Text, &E::fob_},
            W{"ShipDate", Form::Date, &E::shipDate_, When::Set},
            W{"ShipMethodRef", Form::RefByName, &E::shipMethod_},
            W{"ItemSalesTaxRef", Form::RefByName, &E::salesTaxItem_, When::Always, {}, 0, &defaultTaxItem},
            W{"Memo", Form::Text, &E::memo_},
            W{"CustomerMsgRef", Form::RefByName, &E::customerMessage_},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_},
            W{"IsToBeEmailed", Form::Bool10, &E::isToBeEmailed_, When::Always, plimbex::qbVersion(6)},
            W{"CustomerTaxCodeRef", Form::RefByName, &E::cdnTaxCode_, When::Always, {}, 0, &nonUS},
            W{"CustomerSalesTaxCodeRef", Form::RefByName, &E::salesTaxCode_, When::Always, {}, 0, &us},
            W{"Other", Form::Text, &E::other_, When::Always, plimbex::qbVersion(6)},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
        });
    }

    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"ARAccountRef", Form::RefByName, &E::arAccount_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
            W{"IsPending", Form::Bool10, &E::isPending_},
            W{"PONumber", Form::Text, &E::poNumber_},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"DueDate", Form::Date, &E::dueDate_},
            W{"SalesRepRef", Form::RefByName, &E::salesRep_},
            W{"FOB", Form::Text, &E::fob_},
            W{"ShipDate", Form::Date, &E::shipDate_},
            W{"ShipMethodRef", Form::RefByName, &E::shipMethod_},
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

const plimbex::TxnShape kCreditMemo{"CreditMemo", pwObjectTypeCreditMemo, plimbex::ChangeGate::ModifyGated,
                                    plimbex::kAbove20, true, false, true, true, true, &plimbex::CompanyMaster<::CreditMemos, &::Company::CreditMemos>, true,
                                    &plimbex::kFieldTableCalls<CreditMemoFields>};
const plimbex::SalesShape kCreditMemoSales{false, true, false, true, false};

}  // namespace

CreditMemo::CreditMemo() : SalesTxnEntity(kCreditMemo, kCreditMemoSales) {
    BillTo();
    ShipTo();
}

const std::string& CreditMemo::CollectionKey() const {
    const std::string& key = TxnEntity::CollectionKey();
    return key.empty() ? txnId_ : key;
}

void CreditMemo::SetTxnId(const std::string& text) {
    txnId_ = text;
    if (TxnEntity::CollectionKey().empty()) TxnEntity::CollectionKey(text);
}
