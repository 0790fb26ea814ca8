// The transactions one payment pays, with discounts and credits applied together; fixed once saved.
#include "plimbex/transactions/txnAppliedTo.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"

namespace {

using namespace plimbex;

// Handed to the base constructor; Add later passes this row's add rule to Step through row_.
const CollectionRow kAppliedTos{{"txnAppliedTos", false}, false, false, {true, true, true},
                                {true, true, true}, {false, false, false}};

// Callers depend on this not returning: DiscountAccount would otherwise go on with an account it
// has just rejected.
[[noreturn]] void raiseAppliedToError(std::uint32_t number, const char* text) {
    RaiseLineError("txnAppliedTo", number, text);
}

}  // namespace

// The field tables of an applied-to line for reading, for the add request and for the Ret image.
// It stands outside the unnamed namespace because the header befriends the global name, which is
// what lets the tables point at private members.
struct AppliedToFields {
    using L = txnAppliedTo;

    // Built once, on first use, and shared by all later reads.
    static const fields::Reader<L>& Reader() {
        static const fields::Reader<L> reader{
            {"TxnID", fields::Conv::Text, &L::txnId_},
            {"TxnType", fields::Conv::EnumKey, &L::txnType_, pweObjectType},
            {"TxnDate", fields::Conv::Date, &L::txnDate_},
            {"RefNumber", fields::Conv::Text, &L::refNumber_},
            {"BalanceRemaining", fields::Conv::Amount, &L::balanceRemaining_},
            {"DiscountAmount", fields::Conv::Amount, &L::discountAmount_},
            {"DiscountAccountRef", fields::Conv::Ref, &L::discountAccount_},
            {"Amount", fields::Conv::Amount, &L::amount_},
        };
        return reader;
    }

    // Gates both discount elements of the add request, so an account without a discount amount is
    // not sent.
    static bool HasDiscount(const L& line) { return line.discountAmount_.raw() != 0; }
    // Tests the member instead of calling Credits(), which would create an empty collection just
    // by writing the line.
    static void WriteCredits(L& line, xmlBldr& builder) {
        if (line.credits_) line.credits_->WriteXml(builder, false);
    }

    // The table's order is the order of the elements, with the credits between payment and
    // discount. The amount goes out as PaymentAmount here but is called Amount in a reply. A
    // payment of 50.00 with a zero discount sends TxnID, PaymentAmount and any credits.
    static void WriteAdd(L& line, xmlBldr& builder) {
        fields::Write<L>(line, builder,
                         {
                             {"TxnID", fields::Form::Text, &L::txnId_},
                             {"PaymentAmount", fields::Form::Amount, &L::amount_},
                             {"SetCredit", fields::Form::Call, {}, fields::When::Always, {}, 0, nullptr, &WriteCredits},
                             {"DiscountAmount", fields::Form::Amount, &L::discountAmount_, fields::When::Always, {}, 0,
                              &HasDiscount},
                             {"DiscountAccountRef", fields::Form::RefByName, &L::discountAccount_, fields::When::Always,
                              {}, 0, &HasDiscount},
                         });
    }

    // Uses the names that Reader knows, so an image can be read back. Credits are left out, and
    // the discount does not depend on HasDiscount.
    static void WriteRet(L& line, xmlBldr& builder) {
        fields::Write<L>(line, builder,
                         {
                             {"TxnID", fields::Form::Text, &L::txnId_},
                             {"TxnType", fields::Form::EnumText, &L::txnType_, fields::When::Always, {}, pweObjectType},
                             {"TxnDate", fields::Form::Date, &L::txnDate_},
                             {"RefNumber", fields::Form::Text, &L::refNumber_},
                             {"BalanceRemaining", fields::Form::Amount, &L::balanceRemaining_},
                             {"Amount", fields::Form::Amount, &L::amount_},
                             {"DiscountAmount", fields::Form::Amount, &L::discountAmount_},
                             {"DiscountAccountRef", fields::Form::RefByName, &L::discountAccount_},
                         });
    }
};

txnAppliedTo::txnAppliedTo() : TxnLine({"txnAppliedTo", false}), txnDate_(ModConvertDtypes::NullDate()) {}

// Looks the name up before touching the line, so a refused account leaves both the old account and
// the state as they were.
void txnAppliedTo::DiscountAccount(const std::string& value) {
    pxListObjectRef ref(pwListAccounts, value);
    auto found = ref.Object();
    if (!found) {
        // Reached only when the lookup found nothing; an empty name then returns without marking
        // the line.
        if (value.empty()) return;
        raiseAppliedToError(0x800407E3, "Invalid account specified");
    }
    // An object that is not an Account yields a null pointer, and the type 0 stands in so that it
    // is not dereferenced.
    auto account = std::dynamic_pointer_cast<::Account>(found);
    const auto type = account ? account->AccountType() : static_cast<qbEnumAccountType>(0);
    if (type != qbExpense && type != qbIncome && type != qbOtherExpense && type != qbOtherIncome)
        raiseAppliedToError(0x800407ED, "Invalid DiscountAccount specified. DiscountAccount should be of type Expense, "
                                   "Income, OtherExpense or OtherIncome.");
    MarkDirty(true);
    discountAccount_.SetFullName(value);
    // The id belonged to the account set before and must not travel with the new name.
    discountAccount_.SetListID({});
}

