// Seeded mutations of the replies this folder's readers take: a reply damaged in its characters or
// its tree is read or refused with the library's error, never crashes (the sanitizer pass runs it
// too), and a reader that promises to keep its last values on a refusal keeps them. A new reader
// adds one row.
#include "plimbex/core/ComError.h"
#include "plimbex/core/DataEventSubcriptions.h"
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/UIExtensionSubscriptions.h"
#include "plimbex/core/UISubscriptions.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/lists/RegisterLists.h"
#include "plimbex/reports/DeletedItems.h"
#include "plimbex/reports/ListEntries.h"
#include "plimbex/reports/Report.h"
#include "plimbex/reports/TxnEntries.h"
#include "plimbex/reports/qbEvent.h"
#include "plimbex/reports/tests/EntriesSession.h"
#include "plimbex/testing/ReplyMutator.h"
#include "plimbex/testing/ScriptedReplies.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <utility>

namespace {

using plimbex::ComError;
using plimbex::test::Reply;
using plimbex::test::RowsOf;

// One reader kept across the rounds: it reads a reply text (handed over, or answering the request
// it sends) and tells what it holds. Read is false for a refusal recorded instead of raised.
class Reader {
public:
    // Make returns each reader as a unique_ptr<Reader>, so deleting goes through this base.
    // Without the virtual destructor, destroying a derived reader with its members would be
    // undefined behaviour.
    virtual ~Reader() = default;
    // Returns true when the reply was taken. A refusal comes out either as false or as a thrown
    // ComError, and the damage test treats both as the same outcome.
    virtual bool Read(const std::string& reply) = 0;
    // A text snapshot compared for equality before and after a read, so a value left out here can
    // change without a test noticing. It must also cope with a reader that has read nothing yet,
    // because the first test calls it right after make().
    virtual std::string State() const = 0;
    // What the last read left unsound; empty when nothing.
    virtual std::string Unsound() const { return {}; }
};

// The mark after each value and the newline after each row keep different tables from giving the
// same text: {"ab", ""} becomes "ab||" while {"a", "b"} becomes "a|b|". No rows give an empty
// string.
std::string Joined(const plimbex::test::Rows& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (const auto& value : row) text += value + "|";
        text += "\n";
    }
    return text;
}

// Refreshes one report over and over and flattens its titles, column headers and rows into text.
// The reply argument is ignored, because the text arrives as the answer to the request that
// Refresh2 sends.
class ReportReader : public Reader {
public:
    // The base report is chosen once, here, and stays set for the later refreshes; Read itself
    // only refreshes.
    ReportReader() { report_.SetBaseReport(static_cast<qbEnumReports>(52)); }
    bool Read(const std::string&) override {
        std::string text;
        report_.Refresh2(text);
        return true;
    }
    std::string State() const override {
        // The accessors used below are called on a non-const Report, which the const State cannot
        // offer directly. Readers are created non-const by Make, so casting the const away is well
        // defined.
        auto& report = const_cast<Report&>(report_);
        std::string state = report.Title() + "|" + report.Subtitle() + "|" + std::to_string(report.MaxRows()) + "\n";
        rptColumnHeaders& headers = report.ColumnHeaders();
        // Collections here count from 1, so the last valid index is Count() itself and an empty
        // collection skips the loop.
        for (std::int32_t i = 1; i <= headers.Count(); ++i) {
            const auto header = headers.Item(i);
            state += std::to_string(header->ID()) + ":" + std::to_string(header->TitleLines()) + ":" + header->Title() + "|";
        }
        rptRows& rows = report.ReportRows();
        for (std::int32_t i = 1; i <= rows.Count(); ++i) {
            const auto row = rows.Item(i);
            // The number of columns is recorded for the row but not the cell values, so damage
            // confined to a later cell's value need not show in this snapshot.
            state += "\n" + std::to_string(static_cast<int>(row->RowType())) + ":" + std::to_string(row->IndentLevel()) + ":" +
                     row->FullName() + ":" + row->Text() + ":" + std::to_string(row->Columns().Count());
        }
        return state;
    }
    // The reply covers the row kinds text, data, subtotal and total, plus a column whose title has
    // no value and one titled over two lines. Column ids are 1 and 3, so an id cannot be mistaken
    // for a position. Rows 3 to 5 carry a cell for column 1 alone, which leaves column 3 unfilled.
    static std::string Answer() {
        // Ends inside the open value attribute, so each use must supply the text and the closing
        // quote: cell + "Sub\"/>" gives a complete ColData element.
        const std::string cell = "<ColData colID=\"1\" value=\"";
        return Reply(
            "<GeneralSummaryReportQueryRs requestID=\"1\" statusMessage=\"Status OK\" statusSeverity=\"Info\" "
            "statusCode=\"0\"><ReportRet><ReportTitle>Profit &amp; Loss</ReportTitle><ReportSubtitle>January 2003"
            "</ReportSubtitle><ReportBasis>cash</ReportBasis><NumRows>5</NumRows><NumColumns>2</NumColumns>"
            "<NumColTitleRows>2</NumColTitleRows><ColDesc colID=\"1\" dataType=\"STRTYPE\"><ColTitle titleRow=\"1\"/>"
            "<ColType>Label</ColType></ColDesc><ColDesc colID=\"3\" dataType=\"AMTTYPE\"><ColTitle titleRow=\"1\" "
            "value=\"Jan\"/><ColTitle titleRow=\"2\" value=\"2003\"/><ColType>Amount</ColType></ColDesc><ReportData>"
            "<TextRow rowNumber=\"1\" value=\"Income\"/><DataRow rowNumber=\"2\"><RowData rowType=\"account\" "
            "value=\"Sales:Goods &amp; \xC3\xA9\"/>" + cell + "Sales\"/><ColData colID=\"3\" value=\"120.00\" "
            "dataType=\"AMTTYPE\"/></DataRow><SubtotalRow rowNumber=\"3\">" + cell + "Sub\"/></SubtotalRow>"
            "<DataRow rowNumber=\"4\">" + cell + "Other\"/></DataRow><TotalRow rowNumber=\"5\">" + cell +
            "Total Income\"/></TotalRow></ReportData></ReportRet></GeneralSummaryReportQueryRs>");
    }

private:
    Report report_;
};

