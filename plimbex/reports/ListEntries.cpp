// Chosen fields of every entry of one list as plain texts, read from the reply without an object per
// entry.
#include "plimbex/reports/ListEntries.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/DataExtensionDefinition.h"
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/Makers.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/reports/EntryText.h"

#include <algorithm>
#include <string_view>

using plimbex::ComError;
using plimbex::reports::ClosingTag;
using plimbex::reports::FindValue;
using plimbex::reports::FirstEntryTag;
using plimbex::reports::NextTag;
using plimbex::reports::TextTag;

namespace {

constexpr std::int32_t kCannotCreateObject = 429;
constexpr std::size_t kNoLimit = std::string_view::npos;

bool IsCustomCode(std::int32_t code) { return code >= pwFldCustom1 && code <= pwFldCustom7; }

// The element each field is read from; empty for the codes read from the entry tag and for
// unknown codes.
std::string_view listFieldTag(std::int32_t code) {
    if (IsCustomCode(code)) return "DataExtRet";
    switch (code) {
        case pwFldFullName: return "FullName";
        case pwFldListId: return "ListID";
        case pwFldItemSalesDesc: return "SalesDesc";
        case pwFldIsActive: return "IsActive";
        case pwFldName: return "Name";
        case pwFldCustCompanyName: return "CompanyName";
        case pwFldCustSalutation: return "Salutation";
        case pwFldCustFirstName: return "FirstName";
        case pwFldCustLastName: return "LastName";
        case pwFldCustPhone: return "Phone";
        case pwFldCustAltPhone: return "AltPhone";
        case pwFldCustFax: return "Fax";
        case pwFldCustEmail: return "Email";
        case pwFldCustContact: return "Contact";
        case pwFldCustAltContact: return "AltContact";
        case pwFldCustType: return "CustomerTypeRef";
        case pwFldCustSalesRep: return "SalesRepRef";
        case pwFldCustBalance: return "Balance";
        case pwFldCustTotalBalance: return "TotalBalance";
        case pwFldCustResaleNumber: return "ResaleNumber";
        case pwFldCustAccountNumber: return "AccountNumber";
        case pwFldCustBillToAddress: return "BillAddress";
        case pwFldItemOnHand: return "QuantityOnHand";
        case pwFldItemOnSalesOrder: return "QuantityOnSalesOrder";
        case pwFldItemOnOrder: return "QuantityOnOrder";
        case pwFldItemPrice: return "SalesPrice";
        default: return {};
    }
}

bool IsReference(std::int32_t code) { return code == pwFldCustType || code == pwFldCustSalesRep; }

// The object type whose custom fields the custom slots of a list stand for; 0 for none.
std::int32_t CustomFieldOwnerType(pwEnumListType list) {
    switch (list) {
        case pwListCustomers: return pwObjectTypeCustomer;
        case pwListVendors: return pwObjectTypeVendor;
        case pwListItems: return pwObjectTypeItem;
        default: return 0;
    }
}

// "ItemServiceRet" gives "Service"; "CustomerRet" gives "Customer".
std::string_view ItemType(std::string_view element) {
    return element.size() >= 7 ? element.substr(4, element.size() - 7) : std::string_view();
}
std::string_view EntityType(std::string_view element) {
    return element.size() >= 3 ? element.substr(0, element.size() - 3) : std::string_view();
}

bool IsXmlChar(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether every "&" begins a reference an XML parser without a document type accepts; the
// parser used below leaves unknown ones as they stand instead of refusing them.
bool ReferencesWellFormed(std::string_view value) {
    for (std::size_t amp = value.find('&'); amp != std::string_view::npos; amp = value.find('&', amp + 1)) {
        const std::size_t semicolon = value.find(';', amp + 1);
        if (semicolon == std::string_view::npos) return false;
        const std::string_view name = value.substr(amp + 1, semicolon - amp - 1);
        if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") continue;
        if (name.size() < 2 || name[0] != '#') return false;
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8) return false;
        unsigned long code = 0;
        for (char c : digits) {
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return false;
            code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        if (!IsXmlChar(code)) return false;
    }
    return true;
}

// The texts of an element and all it holds, in document order, without the tags.
std::string InnerText(pugi::xml_node root) {
    std::string text;
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        if (node == root) break;
        node = node.next_sibling();
    }
    return text;
}

// A value holding "&" is read by an XML parser inside a wrapper, which turns its references into
// characters (and drops any tags it holds); a wrapper that is not well-formed is error 91.
std::string Decode(std::string_view value) {
    if (value.find('&') == std::string_view::npos) return std::string(value);
    std::string wrapped = "<A>";
    wrapped += value;
    wrapped += "</A>";
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(wrapped.data(), wrapped.size(), pugi::parse_default, pugi::encoding_utf8);
    const pugi::xml_node wrapper = document.first_child();
    if (!parsed || !ReferencesWellFormed(value) || !wrapper || wrapper.next_sibling() || std::string_view(wrapper.name()) != "A")
        throw ComError(plimbex::kObjectNotSet, "ListEntries", "Object variable or With block variable not set");
    return InnerText(wrapper);
}

// The content of the first <name> element inside a child's content; empty when missing.
std::string_view Inner(std::string_view content, std::string_view name) {
    std::string opening = "<";
    opening += name;
    opening += '>';
    const std::size_t open = content.find(opening);
    if (open == std::string_view::npos) return {};
    const std::size_t start = open + opening.size();
    opening.insert(1, "/");
    const std::size_t close = content.find(opening, start);
    return close == std::string_view::npos ? std::string_view() : content.substr(start, close - start);
}

// Walks the entries of the reply in the order both passes of the parse take them. The lists
// whose entries have different element names (items, entities) read each entry's tag anew; the
// others seek every entry under the first one's tag.
class EntryWalk {
public:
    EntryWalk(std::string_view text, std::string_view responseName, bool tagsChange)
        : text_(text), tagsChange_(tagsChange) {
        if (auto first = FirstEntryTag(text, responseName)) Take(*first);
        else ended_ = true;
    }

