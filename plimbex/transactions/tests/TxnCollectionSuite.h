// The frame's cases of the transaction collections, run for every kind from its row: each test
// program instantiates the suite over the kinds of its folder. Requests are compared whole with
// texts written by hand.
#pragma once

#include "plimbex/core/ComError.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/TxnCollection.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/testing/RecordingExportWriter.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plimbex::test {

// One kind as the suite sees it.
struct KindCase {
    // Also the suffix of every generated test name, so it must be unique among the rows and made
    // of letters, digits or underscores, as GoogleTest requires.
    const char* name;        // the collection class
    // Element names are built from this word: "Charge" gives ChargeQueryRq and ChargeRet although
    // its collection is StatementCharges. It is also the expected error source, the TxnDelType and
    // the export name.
    const char* word;        // the kind's word: "Invoice"
    // Called afresh each time Kind() is used. The collection must be owned elsewhere, because
    // Kind() hands out a reference after its own shared_ptr is gone.
    std::shared_ptr<TxnCollection> (*master)();
    bool keyedByTxnId;       // members read by a query are held under their TxnID
    // With "2.0" the setter must raise at 1.1 and work from 2.0. With "" it must already work at
    // 1.1, and "-" ends the linked transactions test at once.
    const char* linkedGate;  // the version IncludeLinkedTxns needs ("" none, "-" no flag)
    // Separate from the gate: the setter is accepted earlier, but the element stays out of the
    // request until the session is at 3.0.
    bool linkedFrom30;       // written only from qbXML 3.0 on
    bool hasVoid;
    // Wrapped around a TxnLineID to give loaded members a line before the clean commit.
    const char* lineElement;  // an item line of its Ret; "" a kind without lines
    // Raw markup placed between the TxnID and the line, so it must already be well formed and
    // escaped.
    const char* required;     // what a saved one holds for its checks
    // From here on the fields have defaults, so a row may stop early. Rows are filled by position:
    // to turn off a later flag, a row must also spell out the ones before it.
    bool paidStatus = true;   // the queries take a paid status
    bool lineItems = true;    // the queries ask for line items
    bool familyQueries = true;  // the family's query members (else the class's own, tested with it)
    // When false, the test of IncludeDataExtensions returns without checking anything.
    bool customFields = true;   // IncludeDataExtensions
    bool namesMaxReturned = true;  // GetByEntity and GetByAccount write MaxReturned
};

// Builds the smallest record that can be read. An empty ref leaves RefNumber out altogether
// instead of writing an empty element, and the texts go in unescaped.
inline std::string Ret(const std::string& word, const std::string& txnId, const std::string& ref = "") {
    return "<" + word + "Ret><TxnID>" + txnId + "</TxnID><EditSequence>1</EditSequence>" +
           (ref.empty() ? "" : "<RefNumber>" + ref + "</RefNumber>") + "</" + word + "Ret>";
}

// The status is 0 even when records is empty, so an empty string stands for a query that succeeded
// and found nothing, which is different from a refusal.
inline std::string QueryReply(const std::string& word, const std::string& records) {
    return Reply("<" + word + "QueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\">" +
                 records + "</" + word + "QueryRs>");
}

// Returns a copy of the error so that several of its properties can be checked after the call. An
// exception of another type passes through and fails the test by itself.
template <class F>
ComError RaisedError(F&& f) {
    try {
        f();
    } catch (const ComError& e) {
        return e;
    }
    // ADD_FAILURE does not stop the test, so a value must still be returned. Its number is 0,
    // which the callers' comparisons with real codes reject as well.
    ADD_FAILURE() << "nothing was raised";
    return ComError(0, "", "");
}

class KindSuite : public InvoiceTest, public ::testing::WithParamInterface<KindCase> {
protected:
    TxnCollection& Kind() { return *GetParam().master(); }
    // Wraps an expected body in the kind's query element. The query table is written once with
    // line items, and this takes them out again for kinds whose queries do not ask for them.
    std::string Q(std::string body) const {
        const std::string name = std::string(GetParam().word) + "QueryRq";
        const std::string lineItems = "<IncludeLineItems>true</IncludeLineItems>";
        // The search restarts from the beginning after each erase. It ends because every pass
        // shortens the body.
        if (!GetParam().lineItems)
            for (auto at = body.find(lineItems); at != std::string::npos; at = body.find(lineItems)) body.erase(at, lineItems.size());
        return "<" + name + ">" + body + "</" + name + ">";
    }
    // The reply has to be queued before the query runs, since the scripted processor answers from
    // its queue. The members then come through the same reading code as any other query.
    void Load(const std::string& records) {
        processor->QueueReply(QueryReply(GetParam().word, records));
        Kind().GetAll();
    }
};

