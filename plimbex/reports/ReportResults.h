// What a report answer holds: column descriptions, rows and the cells of each row, with the
// readers that fill them from the elements of the answer.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <pugixml.hpp>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plimbex::reports {
// The name of a node without its namespace prefix.
PLIMBEX_API std::string_view BaseName(const pugi::xml_node& node);
// The returned view points into the attribute's own name, so it must not be used after the
// document is gone or the attribute is renamed.
PLIMBEX_API std::string_view BaseName(const pugi::xml_attribute& attribute);
// The text of a number as a 32-bit integer, rounded; 13 when it is no number, 6 beyond range.
PLIMBEX_API std::int32_t TextToLong(std::string_view text);
// Raises the runtime's subscript-out-of-range error (9).
[[noreturn]] PLIMBEX_API void RaiseSubscriptOutOfRange();
}  // namespace plimbex::reports

// One cell of a row. ReadColData converts only the column number; the value and the data type stay
// as the text of the answer, so a caller has to convert amounts or dates itself.
class PLIMBEX_API rptColumn {
public:
    std::int32_t ID() const { return id_; }
    void SetID(std::int32_t value) { id_ = value; }
    const std::string& Text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    // A text here, whereas rptColumnHeader keeps its data type as a numeric code.
    const std::string& DataType() const { return dataType_; }
    void SetDataType(std::string value) { dataType_ = std::move(value); }

    // Raises 13 or 6 when colID isn't a number that fits 32 bits.
    void ReadColData(const pugi::xml_node& element);

private:
    std::int32_t id_ = 0;
    std::string text_;
    std::string dataType_;
};

// The cells of one row in the order they were added. They have no key, so a cell is reached by
// position, and its place in the list need not equal its ID.
class PLIMBEX_API rptColumns {
public:
    void Clear() { items_.Clear(); }
    std::shared_ptr<rptColumn> Add();
    std::shared_ptr<rptColumn> Item(std::int32_t position) const { return items_.Item(position); }
    std::int32_t Count() const { return items_.Count(); }
    void Remove(std::int32_t position) { items_.Remove(position); }

private:
    plimbex::KeyedCollection<std::shared_ptr<rptColumn>> items_;
};

// One line of the answer with its cells. ReadRow fills the type, number, text, row data and cells;
// the name, full name, indent level, collection index and user data change only through their
// setters. The row owns its cell list through a unique_ptr, so it can't be copied, and rptRows
// hands it out by shared_ptr instead.
class PLIMBEX_API rptRow {
public:
    qbEnumRptRowType RowType() const { return rowType_; }
    void SetRowType(qbEnumRptRowType value) { rowType_ = value; }
    std::int32_t RowNumber() const { return rowNumber_; }
    void SetRowNumber(std::int32_t value) { rowNumber_ = value; }
    const std::string& Text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    const std::string& Name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    const std::string& RowDataType() const { return rowDataType_; }
    void SetRowDataType(std::string value) { rowDataType_ = std::move(value); }
    const std::string& RowDataValue() const { return rowDataValue_; }
    void SetRowDataValue(std::string value) { rowDataValue_ = std::move(value); }
    std::int32_t CollectionIndex() const { return collectionIndex_; }
    void SetCollectionIndex(std::int32_t value) { collectionIndex_ = value; }
    std::int16_t IndentLevel() const { return indentLevel_; }
    void SetIndentLevel(std::int16_t value) { indentLevel_ = value; }
    const std::any& UserData() const { return userData_; }
    void SetUserData(std::any value) { userData_ = std::move(value); }
    const std::string& FullName() const { return fullName_; }
    void SetFullName(std::string value) { fullName_ = std::move(value); }
    // Creates the cell list on first call, so the reference is valid for a row without cells; it
    // lasts as long as the row.
    rptColumns& Columns();
    // Whether the row holds a cell, without creating its cell list.
    bool HasColumns() const { return columns_ && columns_->Count() > 0; }