// Reads deleted list items and deleted transactions through a single GetAll. State starts with the
// count, then gives one line for each item with its type, id and name or reference number.
class DeletedReader : public Reader {
public:
    bool Read(const std::string&) override {
        deleted_.GetAll();
        return true;
    }
    std::string State() const override {
        std::string state = std::to_string(deleted_.Count());
        for (std::int32_t i = 1; i <= deleted_.Count(); ++i) {
            const auto item = deleted_.Item(i);
            state += "\n" + std::to_string(item->DeletedObjectType()) + ":" + item->ListOrTxnId() + ":" +
                     item->FullNameOrRefNumber();
        }
        return state;
    }
    // One message holds two responses, request 1 for lists and request 2 for transactions. The
    // entries differ on purpose in what they carry: the Customer has neither times nor a name, and
    // one TimeDeleted has a zone offset while the other has none.
    static std::string Answer() {
        return Reply(
            "<ListDeletedQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"><ListDeletedRet><ListDelType>"
            "ItemService</ListDelType><ListID>80-1</ListID><TimeCreated>2003-01-02T10:00:00</TimeCreated><TimeDeleted>"
            "2003-03-04T05:06:07-08:00</TimeDeleted><FullName>Labour &amp; \xC3\xA9</FullName></ListDeletedRet>"
            "<ListDeletedRet><ListDelType>Customer</ListDelType><ListID>90-1</ListID></ListDeletedRet>"
            "</ListDeletedQueryRs><TxnDeletedQueryRs requestID=\"2\" statusCode=\"0\"><TxnDeletedRet><TxnDelType>"
            "BillPaymentCreditCard</TxnDelType><TxnID>7-1</TxnID><TimeDeleted>2003-03-04T05:06:07</TimeDeleted>"
            "<RefNumber>1001</RefNumber></TxnDeletedRet></TxnDeletedQueryRs>");
    }

private:
    DeletedItems deleted_;
};