TEST_P(KindSuite, EachQueryWritesItsElementsInTheFamilysOrder) {
    // GTEST_SKIP returns from the test body, so nothing below runs for such a kind.
    if (!GetParam().familyQueries) GTEST_SKIP() << "the class's own queries are tested with the class";
    const std::string w = GetParam().word;
    // Gives the paid status element to kinds that have one and nothing to the rest, so one table
    // serves both.
    auto paid = [&](const std::string& text) { return GetParam().paidStatus ? text : std::string(); };
    struct Query {
        std::function<void(TxnCollection&)> run;
        std::string body;
    };
    // The edge cases are in the arguments. A null date drops its bound, and two null dates leave
    // an empty filter. An empty upper reference number is still written as an empty element. T1
    // and t1 are both sent because TxnIDs differ by case. An empty id list asks for everything,
    // while a missing one is an error, as the bad argument test shows. Quotes, angle brackets and
    // ampersands are escaped by name, and ë by its number, 235.
    const std::vector<Query> queries{
        {[](TxnCollection& c) { c.GetAll(); }, "<IncludeLineItems>true</IncludeLineItems>"},
        {[](TxnCollection& c) { c.GetAll(false, 25, qbPaidStatusNotPaidOnly); },
         "<MaxReturned>25</MaxReturned>" + paid("<PaidStatus>NotPaidOnly</PaidStatus>")},
        {[](TxnCollection& c) { c.GetByDateMacro(LastMonth); },
         "<TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter><IncludeLineItems>true</IncludeLineItems>"},
        {[](TxnCollection& c) { c.GetByDateSpan(InvoiceTest::Day(2005, 3, 1), ModConvertDtypes::NullDate(), true, false); },
         "<ModifiedDateRangeFilter><FromModifiedDate>2005-03-01T00:00:00</FromModifiedDate></ModifiedDateRangeFilter>"},
        {[](TxnCollection& c) { c.GetByDateSpan(ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), false, false); },
         "<TxnDateRangeFilter></TxnDateRangeFilter>"},
        {[](TxnCollection& c) { c.GetByEntity(std::vector<std::string>{"A & B", "C", "D"}, false, false, 25); },
         (GetParam().namesMaxReturned ? "<MaxReturned>25</MaxReturned>" : "") +
             std::string("<EntityFilter><FullName>A &amp; B</FullName><FullName>C</FullName><FullName>D"
                         "</FullName></EntityFilter>")},
        {[](TxnCollection& c) { c.GetByAccount(std::vector<std::string>{"Bank"}, true, false); },
         "<AccountFilter><FullNameWithChildren>Bank</FullNameWithChildren></AccountFilter>"},
        {[](TxnCollection& c) { c.GetByRefNumber("100", "", false, 0, qbPaidStatusPaidOnly); },
         "<RefNumberRangeFilter><FromRefNumber>100</FromRefNumber><ToRefNumber></ToRefNumber></RefNumberRangeFilter>" +
             paid("<PaidStatus>PaidOnly</PaidStatus>")},
        {[](TxnCollection& c) { c.GetByRefNumberMatch("10\"<", qbMatchEndsWith, false); },
         "<RefNumberFilter><MatchCriterion>EndsWith</MatchCriterion><RefNumber>10&quot;&lt;</RefNumber></RefNumberFilter>"},
        {[](TxnCollection& c) { c.GetBySingleEntity("Zoë", true, false); },
         "<EntityFilter><FullNameWithChildren>Zo&#235;</FullNameWithChildren></EntityFilter>"},
        {[](TxnCollection& c) { c.GetMultiple(std::vector<std::string>{"T1", "t1"}, false); },
         "<TxnID>T1</TxnID><TxnID>t1</TxnID>"},
        {[](TxnCollection& c) { c.GetMultiple(std::vector<std::string>{}); }, "<IncludeLineItems>true</IncludeLineItems>"},
    };
    for (const auto& query : queries) {
        // Each query gets its own empty answer. The count of 0 further down then shows that no
        // member is left from an earlier round.
        processor->QueueReply(QueryReply(w, ""));
        query.run(Kind());
        // The body is also the failure message, because the rows have no names to tell them apart.
        EXPECT_EQ(processor->LastBody(), Q(query.body)) << query.body;
        EXPECT_EQ(Kind().Count(), 0);
    }
}

