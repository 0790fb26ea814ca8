// The field tables of the list entities. A record states each reader element and each row of
// its add, modify and offline bodies once, as one table of rows: element,
// member, conversion or value form, condition, minimum version, enumeration table, reference
// form. The reader finds an element's row through a hash index (never a scan of the table), and
// the writers run the rows in order. What a row cannot say is a Call row of the record's own code.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/EntitySubRecord.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PXEnum.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxEnumValue.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/core/xmlBldr.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace plimbex::fields {

// Where a row's value lives: a data member of the record (or of its base), or a sub-record the
// record hands out (created on first use).
template <class E>
using Member = std::variant<std::monostate, std::string E::*, bool E::*, qv::Currency E::*, qv::DateValue E::*,
                            std::int16_t E::*, std::int32_t E::*, pxListObjectRef E::*, EntitySubRecord& (*)(E&), float E::*>;

// Reading: how the element text becomes the field.
enum class Conv : std::uint8_t {
    Text,
    Bool,           // "true"/"false" or a number
    BoolIfText,     // only when the text is not empty
    Amount,         // StrToCur: "" is 0, a trailing "%" dropped
    PlainCur,       // the plain text-to-Currency conversion: "" is no number
    Date,           // StrToDate
    Int16,
    EnumKey,        // the code whose key equals the text (blanks and case ignored)
    EnumKeyIfText,  // only when the text is not empty
    Single,         // PctToSng: "" is 0, a trailing "%" dropped
    PlainSingle,    // the plain text-to-Single conversion: "" and "%" are no number
    Ref,            // the reference reads its ListID and FullName
    Sub,            // the sub-record reads the aggregate
    Ignore,         // known, read into nothing
};

template <class E>
struct ReadRow {
    std::string_view element;
    Conv conv;
    Member<E> member{};
    std::int32_t table = 0;           // enumeration table of EnumKey rows
    bool E::*flag = nullptr;          // also set this flag ...
    bool flagValue = true;            // ... to this value
};

// Writing: the value form of the element.
enum class Form : std::uint8_t {
    Text,
    Bool10,      // "1"/"0"
    BoolTF,      // "true"/"false"
    Amount,      // CurToAmount
    Date,        // DateToStr ("None" for the empty date)
    Int,         // decimal
    Single,      // SngToStr5 ("0000000.00000")
    EnumKey,     // the key of the code's entry (0x800403EB "Unknown Code" for a code the table lacks)
    EnumTag,     // EnumXMLTag (0x800403EF for an unknown code)
    EnumText,    // the display text of the code's entry
    RefByName,   // WriteListRef: full name preferred, else ListID, else nothing
    RefForced,   // WriteListRef forced: an empty FullName for an empty reference
    RefOwn,      // the reference's own writer: ListID preferred, else full name, else nothing
    Sub,         // the aggregate opened, the sub-record's children, the aggregate closed
    Call,        // the record's own code
    EndBelow,    // the body ends here when the session is below min
};

// When a row is written (besides its minimum version and its test).
enum class When : std::uint8_t {
    Always,
    Set,        // a text not empty, a number not 0, a date not empty, a reference with a name or
                // ListID, a sub-record that is not empty
    Positive,   // a number greater than 0
    NotClean,   // a sub-record whose state is not Clean
};

template <class E>
struct WriteRow {
    std::string_view element;
    Form form;
    Member<E> member{};
    When when = When::Always;
    qv::Currency min{};
    std::int32_t table = 0;                     // enumeration table, or the Sub row's flag (1: true)
    bool (*test)(const E&) = nullptr;           // a further condition of the record's
    void (*call)(E&, xmlBldr&) = nullptr;       // the Call row's writer
};

