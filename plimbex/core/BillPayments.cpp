// The bill payments collection.
#include "plimbex/core/BillPayments.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

BillPayments::BillPayments() : TxnCollection("BillPayment") {}
BillPayments::~BillPayments() = default;

std::shared_ptr<BillPayment> BillPayments::Query(const char* request, const std::string& TxnId,
                                                 bool IncludeLineItems) {
    if (!builder_) builder_ = std::make_unique<xmlBldr>();
    builder_->NewClear();
    builder_->OpenAggregate(request, "requestID", "1");
    builder_->CreateElement("TxnID", TxnId);
    builder_->CreateElement("IncludeLineItems", IncludeLineItems ? "true" : "false");
    builder_->EndAggregate(request);
    auto reply = builder_->NewSendRequest();
    if (builder_->ErrNumber() != 0) {
        Errors()->Add(builder_->ErrNumber(), "", builder_->ErrMsg());
        return nullptr;
    }
    pugi::xml_node response = reply->child("QBXML").child("QBXMLMsgsRs").find_child(
        [](pugi::xml_node n) { return n.type() == pugi::node_element; });
    pugi::xml_node ret = response.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!ret) return nullptr;
    auto payment = std::make_shared<BillPayment>();
    payment->FromDom(ret);
    members_.Add(payment, payment->TxnID());
    return payment;
}

std::shared_ptr<BillPayment> BillPayments::GetByTxnID(const std::string& TxnId, bool IncludeLineItems,
                                                      const std::string& sMDBPath) {
    Errors()->Clear();
    if (!sMDBPath.empty())
        throw plimbex::ComError(plimbex::kInvalidProcedureCall, "BillPayment",
                                "Invalid procedure call or argument: the database export is not available in this library");
    if (const auto* held = members_.Find(TxnId)) return *held;
    if (auto payment = Query("BillPaymentCheckQueryRq", TxnId, IncludeLineItems)) return payment;
    return Query("BillPaymentCreditCardQueryRq", TxnId, IncludeLineItems);
}

std::int32_t BillPayments::AddMember(std::shared_ptr<BillPayment> payment) {
    std::string key = payment->CollectionKey();
    if (key.empty())
        members_.Add(std::move(payment));
    else
        members_.Add(std::move(payment), key);
    return members_.Count();
}
