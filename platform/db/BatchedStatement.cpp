// One statement run over many rows in batches: a full batch prepared once, a short last one apart.
#include "platform/db/BatchedStatement.h"

#include "platform/db/Database.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

constexpr int EngineParameters = 999;

}  // namespace

// parametersPerRow must be 1 to 999 and rowsPerBatch at least 1, so that a batch holds a row and
// run can advance. With 7 parameters a row, 999 / 7 gives 142 rows.
BatchedStatement::BatchedStatement(Database& db, int parametersPerRow, std::function<std::string(std::size_t rows)> sql,
                                   std::size_t rowsPerBatch)
    : db_(db), parametersPerRow_(parametersPerRow), sql_(std::move(sql)),
      rowsPerBatch_(std::min(rowsPerBatch, static_cast<std::size_t>(EngineParameters / parametersPerRow))) {}

void BatchedStatement::run(std::size_t rows, const std::function<void(Statement&, std::size_t, int)>& bind) {
    for (std::size_t start = 0; start < rows; start += rowsPerBatch_) {
        const std::size_t count = std::min(rowsPerBatch_, rows - start);
        std::optional<Statement> last;
        // Prepared at the first full batch and kept for later runs; a short batch gets its own
        // statement. With 142 to a batch, 300 rows go as 142, 142 and 16.
        if (count == rowsPerBatch_ && !full_) full_ = db_.prepare(sql_(count));
        if (count != rowsPerBatch_) last = db_.prepare(sql_(count));
        Statement& statement = count == rowsPerBatch_ ? *full_ : *last;
        // full_ may still hold the previous batch's run and values, so it is reset before new ones
        // are bound.
        statement.reset();
        statement.clearBindings();
        for (std::size_t r = 0; r < count; ++r) bind(statement, start + r, static_cast<int>(r) * parametersPerRow_ + 1);
        statement.exec();
    }
}

std::string valuesOfRows(std::size_t rows, int columns) {
    std::string row = "(";
    for (int c = 0; c < columns; ++c) row += c == 0 ? "?" : ", ?";
    row += ")";
    std::string values;
    // The 2 leaves room for the separator, so appending does not reallocate.
    values.reserve(rows * (row.size() + 2));
    for (std::size_t r = 0; r < rows; ++r) {
        if (r > 0) values += ", ";
        values += row;
    }
    return values;
}

}  // namespace qv
