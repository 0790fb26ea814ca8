// Test helper: the small company's lists and the answers it makes to each kind of request.
#include "plimbex/testing/CompanyResponder.h"

#include "platform/types/TextScan.h"
#include "plimbex/testing/ScriptedReplies.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

using qv::textscan::asciiLowered;
using qv::textscan::equalsIgnoringCase;

namespace plimbex::test {

namespace {

// The responses of a reply text made by ScriptedReplies, without the frame around them.
std::string Inner(const std::string& reply) {
    // The opening tag must stand in the reply exactly like this, without attributes, because its
    // length is added to the place where it was found.
    const std::string open = "<QBXMLMsgsRs>";
    const auto from = reply.find(open) + open.size();
    return reply.substr(from, reply.rfind("</QBXMLMsgsRs>") - from);
}

// Works on one character at a time, so the ampersand of a reference just written is not escaped
// again. A & B becomes A &amp; B.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// An empty value gives no element at all, so unset fields simply drop out of the answers. The
// value is escaped here and must not be escaped before; the name is written as given.
std::string Element(const char* name, const std::string& value) {
    if (value.empty()) return {};
    return std::string("<") + name + ">" + Escape(value) + "</" + name + ">";
}

// Writes only the opening tag; the caller adds the content and the matching closing tag. The
// requestID is left out when the request had none.
std::string Open(const std::string& response, const std::string& requestId, const char* code = "0",
                 const char* severity = "Info", const std::string& message = "Status OK") {
    std::string open = "<" + response;
    if (!requestId.empty()) open += " requestID=\"" + requestId + "\"";
    return open + " statusCode=\"" + code + "\" statusSeverity=\"" + severity + "\" statusMessage=\"" +
           Escape(message) + "\">";
}

// Finding nothing is status 1 with severity "Info", not an error.
std::string Empty(const std::string& response, const std::string& requestId) {
    return Open(response, requestId, "1", "Info", "A query request did not find a matching object in QuickBooks") +
           "</" + response + ">";
}

// The path may go down several levels with slashes, as in "ParentRef/FullName". A missing node
// gives an empty string, so callers cannot tell an absent element from an empty one.
std::string Text(const pugi::xml_node& node, const char* path) {
    return node.first_element_by_path(path).text().as_string();
}

// A response holding these Ret elements.
std::string Answered(const std::string& rs, const std::string& id, const std::string& rets) {
    return Open(rs, id) + rets + "</" + rs + ">";
}

// A query's response: its Ret elements, or the "nothing found" status when there are none.
std::string Found(const std::string& rs, const std::string& id, const std::string& rets) {
    return rets.empty() ? Empty(rs, id) : Answered(rs, id, rets);
}

// The response of a failed request: severity "Error" and no Ret element inside.
std::string Refused(const std::string& rs, const std::string& id, const char* code, const std::string& message) {
    return Open(rs, id, code, "Error", message) + "</" + rs + ">";
}

std::string NameInUse(const std::string& rs, const std::string& id, const std::string& name) {
    return Refused(rs, id, "3100", "The name \"" + name + "\" of the list element is already in use.");
}

// The order of the values must match the order of the address fields. If the address element is
// missing, all six come out empty.
CompanyAddress AddressOf(const pugi::xml_node& node) {
    return {Text(node, "Addr1"), Text(node, "Addr2"), Text(node, "Addr3"),
            Text(node, "City"),  Text(node, "State"), Text(node, "PostalCode")};
}

}  // namespace

// The counter moves on with each call, so ids differ; the part after the dash is fixed.
std::string CompanyResponder::NewListId() {
    return std::to_string(nextListId++) + "-1071500000";
}

// Index notices only a change in the number of customers. After a name, id or parent has been
// changed in a customer already indexed, the maps have to be emptied and built again, which is
// done here.
void CompanyResponder::Reindex() {
    indexed_ = 0;
    byListId_.clear();
    byFullName_.clear();
    Index();
}

// Brings the two lookup maps up to date with the customers. indexed_ tells how many are already in
// them, so after an add only the new one is entered.
void CompanyResponder::Index() const {
    if (indexed_ == customers.size() && indexed_ != 0) return;
    // Fewer customers than were indexed means that some were removed, so the stored positions no
    // longer fit and all are entered again.
    if (indexed_ > customers.size()) {
        byListId_.clear();
        byFullName_.clear();
        indexed_ = 0;
    }
    // Parents come before their jobs, so each full name can be made as the customer is indexed.
    for (; indexed_ < customers.size(); ++indexed_) {
        // FullName looks up the parent in byListId_, which is why ids and names are entered
        // together, customer by customer. Names are stored in lower case, and of two equal full
        // names the later one wins.
        byListId_[customers[indexed_].listId] = indexed_;
        byFullName_[asciiLowered(FullName(customers[indexed_]))] = indexed_;
    }
}

// Returns null for an unknown id. The pointer leads into the customers list, so use it before the
// list is changed.
const CompanyCustomer* CompanyResponder::ByListId(const std::string& listId) const {
    Index();
    auto found = byListId_.find(listId);
    return found == byListId_.end() ? nullptr : &customers[found->second];
}

// Walks up the parents and joins the names with colons: "Kitchen" under "Smith" gives
// "Smith:Kitchen". An unknown parent is ignored. It does not call Index, because Index calls it
// while the maps are half built; callers have to see to the index first. The parents must not form
// a loop.
std::string CompanyResponder::FullName(const CompanyCustomer& customer) const {
    if (customer.parentId.empty()) return customer.name;
    auto found = byListId_.find(customer.parentId);
    if (found == byListId_.end()) return customer.name;
    return FullName(customers[found->second]) + ":" + customer.name;
}

// Counts the steps to the top in the same way: 0 for a customer without a known parent, 1 for its
// job. The same need for an up-to-date index applies.
int CompanyResponder::Sublevel(const CompanyCustomer& customer) const {
    if (customer.parentId.empty()) return 0;
    auto found = byListId_.find(customer.parentId);
    return found == byListId_.end() ? 0 : Sublevel(customers[found->second]) + 1;
}

const CompanyCustomer* CompanyResponder::FindByFullName(const std::string& fullName) const {
    // The accounting program finds names regardless of letter case.
    Index();
    // The argument is the whole path, such as "Smith:Kitchen"; the name of a job alone does not
    // find it.
    auto found = byFullName_.find(asciiLowered(fullName));
    return found == byFullName_.end() ? nullptr : &customers[found->second];
}

// Adds a customer with only an id, a name and a parent, and returns the id. An unknown parent is
// not an error here and puts the customer at the top level; CustomerAdd checks the parent before
// it calls this.
std::string CompanyResponder::AddCustomer(const std::string& name, const std::string& parentFullName) {
    Index();
    CompanyCustomer customer;
    customer.listId = NewListId();
    customer.name = name;
    if (!parentFullName.empty()) {
        if (const CompanyCustomer* parent = FindByFullName(parentFullName)) customer.parentId = parent->listId;
    }
    customers.push_back(customer);
    // Enters the new customer at once, so that the next lookup by id or full name finds it.
    Index();
    return customer.listId;
}

namespace {

// Writes a customer as the answers show it. The parent's name, the full name and the sublevel are
// worked out from the parent links each time, so the index must be current.
std::string CustomerRet(const CompanyResponder& company, const CompanyCustomer& c) {
    std::string ret = "<CustomerRet>" + Element("ListID", c.listId) + "<EditSequence>1</EditSequence>" +
                      Element("Name", c.name) + Element("FullName", company.FullName(c)) + "<IsActive>" +
                      (c.active ? "true" : "false") + "</IsActive>";
    // A customer whose parent id is unknown gets no ParentRef, which fits with FullName and
    // Sublevel treating it as top level.
    if (const CompanyCustomer* parent = c.parentId.empty() ? nullptr : company.ByListId(c.parentId)) {
        ret += "<ParentRef>" + Element("ListID", c.parentId) + Element("FullName", company.FullName(*parent)) +
               "</ParentRef>";
    }
    ret += "<Sublevel>" + std::to_string(company.Sublevel(c)) + "</Sublevel>" + Element("CompanyName", c.companyName) +
           Element("FirstName", c.firstName) + Element("MiddleName", c.middleName) + Element("LastName", c.lastName);
    const CompanyAddress& a = c.billTo;
    // The address element is written only when at least one of its parts is filled, so an empty
    // BillAddress does not occur.
    if (!(a.line1 + a.line2 + a.line3 + a.city + a.state + a.postalCode).empty()) {
        ret += "<BillAddress>" + Element("Addr1", a.line1) + Element("Addr2", a.line2) + Element("Addr3", a.line3) +
               Element("City", a.city) + Element("State", a.state) + Element("PostalCode", a.postalCode) +
               "</BillAddress>";
    }
    if (!c.terms.empty()) ret += "<TermsRef>" + Element("FullName", c.terms) + "</TermsRef>";
    return ret + Element("Phone", c.phone) + Element("AccountNumber", c.accountNumber) + Element("Notes", c.notes) +
           "</CustomerRet>";
}

// Tells whether a name lies between two bounds, either of which may be empty to leave that side
// open.
bool InRange(const std::string& name, const std::string& from, const std::string& to) {
    // The accounting program compares names regardless of case; "to" bounds the names beginning with it.
    const std::string n = asciiLowered(name);
    if (!from.empty() && n < asciiLowered(from)) return false;
    // Only as many characters of the name as "to" has are compared. With "to" as "B", "Baker" is
    // in, since "b" equals "b", and "Cole" is out. A plain comparison would put "Baker" after "B"
    // and drop it.
    if (!to.empty() && n.compare(0, to.size(), asciiLowered(to)) > 0) return false;
    return true;
}

}  // namespace

namespace {

// One entry of a list as the responder keeps it, whatever the list.
struct ListEntry {
    std::string fullName;
    std::string ret;   // the whole Ret element
};
// Declared ahead of their definitions further down, because EntityQuery needs them first. The
// unnamed namespaces of one source file are the same namespace, so the two places match.
std::vector<ListEntry> Entries(const CompanyResponder& company, const std::string& stem);
bool Contains(const std::vector<std::string>& names, const std::string& name);

}  // namespace

// Answers the requests of one message in their order and joins the responses in a single frame. A
// refused request does not stop those after it, and changes made by an add are seen by later
// requests in the same message.
std::string CompanyResponder::Respond(const std::string& request) {
    pugi::xml_document document;
    document.load_string(request.c_str());
    std::string out;
    for (pugi::xml_node rq : document.first_element_by_path("QBXML/QBXMLMsgsRq").children()) {
        const std::string kind = rq.name();
        const std::string id = rq.attribute("requestID").as_string();
        // Noted before the request is handled, so refused and unsupported kinds are recorded too.
        answered.push_back(kind);
        // Cuts off the final "Rq": "ClassAddRq" gives the stem "ClassAdd", from which the response
        // name "ClassAddRs" is made.
        const std::string stem = kind.substr(0, kind.size() - 2);
        const std::string rs = stem + "Rs";
        if (kind == "HostQueryRq") {
            // The scripted replies are whole messages, so their frame is removed before they go
            // into this one. The request's id is not passed to them.
            out += Inner(HostReply());
        } else if (kind == "CompanyQueryRq") {
            out += Inner(CompanyReply());
        } else if (kind == "PreferencesQueryRq") {
            out += Inner(PreferencesReply());
        } else if (kind == "CustomerQueryRq") {
            out += CustomerQuery(rq, rs, id);
        } else if (kind == "CustomerAddRq") {
            out += CustomerAdd(rq, rs, id);
        } else if (kind == "AccountQueryRq" || kind == "ItemQueryRq" || kind == "ClassQueryRq" ||
                   kind == "SalesRepQueryRq" || kind == "OtherNameQueryRq") {
            // The list functions get the stem instead of the response name, since they also use it
            // to choose the list.
            out += ListQuery(rq, stem, id);
        } else if (kind == "AccountAddRq" || kind == "ItemServiceAddRq" || kind == "ClassAddRq" ||
                   kind == "SalesRepAddRq" || kind == "OtherNameAddRq") {
            out += ListAdd(rq, stem, id);
        } else if (kind == "EntityQueryRq") {
            out += EntityQuery(rq, rs, id);
        } else if (kind == "InvoiceAddRq") {
            out += InvoiceAdd(rq, id);
        } else if (kind == "InvoiceQueryRq") {
            out += InvoiceQuery(rq, id);
        } else if (kind == "ReceivePaymentAddRq") {
            out += ReceivePaymentAdd(rq, id);
        } else if (kind == "TermsQueryRq") {
            out += TermsQuery(rs, id);
        } else {
            out += Refused(rs, id, "3250", "This feature is not supported by the test company.");
        }
    }
    return Reply(out);
}

// A request that names customers by id or full name gets just those, and then the active status
// and the name range are not looked at. Otherwise all customers are passed through both filters.
std::string CompanyResponder::CustomerQuery(const pugi::xml_node& rq, const std::string& rs, const std::string& id) {
    // Sets drop repeated values and sort the rest, so the answers need not come in the order
    // asked. A customer named both by id and by full name is answered twice.
    std::set<std::string> listIds, fullNames;
    for (pugi::xml_node n : rq.children("ListID")) listIds.insert(n.text().as_string());
    for (pugi::xml_node n : rq.children("FullName")) fullNames.insert(n.text().as_string());
    const std::string from = Text(rq, "NameRangeFilter/FromName");
    const std::string to = Text(rq, "NameRangeFilter/ToName");
    // Without an ActiveStatus only active customers are listed. A value other than "ActiveOnly"
    // and "InactiveOnly" lets both through.
    const std::string active = rq.child("ActiveStatus").text().as_string("ActiveOnly");
    std::string rets;
    if (!listIds.empty() || !fullNames.empty()) {
        for (const std::string& listId : listIds) {
            if (const CompanyCustomer* c = ByListId(listId)) rets += CustomerRet(*this, *c);
        }
        for (const std::string& fullName : fullNames) {
            if (const CompanyCustomer* c = FindByFullName(fullName)) rets += CustomerRet(*this, *c);
        }
    } else {
        // FullName and Sublevel read the index without building it, so it has to be current before
        // the loop.
        Index();
        for (const CompanyCustomer& c : customers) {
            if (active == "ActiveOnly" && !c.active) continue;
            if (active == "InactiveOnly" && c.active) continue;
            // The range is applied to the full name, so a job is placed by its parent's name
            // first.
            if (!InRange(FullName(c), from, to)) continue;
            rets += CustomerRet(*this, c);
        }
    }
    return Found(rs, id, rets);
}

// Checks the request, adds the customer and answers with the stored record. A refused add leaves
// the company as it was.
std::string CompanyResponder::CustomerAdd(const pugi::xml_node& rq, const std::string& rs, const std::string& id) {
    const pugi::xml_node add = rq.child("CustomerAdd");
    const std::string name = add.child("Name").text().as_string();
    const std::string parent = Text(add, "ParentRef/FullName");
    // The scripted refusals go first, so they apply even to a name that would fail for another
    // reason. They are looked up by the bare name, without its parent.
    auto refused = refusedAdds.find(name);
    if (refused != refusedAdds.end()) return Refused(rs, id, "3176", refused->second);
    // An empty name, an unknown parent and a full name already taken all get the same status 3100.
    // Uniqueness is judged on the full name, so "Kitchen" may exist under two different customers.
    if (name.empty() || (!parent.empty() && !FindByFullName(parent)) ||
        FindByFullName(parent.empty() ? name : parent + ":" + name)) {
        return NameInUse(rs, id, name);
    }
    const std::string listId = AddCustomer(name, parent);
    // AddCustomer puts the new customer last, so back() is the one just added.
    CompanyCustomer& c = customers.back();
    c.listId = listId;
    const std::string active = add.child("IsActive").text().as_string("true");
    // A missing IsActive counts as true, and only "false" and "0" turn it off.
    c.active = active != "false" && active != "0";
    // These fields can be filled after the customer has been indexed, because the index depends
    // only on its id, name and parent.
    c.companyName = Text(add, "CompanyName");
    c.firstName = Text(add, "FirstName");
    c.middleName = Text(add, "MiddleName");
    c.lastName = Text(add, "LastName");
    c.phone = Text(add, "Phone");
    c.accountNumber = Text(add, "AccountNumber");
    c.notes = Text(add, "Notes");
    c.creditLimit = Text(add, "CreditLimit");
    c.billTo = AddressOf(add.child("BillAddress"));
    return Answered(rs, id, CustomerRet(*this, c));
}

// Every kind of name answers: the other names and the customers the company keeps.
std::string CompanyResponder::EntityQuery(const pugi::xml_node& rq, const std::string& rs, const std::string& id) {
    std::vector<std::string> fullNames;
    for (pugi::xml_node n : rq.children("FullName")) fullNames.push_back(n.text().as_string());
    std::string rets;
    for (const ListEntry& entry : Entries(*this, "OtherNameQuery")) {
        // Without any name in the request, all other names are listed but no customers; customers
        // are answered only when asked for by name.
        if (fullNames.empty() || Contains(fullNames, entry.fullName)) rets += entry.ret;
    }
    for (const std::string& fullName : fullNames) {
        if (const CompanyCustomer* c = FindByFullName(fullName)) rets += CustomerRet(*this, *c);
    }
    return Found(rs, id, rets);
}

// Lists all terms whatever the request asks, since the request is not passed in. Ids are made from
// the position: T1, T2 and so on.
std::string CompanyResponder::TermsQuery(const std::string& rs, const std::string& id) const {
    std::string rets;
    int n = 0;
    for (const std::string& t : terms) {
        const auto days = termsDueDays.find(t);
        rets += "<StandardTermsRet>" + Element("ListID", "T" + std::to_string(++n)) + Element("Name", t) +
                "<IsActive>true</IsActive>" +
                (days == termsDueDays.end() ? "" : Element("StdDueDays", std::to_string(days->second))) +
                "</StandardTermsRet>";
    }
    return Found(rs, id, rets);
}

// The processor's function shares ownership of the responder, which therefore lives as long as
// that function. A test can keep its own pointer and look at the company after the requests.
void AttachResponder(ScriptedRequestProcessor& processor, std::shared_ptr<CompanyResponder> responder) {
    processor.Responder = [responder](const std::string& request) { return responder->Respond(request); };
}

}  // namespace plimbex::test

