// Editing an item line by field number, as a grid of lines is edited: which fields may change,
// their display texts, and the typed text turned into the field's let. Texts are read and
// written in the user's forms, which are United States English on every machine (qv::locale),
// never the process locale.
#include "plimbex/transactions/txnItemLine.h"

#include "platform/types/UserLocale.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/pxItem.h"
#include "plimbex/transactions/LineArithmetic.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace {

using plimbex::ExactNumber;
using plimbex::IsOneOf;

constexpr std::size_t kMostDigits = 40;   // more significant digits than any figure here holds
constexpr int kLargestExponent = 40;      // beyond it no figure fits

[[noreturn]] void raiseTypeMismatch() { throw plimbex::ComError(13, "Plimbex", "Type mismatch"); }

// Digits with thousands separators every three places from the right.
std::string grouped(std::string digits) {
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// value rounded to `decimals` places: [-]whole[.fraction], the whole part grouped when asked,
// "" for a zero whole part when leadingZero is false, and the fraction's trailing zeros dropped
// when trimZeros is true (the point too, when nothing is left after it).
std::string formatNumber(const ExactNumber& value, int decimals, bool grouping, bool leadingZero, bool trimZeros) {
    std::int64_t scaled = 0;
    if (!value.Scaled(decimals, scaled)) throw plimbex::ComError(6, "Plimbex", "Overflow");
    const bool negative = scaled < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    std::string whole = std::to_string(magnitude / unit);
    std::string fraction = std::to_string(magnitude % unit);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    if (trimZeros)
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (whole == "0" && !leadingZero) whole.clear();
    else if (grouping) whole = grouped(whole);
    std::string text = whole;
    if (!fraction.empty()) text += "." + fraction;
    if (negative && magnitude != 0) text.insert(0, "-");
    return text;
}

// "Standard": thousands separators and two decimals.
std::string standard(const ExactNumber& value) { return formatNumber(value, 2, true, true, false); }
// "0.00".
std::string twoDecimals(const ExactNumber& value) { return formatNumber(value, 2, false, true, false); }
// "#,###,###.#####" without a trailing point: 2 is "2", 1.5 is "1.5", 0 is "".
std::string quantityText(float value) { return formatNumber(ExactNumber::Of(value), 5, true, false, true); }
// The plain number conversion: the shortest text that reads back as the same Single.
std::string plainNumber(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The digits and sign of a number, with the power of ten of its last digit.
struct NumberText {
    std::string digits;
    int exp10 = 0;
    bool negative = false;

    ExactNumber Exact() const { return ExactNumber::Decimal(digits, exp10, negative); }
    float Single() const {
        double value = 0.0;
        std::string text = (negative ? "-" : "") + (digits.empty() ? std::string("0") : digits) + "e" + std::to_string(exp10);
        std::from_chars(text.data(), text.data() + text.size(), value);
        if (!std::isfinite(static_cast<float>(value))) throw plimbex::ComError(6, "Plimbex", "Overflow");
        return static_cast<float>(value);
    }
    // One more digit: leading zeros carry nothing but their place after the point, and digits
    // beyond the kept ones only their place before it.
    void Digit(char c, bool afterPoint) {
        const bool leadingZero = digits.empty() && c == '0';
        const bool kept = !leadingZero && digits.size() < kMostDigits;
        if (kept) digits += c;
        if (afterPoint) {
            if (kept || leadingZero) --exp10;
        } else if (!kept && !leadingZero) {
            ++exp10;
        }
    }
};

// The number at the start of a text: blanks skipped, the point as the decimal sign, reading
// stops at the first character that cannot continue the number; no number is 0.
NumberText leadingNumber(std::string_view text) {
    NumberText n;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        n.negative = text[i] == '-';
        ++i;
    }
    bool point = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= text.size()) break;
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            n.Digit(c, point);
        } else if (c == '.' && !point) {
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && i + 1 < text.size()) {
            std::size_t j = i + 1;
            bool negativeExponent = false;
            if (text[j] == '-' || text[j] == '+') negativeExponent = text[j++] == '-';
            int exponent = 0;
            bool any = false;
            for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
                any = true;
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
            }
            if (any) n.exp10 += negativeExponent ? -exponent : exponent;
            break;
        } else {
            break;
        }
    }
    if (n.digits.empty()) return NumberText{};
    if (n.exp10 + static_cast<int>(n.digits.size()) > kLargestExponent) throw plimbex::ComError(6, "Plimbex", "Overflow");
    if (n.exp10 < -kLargestExponent * 2) return NumberText{};
    return n;
}

