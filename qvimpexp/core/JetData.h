// CJetData: table-level services over one open billing database: the domain aggregates the
// import's look-ups use, counts, emptying a table. Table and column names are checked against
// the schema and quoted; values in a condition are always bound, never part of the SQL text.
// Every member handles its own failure: it shows "Error: <number>. <description>" under its
// name (a protected database's refusal as it stands) and gives its neutral result.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// A value as the members give it: Empty (a failure), Null, a whole number, a real or a text.
struct JetEmpty {
    bool operator==(const JetEmpty&) const = default;
};
struct JetNull {
    bool operator==(const JetNull&) const = default;
};
using JetValue = std::variant<JetEmpty, JetNull, std::int64_t, double, std::string>;

// A condition written by the program with "?" for every value, and the values in order.
using JetParameter = std::variant<std::int64_t, double, std::string>;
struct JetCriteria {
    std::string Condition;
    std::vector<JetParameter> Values;
};

class CJetData {
public:
    CJetData();
    ~CJetData();
    CJetData(CJetData&&) noexcept;
    CJetData& operator=(CJetData&&) noexcept;

    // A protected file is opened with the password the program holds, or its prompt's answer.
    bool OpenDB(const std::string& strDatabaseName, bool fExclusive, bool fReadOnly);
    void CloseDB();
    // The database the members work on; setting another (the import's own connection, so the
    // look-ups see the rows the run wrote) leaves it owned by its caller.
    qv::Database* Database() const { return database_; }
    void Database(qv::Database* database) { database_ = database; }
    // The folder of the database file with its closing "/"; empty for a bare name.
    std::string Path() const;

    JetValue DomainAverage(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});
    std::int32_t DomainCount(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});
    JetValue DomainFirst(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});
    JetValue DomainLast(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});
    JetValue DomainLookup(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});
    JetValue DomainMax(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});
    JetValue DomainMin(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});
    JetValue DomainStDev(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});
    JetValue DomainSum(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});
    JetValue DomainVar(const std::string& strField, const std::string& strDomain, const JetCriteria& criteria = {});

    std::int32_t RecordCount(const std::string& strTableQuery);
    bool IsTableEmpty(const std::string& strTable);
    bool EmptyTable(const std::string& strTableName);
    // eCalcType 0 Avg, 1 Count, 2 First, 3 Max, 4 Min, 5 Last, 6 StDev, 7 Sum, 8 Var.
    JetValue GetTableSummary(std::int32_t eCalcType, const std::string& strTable, const std::string& strField);

    // Writes the rows of a table, saved query or one read-only statement (its "?" values bound
    // from parameters) to strFile: every value quoted and cleaned of commas, apostrophes and
    // double quotes, strFDelimit (";" when empty) between them, CR LF after each line,
    // Windows-1252. Money, dates and flags are told by the types of the columns they come from.
    // The file is written under a temporary name and renamed, so a failure leaves an earlier
    // file as it was. The number of rows written; 0 after an error.
    std::int32_t ExportTableToText(const std::string& strTable, const std::string& strFile,
                                   const std::string& strFDelimit, const std::string& bShowFieldNames,
                                   const JetCriteria& parameters = {});

    // The number and description of the error the last failing member showed; 0 and empty
    // when the member called last succeeded.
    std::int32_t LastErrorNumber() const { return lastErrorNumber_; }
    const std::string& LastErrorDescription() const { return lastErrorDescription_; }
    // Kept by every member: the failure it showed, or nullptr when it succeeded.
    void NoteError(const std::exception* error);

    // Reads every row of the table in the order of its index (by its name in the schema).
    bool BrowseTableIndexOrder(const std::string& strTable, const std::string& strIndex);
    // Every text of the column in upper or lower case (ASCII letters); the rows that hold a value.
    std::int32_t ChangeColumnCase(const std::string& strTable, const std::string& strField, bool fUpper);
    // The rows whose search column equals the value, in key order, get the new value; the first
    // only when asked. The number changed.
    std::int32_t ChangeDataSequential(const std::string& strTable, const std::string& strSearchField,
                                      const JetParameter& varSearchFor, const std::string& strChangeField,
                                      const JetParameter& varChangeTo, bool fFirstOnly);
    // The row of that primary key gets the value; true whether or not the key was there.
    bool ChangeValueInKeyedTable(const std::string& strTable, const JetParameter& varKeySearch,
                                 const std::string& strChangeField, const JetParameter& varChangeValue);
    // A new table of the rows whose column value occurs more than once, ordered by it.
    std::string FindDuplicates(const std::string& strTable, const std::string& strNewTable, const std::string& strField);
    // The column of one row picked at random; Empty for an empty source.
    JetValue FindRandom(const std::string& strSource, const std::string& strField);
    // Ranks by the sort column into the rank column, ties sharing their mean position; the rows.
    std::int32_t RankTable(const std::string& strTable, const std::string& strSortField, const std::string& strRankField,
                           bool fAscending);
    // Values of every row and column equal to the text (numbers by their plain text; Null never).
    std::int32_t SearchAllFields(const std::string& strFind, const std::string& strSource);
    // The engine's version, as text.
    JetValue Version();

    // SQLite has no linked tables: always false.
    bool SeekLinkedTable(const std::string& strTable, const std::string& strIndex, const std::string& varSearchFor);
    // Rows are never locked while edited on SQLite: always false.
    bool IsRecordLocked() const { return false; }

private:
    JetValue Aggregate(const char* member, const std::string& function, const std::string& field,
                       const std::string& domain, const JetCriteria& criteria, int whichRow);

    std::unique_ptr<qv::Database> owned_;
    std::int32_t lastErrorNumber_ = 0;
    std::string lastErrorDescription_;
    qv::Database* database_ = nullptr;
};