namespace plimbex::test {

namespace {

// Amounts as the requests write them ("-12.5", "40.00") in cents, rounded half away from zero.
std::int64_t Cents(const std::string& amount) {
    std::size_t at = 0;
    const bool negative = !amount.empty() && amount[0] == '-';
    if (negative) ++at;
    std::int64_t whole = 0;
    for (; at < amount.size() && std::isdigit(static_cast<unsigned char>(amount[at])); ++at) {
        whole = whole * 10 + (amount[at] - '0');
    }
    int fraction = 0;
    int digits = 0;
    int roundUp = 0;
    if (at < amount.size() && amount[at] == '.') {
        for (++at; at < amount.size() && std::isdigit(static_cast<unsigned char>(amount[at])); ++at, ++digits) {
            // Two decimals are kept and the third alone decides the rounding: "1.995" gives 100 +
            // 99 + 1 = 200 cents. Later digits are ignored.
            if (digits < 2) fraction = fraction * 10 + (amount[at] - '0');
            else if (digits == 2) roundUp = amount[at] >= '5' ? 1 : 0;
        }
    }
    if (digits == 1) fraction *= 10;
    const std::int64_t cents = whole * 100 + fraction + roundUp;
    // The sign is put on last, so that the rounding goes away from zero for negative amounts too.
    return negative ? -cents : cents;
}

// The sign is handled apart from the digits, because -5 / 100 is 0 and would lose it: -5 becomes
// "-0.05".
std::string Money(std::int64_t cents) {
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    std::string fraction = std::to_string(magnitude % 100);
    // Pads a single digit, so 1205 cents become "12.05" and not "12.5".
    if (fraction.size() < 2) fraction.insert(0, "0");
    return std::string(cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

// Takes the part after the last colon: "A:B:C" gives "C". ParentName gives the rest, "A:B", or an
// empty string at the top level.
std::string ShortName(const std::string& fullName) {
    const auto colon = fullName.rfind(':');
    return colon == std::string::npos ? fullName : fullName.substr(colon + 1);
}

std::string ParentName(const std::string& fullName) {
    const auto colon = fullName.rfind(':');
    return colon == std::string::npos ? std::string() : fullName.substr(0, colon);
}

// Counts the colons, so "A:B:C" is at level 2. This works for lists that keep only full names,
// where the customers' version follows parent ids.
std::string Sublevel(const std::string& fullName) {
    return std::to_string(std::count(fullName.begin(), fullName.end(), ':'));
}

// Like Element, an empty name yields nothing, so optional references drop out.
std::string Ref(const char* name, const std::string& fullName) {
    if (fullName.empty()) return {};
    return std::string("<") + name + ">" + Element("FullName", fullName) + "</" + name + ">";
}

std::string InvalidReference(const std::string& rs, const std::string& id, const std::string& list,
                             const std::string& name) {
    return Refused(rs, id, "3140",
                   "There is an invalid reference to QuickBooks " + list + " \"" + name +
                       "\".  QuickBooks error message: Invalid argument.  The specified record does not exist in the list.");
}

// Names are compared regardless of case, as in the customer index.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return equalsIgnoringCase(n, name); });
}

bool HasAccount(const std::vector<CompanyAccount>& accounts, const std::string& name) {
    return std::any_of(accounts.begin(), accounts.end(), [&](const CompanyAccount& a) { return equalsIgnoringCase(a.name, name); });
}

// Builds a Ret element for lists that store only full names: name, parent and sublevel are all
// worked out from the colons. The inner part is ready markup and goes in without escaping, and the
// entry is always shown as active.
std::string EntityRet(const char* element, const std::string& listId, const std::string& fullName,
                      const std::string& inner) {
    const std::string parent = ParentName(fullName);
    return std::string("<") + element + ">" + Element("ListID", listId) + "<EditSequence>1</EditSequence>" +
           Element("Name", ShortName(fullName)) + Element("FullName", fullName) + "<IsActive>true</IsActive>" +
           Ref("ParentRef", parent) + "<Sublevel>" + Sublevel(fullName) + "</Sublevel>" + inner + "</" + element + ">";
}

// Builds the entries of one list from the company as it stands at the call, so callers must ask
// again after an add. Ids are a letter and the position, such as A1 or C2, and stay the same as
// long as entries are only appended. An unknown stem gives an empty list.
std::vector<ListEntry> Entries(const CompanyResponder& company, const std::string& stem) {
    std::vector<ListEntry> entries;
    int n = 0;
    if (stem == "AccountQuery") {
        for (const CompanyAccount& a : company.accounts) {
            entries.push_back({a.name, EntityRet("AccountRet", "A" + std::to_string(++n), a.name,
                                                 Element("AccountType", a.type))});
        }
    } else if (stem == "ItemQuery") {
        for (const CompanyItem& i : company.items) {
            std::string inner;
            // Only service items get the price part, and only when a description, a price or an
            // account is set.
            if (i.kind == "ItemService" && !(i.description + i.price + i.account).empty()) {
                inner = "<SalesOrPurchase>" + Element("Desc", i.description) + Element("Price", i.price) +
                        Ref("AccountRef", i.account) + "</SalesOrPurchase>";
            }
            // The element name follows the kind of item: "ItemService" becomes "ItemServiceRet".
            entries.push_back({i.name, EntityRet((i.kind + "Ret").c_str(), "I" + std::to_string(++n), i.name, inner)});
        }
    } else if (stem == "ClassQuery") {
        for (const std::string& c : company.classes) {
            entries.push_back({c, EntityRet("ClassRet", "C" + std::to_string(++n), c, {})});
        }
    } else if (stem == "SalesRepQuery") {
        for (const std::string& r : company.salesReps) {
            // Sales reps are known by their initials alone, which therefore also stand in the
            // entity reference.
            entries.push_back({r, "<SalesRepRet>" + Element("ListID", "R" + std::to_string(++n)) +
                                      "<EditSequence>1</EditSequence>" + Element("Initial", r) +
                                      "<IsActive>true</IsActive>" + Ref("SalesRepEntityRef", r) + "</SalesRepRet>"});
        }
    } else if (stem == "OtherNameQuery") {
        for (const std::string& o : company.otherNames) {
            entries.push_back({o, "<OtherNameRet>" + Element("ListID", "O" + std::to_string(++n)) +
                                      "<EditSequence>1</EditSequence>" + Element("Name", o) +
                                      "<IsActive>true</IsActive>" + Element("LastName", o) + "</OtherNameRet>"});
        }
    }
    return entries;
}

std::string ListIdOf(const std::string& ret) {
    // The 8 is the length of "<ListID>". The first id in the text is taken, which is the entry's
    // own, as it comes before any reference.
    const auto from = ret.find("<ListID>") + 8;
    return ret.substr(from, ret.find("</ListID>") - from);
}

// Lines have no stored id; their position, counted from 1, serves as TxnLineID.
std::string LineRet(const CompanyInvoiceLine& line, int number) {
    return "<InvoiceLineRet>" + Element("TxnLineID", std::to_string(number)) + Ref("ItemRef", line.item) +
           Element("Desc", line.description) + Element("Quantity", line.quantity) + Element("Rate", line.rate) +
           Ref("ClassRef", line.className) + Element("Amount", line.amount) + Element("ServiceDate", line.serviceDate) +
           "</InvoiceLineRet>";
}

// Writes an invoice with its present balance, so the same invoice reads differently after a
// payment. It is paid only at a balance of exactly 0, so an overpaid one with a negative balance
// shows as not paid.
std::string InvoiceRet(const CompanyInvoice& invoice, bool withLines) {
    std::string ret = "<InvoiceRet>" + Element("TxnID", invoice.txnId) + "<EditSequence>1</EditSequence>" +
                      Ref("CustomerRef", invoice.customer) + Ref("ClassRef", invoice.className) +
                      Ref("ARAccountRef", invoice.arAccount) + Element("TxnDate", invoice.txnDate) +
                      Element("RefNumber", invoice.refNumber) + Element("Memo", invoice.memo) +
                      "<BalanceRemaining>" + Money(invoice.balanceCents) + "</BalanceRemaining><IsPaid>" +
                      (invoice.balanceCents == 0 ? "true" : "false") + "</IsPaid>";
    if (withLines) {
        int number = 0;
        for (const CompanyInvoiceLine& line : invoice.lines) ret += LineRet(line, ++number);
    }
    return ret + "</InvoiceRet>";
}

}  // namespace

// Makes later adds of this name fail with the message. The kind is the request name without "Rq",
// such as "ClassAdd", and the name is the full name of the list entry, or the customer for
// invoices and payments. A second call for the same pair replaces the message.
void CompanyResponder::Refuse(const std::string& addKind, const std::string& name, const std::string& message) {
    refusedMembers[{addKind, asciiLowered(name)}] = message;
}

// Returns null when no refusal was set. The name is put in lower case just as Refuse does, so case
// does not matter.
const std::string* CompanyResponder::Refusal(const std::string& addKind, const std::string& name) const {
    auto found = refusedMembers.find({addKind, asciiLowered(name)});
    return found == refusedMembers.end() ? nullptr : &found->second;
}

// Gives a pointer that can be changed, through which a payment lowers the balance. Null means that
// the id is unknown.
CompanyInvoice* CompanyResponder::InvoiceByTxnId(const std::string& txnId) {
    for (CompanyInvoice& invoice : invoices) {
        if (invoice.txnId == txnId) return &invoice;
    }
    return nullptr;
}

// Without names and ids the whole list is answered. Otherwise an entry needs to match just one of
// the two, and it appears once even if both match, in the order of the company's list.
std::string CompanyResponder::ListQuery(const pugi::xml_node& rq, const std::string& stem, const std::string& id) {
    std::vector<std::string> fullNames, listIds;
    for (pugi::xml_node n : rq.children("FullName")) fullNames.push_back(n.text().as_string());
    for (pugi::xml_node n : rq.children("ListID")) listIds.push_back(n.text().as_string());
    const std::string rs = stem + "Rs";
    std::string rets;
    for (const ListEntry& entry : Entries(*this, stem)) {
        if ((!fullNames.empty() || !listIds.empty()) && !Contains(fullNames, entry.fullName) &&
            std::find(listIds.begin(), listIds.end(), ListIdOf(entry.ret)) == listIds.end()) {
            continue;
        }
        rets += entry.ret;
    }
    return Found(rs, id, rets);
}

// Handles the adds of five lists. The checks run in a fixed order: scripted refusal, empty or
// taken name, unknown parent, then the references of the kind. Nothing is stored until all have
// passed, so a refused add changes nothing.
std::string CompanyResponder::ListAdd(const pugi::xml_node& rq, const std::string& stem, const std::string& id) {
    const pugi::xml_node add = rq.child(stem.c_str());
    const std::string rs = stem + "Rs";
    const bool salesRep = stem == "SalesRepAdd";
    // Sales reps carry their name in Initial.
    const std::string name = add.child(salesRep ? "Initial" : "Name").text().as_string();
    const std::string parent = Text(add, "ParentRef/FullName");
    const std::string fullName = parent.empty() ? name : parent + ":" + name;
    if (const std::string* message = Refusal(stem, fullName)) return Refused(rs, id, "3180", *message);
    // Finds the list to search: "ClassAdd" loses its last three letters and becomes "ClassQuery".
    // "ItemServiceAdd" has to be named apart, because services are kept among all items under
    // "ItemQuery".
    const std::string queryStem = (stem == "ItemServiceAdd" ? std::string("Item") : stem.substr(0, stem.size() - 3)) +
                                  "Query";
    const std::vector<ListEntry> entries = Entries(*this, queryStem);
    auto known = [&](const std::string& full) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const ListEntry& e) { return equalsIgnoringCase(e.fullName, full); });
    };
    if (name.empty() || known(fullName)) {
        return NameInUse(rs, id, name);
    }
    // Dropping the five letters of "Query" leaves the list's name for the message, such as
    // "Class".
    if (!parent.empty() && !known(parent)) return InvalidReference(rs, id, queryStem.substr(0, queryStem.size() - 5), parent);
    if (stem == "AccountAdd") {
        accounts.push_back({fullName, Text(add, "AccountType")});
    } else if (stem == "ItemServiceAdd") {
        const std::string account = Text(add, "SalesOrPurchase/AccountRef/FullName");
        // The account may be left out, but one that is given must exist.
        if (!account.empty() && !HasAccount(accounts, account)) {
            return InvalidReference(rs, id, "Account", account);
        }
        items.push_back({fullName, "ItemService", Text(add, "SalesOrPurchase/Desc"), Text(add, "SalesOrPurchase/Price"),
                         account});
    } else if (stem == "ClassAdd") {
        classes.push_back(fullName);
    } else if (salesRep) {
        const std::string entity = Text(add, "SalesRepEntityRef/FullName");
        // The person behind a sales rep may be another name or a customer.
        if (!Contains(otherNames, entity) && !FindByFullName(entity)) return InvalidReference(rs, id, "Entity", entity);
        salesReps.push_back(fullName);
    } else {
        // What remains is OtherNameAdd, the last of the five kinds that Respond sends here.
        otherNames.push_back(fullName);
    }
    std::string ret;
    // The lists are read again after the add, so the answer carries the same id that a later query
    // will give.
    for (const ListEntry& entry : Entries(*this, queryStem)) {
        if (equalsIgnoringCase(entry.fullName, fullName)) ret = entry.ret;
    }
    return Answered(rs, id, ret);
}

