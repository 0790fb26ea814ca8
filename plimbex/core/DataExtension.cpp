// A custom-field value, its conversions by data type and its add, modify and delete requests.
#include "plimbex/core/DataExtension.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/XmlNodes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

constexpr std::int32_t kTypeMismatch = 13;

[[noreturn]] void raiseMismatch() { throw plimbex::ComError(kTypeMismatch, "DataExt", "Type mismatch"); }

[[noreturn]] void raiseUnknownType(std::int32_t type) {
    modQBObjLib::RaiseObjectError("DataExt", "Unknown Data Type: " + std::to_string(type));
}

bool isNumber(const DataExtValue& v) {
    return std::holds_alternative<std::int32_t>(v) || std::holds_alternative<qv::Currency>(v) ||
           std::holds_alternative<float>(v);
}

double asDouble(const DataExtValue& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
    if (const auto* c = std::get_if<qv::Currency>(&v)) return static_cast<double>(c->raw()) / qv::Currency::Scale;
    if (const auto* f = std::get_if<float>(&v)) return *f;
    return 0;
}

qv::Currency currencyOf(double value) {
    const double raw = std::nearbyint(value * qv::Currency::Scale);
    if (!std::isfinite(raw) || std::fabs(raw) > 9.2e18) throw plimbex::ComError(plimbex::kOverflow, "DataExt", "Overflow");
    return qv::Currency::fromRaw(static_cast<std::int64_t>(raw));
}

std::int32_t longOf(double value) {
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        throw plimbex::ComError(plimbex::kOverflow, "DataExt", "Overflow");
    return static_cast<std::int32_t>(rounded);
}

std::int32_t longOfText(const std::string& text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos) raiseMismatch();
    const std::size_t to = text.find_last_not_of(' ');
    const std::string trimmed = text.substr(from, to - from + 1);
    if (trimmed.find_first_not_of("+-.0123456789eE") != std::string::npos) raiseMismatch();
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size()) raiseMismatch();
    return longOf(value);
}

std::string numberText(const DataExtValue& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (const auto* c = std::get_if<qv::Currency>(&v)) return c->toShortText();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(std::get<float>(v)));
    return buffer;
}

}  // namespace

namespace plimbex {

DataExtValue DataExtEmptyValue(std::int32_t dataType) {
    switch (dataType) {
        case 1: return std::int32_t{0};
        case 2: case 4: return qv::Currency();
        case 3: case 5: return 0.0f;
        case 6: return ModConvertDtypes::NullDate();
        case 7: case 8: return std::string();
        default: raiseUnknownType(dataType);
    }
}

DataExtValue DataExtFromValue(const DataExtValue& value, std::int32_t dataType) {
    if (dataType < 1 || dataType > 8) raiseUnknownType(dataType);
    if (std::holds_alternative<std::monostate>(value)) return DataExtEmptyValue(dataType);
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (dataType == 7 || dataType == 8) return *text;
        if (dataType == 3 || dataType == 5) return ModConvertDtypes::StrToSng(*text);
        return DataExtFromText(*text, dataType);
    }
    const bool date = std::holds_alternative<qv::DateValue>(value);
    switch (dataType) {
        case 1:
            if (date) raiseMismatch();
            return longOf(asDouble(value));
        case 2: case 4:
            if (date) raiseMismatch();
            if (const auto* c = std::get_if<qv::Currency>(&value)) return *c;
            return currencyOf(asDouble(value));
        case 3: case 5:
            if (date) raiseMismatch();
            return static_cast<float>(asDouble(value));
        case 6:
            if (!date) raiseMismatch();
            return value;
        default:
            return date ? std::get<qv::DateValue>(value).toIso() : numberText(value);
    }
}

DataExtValue DataExtFromText(const std::string& text, std::int32_t dataType) {
    switch (dataType) {
        case 1: return longOfText(text);
        case 2: case 4: case 5: return ModConvertDtypes::StrToCur(text);
        case 3: return ModConvertDtypes::PctToSng(text);
        case 6: return ModConvertDtypes::StrToDate(text);
        case 7: case 8: return text;
        default: raiseUnknownType(dataType);
    }
}

std::string DataExtToText(const DataExtValue& value, std::int32_t dataType, bool forModify) {
    const DataExtValue typed = DataExtFromValue(value, dataType);
    switch (dataType) {
        case 1: return std::to_string(std::get<std::int32_t>(typed));
        case 2: return ModConvertDtypes::CurToAmount(std::get<qv::Currency>(typed));
        case 3: {
            float single = std::get<float>(typed);
            if (forModify) single = static_cast<float>(asDouble(currencyOf(single)));
            return ModConvertDtypes::SngToQuantity(single);
        }
        case 4: return ModConvertDtypes::SngToStr5(static_cast<float>(asDouble(typed)));
        case 5: return ModConvertDtypes::SngToQuantity(static_cast<float>(asDouble(currencyOf(asDouble(typed)))));
        case 6: return ModConvertDtypes::DateToStr(std::get<qv::DateValue>(typed));
        default: return std::get<std::string>(typed);
    }
}

