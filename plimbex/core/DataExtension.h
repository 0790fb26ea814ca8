// One custom-field value of one owner (a list entry, a transaction or the company), kept as the
// text qbXML carries. Typed values and their formats come with the custom-field subsystem.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxBase.h"

#include <cstdint>
#include <memory>
#include <string>

class pxErrors;

class PLIMBEX_API DataExtension : public pxBase {
public:
    DataExtension();

    const std::string& Name() const { return name_; }
    qbEnumDataExtDataType DataType() const { return dataType_; }
    void DataType(qbEnumDataExtDataType type) { dataType_ = type; }
    const std::string& ValueAsString() const { return value_; }
    // Sets the value; the stored state is not touched (the reported state follows the value).
    void ValueAsString(const std::string& value) { value_ = value; }
    // Clean when the value equals the value last read; else New or Dirty by the stored state.
    pwEnumObjectState ObjectState() const;
    void ObjectState(pwEnumObjectState state) { state_ = state; }
    std::shared_ptr<pxErrors> Errors() { return errors_; }
    const std::string& ListOrTxnId() const { return listOrTxnId_; }
    void ListOrTxnId(std::string id) { listOrTxnId_ = std::move(id); }
    const std::string& TxnLineId() const { return txnLineId_; }
    void TxnLineId(std::string id) { txnLineId_ = std::move(id); }

    // pxBase
    std::int32_t XMLInsert(xmlBldr& cxmlbldr) override;
    std::int32_t XMLQueryRs(xmlBldr& cxmlbldr) override;
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    pwEnumListObjectType ObjectType() const override { return pwObjectTypeDataExtension; }
    std::int32_t FromDom(pugi::xml_node obj) override;

    // Internal members of the collection and the data-extension reader.
    void SetName(std::string name) { name_ = std::move(name); }
    void SetOwnerID(std::string ownerId) { ownerId_ = std::move(ownerId); }
    void SetOwnerType(std::int32_t type) { ownerType_ = type; }
    // Records a value as read from the company file: value and last-read value alike.
    void SetReadValue(const std::string& value);
    // Writes the add, modify or delete request of the reported state; nothing when Clean.
    void WriteRequest(xmlBldr& builder, std::int16_t requestId);

private:
    void WriteBody(xmlBldr& builder, const char* aggregate, bool withValue);

    std::string name_;
    std::string ownerId_;
    std::int32_t ownerType_ = 0;
    qbEnumDataExtDataType dataType_ = static_cast<qbEnumDataExtDataType>(0);
    std::string value_;
    std::string originalValue_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::string listOrTxnId_;
    std::string txnLineId_;
    std::shared_ptr<pxErrors> errors_;
};
