// The custom-field definitions collection.
#include "plimbex/core/DataExtensionDefinitions.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

DataExtensionDefinitions::DataExtensionDefinitions() : errors_(std::make_shared<pxErrors>()) {}
DataExtensionDefinitions::~DataExtensionDefinitions() = default;

std::int32_t DataExtensionDefinitions::GetByOwner(const std::string& OwnerId, const std::string& sMDBPath) {
    errors_->Clear();
    if (!sMDBPath.empty())
        throw plimbex::ComError(plimbex::kInvalidProcedureCall, "DataExtDef",
                                "Invalid procedure call or argument: the database export is not available in this library");
    if (!builder_) builder_ = std::make_unique<xmlBldr>();
    builder_->NewClear();
    builder_->OpenAggregate("DataExtDefQueryRq", "requestID", "1");
    if (!OwnerId.empty()) builder_->CreateElement("OwnerID", OwnerId);
    builder_->EndAggregate("DataExtDefQueryRq");
    auto reply = builder_->NewSendRequest();
    if (builder_->ErrNumber() != 0) {
        errors_->Add(builder_->ErrNumber(), "", builder_->ErrMsg());
        return Count();
    }
    members_.Clear();
    pugi::xml_node response = reply->child("QBXML").child("QBXMLMsgsRs").child("DataExtDefQueryRs");
    for (pugi::xml_node ret : response.children("DataExtDefRet")) {
        auto definition = std::make_shared<DataExtensionDefinition>();
        definition->LoadFromDom(ret);
        if (!members_.Exists(definition->Name())) members_.Add(definition, definition->Name());
    }
    return Count();
}

std::int32_t DataExtensionDefinitions::Commit() {
    if (!isMaster_)
        throw plimbex::ComError(plimbex::comNumber(0x800403FD), "DataExtDef",
                                "This operation is only permitted on the master collection");
    errors_->Clear();
    return errors_->Count();
}
