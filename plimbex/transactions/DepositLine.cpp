// The lines of a deposit: a payment waiting for deposit or an amount from an account, changeable only
// while new.
#include "plimbex/transactions/DepositLine.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"

namespace {

using namespace plimbex;

// Add and Remove only while New, with the amount event; Clear always, quietly.
const CollectionRow kDepositLines{{"DepositLines", false}, false, false, {true, true, true},
                                  {true, true, true}, {false, false, false}};

[[noreturn]] void raiseDepositLineError(std::uint32_t number, const char* text) {
    RaiseLineError("DepositLine", number, text);
}

}  // namespace

struct DepositLineFields {
    using L = DepositLine;

    static const fields::Reader<L>& Reader() {
        static const fields::Reader<L> reader{
            {"TxnID", fields::Conv::Text, &L::txnId_},
            {"TxnLineID", fields::Conv::Text, &L::txnLineId_},
            {"EntityRef", fields::Conv::Ref, &L::entity_},
            {"AccountRef", fields::Conv::Ref, &L::account_},
            {"PaymentMethodRef", fields::Conv::Ref, &L::paymentMethod_},
            {"ClassRef", fields::Conv::Ref, &L::class_},
            {"Memo", fields::Conv::Text, &L::memo_},
            {"CheckNumber", fields::Conv::Text, &L::checkNumber_},
            {"Amount", fields::Conv::PlainCur, &L::amount_},
        };
        return reader;
    }

    // "???" is the accounting program's unknown kind: it leaves TxnType alone.
    static bool ReadTxnType(L& line, std::string_view name, pugi::xml_node element) {
        if (name != "TxnType") return false;
        const std::string text = modQBObjLib::detail::NodeText(element);
        if (text != "???") line.txnType_ = modQBObjLib::EnumCodeByKey(text, pweTxnType);
        return true;
    }

    static bool IsPayment(const L& line) { return !line.txnId_.empty(); }
    static bool IsFromAccount(const L& line) { return line.txnId_.empty(); }
    static bool HasAmount(const L& line) { return line.txnId_.empty() && (!line.amountAsString_.empty() || line.amount_.raw() != 0); }

    static void Write(L& line, xmlBldr& builder) {
        fields::Write<L>(
            line, builder,
            {
                {"PaymentTxnID", fields::Form::Text, &L::txnId_, fields::When::Always, {}, 0, &IsPayment},
                {"PaymentTxnLineID", fields::Form::Text, &L::txnLineId_, fields::When::Set, {}, 0, &IsPayment},
                {"EntityRef", fields::Form::RefByName, &L::entity_, fields::When::Always, {}, 0, &IsFromAccount},
                {"AccountRef", fields::Form::RefByName, &L::account_, fields::When::Always, {}, 0, &IsFromAccount},
                {"Memo", fields::Form::Text, &L::memo_, fields::When::Always, {}, 0, &IsFromAccount},
                {"CheckNumber", fields::Form::Text, &L::checkNumber_, fields::When::Always, {}, 0, &IsFromAccount},
                {"PaymentMethodRef", fields::Form::RefByName, &L::paymentMethod_, fields::When::Always, {}, 0,
                 &IsFromAccount},
                {"ClassRef", fields::Form::RefByName, &L::class_, fields::When::Always, {}, 0, &IsFromAccount},
                {"Amount", fields::Form::Amount, &L::amount_, fields::When::Always, {}, 0, &HasAmount},
            });
    }
};

DepositLine::DepositLine() : TxnLine({"DepositLine", false}) {}

void DepositLine::SetChecked(pxListObjectRef& field, pwEnumListType list, const std::string& value,
                             std::uint32_t number, const char* text) {
    pxListObjectRef ref(list, value);
    if (!value.empty() && !ref.Object()) raiseDepositLineError(number, text);
    MarkDirty(true);
    field = std::move(ref);
}

void DepositLine::Entity(const std::string& value) {
    SetChecked(entity_, pwListEntity, value, 0x800407DA, "Entity does not exist");
}

void DepositLine::Account(const std::string& value) {
    pxListObjectRef ref = PostingAccount(value, ClassName());
    MarkDirty(true);
    account_ = std::move(ref);
}

void DepositLine::Memo(const std::string& value) {
    MarkDirty(true);
    memo_ = value;
}

void DepositLine::CheckNumber(const std::string& value) {
    MarkDirty(true);
    checkNumber_ = value;
}

void DepositLine::PaymentMethod(const std::string& value) {
    SetChecked(paymentMethod_, pwListPaymentMethods, value, 0x800407EC, "Invalid payment method specified");
}

void DepositLine::Class(const std::string& value) {
    SetChecked(class_, pwListClasses, value, 0x800407DD, "Class code does not exist");
}

void DepositLine::Amount(qv::Currency value) {
    if (value == amount_) return;
    MarkDirty(true);
    amount_ = value;
    RaiseAmountChange();
}

std::string DepositLine::AmountAsString() const {
    return amount_.raw() != 0 ? ModConvertDtypes::CurToDisplay(amount_) : amountAsString_;
}

void DepositLine::AmountAsString(const std::string& value) {
    if (value.empty()) {
        amountAsString_.clear();
        amount_ = qv::Currency();
        return;
    }
    amount_ = TypedAmount(value, ClassName());
}

void DepositLine::FromDom(pugi::xml_node obj) {
    DepositLine read;
    read.ReadLine(read, DepositLineFields::Reader(), obj, &DepositLineFields::ReadTxnType);
    txnType_ = read.txnType_;
    txnId_ = read.txnId_;
    txnLineId_ = read.txnLineId_;
    entity_ = read.entity_;
    account_ = read.account_;
    class_ = read.class_;
    paymentMethod_ = read.paymentMethod_;
    memo_ = read.memo_;
    checkNumber_ = read.checkNumber_;
    amount_ = read.amount_;
    SetObjectState(pwObjectStateClean);
}

void DepositLine::WriteXml(xmlBldr& builder, bool, bool) {
    WriteLine(builder, false, false, "DepositLine", false, [&] { DepositLineFields::Write(*this, builder); });
}

void DepositLine::Checks() {
    if (txnId_.empty() && account_.FullName().empty())
        AddError(0x80040B4A, "", "Deposit lines must include either a TxnId or an Account.");
}

DepositLines::DepositLines() : TxnLineCollection(kDepositLines) {}

std::shared_ptr<DepositLine> DepositLines::Add(const std::string& TxnId, const std::string& TxnLineId,
                                               const std::string& Account, qv::Currency Amount,
                                               const std::string& CheckNumber, const std::string& Class,
                                               const std::string& Entity, const std::string& Memo,
                                               const std::string& PaymentMethod, std::int16_t Before) {
    Step(row_.add);
    auto line = NewLine();
    line->TxnId(TxnId);
    line->TxnLineId(TxnLineId);
    line->Account(Account);
    line->Amount(Amount);
    line->CheckNumber(CheckNumber);
    line->Class(Class);
    line->Entity(Entity);
    line->Memo(Memo);
    line->PaymentMethod(PaymentMethod);
    line->SetEventSink(sink_);
    if (Before != 0) lines_.Insert(line, Before);
    else lines_.Add(line);
    RaiseAdded();
    return line;
}

qv::Currency DepositLines::Total() const { return SumOf(&DepositLine::Amount); }

void DepositLines::AddFromDom(pugi::xml_node node) {
    AppendRead([&](DepositLine& line) { line.FromDom(node); });
}
