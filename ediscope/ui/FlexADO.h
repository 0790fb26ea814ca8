// A grid's data source over the rows of one query: the rows are read once and held, as a
// client-side recordset holds them, and the grid pulls headings and cells through it. It knows
// nothing of remittances: any query on any connection will do.
#pragma once

#include "platform/db/Database.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

class FlexADO : public QAbstractTableModel {
    Q_OBJECT
public:
    // How a column's stored values read: money is stored in ten-thousandths, dates as ISO text.
    enum class Storage { Plain, Currency, Date };
    // The named display formats a grid column may take.
    enum class Format { General, Currency, ShortDate };

    explicit FlexADO(QObject* parent = nullptr);

    // Runs the query on the connection and holds its rows; the current row becomes 1. A failing
    // query throws the connection's error and leaves the rows held before.
    void OpenRecordset(const std::string& strSource, qv::Database& Conn, std::vector<Storage> storage = {});

    std::int32_t GetFieldCount() const;
    std::int32_t GetRecordCount() const;
    std::string GetFieldName(std::int32_t Field) const;
    // The value as text: empty for null or past the last record, money and numbers in plain
    // decimal form, dates in the user's short date form (with the time when there is one).
    std::string GetData(std::int32_t Field, std::int32_t Record);
    // Assigns the text to the held value; nothing is saved to the database.
    void SetData(std::int32_t Field, std::int32_t Record, const std::string& newData);

    // The 1-based row last moved to, and how many moves were made: a grid reads across a row
    // with one move.
    std::int32_t CurrentRow() const { return currentRow_; }
    std::int64_t MoveCount() const { return moves_; }

    // What the grid shows in a column: its display format, or the names of its codes.
    void SetColumnFormat(int column, Format format);
    void SetColumnCodeList(int column, std::map<std::string, std::string> names);
    // The heading the grid shows over a column whose field name is no caption for a person;
    // the field name stays what GetFieldName gives.
    void SetColumnCaption(int column, std::string caption);
    // The text the grid shows in the cell.
    std::string DisplayText(int column, int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
    void moveTo(std::int32_t Record);
    std::string textOf(std::size_t field, const Value& value) const;

    std::vector<std::string> names_;
    std::vector<Storage> storage_;
    std::vector<std::vector<Value>> rows_;
    std::map<int, Format> formats_;
    std::map<int, std::map<std::string, std::string>> codeLists_;
    std::map<int, std::string> captions_;
    std::int32_t currentRow_ = 0;
    std::int64_t moves_ = 0;
};
