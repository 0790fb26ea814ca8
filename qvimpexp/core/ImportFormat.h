// The field model of an import format file (.qvi): the record layout, how records are cut
// into values, and for every value its billing table, column and operation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Row is a 16-bit number when its item reads as one, else the item's text (a record-type code).
using FieldRow = std::variant<std::int16_t, std::string>;

struct Field {
    std::string Key;
    std::string FieldName;
    FieldRow Row = std::int16_t{0};
    std::int16_t Start = 0;
    std::int16_t Length = 0;
    std::string FieldType;
    std::string DBTable;
    std::string DBFieldName;
    std::string Operation;
    std::string Value;
    std::string SelectValue;
    // The line of the format file the field was read from (from 1), for messages; 0 when it
    // was not read from a file.
    std::size_t FormatLine = 0;

    // Row as text: a number as its plain digits, as record types are compared.
    std::string RowText() const;
};

// The fields in the order they were added, reached by position (from 1) or by collection key.
class Fields {
public:
    Field& Add(std::string Key, std::string FieldName, FieldRow Row, std::int16_t Start, std::int16_t Length,
               std::string FieldType, std::string DBTable, std::string DBFieldName, std::string Operation,
               std::string Value, std::string SelectValue, std::string sKey = {});
    // std::out_of_range for a position outside 1 to Count or an unknown key.
    Field& Item(std::int32_t index);
    const Field& Item(std::int32_t index) const;
    Field& Item(const std::string& key);
    void Remove(std::int32_t index);
    void Remove(const std::string& key);
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::size_t PositionOf(const std::string& key) const;

    std::vector<std::pair<std::string, Field>> items_;
};

class ImportFormat {
public:
    // Reads the format file and appends its fields to Fields (nothing is cleared first).
    // ImportError: 53 a file that cannot be opened, 75 one that is not text, 62 a file that
    // ends inside its header, 13 a count, Start or Length that is not a number, 6 a number
    // above 32,767. Fields read before the failure stay.
    void ReadFormat(const std::filesystem::path& strFilename);

    std::string FormatName;
    std::string Delimiter;
    std::int16_t FieldCount = 0;
    std::int16_t ClaimLength = 0;
    std::int16_t SkipFirstRow = 0;
    // Third number of the counts line: not 0 means that a Delimited record its columns cannot
    // take as it stands is passed over (and written to a rejects file) instead of stopping the
    // whole import.
    std::int16_t SkipBadRows = 0;

    // ImportError 65001 when the format cannot drive an import as it stands, naming what is
    // wrong: an empty file, a layout other than Delimited, DelimitedRecords, Print Image or
    // NSF, no fields, a field whose DBTable names none of the tables the import writes
    // (which would otherwise be passed over without a word), a record command the layout
    // does not know, or no record command that saves or deletes a row (the run would add
    // nothing and still report success). formatName is the name the user chose, for the
    // message.
    void RequireUsable(const std::string& formatName);

    Fields& GetFields();
    void SetFields(Fields fields) { fields_ = std::make_unique<Fields>(std::move(fields)); }

private:
    // The record commands of RequireUsable.
    void RequireKnownCommands(const std::string& formatName);

    std::unique_ptr<Fields> fields_;
};
