// The master rule of the transaction collections, and the auxiliary session of automatic numbering.
#include "plimbex/core/TxnCollection.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/pxErrors.h"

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
