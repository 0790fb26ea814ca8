// A custom-field value and its add, modify and delete requests.
#include "plimbex/core/DataExtension.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>

DataExtension::DataExtension() : errors_(std::make_shared<pxErrors>()) {}

pwEnumObjectState DataExtension::ObjectState() const {
    if (value_ == originalValue_) return pwObjectStateClean;
    return state_ == pwObjectStateNew ? pwObjectStateNew : pwObjectStateDirty;
}

void DataExtension::SetReadValue(const std::string& value) {
    value_ = value;
    originalValue_ = value;
}

std::int32_t DataExtension::FromDom(pugi::xml_node obj) {
    for (pugi::xml_node child : obj.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "OwnerID")
            ownerId_ = child.child_value();
        else if (name == "DataExtName")
            name_ = child.child_value();
        else if (name == "DataExtType")
            dataType_ = static_cast<qbEnumDataExtDataType>(
                modQBObjLib::EnumCodeByKey(child.child_value(), pweDataExtDataTypes));
        else if (name == "DataExtValue")
            SetReadValue(child.child_value());
        else
            modQBObjLib::LogUnknownField("DataExt", "Unknown Field: " + std::string(name));
    }
    state_ = pwObjectStateClean;
    return 0;
}

void DataExtension::WriteBody(xmlBldr& builder, const char* aggregate, bool withValue) {
    builder.OpenAggregateOnly(aggregate);
    builder.CreateElement("OwnerID", ownerId_);
    builder.CreateElement("DataExtName", name_);
    switch (ownerType_) {
    case pwObjectTypeAccount:
    case pwObjectTypeCustomer:
    case pwObjectTypeVendor:
    case pwObjectTypeOtherName:
    case pwObjectTypeEmployee:
    case pwObjectTypeItem:
        builder.CreateElement("ListDataExtType", modQBObjLib::EnumXMLTag(ownerType_, pweObjectType));
        builder.OpenAggregateOnly("ListObjRef");
        builder.CreateElement("ListID", listOrTxnId_);
        builder.EndAggregate("ListObjRef");
        break;
    case pwObjectTypeCompany:
        builder.CreateElement("OtherDataExtType", "Company");
        break;
    default:
        builder.CreateElement("TxnDataExtType", modQBObjLib::EnumXMLTag(ownerType_, pweObjectType));
        builder.CreateElement("TxnID", listOrTxnId_);
        if (!txnLineId_.empty()) builder.CreateElement("TxnLineID", txnLineId_);
    }
    if (withValue) builder.CreateElement("DataExtValue", value_);
    builder.EndAggregate(aggregate);
}

std::int32_t DataExtension::XMLInsert(xmlBldr& builder) {
    WriteBody(builder, "DataExtAdd", true);
    return 0;
}

std::int32_t DataExtension::XMLModify(xmlBldr& builder) {
    if (value_.empty())
        WriteBody(builder, "DataExtDel", false);
    else
        WriteBody(builder, "DataExtMod", true);
    return 0;
}

std::int32_t DataExtension::XMLQueryRs(xmlBldr&) { return 0; }

void DataExtension::WriteRequest(xmlBldr& builder, std::int16_t requestId) {
    // By the reported state: a read value changed through ValueAsString is sent as a change,
    // never counted and then left out.
    pwEnumObjectState state = ObjectState();
    const char* request = nullptr;
    if (state == pwObjectStateNew)
        request = "DataExtAddRq";
    else if (state == pwObjectStateDirty)
        request = value_.empty() ? "DataExtDelRq" : "DataExtModRq";
    else
        return;
    builder.OpenAggregate(request, "requestID", std::to_string(requestId));
    if (state == pwObjectStateNew)
        XMLInsert(builder);
    else
        XMLModify(builder);
    builder.EndAggregate(request);
}
