#include "plimbex/testing/CompanyResponder.h"

#include "plimbex/testing/ScriptedReplies.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace plimbex::test {

namespace {

// The responses of a reply text made by ScriptedReplies, without the frame around them.
std::string Inner(const std::string& reply) {
    const std::string open = "<QBXMLMsgsRs>";
    const auto from = reply.find(open) + open.size();
    return reply.substr(from, reply.rfind("</QBXMLMsgsRs>") - from);
}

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

std::string Element(const char* name, const std::string& value) {
    if (value.empty()) return {};
    return std::string("<") + name + ">" + Escape(value) + "</" + name + ">";
}

std::string Open(const std::string& response, const std::string& requestId, const char* code = "0",
                 const char* severity = "Info", const std::string& message = "Status OK") {
    std::string open = "<" + response;
    if (!requestId.empty()) open += " requestID=\"" + requestId + "\"";
    return open + " statusCode=\"" + code + "\" statusSeverity=\"" + severity + "\" statusMessage=\"" +
           Escape(message) + "\">";
}

std::string Empty(const std::string& response, const std::string& requestId) {
    return Open(response, requestId, "1", "Info", "A query request did not find a matching object in QuickBooks") +
           "</" + response + ">";
}

std::string Text(const pugi::xml_node& node, const char* path) {
    return node.first_element_by_path(path).text().as_string();
}

}  // namespace

std::string CompanyResponder::NewListId() {
    return std::to_string(nextListId++) + "-1071500000";
}

namespace {

std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

}  // namespace

void CompanyResponder::Reindex() {
    indexed_ = 0;
    byListId_.clear();
    byFullName_.clear();
    Index();
}

void CompanyResponder::Index() const {
    if (indexed_ == customers.size() && indexed_ != 0) return;
    if (indexed_ > customers.size()) {
        byListId_.clear();
        byFullName_.clear();
        indexed_ = 0;
    }
    // Parents come before their jobs, so each full name can be made as the customer is indexed.
    for (; indexed_ < customers.size(); ++indexed_) {
        byListId_[customers[indexed_].listId] = indexed_;
        byFullName_[Lower(FullName(customers[indexed_]))] = indexed_;
    }
}

const CompanyCustomer* CompanyResponder::ByListId(const std::string& listId) const {
    Index();
    auto found = byListId_.find(listId);
    return found == byListId_.end() ? nullptr : &customers[found->second];
}

std::string CompanyResponder::FullName(const CompanyCustomer& customer) const {
    if (customer.parentId.empty()) return customer.name;
    auto found = byListId_.find(customer.parentId);
    if (found == byListId_.end()) return customer.name;
    return FullName(customers[found->second]) + ":" + customer.name;
}

int CompanyResponder::Sublevel(const CompanyCustomer& customer) const {
    if (customer.parentId.empty()) return 0;
    auto found = byListId_.find(customer.parentId);
    return found == byListId_.end() ? 0 : Sublevel(customers[found->second]) + 1;
}

const CompanyCustomer* CompanyResponder::FindByFullName(const std::string& fullName) const {
    // The accounting program finds names regardless of letter case.
    Index();
    auto found = byFullName_.find(Lower(fullName));
    return found == byFullName_.end() ? nullptr : &customers[found->second];
}

std::string CompanyResponder::AddCustomer(const std::string& name, const std::string& parentFullName) {
    Index();
    CompanyCustomer customer;
    customer.listId = NewListId();
    customer.name = name;
    if (!parentFullName.empty()) {
        if (const CompanyCustomer* parent = FindByFullName(parentFullName)) customer.parentId = parent->listId;
    }
    customers.push_back(customer);
    Index();
    return customer.listId;
}

namespace {

std::string CustomerRet(const CompanyResponder& company, const CompanyCustomer& c) {
    std::string ret = "<CustomerRet>" + Element("ListID", c.listId) + "<EditSequence>1</EditSequence>" +
                      Element("Name", c.name) + Element("FullName", company.FullName(c)) + "<IsActive>" +
                      (c.active ? "true" : "false") + "</IsActive>";
    if (const CompanyCustomer* parent = c.parentId.empty() ? nullptr : company.ByListId(c.parentId)) {
        ret += "<ParentRef>" + Element("ListID", c.parentId) + Element("FullName", company.FullName(*parent)) +
               "</ParentRef>";
    }
    ret += "<Sublevel>" + std::to_string(company.Sublevel(c)) + "</Sublevel>" + Element("CompanyName", c.companyName) +
           Element("FirstName", c.firstName) + Element("MiddleName", c.middleName) + Element("LastName", c.lastName);
    const CompanyAddress& a = c.billTo;
    if (!(a.line1 + a.line2 + a.line3 + a.city + a.state + a.postalCode).empty()) {
        ret += "<BillAddress>" + Element("Addr1", a.line1) + Element("Addr2", a.line2) + Element("Addr3", a.line3) +
               Element("City", a.city) + Element("State", a.state) + Element("PostalCode", a.postalCode) +
               "</BillAddress>";
    }
    return ret + Element("Phone", c.phone) + Element("AccountNumber", c.accountNumber) + Element("Notes", c.notes) +
           "</CustomerRet>";
}

bool InRange(const std::string& name, const std::string& from, const std::string& to) {
    // The accounting program compares names regardless of case; "to" bounds the names beginning with it.
    const std::string n = Lower(name);
    if (!from.empty() && n < Lower(from)) return false;
    if (!to.empty() && n.compare(0, to.size(), Lower(to)) > 0) return false;
    return true;
}

}  // namespace

