// The credits applied together with one payment line; sent, never read.
#include "plimbex/transactions/txnDetailLine.h"

namespace {

using namespace plimbex;

const CollectionRow kDetailLines{{"txnDetailLines", false}, false, false, {false, false, false},
                                 {false, false, false}, {false, false, false}};

}  // namespace

txnDetailLine::txnDetailLine() : TxnLine({"txnDetailLine", false}) {}

// The flag is ignored; txnAppliedTo writes credits in the add request only.
void txnDetailLine::WriteXml(xmlBldr& builder, bool) {
    builder.OpenAggregateOnly("SetCredit");
    builder.CreateElement("CreditTxnID", creditTxnId_);
    builder.CreateElement("AppliedAmount", ModConvertDtypes::CurToAmount(amount_));
    builder.EndAggregate("SetCredit");
}

txnDetailLines::txnDetailLines() : TxnLineCollection(kDetailLines) {}

// The line is filled before it is stored, as its TxnID also serves as the collection key.
std::shared_ptr<txnDetailLine> txnDetailLines::AddCredit(const std::string& CreditTxnID, qv::Currency AppliedAmount) {
    Errors()->Clear();
    auto line = NewLine();
    line->AsCredit(true);
    line->CreditTxnID(CreditTxnID);
    line->Amount(AppliedAmount);
    // The result is not used: an invalid credit still joins the collection, and
    // txnAppliedTo::Checks validates it again and reports its position.
    line->ValidateLine();
    lines_.Add(line, CreditTxnID);
    return line;
}

void txnDetailLines::WriteXml(xmlBldr& builder, bool bRet) {
    for (const auto& line : lines_) line->WriteXml(builder, bRet);
}