// Collects the invoice in a local copy and stores it only after all references have been found. An
// early return therefore leaves no partial invoice and uses up no number.
std::string CompanyResponder::InvoiceAdd(const pugi::xml_node& rq, const std::string& id) {
    const pugi::xml_node add = rq.child("InvoiceAdd");
    const std::string rs = "InvoiceAddRs";
    CompanyInvoice invoice;
    invoice.customer = Text(add, "CustomerRef/FullName");
    if (const std::string* message = Refusal("InvoiceAdd", invoice.customer)) return Refused(rs, id, "3180", *message);
    // The customer must exist, while class and sales rep are checked only when given.
    if (!FindByFullName(invoice.customer)) return InvalidReference(rs, id, "Customer:Job", invoice.customer);
    invoice.className = Text(add, "ClassRef/FullName");
    if (!invoice.className.empty() && !Contains(classes, invoice.className)) {
        return InvalidReference(rs, id, "Class", invoice.className);
    }
    invoice.salesRep = Text(add, "SalesRepRef/FullName");
    if (!invoice.salesRep.empty() && !Contains(salesReps, invoice.salesRep)) {
        return InvalidReference(rs, id, "SalesRep", invoice.salesRep);
    }
    invoice.arAccount = Text(add, "ARAccountRef/FullName");
    invoice.txnDate = Text(add, "TxnDate");
    invoice.refNumber = Text(add, "RefNumber");
    invoice.terms = Text(add, "TermsRef/FullName");
    invoice.dueDate = Text(add, "DueDate");
    invoice.memo = Text(add, "Memo");
    invoice.shipDate = Text(add, "ShipDate");
    invoice.isToBePrinted = Text(add, "IsToBePrinted");
    invoice.billTo = AddressOf(add.child("BillAddress"));
    invoice.shipTo = AddressOf(add.child("ShipAddress"));
    for (pugi::xml_node n : add.children("InvoiceLineAdd")) {
        CompanyInvoiceLine line{Text(n, "ItemRef/FullName"), Text(n, "Desc"),      Text(n, "Quantity"),
                                Text(n, "Rate"),             Text(n, "Amount"),    Text(n, "ServiceDate"),
                                Text(n, "ClassRef/FullName")};
        // Every line needs a known item, so a line without an ItemRef normally ends the add as
        // well.
        if (std::none_of(items.begin(), items.end(), [&](const CompanyItem& i) { return equalsIgnoringCase(i.name, line.item); })) {
            return InvalidReference(rs, id, "Item", line.item);
        }
        // An amount given in the request is kept as it is; only a missing one is worked out from
        // the rate, with a missing quantity taken as 1.
        if (line.amount.empty() && !line.rate.empty()) {
            const double quantity = line.quantity.empty() ? 1.0 : std::stod(line.quantity);
            const double amount = std::stod(line.rate) * quantity;
            // The cast cuts towards zero, so half a cent is added first, with the sign of the
            // amount. Rate 10.25 and quantity 1.5 give 15.375, then 1537.5 + 0.5 = 1538 cents,
            // "15.38".
            line.amount = Money(static_cast<std::int64_t>(amount * 100 + (amount < 0 ? -0.5 : 0.5)));
        }
        // The balance is the sum of the lines, so a new invoice is wholly unpaid. A line with
        // neither amount nor rate adds 0.
        invoice.balanceCents += Cents(line.amount);
        invoice.lines.push_back(line);
    }
    // The counter is used only when the request brings no number of its own.
    if (invoice.refNumber.empty()) invoice.refNumber = std::to_string(nextRefNumber++);
    // Invoices and payments draw from the same counter, so their transaction ids do not collide.
    invoice.txnId = std::to_string(nextTxnId++) + "-1071500001";
    invoices.push_back(invoice);
    return Answered(rs, id, InvoiceRet(invoice, true));
}