    // The next entry's content and element name; false when the walk ends. A bounded walk finds
    // an entry only within its limit of the previous one.
    bool Next(bool bounded, std::string_view& content, std::string_view& element) {
        while (!ended_ && position_ < text_.size()) {
            if (tag_.size() >= 2 && tag_.substr(tag_.size() - 2) == "/>") {
                position_ = tagEnd_;
                auto next = NextTag(text_, position_);
                if (!next) break;
                Take(*next);
                continue;
            }
            const auto value = FindValue(text_, tag_, closing_, position_, bounded ? limit_ : kNoLimit, kNoLimit);
            if (!value || value->length == 0) break;
            content = text_.substr(value->start, value->length);
            element = tag_.substr(1, tag_.size() - 2);
            position_ = value->start + value->length + closing_.size();
            if (!tagsChange_) {
                limit_ = value->length;
            } else if (auto next = NextTag(text_, position_)) {
                Take(*next);
            } else {
                ended_ = true;
            }
            return true;
        }
        ended_ = true;
        return false;
    }

private:
    void Take(const TextTag& tag) {
        tag_ = tag.tag;
        tagEnd_ = tag.end;
        closing_ = ClosingTag(tag.tag);
        position_ = tag.begin;
        limit_ = tag.end - 1;
    }

