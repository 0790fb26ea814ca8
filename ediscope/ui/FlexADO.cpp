// The grid data source over one query's rows.
#include "ediscope/ui/FlexADO.h"

#include "platform/db/Statement.h"
#include "platform/types/UserLocale.h"

#include <cstdio>
#include <span>

// Holds all rows of one query in memory and serves them to a Qt view, either as plain text or as
// the text a grid shows. OpenRecordset fills names_, storage_ and rows_ together; after that
// nothing here goes back to the database. A view's request enters through data, passes to
// DisplayText and from there to GetData, which turns the held value into text by its column's
// storage. Formats, code lists and captions are kept by column number apart from the rows, so they
// outlast another OpenRecordset and apply to whatever column then has that number.
FlexADO::FlexADO(QObject* parent) : QAbstractTableModel(parent) {}

void FlexADO::OpenRecordset(const std::string& strSource, qv::Database& Conn, std::vector<Storage> storage) {
    qv::Statement query = Conn.prepare(strSource);
    const int count = query.columnCount();
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(query.columnName(i));
    std::vector<std::vector<Value>> rows;
    std::vector<qv::CellValue> cells(static_cast<std::size_t>(count));
    while (query.step()) {
        if (count > 0) query.readCells(0, std::span<qv::CellValue>(cells));
        std::vector<Value>& row = rows.emplace_back();
        row.reserve(cells.size());
        for (const qv::CellValue& cell : cells) {
            switch (cell.kind) {
                case qv::CellValue::Kind::Integer: row.emplace_back(cell.integer); break;
                case qv::CellValue::Kind::Real: row.emplace_back(cell.real); break;
                case qv::CellValue::Kind::Text:
                case qv::CellValue::Kind::Binary: row.emplace_back(std::string(cell.text)); break;
                case qv::CellValue::Kind::Null: row.emplace_back(); break;
            }
        }
    }
    // Missing storages become Plain and surplus ones are cut, because textOf and DisplayText index
    // storage_ by field without a check.
    storage.resize(names.size(), Storage::Plain);
    // The members change only after the last row is read, so a throw above leaves them as they
    // were, and the reset keeps views from pairing new names with old rows.
    beginResetModel();
    names_ = std::move(names);
    storage_ = std::move(storage);
    rows_ = std::move(rows);
    currentRow_ = 1;
    endResetModel();
}

std::int32_t FlexADO::GetFieldCount() const { return static_cast<std::int32_t>(names_.size()); }

std::int32_t FlexADO::GetRecordCount() const { return static_cast<std::int32_t>(rows_.size()); }

std::string FlexADO::GetFieldName(std::int32_t Field) const {
    return names_.at(static_cast<std::size_t>(Field));
}

// Record is 0-based, currentRow_ 1-based. With currentRow_ at 1, reading three cells of record 4
// sets it to 5 and adds one move; the second and third cell add none.
void FlexADO::moveTo(std::int32_t Record) {
    if (currentRow_ != Record + 1) {
        currentRow_ = Record + 1;
        ++moves_;
    }
}

std::string FlexADO::textOf(std::size_t field, const Value& value) const {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (storage_[field] == Storage::Date) {
            if (const std::optional<qv::DateValue> date = qv::locale::parseDateTime(*text)) {
                return qv::locale::formatDateTime(*date);
            }
        }
        return *text;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        // The raw integer counts ten-thousandths: 125000 stands for 12.5.
        if (storage_[field] == Storage::Currency) return qv::Currency::fromRaw(*integer).toShortText();
        return std::to_string(*integer);
    }
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads 0.3; the longest such
    // text, with sign and exponent, fits the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", std::get<double>(value));
    return buffer;
}

std::string FlexADO::GetData(std::int32_t Field, std::int32_t Record) {
    moveTo(Record);
    if (Record < 0 || Record >= GetRecordCount() || Field < 0 || Field >= GetFieldCount()) return {};
    return textOf(static_cast<std::size_t>(Field), rows_[static_cast<std::size_t>(Record)][static_cast<std::size_t>(Field)]);
}

// The cell holds a string from now on, whatever type the query gave it, so a money column shows
// the new text without scaling. A position out of range throws before the view is notified.
void FlexADO::SetData(std::int32_t Field, std::int32_t Record, const std::string& newData) {
    moveTo(Record);
    rows_.at(static_cast<std::size_t>(Record)).at(static_cast<std::size_t>(Field)) = newData;
    const QModelIndex cell = index(Record, Field);
    emit dataChanged(cell, cell);
}

void FlexADO::SetColumnFormat(int column, Format format) {
    formats_[column] = format;
    emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void FlexADO::SetColumnCodeList(int column, std::map<std::string, std::string> names) {
    codeLists_[column] = std::move(names);
    emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void FlexADO::SetColumnCaption(int column, std::string caption) {
    captions_[column] = std::move(caption);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

std::string FlexADO::DisplayText(int column, int row) {
    std::string text = GetData(column, row);
    // Empty also covers a row or column out of range, so the unchecked indexing below is reached
    // only for a held cell.
    if (text.empty()) return text;
    // A code list wins over a format; a code it lacks is shown as it is.
    if (const auto list = codeLists_.find(column); list != codeLists_.end()) {
        const auto name = list->second.find(text);
        return name != list->second.end() ? name->second : text;
    }
    const auto format = formats_.find(column);
    if (format == formats_.end()) return text;
    const Value& value = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (format->second == Format::Currency) {
        if (storage_[static_cast<std::size_t>(column)] == Storage::Currency && std::holds_alternative<std::int64_t>(value)) {
            return qv::locale::formatCurrency(qv::Currency::fromRaw(std::get<std::int64_t>(value)));
        }
        return qv::locale::formatCurrencyNumber(text).value_or(text);
    }
    if (format->second == Format::ShortDate) {
        // Parses the stored string, not text, which textOf may already have put in the user's date
        // form.
        if (const auto* stored = std::get_if<std::string>(&value)) {
            if (const std::optional<qv::DateValue> date = qv::locale::parseDateTime(*stored)) {
                return qv::locale::formatShortDate(date->dateOnly());
            }
        }
    }
    return text;
}

int FlexADO::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : GetRecordCount(); }

int FlexADO::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : GetFieldCount(); }

QVariant FlexADO::data(const QModelIndex& cell, int role) const {
    if (role != Qt::DisplayRole || !cell.isValid()) return {};
    // The grid pulls cells while it draws; the move memory is the data source's own state.
    return QString::fromStdString(const_cast<FlexADO*>(this)->DisplayText(cell.column(), cell.row()));
}

QVariant FlexADO::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < GetFieldCount()) {
        const auto caption = captions_.find(section);
        return QString::fromStdString(caption != captions_.end() ? caption->second : names_[static_cast<std::size_t>(section)]);
    }
    return {};
}
