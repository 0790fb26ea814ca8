// The master rule of the transaction collections, and the auxiliary session of automatic numbering.
#include "plimbex/core/TxnCollection.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/PXEnum.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxEnumValue.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxTxnEntity.h"
#include "plimbex/core/xmlBldr.h"

namespace plimbex {

TxnCollection::TxnCollection(std::string className)
    : className_(std::move(className)), errors_(std::make_shared<pxErrors>()) {}

void TxnCollection::CheckMaster() const {
    if (!isMaster_)
        throw ComError(comNumber(0x800403FD), className_, "This operation is only permitted on the master collection");
}

std::int32_t TxnCollection::Commit() {
    CheckMaster();
    errors_->Clear();
    return errors_->Count();
}

bool TxnCollection::ReloadMember(pxTxnEntity& entity, bool includeLinkedTxns) {
    const std::string kind = modQBObjLib::EnumTable(pweObjectType)->ItemByCode(entity.ObjectType())->CollectionKey();
    if (!builder_) builder_ = std::make_shared<xmlBldr>();
    errors_->Clear();
    xmlBldr& builder = *builder_;
    builder.NewClear();
    builder.OpenAggregateOnly(kind + "QueryRq");
    builder.CreateElement("TxnID", entity.TxnId());
    builder.CreateElement("IncludeLineItems", "true");
    if (includeLinkedTxns) builder.CreateElement("IncludeLinkedTxns", "true");
    builder.EndAggregate(kind + "QueryRq");
    auto reply = builder.NewSendRequest();
    if (builder.ErrNumber() != 0) throw ComError(builder.ErrNumber(), className_, builder.ErrMsg());
    pugi::xml_node response = reply->child("QBXML").child("QBXMLMsgsRs").child((kind + "QueryRs").c_str());
    pugi::xml_node record = response.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!record) return false;
    entity.LoadFromDom(record);
    return true;
}

void TxnCollection::OpenAuxiliarySession() {
    auto& state = session();
    if (state.auxProcessor) return;
    auto processor = createRequestProcessor("qbxmlrp.requestprocessor");
    processor->OpenConnection("", state.appName);
    std::string ticket = processor->BeginSession("", qbOpenModeDontCare);
    state.auxProcessor = std::move(processor);
    state.auxTicket = std::move(ticket);
}

}  // namespace plimbex