    std::string_view text_;
    bool tagsChange_;
    bool ended_ = false;
    std::string_view tag_;
    std::string closing_;
    std::size_t tagEnd_ = 0;
    std::size_t position_ = 0;
    std::size_t limit_ = 0;
};

struct Column {
    std::int32_t code = 0;
    std::string tag;  // "<" + element + ">"
    bool reference = false;
};

// What the parse knows before it reads an entry: the columns and where the custom fields go.
struct ParsePlan {
    std::vector<Column> columns;  // position i at index i - 1
    std::array<std::string, 7> slotNames;
    std::array<std::int32_t, 7> slotColumns{};  // 0: the slot has no column
    std::int32_t itemTypeColumn = 0;
    std::int32_t entityTypeColumn = 0;
    bool items = false;
};

void FillCustomFields(const ParsePlan& plan, std::string_view child, FieldValueArray& values, std::int32_t entry) {
    const std::string name = Decode(Inner(child, "DataExtName"));
    for (std::size_t slot = 0; slot < plan.slotColumns.size(); ++slot)
        if (plan.slotColumns[slot] != 0 && plan.slotNames[slot] == name)
            values.Cell(plan.slotColumns[slot], entry) = Decode(Inner(child, "DataExtValue"));
}

// One child T of an entry, by the positions in order: the description, price, item type and
// item name columns take what concerns them and let the others look too; any other column takes
// the child only when T is its tag, and then no later column sees it.
void FillFromChild(const ParsePlan& plan, std::string_view tag, std::string_view child, std::string_view element,
                   FieldValueArray& values, std::int32_t entry) {
    for (std::size_t index = 0; index < plan.columns.size(); ++index) {
        const Column& column = plan.columns[index];
        const auto position = static_cast<std::int32_t>(index + 1);
        switch (column.code) {
            case pwFldItemSalesDesc:
                if (tag == "<SalesDesc>" || tag == "<ItemDesc>") values.Cell(position, entry) = Decode(child);
                else if (tag == "<SalesAndPurchase>") values.Cell(position, entry) = Decode(Inner(child, "SalesDesc"));
                else if (tag == "<SalesOrPurchase>") values.Cell(position, entry) = Decode(Inner(child, "Desc"));
                continue;
            case pwFldItemPrice:
                if (tag == "<SalesPrice>") {
                    values.Cell(position, entry) = Decode(child);
                } else if (tag == "<SalesAndPurchase>") {
                    values.Cell(position, entry) = Decode(Inner(child, "SalesPrice"));
                } else if (tag == "<SalesOrPurchase>") {
                    const std::string_view price = Inner(child, "Price");
                    values.Cell(position, entry) = price.empty() ? Decode(Inner(child, "PricePercent")) + "%" : Decode(price);
                }
                continue;
            case pwFldItemType:
                values.Cell(position, entry) = ItemType(element);
                continue;
            case pwFldFullName:
                if (plan.items) {
                    if (tag == "<FullName>" || tag == "<Name>") values.Cell(position, entry) = Decode(child);
                    continue;
                }
                break;
            default:
                break;
        }
        if (tag != column.tag) continue;
        if (IsCustomCode(column.code)) FillCustomFields(plan, child, values, entry);
        else values.Cell(position, entry) = Decode(column.reference ? Inner(child, "FullName") : child);
        return;
    }
}

void FillEntry(const ParsePlan& plan, std::string_view content, std::string_view element, FieldValueArray& values,
               std::int32_t entry) {
    if (plan.itemTypeColumn != 0) values.Cell(plan.itemTypeColumn, entry) = ItemType(element);
    else if (plan.entityTypeColumn != 0) values.Cell(plan.entityTypeColumn, entry) = EntityType(element);
    std::string closing;
    std::size_t at = 0;
    while (at < content.size()) {
        const auto tag = NextTag(content, at);
        if (!tag) return;
        closing.assign("</");
        closing += tag->tag.substr(1);
        // The closing tag is sought within the entry: a child left open does not take the
        // text of the entries after it.
        const std::size_t close = content.find(closing, tag->end);
        if (close == std::string_view::npos) return;
        FillFromChild(plan, tag->tag, content.substr(tag->end, close - tag->end), element, values, entry);
        at = close + closing.size();
    }
}

}  // namespace

ListEntries::ListEntries() = default;
ListEntries::~ListEntries() = default;

std::shared_ptr<pxListObject> ListEntries::GetNext() {
    if (nextEntry_ >= firstCount_) return nullptr;
    std::shared_ptr<pxListObject> customer = plimbex::MakeRecord("CustomerRet");
    if (!customer) throw ComError(kCannotCreateObject, "ListEntries", "ActiveX component can't create object: Customer");
    customer->FromDom(entries_[static_cast<std::size_t>(nextEntry_)]);
    ++nextEntry_;
    return customer;
}

std::shared_ptr<pxListObject> ListEntries::GetFirst(std::int32_t MaxReturned) {
    xmlBldr builder;
    builder.NewClear();
    const std::string query = modQBObjLib::EnumXMLTag(listType_, pweListType) + "QueryRq";
    std::string response = builder.XMLQuerySingleExecute(query, "All", "ActiveStatus", MaxReturned, pwObjectTypeCustomer);
    document_ = xmlBldr::LoadReply(response);
    response.clear();
    entries_.clear();
    const pugi::xml_node messageSet = document_->child("QBXML").child("QBXMLMsgsRs");
    const pugi::xml_node answer = messageSet.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
    for (pugi::xml_node entry : answer.children())
        if (entry.type() == pugi::node_element) entries_.push_back(entry);
    firstCount_ = static_cast<std::int32_t>(entries_.size());
    count_ = firstCount_;
    nextEntry_ = 0;
    return GetNext();
}

void ListEntries::GatherCustomFieldNames() {
    customFieldNames_.fill(std::string());
    const std::int32_t ownerType = CustomFieldOwnerType(listType_);
    const auto& company = plimbex::session().company;
    if (ownerType == 0 || !company) return;
    std::size_t slot = 0;
    for (const auto& definition : *company->CustomFields()) {
        // Seven slots: the definitions after the seventh are left out.
        if (slot == customFieldNames_.size()) break;
        const auto assigned = definition->AssignedTos();
        for (std::int32_t i = 1; i <= assigned->Count(); ++i)
            if (assigned->Item(i) == ownerType) {
                customFieldNames_[slot++] = definition->Name();
                break;
            }
    }
}

