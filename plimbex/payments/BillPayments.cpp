// The bill payments collection: the check and card queries made as one, and their Add.
#include "plimbex/payments/BillPayments.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/XmlNodes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

namespace {

// Fetches, adds and deletes bill payments, which the service keeps as two kinds, check and credit
// card, each with its own request names. Each GetBy call supplies a filter that writes its
// criteria, and BothPasses runs it through Pass once for checks and once for cards. The check pass
// empties the collection and the card pass adds to it, so that order matters. With a database path
// the records are exported and the held payments stay as they are. GetByTxnID and Delete work on
// one payment and use its method to tell which kind it is.
const plimbex::TxnKind kBillPayments{.className = "BillPayment",
                                     .objectType = pwObjectTypeBillPayment,
                                     .queryName = "BillPaymentCheckQueryRq",
                                     .make = &plimbex::TxnCollectionOf<BillPayment>::Make,
                                     .hasVoid = false,
                                     .dataExtensions = false,
                                     .multipleDataExtensions = false,
                                     .savesDataExtensions = false};

constexpr qbEnumBillPaymentMethod kCheck = qbBillPaymentMethodCheck;
constexpr qbEnumBillPaymentMethod kCard = qbBillPaymentMethodCreditCard;

// "Check" or "CreditCard": the kind's word in the request names.
std::string kindWord(qbEnumBillPaymentMethod kind) { return kind == kCheck ? "Check" : "CreditCard"; }

// The tail elements, their codes looked up before anything is written.
std::string paidTag(qbEnumPaidStatus PaidStatus) {
    // All becomes an empty tag, for which writePaid writes no element, so the query is not
    // narrowed.
    return PaidStatus == qbPaidStatusAll ? std::string() : modQBObjLib::EnumXMLTag(PaidStatus, pwePaidStatus);
}
void writePaid(xmlBldr& b, const std::string& tag) {
    if (!tag.empty()) b.CreateElement("PaidStatus", tag);
}
void writeLines(xmlBldr& b, bool IncludeLineItems) {
    // The element is written only to ask for lines; leaving it out stands for no.
    if (IncludeLineItems) b.CreateElement("IncludeLineItems", "true");
}
void writeMax(xmlBldr& b, std::int32_t MaxReturned) {
    // Zero means no limit and is expressed by leaving the element out.
    if (MaxReturned != 0) b.CreateElement("MaxReturned", std::to_string(MaxReturned));
}

}  // namespace

BillPayments::BillPayments() : TxnCollectionOf<BillPayment>(kBillPayments) {}

void BillPayments::WriteAddRequest(pxTxnEntity& member, xmlBldr& builder, std::int16_t requestID) {
    // The member's method picks the request name: a check gives BillPaymentCheckAddRq. A method
    // still 0 gives the CreditCard name, which agrees with the card rows the payment writes in its
    // body.
    const std::string name = "BillPayment" + kindWord(static_cast<BillPayment&>(member).PaymentMethod());
    builder.OpenAggregate(name + "AddRq", "requestID", std::to_string(requestID));
    builder.OpenAggregateOnly(name + "Add");
    member.XMLInsert(builder);
    builder.EndAggregate(name + "Add");
    builder.EndAggregate(name + "AddRq");
}

// Builds the payment through its own lets and appends it last. If one of them raises, for example
// on an unknown payee, the payment does not reach AppendAdded.
std::shared_ptr<BillPayment> BillPayments::Add(const std::string& Payee, qv::Currency Amount,
                                               const qv::DateValue& TxnDate, const std::string& APAccount,
                                               const std::string& BankAccount, const std::string& CreditCardAccount,
                                               bool IsToBePrinted, const std::string& Memo,
                                               qbEnumBillPaymentMethod PaymentMethod, const std::string& RefNumber) {
    auto payment = StartAddOf();
    payment->Payee(Payee);
    payment->Amount(Amount);
    // Without a date the let is skipped, and the payment keeps the date it started with.
    if (!plimbex::noDate(TxnDate)) payment->TxnDate(TxnDate);
    // All three accounts can be passed on unconditionally, because an empty name changes nothing.
    payment->APAccount(APAccount);
    payment->BankAccount(BankAccount);
    payment->CreditCardAccount(CreditCardAccount);
    payment->IsToBePrinted(IsToBePrinted);
    payment->Memo(Memo);
    // Zero stands for no choice; passing it on would raise, since the let takes only check or
    // card.
    if (PaymentMethod != 0) payment->PaymentMethod(PaymentMethod);
    payment->RefNumber(RefNumber);
    AppendAdded(payment, false);
    return payment;
}

