// RecordSetToListView: fills a report-style list from the rows of a query. The rows are read
// once (RecordRows), so that one query can fill several lists in turn.
#pragma once

#include "platform/db/Statement.h"

#include <QTreeWidget>

#include <string>
#include <vector>

struct RecordRows {
    struct Cell {
        bool null = true;
        bool numeric = false;
        std::string text;   // a number as its decimal text
    };
    std::vector<std::string> fields;   // the query's column names (aliases)
    std::vector<std::vector<Cell>> rows;
};

// Every row of the statement from where it stands; qv::DbError for the caller.
RecordRows ReadRecordRows(qv::Statement& statement);

// The data roles of an item's key (the key field's value, " K" after a number) and tag.
inline constexpr int kListKeyRole = Qt::UserRole;
inline constexpr int kListTagRole = Qt::UserRole + 1;

// Adds one item per row: the first field is the item's text, the others its sub-items as far
// as the list has columns; the columns are captioned with the field names, columns past the
// last field with " ". The list's columns are never added or removed, and no rows leave the
// headers as they were. With keyField the item gets a key, which must be new to the list;
// with tagField a tag. A failure shows "Error: <number>. <text>" captioned
// "RecordSetToListView" and keeps the items added so far: false then.
bool RecordSetToListView(const RecordRows& rows, QTreeWidget* list, const std::string& keyField = {},
                         const std::string& tagField = {});
