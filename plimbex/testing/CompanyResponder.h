// Test helper: a small accounting company that answers the requests it is sent, so that a test
// plays a company (customers, accounts, items, terms) instead of a fixed order of replies.
// Attached to a ScriptedRequestProcessor, it answers every request the script has no reply for.
#pragma once

#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pugi {
class xml_node;
}

namespace plimbex::test {

struct CompanyAddress {
    std::string line1, line2, line3, city, state, postalCode;
};

struct CompanyCustomer {
    std::string listId;
    std::string name;
    std::string parentId;   // empty at the top level
    bool active = true;
    std::string companyName, firstName, middleName, lastName, accountNumber, phone, notes;
    CompanyAddress billTo;
    std::string creditLimit;   // as the add request sent it; empty when none was sent
    std::string terms;         // the full name of the customer's terms; empty when it has none
};

struct CompanyAccount {
    std::string name;   // the full name: parents' names and the account's joined by ":"
    std::string type;   // the qbXML type: "Income", "AccountsReceivable", "Expense", ...
};

struct CompanyItem {
    // A constructor rather than an aggregate: the common {name, kind} leaves the rest empty.
    CompanyItem(std::string fullName = {}, std::string itemKind = {}, std::string desc = {}, std::string itemPrice = {},
                std::string itemAccount = {})
        : name(std::move(fullName)), kind(std::move(itemKind)), description(std::move(desc)),
          price(std::move(itemPrice)), account(std::move(itemAccount)) {}

    std::string name;   // the full name: parents' names and the item's joined by ":"
    std::string kind;   // the element stem: "ItemService", "ItemPayment", "ItemDiscount", ...
    std::string description, price, account;   // of a service item, as its add request sent them
};

struct CompanyInvoiceLine {
    std::string item, description, quantity, rate, amount, serviceDate, className;
};

struct CompanyInvoice {
    std::string txnId, refNumber, customer, txnDate, arAccount, className, salesRep, terms, memo, shipDate,
        isToBePrinted, dueDate;
    CompanyAddress billTo, shipTo;
    std::vector<CompanyInvoiceLine> lines;
    std::int64_t balanceCents = 0;   // what is still open: the lines' amounts less what was applied
};

struct CompanyAppliedTo {
    std::string txnId, paymentAmount, discountAmount, discountAccount;
};

struct CompanyPayment {
    std::string txnId, customer, refNumber, txnDate, memo, arAccount, total, isAutoApply;
    std::vector<CompanyAppliedTo> appliedTo;
};

class CompanyResponder {
public:
    // Answers every request of the message set in order; unknown requests get status 3250
    // ("not supported"), so a test sees what it did not expect.
    std::string Respond(const std::string& request);

    // The customer's full name (parents' names joined by ":") and depth (0 at the top).
    std::string FullName(const CompanyCustomer& customer) const;
    int Sublevel(const CompanyCustomer& customer) const;
    const CompanyCustomer* FindByFullName(const std::string& fullName) const;
    const CompanyCustomer* ByListId(const std::string& listId) const;
    // Adds a customer under the parent's full name (empty: top level); returns its ListID.
    std::string AddCustomer(const std::string& name, const std::string& parentFullName = {});
    // Look-ups go through an index built on first use and kept up by AddCustomer; a test that
    // changes a customer's ListID, name or parent in place afterwards calls Reindex.
    void Reindex();

    std::vector<CompanyCustomer> customers;
    // The invoice with that TxnID, or nullptr.
    CompanyInvoice* InvoiceByTxnId(const std::string& txnId);
    // Refuses every add of that kind ("InvoiceAdd", "ItemServiceAdd", "ReceivePaymentAdd",
    // "AccountAdd", "ClassAdd", "SalesRepAdd", "OtherNameAdd") for that name (an entry's full name;
    // a transaction's customer full name) with the company's status message.
    void Refuse(const std::string& addKind, const std::string& name, const std::string& message);

    // Queries by FullName or ListID answer those entries; queries without either, all of them.
    std::vector<CompanyAccount> accounts;
    std::vector<CompanyItem> items;
    std::vector<std::string> terms;
    // The days after the invoice's date that terms of that name are due (StdDueDays); terms not
    // named here send none.
    std::map<std::string, int> termsDueDays;
    std::vector<std::string> classes;      // full names
    std::vector<std::string> salesReps;    // initials
    std::vector<std::string> otherNames;
    std::vector<CompanyInvoice> invoices;
    std::vector<CompanyPayment> payments;
    // Customer names whose add is refused, with the status message the company gives.
    std::map<std::string, std::string> refusedAdds;
    // Other refusals by add kind and name (see Refuse).
    std::map<std::pair<std::string, std::string>, std::string> refusedMembers;
    int nextRefNumber = 1001;   // the number an invoice added without one gets
    int nextTxnId = 1;
    // The request elements answered, in order ("CustomerQueryRq", "CustomerAddRq", ...).
    std::vector<std::string> answered;
    int nextListId = 80000001;

private:
    std::string NewListId();
    std::string CustomerQuery(const pugi::xml_node& rq, const std::string& rs, const std::string& id);
    std::string CustomerAdd(const pugi::xml_node& rq, const std::string& rs, const std::string& id);
    std::string EntityQuery(const pugi::xml_node& rq, const std::string& rs, const std::string& id);
    std::string TermsQuery(const std::string& rs, const std::string& id) const;
    std::string ListQuery(const pugi::xml_node& rq, const std::string& stem, const std::string& id);
    std::string ListAdd(const pugi::xml_node& rq, const std::string& stem, const std::string& id);
    std::string InvoiceAdd(const pugi::xml_node& rq, const std::string& id);
    std::string InvoiceQuery(const pugi::xml_node& rq, const std::string& id);
    std::string ReceivePaymentAdd(const pugi::xml_node& rq, const std::string& id);
    const std::string* Refusal(const std::string& addKind, const std::string& name) const;
    void Index() const;

    mutable std::unordered_map<std::string, std::size_t> byListId_;
    mutable std::unordered_map<std::string, std::size_t> byFullName_;   // lower-cased full names
    mutable std::size_t indexed_ = 0;
};

// Lets the processor answer through the responder whenever its script holds no reply.
void AttachResponder(ScriptedRequestProcessor& processor, std::shared_ptr<CompanyResponder> responder);

}  // namespace plimbex::test
