// One bank deposit's fields and lines, its add request and the reading of its reply.
#include "plimbex/payments/Deposit.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxEventSink.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/payments/Deposits.h"
#include "plimbex/transactions/TxnFields.h"

namespace {

// Carries a deposit between its fields and the request and reply XML through tables that pair
// element names with members. A reply comes in through ReadElement, which passes lines to the line
// collection and the cash-back part to a table of its own. A request goes out through WriteBody
// and the Body table, whose order is the order of the elements. The lines share the deposit's
// event sink, so a changed amount comes back through OnLineEvent and renews the total. FieldChecks
// trims the lines first and then takes the total and the line count from what is left.
const plimbex::TxnShape kDeposit{"Deposit", pwObjectTypeDeposit, plimbex::ChangeGate::FixedAfterCreation, {},
                                 false, false, false, false, false,
                                 &plimbex::CompanyMaster<::Deposits, &::Company::Deposits>, false};

}  // namespace

// The deposit's elements, copied once from its reply and add layouts.
struct DepositFields : plimbex::TxnFieldTable<Deposit> {
    // Built on the first call and shared by all deposits, which works because the rows hold member
    // pointers and no deposit's data. DepositTotal is only read: Body has no row for it, so the
    // total is not part of the add request.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"Memo", Conv::Text, &E::memo_},
            R{"DepositTotal", Conv::Amount, &E::total_},
            R{"DepositToAccountRef", Conv::Ref, &E::depositTo_},
        };
        return reader;
    }
    // Kept apart from Reader because the same element name means another member here: Memo inside
    // the cash-back part goes to cashBackMemo_, not memo_. TxnLineID has no member, and its row
    // keeps it from being logged as an unknown field.
    static const plimbex::fields::Reader<E>& CashBackReader() {
        static const plimbex::fields::Reader<E> reader{
            R{"AccountRef", Conv::Ref, &E::cashBack_},
            R{"Memo", Conv::Text, &E::cashBackMemo_},
            R{"Amount", Conv::Amount, &E::cashBackTotal_},
            R{"TxnLineID", Conv::Ignore},
        };
        return reader;
    }

    // The amount alone decides whether the cash-back part is sent. With an account and a memo but
    // an amount of 0 nothing of it is written, while a negative amount still counts.
    static bool hasCashBack(const E& e) { return e.cashBackTotal_ != qv::Currency(); }
    static void cashBack(E& e, xmlBldr& builder) {
        builder.OpenAggregateOnly("CashBackInfoAdd");
        plimbex::fields::Write<E>(e, builder, {
            W{"AccountRef", Form::RefByName, &E::cashBack_},
            W{"Memo", Form::Text, &E::cashBackMemo_},
            W{"Amount", Form::Amount, &E::cashBackTotal_},
        });
        builder.EndAggregate("CashBackInfoAdd");
    }
    static void lines(E& e, xmlBldr& builder) { e.lines_->WriteXml(builder, false); }

    // qbXML expects elements in a fixed order, so a new row has to go at its place in the schema
    // and not simply at the end. The rows without a name call a function instead: the cash-back
    // one only when hasCashBack agrees, the lines one without a condition.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"DepositToAccountRef", Form::RefByName, &E::depositTo_},
            W{"Memo", Form::Text, &E::memo_},
            W{"", Form::Call, {}, When::Always, {}, 0, &hasCashBack, &cashBack},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
        });
    }
};

Deposit::Deposit() : TxnEntity(kDeposit), lines_(std::make_shared<::DepositLines>()) {
    // Without the sink an amount changed on a line would not reach OnLineEvent, and total_ would
    // stay old until FieldChecks.
    lines_->SetEventSink(Sink());
    lines_->SetParentObjectType(pwObjectTypeDeposit);
}

void Deposit::Memo(const std::string& value) {
    // The gate comes before the assignment, so a deposit that refuses the change keeps its old
    // memo.
    MarkDirty(true);
    memo_ = value;
}

void Deposit::CashBackMemo(const std::string& value) {
    MarkDirty(true);
    cashBackMemo_ = value;
}

void Deposit::SetAccount(pxListObjectRef& ref, const std::string& value) {
    if (value.empty()) return;
    // The name is looked up in a temporary reference, so an unknown one raises with the deposit
    // neither changed nor marked.
    pxListObjectRef found(pwListAccounts, value);
    if (!found.Object()) RaiseError(0x800407E3, "Invalid account specified");
    MarkDirty(true);
    // The reference keeps a ListID it already had.
    ref.SetFullName(value);
}

std::int32_t Deposit::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("Deposit", "ModRq not supported"); }

// The reply's lines are added one by one, so lines left from before would otherwise stay in front
// of them.
void Deposit::BeginLoad() { lines_->ClearForReading(); }

void Deposit::ReadCashBack(pugi::xml_node element) {
    for (pugi::xml_node child : element.children()) {
        // Text and comment nodes between the elements are passed over, so they are not logged as
        // unknown fields.
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = modQBObjLib::detail::BaseName(child);
        if (!DepositFields::CashBackReader().Read(*this, name, child))
            modQBObjLib::LogUnknownField("Deposit", "Unknown Field: " + std::string(name));
    }
}

bool Deposit::ReadElement(std::string_view name, pugi::xml_node element) {
    // Lines and cash back are nested elements that the flat Reader table has no rows for, so they
    // are caught by name before it. The result tells the caller whether the name was known.
    if (name == "DepositLineRet") {
        lines_->AddFromDom(element);
        return true;
    }
    if (name == "CashBackInfoRet") {
        ReadCashBack(element);
        return true;
    }
    return DepositFields::Reader().Read(*this, name, element);
}

void Deposit::WriteBody(xmlBldr& builder, bool) { DepositFields::Body(*this, builder); }

void Deposit::FieldChecks() {
    // A trailing line is kept when it carries an amount or names the payment it deposits: a
    // payment line without an amount still takes that payment in.
    TrimLines(*lines_, [](DepositLine& line) { return line.Amount() != qv::Currency() || !line.TxnId().empty(); });
    // Replaces a total read from a reply or left by earlier line events with the sum of the lines
    // that remain.
    total_ = lines_->Total();
    // Counted after the trimming, so a deposit holding nothing but blank lines is reported as
    // having none.
    if (lines_->Count() == 0) Errors()->Add(0x800407E6, "DepositLines", "Transactions must have at least one line item");
}

void Deposit::OnLineEvent(pwEnumEventTypes id, std::string&) {
    if (id == pwEventAmountChange) total_ = lines_->Total();
}