// A typed number as the text-to-number conversions read it: blanks around it, a sign, digits
// with thousands separators, a decimal point, an exponent. nullopt for anything else.
std::optional<NumberText> typedNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    NumberText n;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) n.negative = text[i++] == '-';
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            n.Digit(c, point);
        } else if (c == ',' && !point && any) {
            // a thousands separator
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        int exponent = 0;
        bool digits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits = true;
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (!digits) return std::nullopt;
        n.exp10 += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) return std::nullopt;
    if (!n.digits.empty() && n.exp10 + static_cast<int>(n.digits.size()) > kLargestExponent)
        throw plimbex::ComError(6, "Plimbex", "Overflow");
    if (n.digits.empty() || n.exp10 < -kLargestExponent * 2) return NumberText{};
    return n;
}

NumberText typedOrMismatch(std::string_view text) {
    auto n = typedNumber(text);
    if (!n) raiseTypeMismatch();
    return *n;
}

}  // namespace

bool txnItemLine::FieldCanBeUpdated(pwEnumFldTxn& iFld) {
    if (plimbex::session().qbXMLVersionNumber < plimbex::qbVersion(2, 1) && ObjectState() != pwObjectStateNew) return false;
    auto item = ItemObject();
    if (!item) return true;
    const std::int32_t type = item->ItemType();
    switch (iFld) {
    case pwFldTxnItem:
    case pwFldTxnDescription: return !IsGroupMemberLine();
    case pwFldTxnQuantity:
        return (IsOneOf(type, {qbItemService, qbItemNonInventory, qbItemOtherCharge}) && !item->SalesCostIsPercent()) ||
               IsOneOf(type, {qbItemInventory, qbItemGroup, qbItemAssembly});
    case pwFldTxnCost:
        return IsOneOf(type, {qbItemService, qbItemInventory, qbItemNonInventory, qbItemOtherCharge, qbItemDiscount,
                              qbItemAssembly});
    case pwFldTxnServiceDate:
    case pwFldTxnClass: return type != qbItemSubtotal && !IsGroupMemberLine();
    case pwFldTxnAmount: return type != qbItemSubtotal && !v_.isGroup;
    case pwFldTxnTax:
        return !IsOneOf(type, {qbItemSubtotal, qbItemGroup, qbItemPayment, qbItemSalesTax, qbItemSalesTaxGroup});
    case pwFldTxnMarkup:
        return OwnerIs(pwObjectTypeEstimate) &&
               IsOneOf(type, {qbItemService, qbItemInventory, qbItemNonInventory, qbItemOtherCharge, qbItemAssembly});
    case pwFldTxnCustomer: return OwnerSide() == Side::Purchase;
    default: return true;
    }
}