// Setting the same amount again neither marks the line nor raises an event. Otherwise the event
// comes last, so a listener already sees the new amount.
void txnAppliedTo::Amount(qv::Currency value) {
    if (value == amount_) return;
    MarkDirty(true);
    amount_ = value;
    RaiseAmountChange();
}

std::shared_ptr<txnDetailLines> txnAppliedTo::Credits() {
    if (!credits_) credits_ = std::make_shared<txnDetailLines>();
    return credits_;
}

// Reads into a scratch line and copies only after that succeeded. The credits are not copied, so
// any already on this line stay.
void txnAppliedTo::FromDom(pugi::xml_node obj) {
    txnAppliedTo read;
    read.ReadLine(read, AppliedToFields::Reader(), obj);
    txnId_ = read.txnId_;
    txnType_ = read.txnType_;
    txnDate_ = read.txnDate_;
    refNumber_ = read.refNumber_;
    balanceRemaining_ = read.balanceRemaining_;
    amount_ = read.amount_;
    discountAmount_ = read.discountAmount_;
    discountAccount_ = read.discountAccount_;
    SetObjectState(pwObjectStateClean);
}

// The modify flag is passed as false throughout: a line is written for an add or as an image.
void txnAppliedTo::WriteXml(xmlBldr& builder, bool bRet) {
    WriteLine(builder, bRet, false, "AppliedToTxn", false, [&] {
        if (bRet) AppliedToFields::WriteRet(*this, builder);
        else AppliedToFields::WriteAdd(*this, builder);
    });
}

// Validates the credits only when the line is not Clean and a credit collection exists. Errors
// name the credit by its position from 1, so a second credit repeating the first one's id is
// reported against "2".
void txnAppliedTo::Checks() {
    if (ObjectState() == pwObjectStateClean || !credits_) return;
    std::string previous;
    std::int32_t position = 0;
    for (const auto& credit : *credits_) {
        ++position;
        const std::string field = std::to_string(position);
        if (credit->CreditTxnID() == previous) AddError(0x800407F0, field, "");
        if (!credit->ValidateLine())
            AddError(0x800403F3, field, "Indicated object failed validation.  Check object's errors for details.");
        previous = credit->CreditTxnID();
    }
}

txnAppliedTos::txnAppliedTos() : TxnLineCollection(kAppliedTos) {}

// The line joins the collection only after it validates; on failure the caller gets null and no
// event is raised.
std::shared_ptr<txnAppliedTo> txnAppliedTos::Add(const std::string& TxnId, qv::Currency PaymentAmount,
                                                 qv::Currency DiscountAmount, const std::string& DiscountAccount) {
    // The collection's step refuses a saved collection and otherwise leaves it New.
    Step(row_.add);
    Errors()->Clear();
    auto line = NewLine();
    line->TxnId(TxnId);
    line->Amount(PaymentAmount);
    line->DiscountAmount(DiscountAmount);
    line->DiscountAccount(DiscountAccount);
    if (!line->ValidateLine()) return nullptr;
    lines_.Add(line);
    // Attached after the amount was set, so the sink hears of one added line and not of an amount
    // change as well.
    line->SetEventSink(sink_);
    RaiseAdded();
    return line;
}

qv::Currency txnAppliedTos::Total() const { return SumOf(&txnAppliedTo::Amount); }

qv::Currency txnAppliedTos::TotalDiscounts() const { return SumOf(&txnAppliedTo::DiscountAmount); }

// Credits() creates the collection where a line has none, so the dereference holds. The empty
// collection adds nothing to the total or to a later request.
qv::Currency txnAppliedTos::TotalCredits() const {
    qv::Currency total;
    for (const auto& line : lines_) {
        for (const auto& credit : *line->Credits()) total += credit->Amount();
    }
    return total;
}

// FromDom assigns the amount directly, so reading raises no amount change even though the sink is
// already attached.
void txnAppliedTos::AddFromDom(pugi::xml_node node) {
    AppendRead([&](txnAppliedTo& line) {
        line.SetEventSink(sink_);
        line.FromDom(node);
    });
}

void txnAppliedTos::WriteXml(xmlBldr& builder, bool bRet) {
    for (const auto& line : lines_) line->WriteXml(builder, bRet);
}