namespace detail {

[[noreturn]] inline void raiseTypeMismatch() { throw ComError(13, "Plimbex", "Type mismatch"); }

inline bool below(qv::Currency min) { return session().qbXMLVersionNumber < min; }

inline std::string enumKey(std::int32_t code, std::int32_t table) {
    return modQBObjLib::EnumTable(static_cast<pwEnumerationType>(table))->ItemByCode(code)->CollectionKey();
}

inline std::string enumText(std::int32_t code, std::int32_t table) {
    return modQBObjLib::EnumTable(static_cast<pwEnumerationType>(table))->ItemByCode(code)->Description();
}

template <class E>
void apply(E& e, const ReadRow<E>& row, pugi::xml_node element) {
    if (row.conv == Conv::Ignore) return;
    if (row.conv == Conv::Ref) {
        (e.*std::get<pxListObjectRef E::*>(row.member)).LoadFromDom(element);
    } else if (row.conv == Conv::Sub) {
        std::get<EntitySubRecord& (*)(E&)>(row.member)(e).LoadFromDom(element);
    } else {
        const std::string text = modQBObjLib::detail::NodeText(element);
        switch (row.conv) {
        case Conv::Text: e.*std::get<std::string E::*>(row.member) = text; break;
        case Conv::Bool: e.*std::get<bool E::*>(row.member) = ModConvertDtypes::StrToBool(text); break;
        case Conv::BoolIfText:
            if (!text.empty()) e.*std::get<bool E::*>(row.member) = ModConvertDtypes::StrToBool(text);
            break;
        case Conv::Amount: e.*std::get<qv::Currency E::*>(row.member) = ModConvertDtypes::StrToCur(text); break;
        case Conv::PlainCur:
            if (text.find_first_not_of(" \t") == std::string::npos || text.back() == '%') raiseTypeMismatch();
            e.*std::get<qv::Currency E::*>(row.member) = ModConvertDtypes::StrToCur(text);
            break;
        case Conv::Date: e.*std::get<qv::DateValue E::*>(row.member) = ModConvertDtypes::StrToDate(text); break;
        case Conv::Int16: e.*std::get<std::int16_t E::*>(row.member) = ModConvertDtypes::StrToInt16(text); break;
        case Conv::Single: e.*std::get<float E::*>(row.member) = ModConvertDtypes::PctToSng(text); break;
        case Conv::PlainSingle:
            if (text.find_first_not_of(" \t") == std::string::npos || text.back() == '%') raiseTypeMismatch();
            e.*std::get<float E::*>(row.member) = ModConvertDtypes::PctToSng(text);
            break;
        case Conv::EnumKeyIfText:
            if (text.empty()) break;
            [[fallthrough]];
        case Conv::EnumKey:
            e.*std::get<std::int32_t E::*>(row.member) = modQBObjLib::EnumCodeByKey(text, row.table);
            break;
        default: break;
        }
    }
    if (row.flag != nullptr) e.*row.flag = row.flagValue;
}

template <class E>
bool isSet(E& e, const WriteRow<E>& row, bool positiveOnly) {
    return std::visit(
        [&](auto member) -> bool {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<M, std::string E::*>) {
                return !(e.*member).empty();
            } else if constexpr (std::is_same_v<M, bool E::*>) {
                return e.*member;
            } else if constexpr (std::is_same_v<M, qv::Currency E::*>) {
                return positiveOnly ? (e.*member).raw() > 0 : (e.*member).raw() != 0;
            } else if constexpr (std::is_same_v<M, qv::DateValue E::*>) {
                return !ModConvertDtypes::IsNullDate(e.*member);
            } else if constexpr (std::is_same_v<M, std::int16_t E::*> || std::is_same_v<M, std::int32_t E::*>) {
                return positiveOnly ? e.*member > 0 : e.*member != 0;
            } else if constexpr (std::is_same_v<M, float E::*>) {
                return positiveOnly ? e.*member > 0.0f : e.*member != 0.0f;
            } else if constexpr (std::is_same_v<M, pxListObjectRef E::*>) {
                return !(e.*member).FullName().empty() || !(e.*member).ListID().empty();
            } else {
                return !member(e).IsEmpty();
            }
        },
        row.member);
}

template <class E>
std::int32_t number(E& e, const Member<E>& member) {
    if (auto m = std::get_if<std::int16_t E::*>(&member)) return e.**m;
    return e.*std::get<std::int32_t E::*>(member);
}

}  // namespace detail

