// The expense lines of a purchase: an amount posted to an account, optionally charged on to a customer and
// class.
#include "plimbex/transactions/txnExpenseLine.h"

#include "platform/types/Currency.h"
#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"

namespace {

using namespace plimbex;

const CollectionRow kExpenseLines{{"txnExpenseLines", true}, true, false, {true, true, true},
                                  {true, true, true}, {true, true, false}};

[[noreturn]] void raiseExpenseLineError(std::uint32_t number, const char* text) {
    RaiseLineError("txnExpenseLine", number, text);
}

}  // namespace

// One write table serves the add, modify and Ret forms, while the reader finds its fields by
// element name. Changing the rows of Write changes the order of the elements in each of those
// forms.
struct ExpenseLineFields {
    using L = txnExpenseLine;

    // TaxCodeRef has no row, so a tax code in a reply is not taken over.
    static const fields::Reader<L>& Reader() {
        static const fields::Reader<L> reader{
            {"TxnLineID", fields::Conv::Text, &L::txnLineId_},
            {"Amount", fields::Conv::Amount, &L::amount_},
            {"Memo", fields::Conv::Text, &L::memo_},
            {"AccountRef", fields::Conv::Ref, &L::account_},
            {"CustomerRef", fields::Conv::Ref, &L::customer_},
            {"ClassRef", fields::Conv::Ref, &L::class_},
            {"BillableStatus", fields::Conv::EnumKey, &L::billableStatus_, pweBillableStatus},
        };
        return reader;
    }

    // Amount and BillableStatus are written only when set, but Memo is written even when empty, as
    // the bill and credit requests in the tests expect.
    static void Write(L& line, xmlBldr& builder) {
        fields::Write<L>(line, builder,
                         {
                             {"AccountRef", fields::Form::RefByName, &L::account_},
                             {"Amount", fields::Form::Amount, &L::amount_, fields::When::Set},
                             {"Memo", fields::Form::Text, &L::memo_},
                             {"CustomerRef", fields::Form::RefByName, &L::customer_},
                             {"ClassRef", fields::Form::RefByName, &L::class_},
                             {"BillableStatus", fields::Form::EnumTag, &L::billableStatus_, fields::When::Set, {},
                              pweBillableStatus},
                             {"TaxCodeRef", fields::Form::Call, {}, fields::When::Always, {}, 0, nullptr, &WriteTaxCode},
                         });
    }

    // Both conditions are needed: the session may have changed since the line was made, and a line
    // made in a US session holds no reference until TaxCode sets one.
    static void WriteTaxCode(L& line, xmlBldr& builder) {
        if (session().isNonUS && line.taxCode_) modQBObjLib::WriteListRef(*line.taxCode_, builder, "TaxCodeRef", false, {});
    }
};

txnExpenseLine::txnExpenseLine() : TxnLine({"txnExpenseLine", false}) {
    if (session().isNonUS) taxCode_ = std::make_unique<pxListObjectRef>(pwListTaxCodes);
}

std::string txnExpenseLine::TaxCode() const { return taxCode_ ? taxCode_->FullName() : std::string(); }

// The edition is checked before the line is marked, so a refused call changes nothing.
void txnExpenseLine::TaxCode(const std::string& value) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(false);
    // Covers a line constructed while the session was a US one, where the constructor made no
    // reference.
    if (!taxCode_) taxCode_ = std::make_unique<pxListObjectRef>(pwListTaxCodes);
    taxCode_->SetFullName(value);
    taxCode_->SetListID({});
}

// Reading is gated as well as setting: below version 2 the getter raises instead of returning a
// default.
qbEnumBillableStatus txnExpenseLine::BillableStatus() const {
    modQBObjLib::RequireVersion(2);
    return static_cast<qbEnumBillableStatus>(billableStatus_);
}

void txnExpenseLine::BillableStatus(qbEnumBillableStatus value) {
    modQBObjLib::RequireVersion(2);
    MarkDirty(true);
    billableStatus_ = value;
}

// PostingAccount runs first; if it raises, the line keeps its account and its state.
void txnExpenseLine::Account(const std::string& value) {
    pxListObjectRef ref = PostingAccount(value, ClassName());
    MarkDirty(true);
    account_ = std::move(ref);
}