// Keeps one ListEntries across reads, set up for customers with two fields, and shows the count
// followed by the field values as text rows.
class ListReader : public Reader {
public:
    ListReader() {
        // List type and fields are set once and must be in place before the first
        // GetByActiveStatus; Read does not set them again.
        entries_.ListType(pwListCustomers);
        entries_.Fields({pwFldFullName, pwFldListId});
    }
    bool Read(const std::string&) override {
        entries_.GetByActiveStatus(qbStatusActive);
        return true;
    }
    std::string State() const override {
        return std::to_string(entries_.Count()) + "\n" + Joined(RowsOf(entries_.FieldValueStrings()));
    }
    static std::string Answer() {
        // Derives the id from the name, so customer("Abbot") gives ListID L-Abbot. Names are
        // pasted in as markup, which is why the caller writes the ampersand already escaped as
        // &amp;.
        auto customer = [](const std::string& name) {
            return "<CustomerRet><ListID>L-" + name + "</ListID><Name>" + name + "</Name><FullName>" + name +
                   "</FullName></CustomerRet>";
        };
        return Reply("<CustomerQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status "
                     "OK\">" + customer("Abbot") + customer("Smith &amp; Sons") + customer("Zo\xC3\xAB") +
                     "</CustomerQueryRs>");
    }

private:
    ListEntries entries_;
};

// The transaction counterpart of ListReader: the type is fixed to bills in the constructor, and no
// field list is set, so the snapshot shows whatever fields TxnEntries gives by itself.
class TxnReader : public Reader {
public:
    TxnReader() { entries_.TxnType(qbTxnBill); }
    bool Read(const std::string&) override {
        entries_.GetAll();
        return true;
    }
    std::string State() const override {
        return std::to_string(entries_.Count()) + "\n" + Joined(RowsOf(entries_.FieldValueStrings()));
    }
    static std::string Answer() {
        // The three bills share their creation time and reference number and differ in TxnID
        // alone.
        auto bill = [](const std::string& id) {
            return "<BillRet><TxnID>" + id + "</TxnID><TimeCreated>2003-01-02T10:00:00</TimeCreated><RefNumber>7"
                   "</RefNumber></BillRet>";
        };
        return Reply("<BillQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">" +
                     bill("1-1") + bill("2-2") + bill("3-3") + "</BillQueryRs>");
    }

private:
    TxnEntries entries_;
};

// Parses the reply text directly with ParseXML and sends no request, so here the argument matters
// and the fixture's Responder plays no part.
class EventReader : public Reader {
public:
    bool Read(const std::string& reply) override {
        event_.ParseXML(reply);
        return true;
    }
    std::string State() const override {
        return std::to_string(static_cast<int>(event_.EventType)) + "|" + event_.CompanyPath + "|" + event_.ProductName + "|" +
               event_.MajorVersion + "|" + event_.MinorVersion + "|" + std::to_string(event_.CompanyfileOpened) +
               std::to_string(event_.AutomaticLogin) + std::to_string(event_.NewCompany) + "|" + event_.EventTag;
    }
    // The three kinds of event in one message; the reader takes the first.
    template <int First>
    static std::string Answer() {
        // The company file and host details are the same for all three kinds of event, so the
        // outcome of the three instantiations differs by the event that comes first and not by its
        // host data.
        const std::string host = "<CompanyFilePath>/srv/Sample &amp; Co.QBW</CompanyFilePath><HostInfo><ProductName>"
                                 "QuickBooks</ProductName><MajorVersion>13</MajorVersion><MinorVersion>0</MinorVersion>"
                                 "</HostInfo>";
        const std::string kinds[] = {
            "<UIEvent>" + host + "<CompanyFileEvent><CompanyFileEventOperation>Open</CompanyFileEventOperation>"
                                 "<isNewCompany>false</isNewCompany><IsAutomaticLogin>true</IsAutomaticLogin>"
                                 "</CompanyFileEvent></UIEvent>",
            "<UIExtensionEvent>" + host + "<EventTag>Menu &amp; 1</EventTag></UIExtensionEvent>",
            "<DataEvent>" + host + "<ListEvent><ListEventOperation>Add</ListEventOperation></ListEvent></DataEvent>"};
        std::string events;
        // Rotates the list so that kinds[First] leads and the other two follow. With First = 1 the
        // order is 1, 2, 0: the menu event, the data event, then the company-file event.
        for (int i = 0; i < 3; ++i) events += kinds[(First + i) % 3];
        return "<?xml version=\"1.0\" ?><?qbxml version=\"4.0\"?><QBXML><QBXMLEventMsgsRs>" + events +
               "</QBXMLEventMsgsRs></QBXML>";
    }

private:
    qbEvent event_;
};