TEST_P(KindSuite, RecordsBecomeMembersKeyedAsTheRowSays) {
    // Two records give positions 1 and 2, counted from 1 in the order of the reply.
    Load(Ret(GetParam().word, "T1") + Ret(GetParam().word, "T2"));
    ASSERT_EQ(Kind().Count(), 2);
    EXPECT_EQ(Kind().ItemOf(2)->TxnId(), "T2");
    EXPECT_EQ(Kind().ItemOf(1)->ObjectState(), pwObjectStateClean);
    // Kinds held by position know no key, so even an id that was just read is not found by name.
    EXPECT_EQ(Kind().ItemExists("T1"), GetParam().keyedByTxnId);
    // Keys fold case; TxnIDs compare exactly.
    EXPECT_EQ(Kind().ItemExists("t1"), GetParam().keyedByTxnId);
    // T1 is held, but t1 is another TxnID, so the lookup must send a query and use this reply.
    // Returning the held T1 here would give the caller the wrong transaction.
    processor->QueueReply(QueryReply(GetParam().word, Ret(GetParam().word, "t1")));
    auto fetched = Kind().GetByTxnIDOf("t1");
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->TxnId(), "t1");
    // Held by position: a second fetch is no duplicate.
    processor->QueueReply(QueryReply(GetParam().word, Ret(GetParam().word, "T9")));
    ASSERT_NE(Kind().GetByTxnIDOf("T9"), nullptr);
    // Two loaded, then t1 and T9 fetched: 2 + 1 + 1 = 4. Fetched records join the collection
    // beside the earlier ones.
    EXPECT_EQ(Kind().Count(), 4);
    // T2 is held with exactly this id, so the same object must come back and the request count
    // must not move.
    const auto sent = processor->requests.size();
    EXPECT_EQ(Kind().GetByTxnIDOf("T2"), Kind().ItemOf(2));
    EXPECT_EQ(processor->requests.size(), sent);
}

TEST_P(KindSuite, AQueryWithADatabasePathIsExportedUnderTheKindsWord) {
    const std::string w = GetParam().word;
    // The apostrophe checks that the path reaches the writer unchanged.
    const std::string path = "/srv/books/it's.db";
    // Kept as a lambda because the same queries run twice: once with a writer alive and once
    // through ExpectExportRefused.
    auto queries = [&] {
        processor->QueueReply(QueryReply(w, Ret(w, "T1")));
        // A record was found, yet null comes back: with a path the answer goes to the export
        // writer and not into the collection.
        EXPECT_EQ(Kind().GetByTxnIDOf("T1", true, path), nullptr);
        if (!GetParam().familyQueries) return;
        processor->QueueReply(QueryReply(w, Ret(w, "T1") + Ret(w, "T2")));
        Kind().GetMultiple(std::vector<std::string>{"T1", "T2"}, true, path);
    };
    {
        // The writer lives only to the end of this block, so the refusal check below runs without
        // it.
        RecordingExportWriter writer;
        queries();
        // One call per query, with the response element, the number of records, the path and the
        // word. The single fetch hands over 1 record, GetMultiple hands over 2.
        std::vector<ExportCall> expected{{w + "QueryRs", 1, path, w}};
        if (GetParam().familyQueries) expected.push_back({w + "QueryRs", 2, path, w});
        EXPECT_EQ(writer.calls, expected);
        EXPECT_EQ(Kind().Count(), 0);
    }
    const auto sent = processor->requests.size();
    ExpectExportRefused(queries, w);
    // One request and not two, even for kinds that run both queries: the first refusal ends the
    // lambda.
    EXPECT_EQ(processor->requests.size(), sent + 1);  // sent, then refused
}

