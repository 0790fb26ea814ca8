// The read-only lines of a sales-tax payment check: a sales-tax item and the amount paid for it.
#include "plimbex/transactions/salesTaxCheckLine.h"

#include "plimbex/core/modQBObjLib.h"

namespace {

using namespace plimbex;

// Only Remove runs the step, and it has no allowance: a read collection keeps its lines.
const CollectionRow kSalesTaxCheckLines{{"SalesTaxCheckLines", false}, false, false, {false, false, false},
                                        {true, true, false}, {false, false, false}};

}  // namespace

struct SalesTaxCheckLineFields {
    using L = salesTaxCheckLine;

    static const fields::Reader<L>& Reader() {
        static const fields::Reader<L> reader{
            {"TxnLineID", fields::Conv::Text, &L::txnLineId_},
            {"ItemSalesTaxRef", fields::Conv::Ref, &L::salesTaxItem_},
            {"Amount", fields::Conv::Amount, &L::amount_},
        };
        return reader;
    }
};

salesTaxCheckLine::salesTaxCheckLine() : TxnLine({"SalesTaxPaymentCheckLine", false}) {}

void salesTaxCheckLine::FromDom(pugi::xml_node obj) {
    salesTaxCheckLine read;
    read.ReadLine(read, SalesTaxCheckLineFields::Reader(), obj);
    txnLineId_ = read.txnLineId_;
    salesTaxItem_ = read.salesTaxItem_;
    amount_ = read.amount_;
    SetObjectState(pwObjectStateClean);
}

void salesTaxCheckLine::WriteXml(xmlBldr&, bool, bool) {
    modQBObjLib::RaiseObjectError("SalesTaxPaymentCheckLine", "Insert not supported");
}

salesTaxCheckLines::salesTaxCheckLines() : TxnLineCollection(kSalesTaxCheckLines) {}

void salesTaxCheckLines::AddFromDom(pugi::xml_node node) {
    AppendRead([&](salesTaxCheckLine& line) { line.FromDom(node); });
}
