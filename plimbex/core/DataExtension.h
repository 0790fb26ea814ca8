// One custom-field value of one owner (a list entry, a transaction, a transaction line or the
// company), held in the form of its data type, with its add, modify and delete requests.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxBase.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

class pxErrors;

// A value as the host hands it or the library holds it: empty, integer, money, single, date or text.
using DataExtValue = std::variant<std::monostate, std::int32_t, qv::Currency, float, qv::DateValue, std::string>;

namespace plimbex {
// The value in the form of a data type; error 13 when it does not convert, 0x800403EB for an
// unknown type.
PLIMBEX_API DataExtValue DataExtFromValue(const DataExtValue& value, std::int32_t dataType);
PLIMBEX_API DataExtValue DataExtFromText(const std::string& text, std::int32_t dataType);
// The text a request carries; forModify rounds a price to four places first.
PLIMBEX_API std::string DataExtToText(const DataExtValue& value, std::int32_t dataType, bool forModify);
PLIMBEX_API DataExtValue DataExtEmptyValue(std::int32_t dataType);
// Variant equality: an empty value equals 0, the empty text and the zero date.
PLIMBEX_API bool DataExtValuesEqual(const DataExtValue& a, const DataExtValue& b);
}  // namespace plimbex

class PLIMBEX_API DataExtension : public pxBase {
public:
    DataExtension();

    const std::string& TxnLineId() const { return txnLineId_; }
    void TxnLineId(std::string id) { txnLineId_ = std::move(id); }
    const std::any& UserData() const { return userData_; }
    void UserData(std::any value) { userData_ = std::move(value); }
    // Clean when the value equals the value last read; else New or Dirty by the stored state.
    pwEnumObjectState ObjectState() const;
    void ObjectState(pwEnumObjectState state) { state_ = state; }
    std::shared_ptr<pxErrors> Errors() { return errors_; }
    const std::string& ListOrTxnId() const { return listOrTxnId_; }
    void ListOrTxnId(std::string id) { listOrTxnId_ = std::move(id); }
    const std::string& Name() const { return name_; }
    qbEnumDataExtDataType DataType() const { return dataType_; }
    void DataType(qbEnumDataExtDataType type) { dataType_ = type; }
    // The value converted from text by the data type; the stored state is not touched.
    void ValueAsString(const std::string& value);
    // The value as a request would carry it in an add.
    std::string ValueAsString() const;
    const DataExtValue& Value() const { return value_; }
    // Marks a read value Dirty, then converts; a failed conversion leaves the value as it was.
    void Value(const DataExtValue& value);
    const DataExtValue& OriginalValue() const { return originalValue_; }
    const std::string& OwnerId() const { return ownerId_; }
    std::int32_t OwnerType() const { return ownerType_; }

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
    // Value and last-read value from the same text.
    void SetValueFromText(const std::string& text);
    bool ValidateValue();
    // After a delete was answered: the value held in the company file is now the empty one.
    void MarkDeleted();
    // The company file holds the value just sent: it is what was last read.
    void MarkSaved();
    // Writes the add, modify or delete request of the reported state; false when nothing was
    // written (the value is Clean).
    bool WriteRequest(xmlBldr& builder, std::int16_t requestId);

private:
    void WriteBody(xmlBldr& builder, const char* aggregate, bool withValue, bool forModify);
    bool ValueIsEmpty() const;

    std::string name_;
    std::string ownerId_;
    std::int32_t ownerType_ = 0;
    qbEnumDataExtDataType dataType_ = static_cast<qbEnumDataExtDataType>(0);
    DataExtValue value_;
    DataExtValue originalValue_;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::string listOrTxnId_;
    std::string txnLineId_;
    std::any userData_;
    std::shared_ptr<pxErrors> errors_;
};
