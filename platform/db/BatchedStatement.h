// One statement run over many rows, a batch of rows to each run: the engine's cost of starting
// and ending a statement is about that of writing a row, and a batch pays it once. The statement
// names each row's values as parameters, the first row's from ?1 on.
#pragma once

#include "platform/db/Statement.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace qv {

class Database;

class BatchedStatement {
public:
    // `sql(rows)` is the statement for that many rows, each with `parametersPerRow` parameters;
    // a batch is as many rows as fit in the engine's 999 parameters, at most `rowsPerBatch`.
    BatchedStatement(Database& db, int parametersPerRow, std::function<std::string(std::size_t rows)> sql,
                     std::size_t rowsPerBatch = 999);

    // Runs the statement over rows 0 .. rows - 1, `bind(statement, row, first)` binding a row's
    // values from parameter `first` on. A row is bound once; the batches go in order.
    void run(std::size_t rows, const std::function<void(Statement& statement, std::size_t row, int first)>& bind);

private:
    Database& db_;
    int parametersPerRow_;
    std::function<std::string(std::size_t)> sql_;
    std::size_t rowsPerBatch_;
    std::optional<Statement> full_;   // of rowsPerBatch_ rows, kept for the next run
};

// "(?, ?, ?), (?, ?, ?)": the VALUES of `rows` rows of `columns` parameters each.
std::string valuesOfRows(std::size_t rows, int columns);

}  // namespace qv