// An empty name is accepted and clears the customer, while a name that finds no object raises
// before anything changes.
void txnExpenseLine::Customer(const std::string& value) {
    pxListObjectRef ref(pwListCustomers, value);
    if (!value.empty() && !ref.Object()) raiseExpenseLineError(0x800407DC, "Customer code does not exist");
    MarkDirty(true);
    // Emptied as a whole: an id kept from an earlier customer would still be sent.
    customer_ = std::move(ref);
}

// Unlike Account and Customer, the name is stored without a lookup. The old id is dropped so that
// it cannot go out with the new name.
void txnExpenseLine::Class(const std::string& value) {
    MarkDirty(true);
    class_.SetFullName(value);
    class_.SetListID({});
}

// An unchanged value is ignored. On a new line, where the amount starts at zero, setting zero
// therefore raises no event.
void txnExpenseLine::Amount(qv::Currency value) {
    if (value == amount_) return;
    MarkDirty(true);
    amount_ = value;
    RaiseAmountChange();
}

// Zero reads as empty text, matching the setter, which turns empty text into zero.
std::string txnExpenseLine::AmountAsString() const {
    return amount_.raw() == 0 ? std::string() : ModConvertDtypes::CurToDisplay(amount_);
}

void txnExpenseLine::AmountAsString(const std::string& value) {
    if (value.empty()) {
        amount_ = qv::Currency();
        return;
    }
    // The text is parsed before the assignment, so a value that TypedAmount refuses leaves the old
    // amount.
    amount_ = TypedAmount(value, ClassName());
}

void txnExpenseLine::Memo(const std::string& value) {
    MarkDirty(true);
    memo_ = value;
}

// Parses into a scratch line first, so a reply that raises leaves this one untouched, and turns
// Clean only at the end.
void txnExpenseLine::FromDom(pugi::xml_node obj) {
    txnExpenseLine read;
    read.ReadLine(read, ExpenseLineFields::Reader(), obj);
    SetReadFields(read);
    SetObjectState(pwObjectStateClean);
}

// Copies the fields the reader fills. The tax code is not among them and stays as it is on this
// line; a new reader row needs its copy here too.
void txnExpenseLine::SetReadFields(const txnExpenseLine& read) {
    txnLineId_ = read.txnLineId_;
    amount_ = read.amount_;
    memo_ = read.memo_;
    account_ = read.account_;
    customer_ = read.customer_;
    class_ = read.class_;
    billableStatus_ = read.billableStatus_;
}

// The table holds no TxnLineID: in a modify request that element comes from WriteLine, ahead of
// the fields written here.
void txnExpenseLine::WriteXml(xmlBldr& builder, bool bRet, bool bMod) {
    WriteLine(builder, bRet, bMod, "ExpenseLine", true, [&] { ExpenseLineFields::Write(*this, builder); });
}

txnExpenseLines::txnExpenseLines() : TxnLineCollection(kExpenseLines) {}

// Adds a line or leaves the collection as it was. Before 0 appends, and another value is passed to
// Insert as the position.
std::shared_ptr<txnExpenseLine> txnExpenseLines::Add(const std::string& Account, qv::Currency Amount,
                                                     const std::string& Memo, const std::string& Class,
                                                     const std::string& Customer, std::int16_t Before) {
    // Taken before Step, which may change the state; the handler below needs the earlier value.
    const pwEnumObjectState before = state_;
    Step(row_.add);
    std::shared_ptr<txnExpenseLine> line;
    try {
        line = NewLine();
        // Any of these setters may raise, for example on an unknown customer. The line is not yet
        // in the collection then, so only the state has to be put back.
        line->Account(Account);
        line->Amount(Amount);
        line->Class(Class);
        line->Customer(Customer);
        line->Memo(Memo);
        line->SetEventSink(sink_);
        if (Before != 0) lines_.Insert(line, Before);
        else lines_.Add(line);
    } catch (...) {
        // A line that was not added leaves the collection as it was.
        state_ = before;
        throw;
    }
    // Outside the try block, because the line is already in place: an exception from a listener
    // must not reset the state.
    RaiseAdded();
    return line;
}

qv::Currency txnExpenseLines::Total() const { return SumOf(&txnExpenseLine::Amount); }

void txnExpenseLines::AddFromDom(pugi::xml_node node) {
    // Goes through FromDom and not through Add, so the names in a reply are stored without the
    // account and customer checks.
    AppendRead([&](txnExpenseLine& line) { line.FromDom(node); });
}