    void ReadRow(const pugi::xml_node& element);

private:
    // Zero until a setter or a known element name gives the type.
    qbEnumRptRowType rowType_ = static_cast<qbEnumRptRowType>(0);
    std::int32_t rowNumber_ = 0;
    std::string text_;
    std::string name_;
    std::string rowDataType_;
    std::string rowDataValue_;
    std::int32_t collectionIndex_ = 0;
    std::int16_t indentLevel_ = 0;
    std::any userData_;
    std::string fullName_;
    // Null until Columns is first called, which is why HasColumns tests the pointer before the
    // count.
    std::unique_ptr<rptColumns> columns_;
};

// Rows in order, with an optional key for each. Rows are shared with callers, so a row someone
// still holds outlives Clear and Remove.
class PLIMBEX_API rptRows {
public:
    void Clear() { items_.Clear(); }
    std::shared_ptr<rptRow> Add();
    std::shared_ptr<rptRow> AddWithKey(std::string_view skey);
    std::shared_ptr<rptRow> Item(std::int32_t position) const { return items_.Item(position); }
    std::shared_ptr<rptRow> Item(std::string_view key) const { return items_.Item(key); }
    std::int32_t Count() const { return items_.Count(); }
    void Remove(std::int32_t position) { items_.Remove(position); }
    void Remove(std::string_view key) { items_.Remove(key); }

private:
    plimbex::KeyedCollection<std::shared_ptr<rptRow>> items_;
};

// Describes one column: its number, data type code, field code and title. Title holds a single
// text, while the title lines hold one text per heading row; SetTitle and SetTitleText each change
// just their own part.
class PLIMBEX_API rptColumnHeader {
public:
    std::int32_t ID() const { return id_; }
    void SetID(std::int32_t value) { id_ = value; }
    std::int32_t DataType() const { return dataType_; }
    void SetDataType(std::int32_t value) { dataType_ = value; }
    std::int32_t TitleRow() const { return titleRow_; }
    void SetTitleRow(std::int32_t value) { titleRow_ = value; }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string value) { title_ = std::move(value); }
    std::int32_t Field() const { return field_; }
    void SetField(std::int32_t value) { field_ = value; }
    // The narrowing loses nothing, because SetTitleLines takes a 16-bit count and the reader
    // refuses more than 32767 lines.
    std::int16_t TitleLines() const { return static_cast<std::int16_t>(titleLines_.size()); }
    // Resizes the lines to the positions 1 to count, every line empty.
    void SetTitleLines(std::int16_t count);
    // Index runs from 1 to TitleLines, else error 9. The reference is good only until the lines
    // are resized or that text is replaced.
    const std::string& TitleText(std::int32_t Index) const;
    void SetTitleText(std::int32_t Index, std::string value);

    // Expects a header with no lines left from an earlier read, since existing title lines are
    // resized, not cleared.
    void ReadColDesc(const pugi::xml_node& element);

private:
    std::int32_t id_ = 0;
    std::int32_t dataType_ = 0;
    std::int32_t titleRow_ = 0;
    std::string title_;
    std::int32_t field_ = 0;
    // Stored from 0 but addressed from 1, so TitleText(1) is the first element.
    std::vector<std::string> titleLines_;
};

// The columns of a report, either picked by a caller or read from an answer. UserSet tells the two
// apart: Add raises it, AddForRead and Reset leave it alone, and Clear drops it. Code that fills
// the list from an answer must therefore use the reader's forms, or read columns would pass for
// chosen ones.
class PLIMBEX_API rptColumnHeaders {
public:
    bool UserSet() const { return userSet_; }
    void SetUserSet(bool value) { userSet_ = value; }
    void Clear();
    std::shared_ptr<rptColumnHeader> Add(std::int32_t Field = 0);
    std::shared_ptr<rptColumnHeader> Item(std::int32_t position) const { return items_.Item(position); }
    std::int32_t Count() const { return items_.Count(); }
    // Leaves UserSet as it is, even when the last column goes.
    void Remove(std::int32_t position) { items_.Remove(position); }

    // Library-internal: the reader's forms, which leave UserSet as it is.
    void Reset() { items_.Clear(); }
    std::shared_ptr<rptColumnHeader> AddForRead(std::int32_t Field);

private:
    plimbex::KeyedCollection<std::shared_ptr<rptColumnHeader>> items_;
    bool userSet_ = false;
};
