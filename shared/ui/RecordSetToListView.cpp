// Fills a report-style list from a query's rows, read once so that several lists can take them.
#include "shared/ui/RecordSetToListView.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"

#include <QSet>

#include <cstdio>
#include <span>

namespace {

std::string realText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The field's position, or -1 for an empty name; -2 when the rows have no such field.
int fieldPosition(const RecordRows& rows, const std::string& name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < rows.fields.size(); ++i) {
        if (QString::fromStdString(rows.fields[i]).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -2;
}

void report(int number, const std::string& text) {
    qv::messages().inform("Error: " + std::to_string(number) + ". " + text, "RecordSetToListView", qv::MessageIcon::None);
}

}  // namespace

RecordRows ReadRecordRows(qv::Statement& statement) {
    RecordRows rows;
    const int count = statement.columnCount();
    for (int i = 0; i < count; ++i) rows.fields.push_back(statement.columnName(i));
    std::vector<qv::CellValue> cells(static_cast<std::size_t>(count));
    while (statement.step()) {
        statement.readCells(0, std::span<qv::CellValue>(cells));
        std::vector<RecordRows::Cell>& row = rows.rows.emplace_back(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            RecordRows::Cell& cell = row[i];
            switch (cells[i].kind) {
            case qv::CellValue::Kind::Null: break;
            case qv::CellValue::Kind::Integer: cell = {false, true, std::to_string(cells[i].integer)}; break;
            case qv::CellValue::Kind::Real: cell = {false, true, realText(cells[i].real)}; break;
            case qv::CellValue::Kind::Text:
            case qv::CellValue::Kind::Binary: cell = {false, false, std::string(cells[i].text)}; break;
            }
        }
    }
    return rows;
}

bool RecordSetToListView(const RecordRows& rows, QTreeWidget* list, const std::string& keyField, const std::string& tagField) {
    const int columns = list->columnCount();
    const int keyPosition = fieldPosition(rows, keyField);
    const int tagPosition = fieldPosition(rows, tagField);
    // Drawn once, at the end, however many rows come.
    list->setUpdatesEnabled(false);
    const auto done = [list](bool ok) {
        list->setUpdatesEnabled(true);
        return ok;
    };
    if (rows.rows.empty()) return done(true);

    QTreeWidgetItem* header = list->headerItem();
    for (int column = 0; column < columns; ++column) {
        const auto field = static_cast<std::size_t>(column);
        header->setText(column, field < rows.fields.size() ? QString::fromStdString(rows.fields[field]) : QStringLiteral(" "));
    }
    if (keyPosition == -2 || tagPosition == -2) {
        report(qv::DbError::ItemNotFound, "Item not found in this collection.");
        return done(false);
    }
    QSet<QString> keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QVariant key = list->topLevelItem(i)->data(0, kListKeyRole);
        if (key.isValid()) keys.insert(key.toString());
    }
    for (const std::vector<RecordRows::Cell>& row : rows.rows) {
        QString key;
        if (keyPosition >= 0) {
            const RecordRows::Cell& cell = row[static_cast<std::size_t>(keyPosition)];
            if (cell.null) {
                report(94, "Invalid use of Null");
                return done(false);
            }
            key = QString::fromStdString(cell.numeric ? cell.text + " K" : cell.text);
            if (keys.contains(key)) {
                report(35602, "Key is not unique in collection");
                return done(false);
            }
            keys.insert(key);
        }
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromStdString(row.empty() ? std::string() : row[0].text));
        for (std::size_t field = 1; field < row.size() && static_cast<int>(field) < columns; ++field) {
            item->setText(static_cast<int>(field), QString::fromStdString(row[field].text));
        }
        if (keyPosition >= 0) item->setData(0, kListKeyRole, key);
        if (tagPosition >= 0) item->setData(0, kListTagRole, QString::fromStdString(row[static_cast<std::size_t>(tagPosition)].text));
        list->addTopLevelItem(item);
    }
    return done(true);
}