class DefinitionsReader : public Reader {
public:
    // The collection is made master and given its owner before the first GetAll. The owner "{app}"
    // is the same text the fixture puts in the session and two of the answer's definitions carry.
    DefinitionsReader() {
        definitions_.IsMaster(true);
        definitions_.SetOwnerID("{app}");
    }
    bool Read(const std::string&) override {
        definitions_.GetAll();
        // This reader can report a refusal as recorded errors instead of an exception. The damage
        // test then sees false, counts the round as refused and still requires the previous
        // definitions to be in place.
        return definitions_.Errors()->Count() == 0;
    }
    std::string State() const override {
        std::string state = std::to_string(definitions_.Count());
        for (const auto& definition : definitions_)
            state += "\n" + definition->Name() + ":" + std::to_string(static_cast<int>(definition->ObjectState()));
        return state;
    }
    static std::string Answer() {
        // Gives each definition two AssignToObject elements, so a repeated child is part of the
        // reply that gets damaged. The calls below vary owner and type: one definition belongs to
        // "0", two to "{app}".
        auto definition = [](const std::string& owner, const std::string& name, const std::string& type) {
            return "<DataExtDefRet><OwnerID>" + owner + "</OwnerID><DataExtName>" + name + "</DataExtName><DataExtType>" +
                   type + "</DataExtType><AssignToObject>Customer</AssignToObject><AssignToObject>Invoice"
                   "</AssignToObject></DataExtDefRet>";
        };
        return Reply("<DataExtDefQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\">" +
                     definition("0", "Color &amp; \xC3\xA9", "STR255TYPE") + definition("{app}", "Count", "INTTYPE") +
                     definition("{app}", "Due", "DATETIMETYPE") + "</DataExtDefQueryRs>");
    }

private:
    // Being mutable lets the const State walk the collection as a non-const object.
    mutable DataExtensionDefinitions definitions_;
};

// The company-file and data-event subscriptions, queried as the accounting program stores them.
template <class C, const char* Ret>
class SubscriptionsReader : public Reader {
public:
    SubscriptionsReader() {
        // The branch is dropped at compile time for the other collection, so UISubscriptions does
        // not need to have an IsMaster member.
        if constexpr (std::is_same_v<C, DataEventSubcriptions>) subscriptions_.IsMaster(true);
    }
    bool Read(const std::string&) override {
        subscriptions_.GetAll();
        return true;
    }
    std::string State() const override {
        std::string state = std::to_string(subscriptions_.Count());
        for (std::int32_t i = 1; i <= subscriptions_.Count(); ++i)
            state += "\n" + subscriptions_.Item(i)->SubscriberId();
        return state;
    }
    static std::string Answer() {
        // Ret supplies the element name for the stored subscription, which lets one answer serve
        // both collections; the enclosing Q element is the same for both. The three entries differ
        // by SubscriberID, the value State prints.
        auto stored = [](const std::string& subscriber) {
            return std::string("<") + Ret + "><SubscriberID>" + subscriber + "</SubscriberID><COMCallbackInfo><AppName>"
                   "Stored &amp; \xC3\xA9</AppName><ProgID>Stored.Events</ProgID></COMCallbackInfo><DeliveryPolicy>"
                   "DeliverAlways</DeliveryPolicy></" + Ret + ">";
        };
        return Reply("<Q requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\">" + stored("{first}") +
                     stored("{second}") + stored("{third}") + "</Q>");
    }

private:
    mutable C subscriptions_;
};
// Builds one response for an add or change request. The severity stays Info even for codes such as
// 3100, so the code is what marks a refusal, and the status message holds escaped characters that
// read back as "Status & <OK>". An empty ret gives a response with no returned object.
std::string AddAnswer(const std::string& element, const char* id, const char* code, const std::string& ret) {
    return "<" + element + " requestID=\"" + id + "\" statusCode=\"" + code + "\" statusSeverity=\"Info\" "
           "statusMessage=\"Status &amp; &lt;OK&gt;\">" + ret + "</" + element + ">";
}

