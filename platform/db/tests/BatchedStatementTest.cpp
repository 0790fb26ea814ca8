// A statement run over many rows a batch at a time: every row goes in once, in order, through
// full batches and a last short one, as often as it is run.
#include "platform/db/BatchedStatement.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(BatchedStatementTest, EveryRowGoesInOnceInOrderThroughFullBatchesAndAShortOne) {
    qv::Database db;
    db.openInMemory();
    db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a INTEGER, b TEXT)");
    int statements = 0;
    qv::BatchedStatement insert(db, 2, [&](std::size_t rows) {
        ++statements;
        return "INSERT INTO t (a, b) VALUES " + qv::valuesOfRows(rows, 2);
    });
    std::int64_t next = 0;
    for (const std::size_t rows : {1200u, 7u}) {
        insert.run(rows, [&](qv::Statement& statement, std::size_t, int first) {
            statement.bind(first, next).bind(first + 1, "r" + std::to_string(next));
            ++next;
        });
    }
    // 499 rows a batch: two full and one of 202, then one of 7; the full one prepared once.
    EXPECT_EQ(statements, 3);
    qv::Statement wrong = db.prepare("SELECT count(*), sum(a <> id - 1 OR b <> 'r' || a) FROM t");
    ASSERT_TRUE(wrong.step());
    EXPECT_EQ(wrong.getInt64(0), 1207);
    EXPECT_EQ(wrong.getInt64(1), 0);
}

TEST(BatchedStatementTest, ValuesOfRowsListsAParameterForEachColumnOfEachRow) {
    EXPECT_EQ(qv::valuesOfRows(2, 3), "(?, ?, ?), (?, ?, ?)");
    EXPECT_EQ(qv::valuesOfRows(1, 1), "(?)");
}

}  // namespace
