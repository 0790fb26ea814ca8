// The ids of all bills or all invoices as plain texts, read from the reply without a transaction object
// per entry.
#include "plimbex/reports/TxnEntries.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/reports/EntryText.h"

#include <array>
#include <string>

using plimbex::ComError;
using plimbex::reports::ClosingTag;
using plimbex::reports::FindValue;
using plimbex::reports::FirstEntryTag;
using plimbex::reports::NextTag;

namespace {

// Asks the accounting program for bills or invoices and keeps one field per entry, found by
// scanning the reply text for tags. The type has to be set before GetAll, which writes the
// request, sends it and passes the reply straight to ParseResponse. Both steps turn field codes
// into element names through the same lookup, so what is asked for and what is read cannot drift
// apart. The results live in the object until the next query that succeeds replaces them.
constexpr std::int32_t kNotSupported = plimbex::comNumber(0x80040B5E);
constexpr const char* kNotSupportedText = "This version of plimbex does not support this feature.";

std::string_view txnFieldTag(std::int32_t code) {
    if (code != pwFldTxnId) throw ComError(kNotSupported, "TxnEntries:FieldTag", kNotSupportedText);
    return "TxnID";
}

struct Reference {
    std::string_view text;
    char character;
};
// No text here is the beginning of another, so at most one matches at a given "&" and the order
// does not affect the result.
constexpr std::array<Reference, 6> kReferences = {{
    {"&amp;", '&'}, {"&lt;", '<'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&gt;", '>'}, {"&#64;", '@'}}};

}  // namespace

void TxnEntries::TxnType(qbEnumTxnType value) {
    if (value != qbTxnBill && value != qbTxnInvoice) throw ComError(kNotSupported, "TxnEntries", kNotSupportedText);
    txnType_ = value;
}

// What a reference yields is not scanned again: "A &amp;lt; B" becomes "A &lt; B", because the
// search resumes after the semicolon of "&amp;".
std::string TxnEntries::Decode(std::string_view value) {
    std::size_t amp = value.find('&');
    if (amp == std::string_view::npos) return std::string(value);
    std::string decoded;
    decoded.reserve(value.size());
    std::size_t copied = 0;
    for (; amp != std::string_view::npos; amp = value.find('&', amp + 1)) {
        for (const Reference& reference : kReferences) {
            // An "&" that begins none of the known references matches nothing here and is copied
            // unchanged with the next stretch of text.
            if (value.substr(amp, reference.text.size()) != reference.text) continue;
            decoded.append(value.substr(copied, amp - copied));
            decoded += reference.character;
            copied = amp + reference.text.size();
            // The loop searches from amp + 1, so this makes it resume exactly at copied. In
            // "&lt;&gt;" copied is 4, amp becomes 3 and the second reference is found at 4.
            amp = copied - 1;
            break;
        }
    }
    decoded.append(value.substr(copied));
    return decoded;
}

std::int32_t TxnEntries::GetAll(std::int32_t MaxReturned) {
    if (txnType_ == 0) throw ComError(plimbex::comNumber(0x800407F2), "TxnEntries", "The TxnType property has not been set");
    xmlBldr builder;
    builder.NewClear();
    const std::string query = modQBObjLib::EnumXMLTag(txnType_, pweTxnType) + "QueryRq";
    fields_.CheckPositions();
    builder.OpenAggregateOnly(query);
    if (MaxReturned > 0) builder.CreateElement("MaxReturned", std::to_string(MaxReturned));
    // Below version 4 no field is named in the request, so an unsupported code is not noticed
    // until ParseResponse meets the first entry.
    if (plimbex::session().qbXMLVersionNumber >= plimbex::qbVersion(4))
        for (std::int32_t position = 1; position <= fields_.UpperBound(); ++position)
            builder.CreateElement("IncludeRetElement", txnFieldTag(fields_.At(position)));
    builder.EndAggregate(query);
    ParseResponse(builder.XMLSendToQB());
    return 0;
}

void TxnEntries::ParseResponse(std::string_view response) {
    const std::string answer = modQBObjLib::EnumXMLTag(txnType_, pweTxnType) + "QueryRs";
    const std::int32_t fields = fields_.UpperBound();
    // Read aside: a field the type does not support leaves the last query's values and count.
    FieldValueArray values;
    std::int32_t count = 0;
    std::vector<std::string> openings;
    std::vector<std::string> closings;
    auto tag = FirstEntryTag(response, answer);
    while (tag && tag->begin < response.size()) {
        const std::string closing = ClosingTag(tag->tag);
        const auto transaction = FindValue(response, tag->tag, closing, tag->begin, tag->end - 1, std::string_view::npos);
        // An entry without content or without its closing tag ends the reading; the entries before
        // it still count.
        if (!transaction || transaction->length == 0) break;
        // The tags are built once, at the first entry. A reply without entries therefore never
        // checks the field codes and stores a default array with count 0.
        if (count == 0) {
            for (std::int32_t position = 1; position <= fields; ++position) {
                const std::string_view field = txnFieldTag(fields_.At(position));
                openings.push_back("<" + std::string(field) + ">");
                closings.push_back("</" + std::string(field) + ">");
            }
            values.Make(fields, 1, 1);
        } else {
            values.AddEntry();
        }
        ++count;
        const std::size_t end = transaction->start + transaction->length;
        for (std::int32_t position = 1; position <= fields; ++position) {
            const auto index = static_cast<std::size_t>(position - 1);
            const auto value = FindValue(response, openings[index], closings[index], transaction->start,
                                         transaction->length, end);
            // A missing or empty element leaves the cell as the array made it, and the entry is
            // counted all the same.
            if (value && value->length > 0)
                values.Cell(position, count) = Decode(response.substr(value->start, value->length));
        }
        tag = NextTag(response, end + closing.size());
    }
    values_ = std::move(values);
    count_ = count;
}