std::int32_t ListEntries::GetByActiveStatus(qbEnumActiveStatus ActiveStatus, std::int32_t MaxReturned) {
    if (listType_ == 0)
        throw ComError(plimbex::comNumber(0x80040B5F), "ListEntries", "The ListType property has not been set or is invalid");
    xmlBldr builder;
    builder.NewClear();
    const std::string list = modQBObjLib::EnumXMLTag(listType_, pweListType);
    const std::string status = modQBObjLib::EnumXMLTag(ActiveStatus, pweActiveStatus);
    fields_.CheckPositions();
    std::string response;
    if (plimbex::session().qbXMLVersionNumber < plimbex::qbVersion(4)) {
        response = builder.XMLQuerySingleExecute(list + "QueryRq", status, "ActiveStatus", MaxReturned, pwObjectTypeCustomer);
    } else {
        builder.OpenAggregateOnly(list + "QueryRq");
        if (MaxReturned > 0) builder.CreateElement("MaxReturned", std::to_string(MaxReturned));
        builder.CreateElement("ActiveStatus", status);
        for (std::int32_t position = 1; position <= fields_.UpperBound(); ++position) {
            const std::int32_t code = fields_.At(position);
            if (code == pwFldFullName) {
                builder.CreateElement("IncludeRetElement", "FullName");
                if (listType_ == pwListItems) builder.CreateElement("IncludeRetElement", "Name");
            } else if (code == pwFldItemSalesDesc) {
                for (const char* element : {"SalesDesc", "ItemDesc", "SalesOrPurchase", "SalesAndPurchase"})
                    builder.CreateElement("IncludeRetElement", element);
            } else if (code == pwFldItemType || code == pwFldEntityType) {
            } else if (IsCustomCode(code)) {
                includeCustomFields_ = true;
            } else if (code == pwFldItemPrice) {
                for (const char* element : {"SalesPrice", "SalesOrPurchase", "SalesAndPurchase"})
                    builder.CreateElement("IncludeRetElement", element);
            } else {
                builder.CreateElement("IncludeRetElement", listFieldTag(code));
            }
        }
        if (includeCustomFields_) {
            GatherCustomFieldNames();
            builder.CreateElement("IncludeRetElement", "DataExtRet");
            builder.CreateElement("OwnerID", "0");
        }
        builder.EndAggregate(list + "QueryRq");
        response = builder.XMLSendToQB();
    }
    ParseResponse(response);
    return 0;
}

void ListEntries::ParseResponse(std::string_view response) {
    const std::string list = modQBObjLib::EnumXMLTag(listType_, pweListType);
    const std::int32_t fields = fields_.UpperBound();
    ParsePlan plan;
    plan.items = listType_ == pwListItems;
    plan.columns.resize(static_cast<std::size_t>(fields));
    for (std::int32_t position = 1; position <= fields; ++position) {
        Column& column = plan.columns[static_cast<std::size_t>(position - 1)];
        column.code = fields_.At(position);
        column.tag = "<" + std::string(listFieldTag(column.code)) + ">";
        column.reference = IsReference(column.code);
        if (includeCustomFields_ && IsCustomCode(column.code)) {
            const auto slot = static_cast<std::size_t>(column.code - pwFldCustom1);
            plan.slotNames[slot] = customFieldNames_[slot];
            plan.slotColumns[slot] = position;
        }
        if (column.code == pwFldItemType && plan.itemTypeColumn == 0) plan.itemTypeColumn = position;
        if (column.code == pwFldEntityType && plan.entityTypeColumn == 0) plan.entityTypeColumn = position;
    }

    const bool tagsChange = listType_ == pwListItems || listType_ == pwListEntity;
    const std::string answer = list + "QueryRs";
    std::string_view content;
    std::string_view element;
    std::int32_t count = 0;
    EntryWalk counting(response, answer, tagsChange);
    while (counting.Next(true, content, element)) ++count;

    // Filled aside: a value that cannot be decoded leaves the last query's values and count.
    FieldValueArray values;
    if (count == 0) {
        values.Make(fields, 0, 0);
    } else {
        values.Make(fields, 1, count);
        EntryWalk filling(response, answer, tagsChange);
        // Without the limit the filling walk could find an entry the count left out; it fills
        // only the entries counted.
        for (std::int32_t entry = 1; entry <= count && filling.Next(false, content, element); ++entry)
            FillEntry(plan, content, element, values, entry);
    }
    values_ = std::move(values);
    count_ = count;
}