// New definitions committed against the reply: each is saved or holds why not.
class DefinitionsCommitReader : public Reader {
public:
    bool Read(const std::string&) override {
        // Each read starts from a new collection, because the definitions must be newly added for
        // Commit to have something to send. Nothing from the previous reply survives, so the
        // kReaders row does not promise to keep values on a refusal.
        definitions_ = std::make_unique<DataExtensionDefinitions>();
        definitions_->IsMaster(true);
        definitions_->SetOwnerID("{app}");
        // Set before Commit so that a throw leaves it at -1. State then shows that the commit was
        // raised, and Unsound skips comparing the count with the errors.
        errors_ = -1;  // a raised commit counts nothing
        for (const char* name : {"C1", "C2", "C3"})
            definitions_->Add(name, qbDataExtTypeSTR255TYPE)->AssignedTos()->Add(pwObjectTypeCustomer);
        errors_ = definitions_->Commit();
        return true;
    }
    std::string State() const override {
        std::string state = std::to_string(errors_);
        for (const auto& definition : *definitions_)
            state += "\n" + definition->Name() + ":" + std::to_string(static_cast<int>(definition->ObjectState()));
        return state;
    }
    std::string Unsound() const override {
        // A commit that threw leaves errors_ at -1, so the count has nothing to match and is
        // skipped. The loop below still runs in that case: a definition left New must hold an
        // error whether Commit returned or threw.
        if (errors_ >= 0 && errors_ != definitions_->Errors()->Count()) return "the commit's count is not its errors";
        for (const auto& definition : *definitions_)
            if (definition->ObjectState() == pwObjectStateNew && definition->Errors()->Count() == 0)
                return definition->Name() + " is left New without an error";
        return {};
    }
    static std::string Answer() {
        // Returned definitions carry the names C1 and C3, matching the first and third added in
        // Read. The second response has code 3100 and no definition, so an undamaged reply mixes
        // success and refusal in one commit.
        auto ret = [](const std::string& name) {
            return "<DataExtDefRet><OwnerID>{app}</OwnerID><DataExtName>" + name + "</DataExtName><DataExtType>"
                   "STR255TYPE</DataExtType><AssignToObject>Customer</AssignToObject></DataExtDefRet>";
        };
        return Reply(AddAnswer("DataExtDefAddRs", "1", "0", ret("C1")) + AddAnswer("DataExtDefAddRs", "2", "3100", "") +
                     AddAnswer("DataExtDefAddRs", "3", "0", ret("C3")));
    }

private:
    // Allocated from the start because the first test asks for State before any Read, and State
    // dereferences the pointer.
    std::unique_ptr<DataExtensionDefinitions> definitions_ = std::make_unique<DataExtensionDefinitions>();
    std::int32_t errors_ = 0;
};

// Changed custom-field values committed against the reply: each is saved or holds why not.
class ValuesCommitReader : public Reader {
public:
    bool Read(const std::string&) override {
        // A new collection on each read, so the values are changed afresh and no errors are
        // carried over from the round before.
        values_ = std::make_unique<DataExtensions>();
        values_->OwnerId("0");
        values_->OwnerType(pwObjectTypeCustomer);
        errors_ = -1;  // a raised commit counts nothing
        for (const char* name : {"V1", "V2", "V3"}) {
            auto value = values_->Item(name);
            // The value first gets an old text and then a different one, for example "old" and
            // then "new V1", so there is a change for Commit to send.
            value->SetValueFromText("old");
            value->Value(std::string("new ") + name);
        }
        errors_ = values_->Commit("80-1");
        return true;
    }
    std::string State() const override {
        std::string state = std::to_string(errors_);
        for (std::int32_t i = 1; i <= values_->Count(); ++i)
            state += "\n" + values_->Item(i)->Name() + ":" + std::to_string(static_cast<int>(values_->Item(i)->ObjectState()));
        return state;
    }
    std::string Unsound() const override {
        // The count returned by Commit must equal the errors the collection holds; -1 marks a
        // commit that threw and is exempt.
        if (errors_ >= 0 && errors_ != values_->Errors()->Count()) return "the commit's count is not its errors";
        for (std::int32_t i = 1; i <= values_->Count(); ++i) {
            const auto value = values_->Item(i);
            // Any state other than Clean counts as unsaved here, which is wider than the check for
            // New in DefinitionsCommitReader, since these values are changes and not additions. It
            // applies after a thrown commit as well.
            if (value->ObjectState() != pwObjectStateClean && value->Errors()->Count() == 0)
                return value->Name() + " is left unsaved without an error";
        }
        return {};
    }
    static std::string Answer() {
        // The returned value repeats what Read assigned, so ret("V1") holds "new V1". As with the
        // definitions, the middle response is a refusal, here with code 3170.
        auto ret = [](const std::string& name) {
            return "<DataExtRet><OwnerID>0</OwnerID><DataExtName>" + name + "</DataExtName><DataExtType>STR255TYPE"
                   "</DataExtType><DataExtValue>new " + name + "</DataExtValue></DataExtRet>";
        };
        return Reply(AddAnswer("DataExtModRs", "1", "0", ret("V1")) + AddAnswer("DataExtModRs", "2", "3170", "") +
                     AddAnswer("DataExtModRs", "3", "0", ret("V3")));
    }

private:
    std::unique_ptr<DataExtensions> values_ = std::make_unique<DataExtensions>();
    std::int32_t errors_ = 0;
};