// Here an invoice must pass all the filters given, unlike in ListQuery, where a name or an id is
// enough.
std::string CompanyResponder::InvoiceQuery(const pugi::xml_node& rq, const std::string& id) {
    std::vector<std::string> txnIds, refNumbers;
    for (pugi::xml_node n : rq.children("TxnID")) txnIds.push_back(n.text().as_string());
    for (pugi::xml_node n : rq.children("RefNumber")) refNumbers.push_back(n.text().as_string());
    const pugi::xml_node range = rq.child("RefNumberRangeFilter");
    const std::string from = Text(range, "FromRefNumber");
    const std::string to = Text(range, "ToRefNumber");
    const std::string paid = rq.child("PaidStatus").text().as_string("All");
    // Only the exact text "true" brings the lines along; without it the invoices come with their
    // heads only.
    const bool withLines = std::string(rq.child("IncludeLineItems").text().as_string()) == "true";
    const std::string rs = "InvoiceQueryRs";
    std::string rets;
    for (const CompanyInvoice& invoice : invoices) {
        if (!txnIds.empty() && std::find(txnIds.begin(), txnIds.end(), invoice.txnId) == txnIds.end()) continue;
        if (!refNumbers.empty() && std::find(refNumbers.begin(), refNumbers.end(), invoice.refNumber) == refNumbers.end()) {
            continue;
        }
        // Numbers are compared as text, character by character, so "10" comes before "9". Both
        // ends belong to the range, and an empty end is open.
        if (range && ((!from.empty() && invoice.refNumber < from) || (!to.empty() && invoice.refNumber > to))) continue;
        if (paid == "PaidOnly" && invoice.balanceCents != 0) continue;
        if (paid == "NotPaidOnly" && invoice.balanceCents == 0) continue;
        rets += InvoiceRet(invoice, withLines);
    }
    return Found(rs, id, rets);
}

