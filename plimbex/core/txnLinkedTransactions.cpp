// Reading the lines of open bills and credits.
#include "plimbex/core/txnLinkedTransactions.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"

void txnLinkedTransaction::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = modQBObjLib::detail::BaseName(child);
        std::string text = modQBObjLib::detail::NodeText(child);
        if (name == "TxnID") txnId_ = text;
        else if (name == "TxnType") txnType_ = text;
        else if (name == "RefNumber") refNumber_ = text;
        else if (name == "TxnDate") txnDate_ = ModConvertDtypes::StrToDate(text);
        else if (name == "DueDate") dueDate_ = ModConvertDtypes::StrToDate(text);
        else if (name == "AmountDue" || name == "CreditRemaining") amount_ = ModConvertDtypes::StrToCur(text);
        else if (name == "APAccountRef") apAccount_ = modQBObjLib::detail::NodeText(child.child("FullName"));
        else modQBObjLib::LogUnknownField("txnLinkedTransactions", "Unknown Field: " + std::string(name));
    }
}

void txnLinkedTransactions::AddFromDom(pugi::xml_node node) {
    auto line = std::make_shared<txnLinkedTransaction>();
    line->LoadFromDom(node);
    if (line->TxnID().empty())
        lines_.Add(line);
    else
        lines_.Add(line, line->TxnID());
    state_ = pwObjectStateClean;
}