// New company-file or menu subscriptions committed against the reply, which comes in the
// subscription message set: each is saved or the collection holds an error for it.
template <class C, const char* Answered>
class SubscriptionsCommitReader : public Reader {
public:
    bool Read(const std::string& reply) override {
        // The cast is to a reference, so a session whose processor is not the scripted one throws
        // std::bad_cast at once instead of going on with a null pointer.
        auto& processor = dynamic_cast<plimbex::ScriptedRequestProcessor&>(*plimbex::session().processor);
        // The reply must be queued before Commit asks for it. This path uses the processor's queue
        // and not the fixture's Responder.
        processor.QueueReply(reply);
        subscriptions_ = std::make_unique<C>();
        if constexpr (std::is_same_v<C, DataEventSubcriptions>) subscriptions_->IsMaster(true);
        for (const char* progId : {"P1", "P2", "P3"}) {
            // The three collections take different arguments and need different content: a menu
            // subscription gets a menu item, a data subscription an event descriptor, a
            // company-file one neither. Because the branches are chosen at compile time, calls
            // that C does not offer are not compiled.
            if constexpr (std::is_same_v<C, UIExtensionSubscriptions>)
                subscriptions_->Add("Quorvia", qbMnuCustomers, progId)->MenuItems()->Add()->Text("Bill");
            else if constexpr (std::is_same_v<C, DataEventSubcriptions>)
                subscriptions_->Add("Quorvia", progId)->EventDescriptors()->Add(pwObjectTypeInvoice, true, true, false, true);
            else
                subscriptions_->Add("Quorvia", progId);
        }
        errors_ = -1;  // a raised commit counts nothing
        try {
            errors_ = subscriptions_->Commit();
        } catch (const ComError&) {
            // Recorded on this path too, so Unsound can tell a refusal that consumed the reply
            // from one raised before the reply was read. The rethrow then lets the test count the
            // refusal.
            pending_ = processor.PendingReplies();
            throw;
        }
        pending_ = processor.PendingReplies();
        return true;
    }
    std::string State() const override {
        std::string state = std::to_string(errors_);
        // Shows Clean as C and any other state as N. If the second of three is refused and counted
        // as one error, the text is "1 C N C".
        for (const auto& member : *subscriptions_) state += member->ObjectState() == pwObjectStateClean ? " C" : " N";
        return state;
    }
    std::string Unsound() const override {
        // Checked before the exemption for thrown commits, so a queued reply that was not consumed
        // is reported even when Commit threw.
        if (pending_ != 0) return "the reply was not taken";
        // A raised refusal ends the reading: the raise tells the caller.
        if (errors_ < 0) return {};
        if (errors_ != subscriptions_->Errors()->Count()) return "the commit's count is not its errors";
        std::int32_t left = 0;
        for (const auto& member : *subscriptions_) left += member->ObjectState() == pwObjectStateNew ? 1 : 0;
        // Errors are counted on the collection and not matched to members, so this is a comparison
        // of totals. With one member left New and one error it passes; with two left New and one
        // error it fails.
        if (left > subscriptions_->Errors()->Count()) return "a member is left New without an error";
        return {};
    }
    static std::string Answer() {
        // Both element names come from Answered: "UIEventSubscription" gives
        // UIEventSubscriptionRet here and UIEventSubscriptionAddRs below. The first and third
        // responses use the same ret, so they hand back the same SubscriberID twice.
        const std::string ret = std::string("<") + Answered + "Ret><SubscriberID>{stored}</SubscriberID>"
                                "<COMCallbackInfo><AppName>Stored</AppName><ProgID>Stored.Events</ProgID>"
                                "</COMCallbackInfo><DeliveryPolicy>DeliverAlways</DeliveryPolicy></" + Answered + "Ret>";
        const std::string element = std::string(Answered) + "AddRs";
        return plimbex::test::SubscriptionReply(AddAnswer(element, "1", "0", ret) + AddAnswer(element, "2", "3100", "") +
                                                AddAnswer(element, "3", "0", ret));
    }

private:
    std::unique_ptr<C> subscriptions_ = std::make_unique<C>();
    std::int32_t errors_ = 0;
    std::size_t pending_ = 0;
};
// These are named arrays because a string literal cannot be a template argument for a const char*
// parameter; an object with static storage can. They hold the stem to which Answer adds its
// endings.
constexpr char kUIAnswered[] = "UIEventSubscription", kMenuAnswered[] = "UIExtensionSubscription",
               kDataAnswered[] = "DataEventSubscription";