bool DataExtValuesEqual(const DataExtValue& a, const DataExtValue& b) {
    const bool aEmpty = std::holds_alternative<std::monostate>(a);
    const bool bEmpty = std::holds_alternative<std::monostate>(b);
    if (aEmpty || bEmpty) {
        const DataExtValue& other = aEmpty ? b : a;
        if (std::holds_alternative<std::monostate>(other)) return true;
        if (isNumber(other)) return asDouble(other) == 0;
        if (const auto* text = std::get_if<std::string>(&other)) return text->empty();
        return ModConvertDtypes::IsNullDate(std::get<qv::DateValue>(other));
    }
    if (isNumber(a) && isNumber(b)) return asDouble(a) == asDouble(b);
    return a == b;
}

}  // namespace plimbex

DataExtension::DataExtension() : errors_(std::make_shared<pxErrors>()) {}

pwEnumObjectState DataExtension::ObjectState() const {
    if (plimbex::DataExtValuesEqual(value_, originalValue_)) return pwObjectStateClean;
    return state_ == pwObjectStateNew ? pwObjectStateNew : pwObjectStateDirty;
}

void DataExtension::ValueAsString(const std::string& value) { value_ = plimbex::DataExtFromText(value, dataType_); }

std::string DataExtension::ValueAsString() const { return plimbex::DataExtToText(value_, dataType_, false); }

void DataExtension::Value(const DataExtValue& value) {
    if (state_ != pwObjectStateNew) state_ = pwObjectStateDirty;
    value_ = plimbex::DataExtFromValue(value, dataType_);
}

void DataExtension::SetValueFromText(const std::string& text) {
    value_ = plimbex::DataExtFromText(text, dataType_);
    originalValue_ = value_;
}

bool DataExtension::ValidateValue() {
    errors_->Clear();
    return true;
}

void DataExtension::MarkDeleted() {
    value_ = plimbex::DataExtEmptyValue(dataType_);
    originalValue_ = value_;
    state_ = pwObjectStateClean;
}

void DataExtension::MarkSaved() {
    originalValue_ = value_;
    state_ = pwObjectStateClean;
}

bool DataExtension::ValueIsEmpty() const {
    return plimbex::DataExtValuesEqual(value_, plimbex::DataExtEmptyValue(dataType_));
}

std::int32_t DataExtension::FromDom(pugi::xml_node obj) {
    for (pugi::xml_node child : obj.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = plimbex::baseName(child);
        if (name == "OwnerID")
            ownerId_ = child.child_value();
        else if (name == "DataExtName")
            name_ = child.child_value();
        else if (name == "DataExtType")
            dataType_ = static_cast<qbEnumDataExtDataType>(
                modQBObjLib::EnumCodeByKey(child.child_value(), pweDataExtDataTypes));
        else if (name == "DataExtValue")
            SetValueFromText(child.child_value());
        else
            modQBObjLib::LogUnknownField("DataExt", "Unknown Field: " + std::string(name));
    }
    state_ = pwObjectStateClean;
    return 0;
}

void DataExtension::WriteBody(xmlBldr& builder, const char* aggregate, bool withValue, bool forModify) {
    // The text first, so a value that does not convert writes nothing.
    const std::string text = withValue ? plimbex::DataExtToText(value_, dataType_, forModify) : std::string();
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
    if (withValue) builder.CreateElement("DataExtValue", text);
    builder.EndAggregate(aggregate);
}

std::int32_t DataExtension::XMLInsert(xmlBldr& builder) {
    WriteBody(builder, "DataExtAdd", true, false);
    return 0;
}

std::int32_t DataExtension::XMLModify(xmlBldr& builder) {
    if (ValueIsEmpty())
        WriteBody(builder, "DataExtDel", false, true);
    else
        WriteBody(builder, "DataExtMod", true, true);
    return 0;
}

std::int32_t DataExtension::XMLQueryRs(xmlBldr&) { return 0; }

bool DataExtension::WriteRequest(xmlBldr& builder, std::int16_t requestId) {
    // By the reported state: a read value changed through ValueAsString is sent as a change,
    // never counted and then left out.
    const pwEnumObjectState state = ObjectState();
    const char* request = nullptr;
    if (state == pwObjectStateNew)
        request = "DataExtAddRq";
    else if (state == pwObjectStateDirty)
        request = ValueIsEmpty() ? "DataExtDelRq" : "DataExtModRq";
    else
        return false;
    builder.OpenAggregate(request, "requestID", std::to_string(requestId));
    if (state == pwObjectStateNew)
        XMLInsert(builder);
    else
        XMLModify(builder);
    builder.EndAggregate(request);
    return true;
}