// Sends one query for one kind and stores what comes back. Only a lookup by TxnID returns a
// payment; the other uses give null and leave their result in the collection, the error list or
// the database.
std::shared_ptr<BillPayment> BillPayments::Pass(qbEnumBillPaymentMethod kind, const Filter& filter,
                                                const std::string& sMDBPath, bool byTxnId) {
    const std::string query = "BillPayment" + kindWord(kind) + "QueryRq";
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly(query);
    filter(builder);
    builder.EndAggregate(query);
    auto reply = builder.NewSendRequest();
    // Only the check pass clears, or the card pass would throw away the checks just read. It
    // clears before looking at the error, so a refused query does not leave the previous result
    // standing as if it were the new one. A TxnID lookup and an export keep what is held.
    if (kind == kCheck && !byTxnId && sMDBPath.empty()) Clear();
    if (builder.ErrNumber() != 0) {
        // A refusal is told, not read as "no payments".
        Errors()->Add(builder.ErrNumber(), "", builder.ErrMsg());
        return nullptr;
    }
    // The first element child is the response whatever its name, so one line serves both kinds. If
    // the reply has none, pugixml gives an empty node and the loop below does nothing.
    pugi::xml_node response = reply->child("QBXML").child("QBXMLMsgsRs").find_child(plimbex::isElement);
    if (!sMDBPath.empty()) {
        ExportToDatabase(response, sMDBPath, "BillPayment" + kindWord(kind));
        return nullptr;
    }
    for (pugi::xml_node record : response.children()) {
        // Text and other nodes that are not elements are passed over, so they do not become empty
        // payments.
        if (!plimbex::isElement(record)) continue;
        auto payment = std::make_shared<BillPayment>();
        payment->LoadFromDom(record);
        // The record does not load its method, so it is taken from the query that found it. Delete
        // later depends on it to name the right kind.
        payment->PaymentMethod(kind);
        if (!byTxnId) {
            AppendAdded(payment, false);
            continue;
        }
        // Keyed by its TxnID, unless a held payment has that key already (keys fold case).
        if (ItemExists(std::string_view(payment->CollectionKey())))
            AppendAdded(payment, false);
        else
            AddMember(payment);
        // The first record ends a TxnID lookup.
        return payment;
    }
    return nullptr;
}

// Checks come first because their pass clears the collection: 3 checks and 2 card payments return
// 5. A refused pass records its error and the other still runs. The filter is called once in each
// pass, so it must write the same elements both times and use nothing up.
std::int32_t BillPayments::BothPasses(const Filter& filter, const std::string& sMDBPath) {
    Pass(kCheck, filter, sMDBPath, false);
    Pass(kCard, filter, sMDBPath, false);
    return Count();
}

std::int32_t BillPayments::GetByDateMacro(qbEnumDateMacro DateMacro, bool IncludeLineItems, std::int32_t MaxReturned,
                                          const std::string& sMDBPath) {
    // Errors are cleared once, ahead of both passes, so those of the check pass are still there
    // after the card pass.
    Errors()->Clear();
    return BothPasses([&](xmlBldr& b) {
        writeMax(b, MaxReturned);
        // Both dates are null, which leaves the macro alone to define the period.
        b.InsertDateFilter("Txn", ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), DateMacro);
        writeLines(b, IncludeLineItems);
    }, sMDBPath);
}

std::int32_t BillPayments::GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate,
                                         bool UseModifiedDate, bool IncludeLineItems, std::int32_t MaxReturned,
                                         qbEnumPaidStatus PaidStatus, const std::string& sMDBPath) {
    Errors()->Clear();
    // Looked up outside the filter, so an error from the lookup comes before any query is sent and
    // before the held payments are cleared.
    const std::string paid = paidTag(PaidStatus);
    return BothPasses([&](xmlBldr& b) {
        writeMax(b, MaxReturned);
        // The flag chooses which date is filtered, that of modification or that of the
        // transaction. The macro is 0 because the span is given by the two dates.
        b.InsertDateFilter(UseModifiedDate ? "Modified" : "Txn", FromDate, ToDate, 0);
        writePaid(b, paid);
        writeLines(b, IncludeLineItems);
    }, sMDBPath);
}