// Works in two passes: the first checks each invoice and discount account, the second changes the
// balances. A bad reference in the last entry thus leaves the earlier invoices untouched.
std::string CompanyResponder::ReceivePaymentAdd(const pugi::xml_node& rq, const std::string& id) {
    const pugi::xml_node add = rq.child("ReceivePaymentAdd");
    const std::string rs = "ReceivePaymentAddRs";
    CompanyPayment payment;
    payment.customer = Text(add, "CustomerRef/FullName");
    if (const std::string* message = Refusal("ReceivePaymentAdd", payment.customer)) {
        return Refused(rs, id, "3180", *message);
    }
    if (!FindByFullName(payment.customer)) return InvalidReference(rs, id, "Customer:Job", payment.customer);
    payment.arAccount = Text(add, "ARAccountRef/FullName");
    payment.txnDate = Text(add, "TxnDate");
    payment.refNumber = Text(add, "RefNumber");
    // Kept as text and given back; it plays no part in the balances.
    payment.total = Text(add, "TotalAmount");
    payment.memo = Text(add, "Memo");
    payment.isAutoApply = Text(add, "IsAutoApply");
    std::string applied;
    for (pugi::xml_node n : add.children("AppliedToTxnAdd")) {
        CompanyAppliedTo to{Text(n, "TxnID"), Text(n, "PaymentAmount"), Text(n, "DiscountAmount"),
                            Text(n, "DiscountAccountRef/FullName")};
        if (!InvoiceByTxnId(to.txnId)) {
            return Refused(rs, id, "3120", "Object \"" + to.txnId + "\" specified in the request cannot be found.");
        }
        if (!to.discountAccount.empty() && !HasAccount(accounts, to.discountAccount)) {
            return InvalidReference(rs, id, "Account", to.discountAccount);
        }
        payment.appliedTo.push_back(to);
    }
    for (const CompanyAppliedTo& to : payment.appliedTo) {
        CompanyInvoice* invoice = InvoiceByTxnId(to.txnId);
        // Payment and discount both lower the balance: 100.00 with a payment of 90.00 and a
        // discount of 10.00 gives 10000 - (9000 + 1000) = 0, and the invoice then counts as paid.
        // A missing discount is 0.
        invoice->balanceCents -= Cents(to.paymentAmount) + Cents(to.discountAmount);
        // Shows the balance just after this entry, so an invoice named twice appears with two
        // falling balances.
        applied += "<AppliedToTxnRet>" + Element("TxnID", to.txnId) + "<TxnType>Invoice</TxnType>" +
                   Element("RefNumber", invoice->refNumber) + "<BalanceRemaining>" + Money(invoice->balanceCents) +
                   "</BalanceRemaining>" + Element("Amount", to.paymentAmount) +
                   Element("DiscountAmount", to.discountAmount) + Ref("DiscountAccountRef", to.discountAccount) +
                   "</AppliedToTxnRet>";
    }
    payment.txnId = std::to_string(nextTxnId++) + "-1071500001";
    payments.push_back(payment);
    return Answered(rs, id,
                    "<ReceivePaymentRet>" + Element("TxnID", payment.txnId) + "<EditSequence>1</EditSequence>" +
                        Ref("CustomerRef", payment.customer) + Ref("ARAccountRef", payment.arAccount) +
                        Element("TxnDate", payment.txnDate) + Element("RefNumber", payment.refNumber) +
                        Element("TotalAmount", payment.total) + Element("Memo", payment.memo) + applied +
                        "</ReceivePaymentRet>");
}

}  // namespace plimbex::test