// Whole element names for SubscriptionsReader, which uses Ret as it stands and adds no ending.
constexpr char kUIRet[] = "UIEventSubscriptionRet", kDataRet[] = "DataEventSubscriptionRet";

// One row of the test table. Plain function pointers keep it copyable, so GoogleTest can hold it
// as a parameter, and each test makes its own reader from it.
struct ReaderKind {
    // Becomes the ending of the test name, so it must be unique in the table and use only letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    std::unique_ptr<Reader> (*make)();
    std::string (*answer)();  // a valid reply with every sort of value the reader takes
    bool keepsOnRefusal;      // a refused reply leaves what the last reply gave
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ReaderKind. Without it the struct would be printed as raw bytes.
void PrintTo(const ReaderKind& kind, std::ostream* os) { *os << kind.name; }

// Gives every reader type a creator with one common signature, so that &Make<R> fits the make
// field.
template <class R>
std::unique_ptr<Reader> Make() {
    return std::make_unique<R>();
}

// The last field is true where a refused reply must leave State unchanged. The commit rows have
// false because their Read replaces the collection before anything is sent.
const ReaderKind kReaders[] = {
    {"Report", &Make<ReportReader>, &ReportReader::Answer, false},
    {"DeletedItems", &Make<DeletedReader>, &DeletedReader::Answer, false},
    {"ListEntries", &Make<ListReader>, &ListReader::Answer, true},
    {"TxnEntries", &Make<TxnReader>, &TxnReader::Answer, true},
    {"CustomFieldDefinitions", &Make<DefinitionsReader>, &DefinitionsReader::Answer, true},
    {"CompanyFileSubscriptions", &Make<SubscriptionsReader<UISubscriptions, kUIRet>>,
     &SubscriptionsReader<UISubscriptions, kUIRet>::Answer, true},
    {"DataEventSubscriptions", &Make<SubscriptionsReader<DataEventSubcriptions, kDataRet>>,
     &SubscriptionsReader<DataEventSubcriptions, kDataRet>::Answer, true},
    {"CustomFieldDefinitionsCommit", &Make<DefinitionsCommitReader>, &DefinitionsCommitReader::Answer, false},
    {"CustomFieldValuesCommit", &Make<ValuesCommitReader>, &ValuesCommitReader::Answer, false},
    {"CompanyFileSubscriptionsCommit", &Make<SubscriptionsCommitReader<UISubscriptions, kUIAnswered>>,
     &SubscriptionsCommitReader<UISubscriptions, kUIAnswered>::Answer, false},
    {"MenuSubscriptionsCommit", &Make<SubscriptionsCommitReader<UIExtensionSubscriptions, kMenuAnswered>>,
     &SubscriptionsCommitReader<UIExtensionSubscriptions, kMenuAnswered>::Answer, false},
    {"DataEventSubscriptionsCommit", &Make<SubscriptionsCommitReader<DataEventSubcriptions, kDataAnswered>>,
     &SubscriptionsCommitReader<DataEventSubcriptions, kDataAnswered>::Answer, false},
    {"UIEvent", &Make<EventReader>, &EventReader::Answer<0>, true},
    {"UIExtensionEvent", &Make<EventReader>, &EventReader::Answer<1>, true},
    {"DataEvent", &Make<EventReader>, &EventReader::Answer<2>, true},
};

// Delivers the reply under test to whichever route the reader uses: the Responder for those that
// send a request, the argument for the ones that parse or queue it themselves.
class ReportsReplyMutation : public plimbex::test::EntriesSession, public ::testing::WithParamInterface<ReaderKind> {
protected:
    void SetUp() override {
        // The base set-up comes first; the lines after it adjust the session and the processor for
        // these tests.
        EntriesSession::SetUp();
        plimbex::RegisterListClasses();
        plimbex::session().errorMode = false;
        plimbex::session().dataExtOwnerId = "{app}";
        plimbex::session().eventOwnerId = "{5B1F0D2E-0000-4C11-9A3D-000000000001}";
        // The reply answers the first request; a request after it (a retry) gets an empty answer.
        processor->Responder = [this](const std::string&) { return std::exchange(next_, Reply("")); };
    }
    bool Read(Reader& reader, const std::string& reply) {
        // Overwrites anything a previous read did not fetch, so a leftover reply cannot answer a
        // request of this read.
        next_ = reply;
        return reader.Read(reply);
    }