// Shared body of GetByEntity and GetByAccount; accounts chooses the filter and the name shown as
// the source of the first error.
std::int32_t BillPayments::ByNames(const std::optional<std::vector<std::string>>& names, bool WithChildren,
                                   bool accounts, bool IncludeLineItems, qbEnumPaidStatus PaidStatus,
                                   const std::string& sMDBPath) {
    Errors()->Clear();
    // A missing array is not the same as an empty one. No array raises, while an array with no
    // names passes this check. The error is both recorded and thrown, so it can be read from the
    // list after the call has failed.
    if (!names) {
        const char* text = "Empty array passed to GetBy... call";
        Errors()->Add(plimbex::comNumber(0x800403FB), accounts ? "GetByAccount" : "GetByEntity", text);
        throw plimbex::ComError(plimbex::comNumber(0x800403FB), "Plimbex", text);
    }
    // Children can be asked for under one name only, so two names are refused, and so is an empty
    // array. Without the flag the number of names is not checked.
    if (WithChildren && names->size() != 1) {
        const char* text = "If WithChildren is specified only one name is allowed";
        Errors()->Add(plimbex::comNumber(0x80040640), "BillPayment", text);
        throw plimbex::ComError(plimbex::comNumber(0x80040640), "Plimbex", text);
    }
    const std::string paid = paidTag(PaidStatus);
    return BothPasses([&](xmlBldr& b) {
        if (accounts)
            b.InsertAccountFilter(*names, WithChildren);
        else
            b.InsertEntityFilter(*names, WithChildren);
        writePaid(b, paid);
        writeLines(b, IncludeLineItems);
    }, sMDBPath);
}

std::int32_t BillPayments::GetByEntity(const std::optional<std::vector<std::string>>& EntityList, bool WithChildren,
                                       bool IncludeLineItems, std::int32_t, qbEnumPaidStatus PaidStatus,
                                       const std::string& sMDBPath) {
    return ByNames(EntityList, WithChildren, false, IncludeLineItems, PaidStatus, sMDBPath);
}

std::int32_t BillPayments::GetByAccount(const std::optional<std::vector<std::string>>& AccountList, bool WithChildren,
                                        bool IncludeLineItems, std::int32_t, qbEnumPaidStatus PaidStatus,
                                        const std::string& sMDBPath) {
    return ByNames(AccountList, WithChildren, true, IncludeLineItems, PaidStatus, sMDBPath);
}

std::int32_t BillPayments::GetByRefNumber(const std::string& FromRefNumber, const std::string& ToRefNumber,
                                          bool IncludeLineItems, std::int32_t MaxReturned, qbEnumPaidStatus PaidStatus,
                                          const std::string& sMDBPath) {
    Errors()->Clear();
    const std::string paid = paidTag(PaidStatus);
    return BothPasses([&](xmlBldr& b) {
        writeMax(b, MaxReturned);
        // Both ends of the range are written, even when one of them is an empty text.
        b.OpenAggregateOnly("RefNumberRangeFilter");
        b.CreateElement("FromRefNumber", FromRefNumber);
        b.CreateElement("ToRefNumber", ToRefNumber);
        b.EndAggregate("RefNumberRangeFilter");
        writeLines(b, IncludeLineItems);
        writePaid(b, paid);
    }, sMDBPath);
}

std::int32_t BillPayments::GetByRefNumberMatch(const std::string& MatchString, qbEnumMatchType MatchType,
                                               bool IncludeLineItems, std::int32_t MaxReturned,
                                               qbEnumPaidStatus PaidStatus, const std::string& sMDBPath) {
    Errors()->Clear();
    // Like the paid status, the match code is turned into its tag before either pass begins, not
    // halfway through a request.
    const std::string criterion = modQBObjLib::EnumXMLTag(MatchType, pweMatchType);
    const std::string paid = paidTag(PaidStatus);
    return BothPasses([&](xmlBldr& b) {
        writeMax(b, MaxReturned);
        b.OpenAggregateOnly("RefNumberFilter");
        b.CreateElement("MatchCriterion", criterion);
        b.CreateElement("RefNumber", MatchString);
        b.EndAggregate("RefNumberFilter");
        writePaid(b, paid);
        writeLines(b, IncludeLineItems);
    }, sMDBPath);
}