TEST_P(KindSuite, ARefusedQueryIsAnErrorNotAnEmptyAnswer) {
    // Starting with a member held makes the 0 returned below mean something: a refused query must
    // not report the old count of 1.
    Load(Ret(GetParam().word, "T1"));
    processor->QueueReply(StatusReply(std::string(GetParam().word) + "QueryRs", "3200", "Busy &amp; locked"));
    EXPECT_EQ(Kind().GetAll(), 0);
    ASSERT_EQ(Kind().Errors()->Count(), 1);
    EXPECT_EQ(Kind().Errors()->Item(1)->Number(), 3200);
    // The message is unescaped once on reading, so the &amp; of the reply becomes a plain
    // ampersand.
    EXPECT_EQ(Kind().Errors()->Item(1)->Description(), "Busy & locked");
    processor->QueueReply(StatusReply(std::string(GetParam().word) + "QueryRs", "500", "Not found"));
    EXPECT_EQ(Kind().GetByTxnIDOf("T5"), nullptr);
    // The new refusal stands at position 1, where 3200 stood before, so a caller reading the first
    // error sees the latest query's.
    EXPECT_EQ(Kind().Errors()->Item(1)->Number(), 500);
}

TEST_P(KindSuite, BadArgumentsAreRefusedBeforeAnythingIsSent) {
    // Bad arguments are reported in two ways. A missing or excess name returns an error number and
    // leaves an entry in Errors, while an enum value out of range or a missing id list is raised.
    EXPECT_EQ(Kind().GetByEntity(std::nullopt, false), comNumber(0x800403FB));
    EXPECT_EQ(Kind().Errors()->Item(1)->Field(), "GetByEntity");
    // An account query takes a single name, so a list of two is refused and not cut to its first.
    EXPECT_EQ(Kind().GetByAccount(std::vector<std::string>{"A", "B"}, true), comNumber(0x80040640));
    EXPECT_EQ(Kind().Errors()->Item(1)->Field(), GetParam().word);
    // An empty std::any counts as a missing name and gives the same number as nullopt above.
    EXPECT_EQ(Kind().GetByEntityV(std::any{}), comNumber(0x800403FB));
    if (GetParam().paidStatus) {
        EXPECT_EQ(RaisedError([&] { Kind().GetAll(true, 0, static_cast<qbEnumPaidStatus>(4)); }).hresult(), 0x800403EFu);
    }
    EXPECT_EQ(RaisedError([&] { Kind().GetByDateMacro(static_cast<qbEnumDateMacro>(9)); }).hresult(), 0x800403EBu);
    EXPECT_EQ(RaisedError([&] { Kind().GetByRefNumberMatch("1", static_cast<qbEnumMatchType>(0)); }).hresult(), 0x800403EFu);
    EXPECT_EQ(RaisedError([&] { Kind().GetMultiple(std::nullopt); }).number(), 9);
    // Checked last so that it covers every call above: not one of them may reach the processor.
    EXPECT_TRUE(processor->requests.empty());
}

TEST_P(KindSuite, DeleteAndVoidSendOneRequestAndRemoveTheFirstExactMatch) {
    Load(Ret(GetParam().word, "T1") + Ret(GetParam().word, "T2") + Ret(GetParam().word, "T3"));
    const std::string w = GetParam().word;
    // Replies are queued one at a time, just before the call that uses them, so a request too many
    // would find no answer waiting.
    processor->QueueReply(StatusReply("TxnDelRs", "0", "OK"));
    EXPECT_EQ(Kind().Delete("T1"), 0);
    EXPECT_EQ(processor->LastBody(),
              "<TxnDelRq requestID = \"1\"><TxnDelType>" + w + "</TxnDelType><TxnID>T1</TxnID></TxnDelRq>");
    ASSERT_EQ(Kind().Count(), 2);
    // The removal closes the gap: T2 moves from position 2 to position 1.
    EXPECT_EQ(Kind().ItemOf(1)->TxnId(), "T2");
    processor->QueueReply(StatusReply("TxnDelRs", "3170", "In use"));
    // A refused deletion raises and must leave both members in place, as the transaction still
    // exists in the company file.
    const ComError refused = RaisedError([&] { Kind().Delete("t2"); });
    EXPECT_EQ(refused.hresult(), 0x80040402u);
    EXPECT_EQ(refused.source(), w);
    EXPECT_EQ(refused.description(), "In use");
    EXPECT_EQ(Kind().Count(), 2);
    if (!GetParam().hasVoid) return;
    processor->QueueReply(StatusReply("TxnVoidRs", "0", "OK"));
    // A voided transaction still exists, so unlike Delete this keeps its member. The count stays
    // at 2.
    Kind().Void("T2", false);
    EXPECT_EQ(processor->LastBody(),
              "<TxnVoidRq requestID = \"1\"><TxnVoidType>" + w + "</TxnVoidType><TxnID>T2</TxnID></TxnVoidRq>");
    EXPECT_EQ(Kind().Count(), 2);
    processor->QueueReply(StatusReply("TxnVoidRs", "3170", "Closed"));
    EXPECT_EQ(RaisedError([&] { Kind().Void("T2"); }).hresult(), 0x80040403u);
}