std::string CompanyResponder::Respond(const std::string& request) {
    pugi::xml_document document;
    document.load_string(request.c_str());
    std::string out;
    for (pugi::xml_node rq : document.first_element_by_path("QBXML/QBXMLMsgsRq").children()) {
        const std::string kind = rq.name();
        const std::string id = rq.attribute("requestID").as_string();
        answered.push_back(kind);
        const std::string stem = kind.substr(0, kind.size() - 2);
        const std::string rs = stem + "Rs";
        if (kind == "HostQueryRq") {
            out += Inner(HostReply());
        } else if (kind == "CompanyQueryRq") {
            out += Inner(CompanyReply());
        } else if (kind == "PreferencesQueryRq") {
            out += Inner(PreferencesReply());
        } else if (kind == "CustomerQueryRq") {
            std::set<std::string> listIds, fullNames;
            for (pugi::xml_node n : rq.children("ListID")) listIds.insert(n.text().as_string());
            for (pugi::xml_node n : rq.children("FullName")) fullNames.insert(n.text().as_string());
            const std::string from = Text(rq, "NameRangeFilter/FromName");
            const std::string to = Text(rq, "NameRangeFilter/ToName");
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
                Index();
                for (const CompanyCustomer& c : customers) {
                    if (active == "ActiveOnly" && !c.active) continue;
                    if (active == "InactiveOnly" && c.active) continue;
                    if (!InRange(FullName(c), from, to)) continue;
                    rets += CustomerRet(*this, c);
                }
            }
            out += rets.empty() ? Empty(rs, id) : Open(rs, id) + rets + "</" + rs + ">";
        } else if (kind == "CustomerAddRq") {
            const pugi::xml_node add = rq.child("CustomerAdd");
            const std::string name = add.child("Name").text().as_string();
            const std::string parent = Text(add, "ParentRef/FullName");
            auto refused = refusedAdds.find(name);
            if (refused != refusedAdds.end()) {
                out += Open(rs, id, "3176", "Error", refused->second) + "</" + rs + ">";
                continue;
            }
            if (name.empty() || (!parent.empty() && !FindByFullName(parent)) ||
                FindByFullName(parent.empty() ? name : parent + ":" + name)) {
                out += Open(rs, id, "3100", "Error", "The name \"" + name + "\" of the list element is already in use.") +
                       "</" + rs + ">";
                continue;
            }
            const std::string listId = AddCustomer(name, parent);
            CompanyCustomer& c = customers.back();
            c.listId = listId;
            const std::string active = add.child("IsActive").text().as_string("true");
            c.active = active != "false" && active != "0";
            c.companyName = Text(add, "CompanyName");
            c.firstName = Text(add, "FirstName");
            c.middleName = Text(add, "MiddleName");
            c.lastName = Text(add, "LastName");
            c.phone = Text(add, "Phone");
            c.accountNumber = Text(add, "AccountNumber");
            c.notes = Text(add, "Notes");
            c.creditLimit = Text(add, "CreditLimit");
            c.billTo = {Text(add, "BillAddress/Addr1"), Text(add, "BillAddress/Addr2"), Text(add, "BillAddress/Addr3"),
                        Text(add, "BillAddress/City"),  Text(add, "BillAddress/State"), Text(add, "BillAddress/PostalCode")};
            out += Open(rs, id) + CustomerRet(*this, c) + "</" + rs + ">";
        } else if (kind == "AccountQueryRq") {
            std::string rets;
            int n = 0;
            for (const CompanyAccount& a : accounts) {
                rets += "<AccountRet>" + Element("ListID", "A" + std::to_string(++n)) + Element("Name", a.name) +
                        Element("FullName", a.name) + "<IsActive>true</IsActive><Sublevel>0</Sublevel>" +
                        Element("AccountType", a.type) + "</AccountRet>";
            }
            out += rets.empty() ? Empty(rs, id) : Open(rs, id) + rets + "</" + rs + ">";
        } else if (kind == "ItemQueryRq") {
            std::string rets;
            int n = 0;
            for (const CompanyItem& i : items) {
                rets += "<" + i.kind + "Ret>" + Element("ListID", "I" + std::to_string(++n)) + Element("Name", i.name) +
                        Element("FullName", i.name) + "<IsActive>true</IsActive></" + i.kind + "Ret>";
            }
            out += rets.empty() ? Empty(rs, id) : Open(rs, id) + rets + "</" + rs + ">";
        } else if (kind == "TermsQueryRq") {
            std::string rets;
            int n = 0;
            for (const std::string& t : terms) {
                rets += "<StandardTermsRet>" + Element("ListID", "T" + std::to_string(++n)) + Element("Name", t) +
                        "<IsActive>true</IsActive></StandardTermsRet>";
            }
            out += rets.empty() ? Empty(rs, id) : Open(rs, id) + rets + "</" + rs + ">";
        } else {
            out += Open(rs, id, "3250", "Error", "This feature is not supported by the test company.") + "</" + rs + ">";
        }
    }
    return Reply(out);
}

void AttachResponder(ScriptedRequestProcessor& processor, std::shared_ptr<CompanyResponder> responder) {
    processor.Responder = [responder](const std::string& request) { return responder->Respond(request); };
}

}  // namespace plimbex::test