std::int32_t BillPayments::GetAll(bool IncludeLineItems, std::int32_t MaxReturned, const std::string& sMDBPath) {
    Errors()->Clear();
    // With no filter element the query covers all payments of each kind, limited only by
    // MaxReturned. The limit applies to each pass: 10 allows up to 10 checks and 10 card payments.
    return BothPasses([&](xmlBldr& b) {
        writeMax(b, MaxReturned);
        writeLines(b, IncludeLineItems);
    }, sMDBPath);
}

// Takes one name, so the array checks of ByNames are not needed. The result is 0 and not the
// number found; callers read Count.
std::int32_t BillPayments::GetBySingleEntity(const std::string& Entity, bool WithChildren, bool IncludeLineItems,
                                             const std::string& sMDBPath) {
    Errors()->Clear();
    BothPasses([&](xmlBldr& b) {
        b.InsertEntityFilter({Entity}, WithChildren);
        writeLines(b, IncludeLineItems);
    }, sMDBPath);
    return 0;
}

// The account counterpart, which also returns 0 whatever was found.
std::int32_t BillPayments::GetBySingleAccount(const std::string& Account, bool WithChildren, bool IncludeLineItems,
                                              const std::string& sMDBPath) {
    Errors()->Clear();
    BothPasses([&](xmlBldr& b) {
        b.InsertAccountFilter({Account}, WithChildren);
        writeLines(b, IncludeLineItems);
    }, sMDBPath);
    return 0;
}

std::shared_ptr<BillPayment> BillPayments::GetByTxnID(const std::string& TxnId, bool IncludeLineItems,
                                                      const std::string& sMDBPath) {
    Errors()->Clear();
    // A payment already held is returned as it is, without a query, and IncludeLineItems then has
    // no effect. An export skips this search because it needs the records from a reply.
    if (sMDBPath.empty())
        for (const auto& member : *this)
            if (member->TxnId() == TxnId) return std::static_pointer_cast<BillPayment>(member);
    auto filter = [&](xmlBldr& b) {
        b.CreateElement("TxnID", TxnId);
        writeLines(b, IncludeLineItems);
    };
    // The id does not tell the kind, so checks are asked first and cards only if that gives
    // nothing. In an export Pass returns null, so both queries run.
    if (auto found = Pass(kCheck, filter, sMDBPath, true)) return found;
    return Pass(kCard, filter, sMDBPath, true);
}

// Fetches the payment first, because the delete request must name its kind. A payment not held
// before is added to the collection by that lookup, and stays there unless bRemove is set.
std::int32_t BillPayments::Delete(const std::string& TxnId, bool bRemove) {
    auto payment = GetByTxnID(TxnId, false);
    if (!payment)
        throw plimbex::ComError(plimbex::comNumber(0x80040407), "BillPayment", "An invalid list or txn ID was passed.");
    // A separate builder, so the collection's own is not touched by the delete.
    xmlBldr builder;
    builder.NewClear();
    builder.OpenAggregate("TxnDelRq", "requestID", "1");
    builder.CreateElement("TxnDelType", "BillPayment" + kindWord(payment->PaymentMethod()));
    builder.CreateElement("TxnID", TxnId);
    builder.EndAggregate("TxnDelRq");
    builder.NewSendRequest();
    // The failure is thrown before the removal below, so a payment the service refused to delete
    // stays in the collection.
    if (builder.ErrNumber() != 0)
        throw plimbex::ComError(plimbex::comNumber(0x80040402), "BillPayment", builder.ErrMsg());
    if (!bRemove) return 0;
    std::int32_t position = 0;
    for (const auto& member : *this) {
        // Counted up before the comparison, because positions start at 1: a match on the first
        // member removes position 1.
        ++position;
        if (member->TxnId() == TxnId) {
            Remove(position);
            // The loop must end here, since removing a member changes the collection being walked.
            break;
        }
    }
    return 0;
}
