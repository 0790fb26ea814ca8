// A vendor credit's fields and lines, and its add request.
#include "plimbex/transactions/VendorCredit.h"

#include "plimbex/core/Company.h"
#include "plimbex/transactions/VendorCredits.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The vendor credit's elements, copied once from its reply, request and image layouts.
struct VendorCreditFields : plimbex::TxnFieldTable<VendorCredit> {
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"CreditAmount", Conv::Amount, &E::amount_},
            R{"OpenAmount", Conv::Amount, &E::openAmount_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"VendorRef", Conv::Ref, &E::vendor_},
            R{"APAccountRef", Conv::Ref, &E::apAccount_},
        };
        return reader;
    }

    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    static bool tax1(const E& e) { return !plimbex::USEdition() && e.tax1Set_; }
    static bool tax2(const E& e) { return !plimbex::USEdition() && e.tax2Set_; }
    static void lines(E& e, xmlBldr& builder) {
        e.ExpenseLinesHeld()->WriteXml(builder, false, false);
        e.ItemLinesOf()->WriteXml(builder, false, false);
    }
    static void retLines(E& e, xmlBldr& builder) {
        e.ExpenseLinesHeld()->WriteXml(builder, true, false);
        e.ItemLinesOf()->WriteXml(builder, true, false);
    }

    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"VendorRef", Form::RefByName, &E::vendor_},
            W{"APAccountRef", Form::RefByName, &E::apAccount_, When::Always, plimbex::qbVersion(2)},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"Memo", Form::Text, &E::memo_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
            W{"Tax1Total", Form::Amount, &E::tax1Total_, When::Always, {}, 0, &tax1},
            W{"Tax2Total", Form::Amount, &E::tax2Total_, When::Always, {}, 0, &tax2},
            W{"AmountIncludesVAT", Form::Bool10, &E::amountIncludesVAT_, When::Always, {}, 0, &vatEdition},
        });
    }

    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"VendorRef", Form::RefByName, &E::vendor_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"CreditAmount", Form::Amount, &E::amount_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"Memo", Form::Text, &E::memo_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
            W{"OpenAmount", Form::Amount, &E::openAmount_},
        });
    }
};

namespace {

const plimbex::TxnShape kVendorCredit{"VendorCredit", pwObjectTypeVendorCredit, plimbex::ChangeGate::FixedAfterCreation,
                                      {}, false, false, true, true, true, &plimbex::CompanyMaster<::VendorCredits, &::Company::VendorCredits>, false,
                                      &plimbex::kFieldTableCalls<VendorCreditFields>};
const plimbex::VendorShape kVendorCreditVendor{false, false};

}  // namespace

VendorCredit::VendorCredit() : VendorTxnEntity(kVendorCredit, kVendorCreditVendor) {}

std::int32_t VendorCredit::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("VendorCredit", "ModRq not supported"); }
