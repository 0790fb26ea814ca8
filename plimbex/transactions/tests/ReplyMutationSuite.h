// Seeded mutations of a transaction collection's replies, for every kind in a program's table: a
// query reply and a commit's answers, damaged in their characters or their tree, are read or
// refused with the library's error, never crash, and a commit leaves each member either saved or
// holding its errors (the sanitizer pass runs it too). A program instantiates TxnReplyMutation
// over its own rows; a new kind adds one row.
#pragma once

#include "plimbex/core/Company.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/testing/ReplyMutator.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

#include <deque>
#include <utility>

namespace plimbex::test {

struct MutationKind {
    const char* word;  // "Invoice": its Ret, QueryRs and AddRs
    std::shared_ptr<TxnCollection> (*master)();      // null for a kind whose collection hides the frame
    std::string (*ret)(const std::string& txnId);    // a valid record with every sort of value
    void (*addValid)(TxnCollection& master);         // one New member the accounting program would take;
                                                     // null for a query-only kind
    std::int32_t (*query)() = nullptr;               // the kind's own query; else the master's GetAll
    const char* queryWord = nullptr;                 // its QueryRs when not named by word
    const char* thenQuery = nullptr;                 // a second pass the query runs, answered with no records
};

template <class C>
C& As(TxnCollection& collection) {
    return dynamic_cast<C&>(collection);
}

class TxnReplyMutation : public InvoiceTest, public ::testing::WithParamInterface<MutationKind> {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        LookUpDefaultReceivables();
        session().errorMode = false;
        // The damaged reply answers the first request (a second query pass gets its own empty
        // answer); anything a round sends after them (a custom field save, a name look-up) gets
        // an empty answer. An adjustment's line looks its item up while it is added.
        processor->Responder = [this](const std::string& request) {
            if (request.find("<ItemQueryRq") != std::string::npos)
                return Reply("<ItemQueryRs statusCode=\"0\" statusMessage=\"OK\"><ItemInventoryRet><ListID>I-W</ListID>"
                             "<Name>Widget</Name><FullName>Widget</FullName><QuantityOnHand>10</QuantityOnHand>"
                             "<AverageCost>2</AverageCost></ItemInventoryRet></ItemQueryRs>");
            if (answers_.empty()) return Reply("");
            std::string next = std::move(answers_.front());
            answers_.pop_front();
            return next;
        };
    }
    void TearDown() override {
        RegisterListMaker("Accounts", {});
        InvoiceTest::TearDown();
    }
    void Answer(std::string reply) { answers_.assign(1, std::move(reply)); }
    static std::string QueryAnswer(const std::string& word, const std::string& records) {
        return Reply("<" + word + "QueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                     "statusMessage=\"Status OK\">" + records + "</" + word + "QueryRs>");
    }
    std::string QueryReply() const {
        const MutationKind& kind = GetParam();
        return QueryAnswer(kind.queryWord ? kind.queryWord : kind.word, kind.ret("T-1") + kind.ret("T-2"));
    }
    // The query against the reply; its Count.
    std::int32_t Query(std::string reply) {
        const MutationKind& kind = GetParam();
        Answer(std::move(reply));
        if (kind.thenQuery) answers_.push_back(QueryAnswer(kind.thenQuery, ""));
        return kind.query ? kind.query() : kind.master()->GetAll();
    }
    std::string CommitReply() const {
        const std::string w = GetParam().word;
        auto answer = [&](const char* id, const char* code, const std::string& ret) {
            return "<" + w + "AddRs requestID=\"" + id + "\" statusCode=\"" + code + "\" statusSeverity=\"Info\" "
                   "statusMessage=\"Status &amp; &lt;OK&gt;\">" + ret + "</" + w + "AddRs>";
        };
        return Reply(answer("1", "0", GetParam().ret("T-1")) + answer("2", "3100", "") +
                     answer("3", "0", GetParam().ret("T-3")));
    }
    // Three New members, committed against the reply; false when the commit raised.
    bool Commit(const std::string& reply, std::vector<std::shared_ptr<pxTxnEntity>>& members) {
        TxnCollection& master = *GetParam().master();
        master.Clear();
        for (int i = 0; i < 3; ++i) GetParam().addValid(master);
        members.assign(master.begin(), master.end());
        Answer(reply);
        try {
            const std::int32_t errors = master.Commit2();
            EXPECT_EQ(errors, master.Errors()->Count());
            return true;
        } catch (const ComError&) {
            return false;
        }
    }
    bool Commits() const { return GetParam().addValid != nullptr; }

    std::deque<std::string> answers_;
};

TEST_P(TxnReplyMutation, TheUndamagedRepliesReadWhole) {
    EXPECT_EQ(Query(QueryReply()), 2);
    if (!Commits()) return;
    TxnCollection& master = *GetParam().master();
    EXPECT_EQ(master.Errors()->Count(), 0);
    std::vector<std::shared_ptr<pxTxnEntity>> members;
    ASSERT_TRUE(Commit(CommitReply(), members));
    EXPECT_EQ(members[0]->TxnId(), "T-1");
    EXPECT_EQ(members[0]->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(members[1]->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(members[1]->Errors()->Count(), 1);
    EXPECT_EQ(members[2]->TxnId(), "T-3");
    EXPECT_EQ(master.Errors()->Count(), 1);
}

TEST_P(TxnReplyMutation, DamagedRepliesAreReadOrRefusedAndNothingIsHalfCommitted) {
    std::mt19937 random(20061214);
    const std::string alphabet = "<>/&;\"'0123456789.-%=TtrueFalsNoeRS \xC3\xA9\x01";
    const std::string query = QueryReply();
    const std::string commit = Commits() ? CommitReply() : std::string();
    int queriesRead = 0, commitsRead = 0;
    for (int round = 0; round < 600; ++round) {
        auto damaged = [&](const std::string& reply) {
            return round % 2 == 0 ? MutatedTree(reply, random) : MutatedText(reply, random, alphabet);
        };
        try {
            Query(damaged(query));
            ++queriesRead;
            if (GetParam().master) {
                for (const auto& member : *GetParam().master()) {
                    EXPECT_EQ(member->ObjectState(), pwObjectStateClean);
                }
            }
        } catch (const ComError&) {
        }
        if (!Commits()) continue;

        std::vector<std::shared_ptr<pxTxnEntity>> members;
        const bool read = Commit(damaged(commit), members);
        commitsRead += read ? 1 : 0;
        // Each member was saved and read back, or holds why not: none is left New without a word.
        std::int32_t failed = 0;
        for (const auto& member : members) {
            if (member->ObjectState() != pwObjectStateNew) continue;
            ++failed;
            EXPECT_GT(member->Errors()->Count(), 0) << "round " << round;
        }
        if (read) {
            EXPECT_GE(GetParam().master()->Errors()->Count(), failed) << "round " << round;
        }
    }
    EXPECT_GT(queriesRead, 0);
    if (Commits()) {
        EXPECT_GT(commitsRead, 0);
    }
}

}  // namespace plimbex::test