std::string txnItemLine::FieldDisplayString(pwEnumFldTxn iFld) {
    const std::int32_t type = ItemType();
    const bool hasItem = type != qbItemEmpty;
    switch (iFld) {
    case pwFldTxnItem: return v_.item.FullName();
    case pwFldTxnQuantity:
        if (IsOneOf(type, {qbItemService, qbItemNonInventory, qbItemOtherCharge}))
            return v_.costIsPercent || !v_.quantitySet ? std::string() : quantityText(v_.quantity);
        if (IsOneOf(type, {qbItemInventory, qbItemGroup, qbItemAssembly}) || (!hasItem && v_.quantity != 1.0f))
            return v_.quantitySet ? quantityText(v_.quantity) : std::string();
        if (v_.quantitySet) return plainNumber(v_.quantity);
        return v_.quantity != 0.0f && v_.quantity != 1.0f ? quantityText(v_.quantity) : std::string();
    case pwFldTxnDescription: return v_.description;
    case pwFldTxnCost:
        if (v_.costIsPercent) return twoDecimals(ExactNumber::Of(v_.cost)) + "%";
        if ((v_.cost != 0.0f || hasItem) && !IsOneOf(type, {qbItemSubtotal, qbItemGroup, qbItemPayment}))
            return standard(ExactNumber::Of(v_.cost));
        return {};
    case pwFldTxnServiceDate:
        if (type == qbItemSubtotal || ModConvertDtypes::IsNullDate(v_.serviceDate)) return {};
        return v_.serviceDate.toUsDate();
    case pwFldTxnClass: return IsOneOf(type, {qbItemSubtotal, qbItemGroup}) ? std::string() : v_.klass.FullName();
    case pwFldTxnAmount:
        if (v_.amount.raw() == 0 && !hasItem) return {};
        return standard(ExactNumber::Of(v_.amount));
    case pwFldTxnTax:
        if (!hasItem || IsOneOf(type, {qbItemSubtotal, qbItemPayment, qbItemSalesTax, qbItemSalesTaxGroup})) return {};
        return v_.salesTaxCode.FullName();
    case pwFldTxnMarkup:
        if (v_.markupIsPercent) return twoDecimals(ExactNumber::Of(v_.markup)) + "%";
        if ((v_.cost != 0.0f || hasItem) &&
            !IsOneOf(type, {qbItemSubtotal, qbItemGroup, qbItemSalesTax, qbItemSalesTaxGroup}))
            return twoDecimals(ExactNumber::Of(v_.markup));
        return {};
    case pwFldTxnCustomer: return v_.customer.FullName();
    default: return {};
    }
}

bool txnItemLine::FieldUpdate(pwEnumFldTxn& iFld, std::string& sData) {
    if (sData == FieldDisplayString(iFld)) return false;
    const bool percent = !sData.empty() && sData.back() == '%';
    switch (iFld) {
    case pwFldTxnItem: Item(sData); break;
    case pwFldTxnQuantity:
        if (sData.empty()) {
            Quantity(1.0f);
            v_.quantitySet = false;
        } else {
            Quantity(typedOrMismatch(sData).Single());
        }
        break;
    case pwFldTxnDescription: Description(sData); break;
    case pwFldTxnCost: {
        CostIsPercent(percent);
        if (percent) sData.pop_back();
        if (sData.empty() || typedOrMismatch(sData).Exact().ToCurrency().raw() == 0) v_.amount = qv::Currency();
        Cost(sData.empty() ? 0.0f : typedOrMismatch(sData).Single());
        break;
    }
    case pwFldTxnServiceDate:
        if (sData.empty()) {
            ServiceDate(ModConvertDtypes::NullDate());
        } else if (auto date = qv::locale::parseDate(sData)) {
            ServiceDate(*date);
        } else {
            plimbex::RaiseLineError(ClassName(), 0x800403FC, "Invalid date format");
        }
        break;
    case pwFldTxnClass: Class(sData); break;
    case pwFldTxnAmount: Amount(leadingNumber(sData).Exact().ToCurrency()); break;
    case pwFldTxnTax: SalesTaxCode(sData); break;
    case pwFldTxnMarkup:
        MarkupIsPercent(percent);
        Markup(leadingNumber(sData).Single());
        break;
    case pwFldTxnCustomer: Customer(sData); break;
    default: break;
    }
    return true;
}