    std::string next_;
};

TEST_P(ReportsReplyMutation, TheUndamagedReplyIsReadAndReadAgainTheSame) {
    auto reader = GetParam().make();
    const std::string before = reader->State();
    EXPECT_TRUE(Read(*reader, GetParam().answer()));
    EXPECT_EQ(reader->Unsound(), "");
    const std::string read = reader->State();
    // Proves that the answer reached the reader. Without it, a reader that ignored its replies
    // would pass the repeat check below by staying empty.
    EXPECT_NE(read, before);
    EXPECT_TRUE(Read(*reader, GetParam().answer()));
    // Reading the same reply again must replace the contents and not add to them: three entries
    // stay three and do not become six.
    EXPECT_EQ(reader->State(), read);
}

TEST_P(ReportsReplyMutation, DamagedRepliesAreReadOrRefusedAndARefusalKeepsWhatWasRead) {
    // The fixed seed makes the run repeatable, and the one generator carries on through the
    // rounds, so the damage in a round depends on the draws of the rounds before it.
    std::mt19937 random(20061214);
    // Markup characters, quotes, digits and letters from words such as True and False, then the
    // two UTF-8 bytes of an accented letter and the control character 0x01, which XML 1.0 does not
    // allow.
    const std::string alphabet = "<>/&;\"'0123456789.-%=TtrueFalsNoeRS: \xC3\xA9\x01";
    const std::string answer = GetParam().answer();
    auto reader = GetParam().make();
    int read = 0;
    for (int round = 0; round < 800; ++round) {
        // Restores known contents 16 times in the 800 rounds, at 0, 50, 100 and so on. Otherwise
        // the keep check might go on comparing the remains of earlier damaged replies. It stands
        // outside the try, so a ComError on the undamaged reply fails the test.
        if (round % 50 == 0) Read(*reader, answer);
        // Even rounds damage the tree and odd rounds the characters, 400 of each.
        const std::string damaged = round % 2 == 0 ? plimbex::test::MutatedTree(answer, random)
                                                   : plimbex::test::MutatedText(answer, random, alphabet);
        // Taken after the possible refresh and before the damaged read, so it is exactly what a
        // refusal has to preserve.
        const std::string before = reader->State();
        bool refused = false;
        try {
            // A false return and a ComError both end as refused. Other exception types are not
            // caught here and fail the test.
            refused = !Read(*reader, damaged);
            read += refused ? 0 : 1;
        } catch (const ComError&) {
            refused = true;
        }
        if (refused && GetParam().keepsOnRefusal) {
            EXPECT_EQ(reader->State(), before) << "round " << round << "\n" << damaged;
        }
        reader->State();  // whatever was read can be looked at whole
        EXPECT_EQ(reader->Unsound(), "") << "round " << round << "\n" << damaged;
    }
    // Guards against a run in which every damaged reply was refused, which would leave the reading
    // of damaged replies untested.
    EXPECT_GT(read, 0);
}

// Runs both tests for each row of kReaders, naming them after the row instead of its index, so a
// failure shows which reader it concerns.
INSTANTIATE_TEST_SUITE_P(EveryReader, ReportsReplyMutation, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