// The reader table of one record class, indexed by element name once.
template <class E>
class Reader {
public:
    Reader(std::initializer_list<ReadRow<E>> rows) : rows_(rows) {
        index_.reserve(rows_.size() * 2);
        for (std::size_t i = 0; i < rows_.size(); ++i) index_.emplace(rows_[i].element, i);
    }
    // Reads one element into its field; false when the element is not in the table.
    bool Read(E& e, std::string_view name, pugi::xml_node element) const {
        auto found = index_.find(name);
        if (found == index_.end()) return false;
        detail::apply(e, rows_[found->second], element);
        return true;
    }

private:
    std::vector<ReadRow<E>> rows_;
    std::unordered_map<std::string_view, std::size_t> index_;
};

// Writes the rows in order into the builder.
template <class E>
void Write(E& e, xmlBldr& builder, std::initializer_list<WriteRow<E>> rows) {
    for (const WriteRow<E>& row : rows) {
        if (row.form == Form::EndBelow) {
            if (detail::below(row.min)) return;
            continue;
        }
        if (row.test != nullptr && !row.test(e)) continue;
        if (row.when == When::Set && !detail::isSet(e, row, false)) continue;
        if (row.when == When::Positive && !detail::isSet(e, row, true)) continue;
        if (row.when == When::NotClean && std::get<EntitySubRecord& (*)(E&)>(row.member)(e).ObjectState() == pwObjectStateClean)
            continue;
        switch (row.form) {
        case Form::Text: builder.CreateElement(row.element, e.*std::get<std::string E::*>(row.member), row.min); break;
        case Form::Bool10:
            builder.CreateElement(row.element, ModConvertDtypes::BoolToStr(e.*std::get<bool E::*>(row.member)), row.min);
            break;
        case Form::BoolTF:
            builder.CreateElement(row.element, e.*std::get<bool E::*>(row.member) ? "true" : "false", row.min);
            break;
        case Form::Amount:
            builder.CreateElement(row.element, ModConvertDtypes::CurToAmount(e.*std::get<qv::Currency E::*>(row.member)),
                                  row.min);
            break;
        case Form::Date:
            builder.CreateElement(row.element, ModConvertDtypes::DateToStr(e.*std::get<qv::DateValue E::*>(row.member)),
                                  row.min);
            break;
        case Form::Int: builder.CreateElement(row.element, std::to_string(detail::number(e, row.member)), row.min); break;
        case Form::Single:
            builder.CreateElement(row.element, ModConvertDtypes::SngToStr5(e.*std::get<float E::*>(row.member)), row.min);
            break;
        case Form::EnumKey:
            if (detail::below(row.min)) break;
            builder.CreateElement(row.element, detail::enumKey(detail::number(e, row.member), row.table));
            break;
        case Form::EnumTag:
            if (detail::below(row.min)) break;
            builder.CreateElement(row.element, modQBObjLib::EnumXMLTag(detail::number(e, row.member), row.table));
            break;
        case Form::EnumText:
            if (detail::below(row.min)) break;
            builder.CreateElement(row.element, detail::enumText(detail::number(e, row.member), row.table));
            break;
        case Form::RefByName:
        case Form::RefForced:
            modQBObjLib::WriteListRef(e.*std::get<pxListObjectRef E::*>(row.member), builder, row.element,
                                      row.form == Form::RefForced, row.min);
            break;
        case Form::RefOwn: {
            if (detail::below(row.min)) break;
            std::string tag(row.element);
            (e.*std::get<pxListObjectRef E::*>(row.member)).WriteXml(builder, tag);
            break;
        }
        case Form::Sub:
            if (detail::below(row.min)) break;
            builder.OpenAggregateOnly(row.element);
            std::get<EntitySubRecord& (*)(E&)>(row.member)(e).WriteXml(builder, row.table != 0);
            builder.EndAggregate(row.element);
            break;
        case Form::Call:
            if (detail::below(row.min)) break;
            row.call(e, builder);
            break;
        case Form::EndBelow: break;
        }
    }
}

}  // namespace plimbex::fields