TEST_P(KindSuite, OnlyTheMasterCommitsAndACommitOfCleanMembersSendsNothing) {
    auto master = GetParam().master();
    // Clears the flag on the real master instead of building another collection, so the refusal
    // can depend on nothing but the flag. It must be set again before the commit below.
    master->IsMaster(false);
    const ComError refused = RaisedError([&] { master->Commit2(); });
    EXPECT_EQ(refused.hresult(), 0x800403FDu);
    EXPECT_EQ(refused.source(), GetParam().word);
    EXPECT_EQ(refused.description(), "This operation is only permitted on the master collection");
    master->IsMaster(true);
    const std::string w = GetParam().word;
    const std::string element = GetParam().lineElement;
    // An empty element name gives an empty line, so kinds without lines are loaded with their
    // required fields alone.
    const std::string line = element.empty() ? "" : "<" + element + "><TxnLineID>L</TxnLineID></" + element + ">";
    auto withLine = [&](const std::string& id) { return "<" + w + "Ret><TxnID>" + id + "</TxnID>" + GetParam().required + line + "</" + w + "Ret>";
    };
    Load(withLine("T1") + withLine("T2"));
    // The last exchange of the builder was a refusal: its status is not this commit's.
    processor->QueueReply(StatusReply(w + "QueryRs", "500", "Nothing"));
    // T5 is not held, so this really sends a query and leaves a 500 as the last status. The
    // request count is taken after it, and the commit must still return 0.
    Kind().GetByTxnIDOf("T5");
    const auto sent = processor->requests.size();
    EXPECT_EQ(Kind().Commit2(), 0);
    EXPECT_EQ(processor->requests.size(), sent);
}

TEST_P(KindSuite, LinkedTransactionsAreGatedAndWrittenAsTheRowSays) {
    const std::string gate = GetParam().linkedGate;
    if (gate == "-") return;
    // Starts at the lowest version used here, so that kinds with a gate are below it and kinds
    // without one show that they need none.
    UseSession("1.1");
    if (!gate.empty()) {
        // Passing false raises too: the gate is on touching the setting, not on turning it on.
        EXPECT_EQ(RaisedError([&] { Kind().IncludeLinkedTxns(false); }).hresult(), 0x800403EDu);
        UseSession(gate);
    }
    Kind().IncludeLinkedTxns(true);
    processor->QueueReply(QueryReply(GetParam().word, ""));
    Kind().GetAll(false);
    // Traced by row: Bills has no gate and writes the element at 1.1. Estimates accepts the
    // setting at 1.1 but writes nothing until 3.0. VendorCredits is at 2.0 by now and writes it.
    const bool written = !GetParam().linkedFrom30 || session().qbXMLVersionNumber >= qbVersion(3);
    EXPECT_EQ(processor->LastBody(), Q(written ? "<IncludeLinkedTxns>true</IncludeLinkedTxns>" : ""));
    // The setting is not made again. It must outlast the change of session, so that Estimates,
    // silent a moment ago, now writes it.
    UseSession("3.0");
    processor->QueueReply(QueryReply(GetParam().word, ""));
    Kind().GetAll(false);
    EXPECT_EQ(processor->LastBody(), Q("<IncludeLinkedTxns>true</IncludeLinkedTxns>"));
}

TEST_P(KindSuite, CustomFieldsAreAskedForFromQbXml20) {
    if (!GetParam().customFields) return;
    UseSession("1.1");
    // As with linked transactions, even false is refused below the version that has the feature.
    EXPECT_EQ(RaisedError([&] { Kind().IncludeDataExtensions(false); }).hresult(), 0x800403EDu);
    UseSession("2.0");
    Kind().IncludeDataExtensions(true);
    processor->QueueReply(QueryReply(GetParam().word, ""));
    Kind().GetAll(false);
    // The setting appears in the request as an owner id of 0, and nothing else is added because
    // line items were turned off.
    EXPECT_EQ(processor->LastBody(), Q("<OwnerID>0</OwnerID>"));
}

}  // namespace plimbex::test
