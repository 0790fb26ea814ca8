// Adding, editing and deleting rows through a recordset: the changed fields written with bound
// values, the row read afresh before an edit.
#include "quorvia/db/RecordsetBase.h"

#include "quorvia/db/InsertSql.h"
#include "quorvia/db/RecordsetDetail.h"

#include "platform/db/DbError.h"

using namespace recordset_detail;

// Edits move through editMode_: AddNew or Edit starts one, Update writes it with bound values,
// CancelUpdate drops it, and Delete is accepted only while none is open. Edit gets its row from
// fetchFresh, which goes to the table by rowid instead of the page in memory and answers nullopt
// once the row is gone. Between start and Update the bound members carry the new values, and
// marks_ tells which fields were set explicitly.
std::optional<std::vector<FieldValue>> RecordsetBase::fetchFresh(Bookmark key) {
    qv::Statement query = connection().prepare("SELECT " + selectList() + " FROM " + qv::quoteIdentifier(source_) +
                                               " WHERE rowid = ?1");
    query.bind(1, key);
    if (!query.step()) return std::nullopt;
    std::vector<FieldValue> values;
    readCurrentRow(query, values);
    query.reset();
    return values;
}

// Needs no current row, so it works on an empty recordset. position_ is left alone, which lets
// restoreCurrent return to the earlier row.
void RecordsetBase::AddNew() {
    requireUpdatable();
    for (std::size_t i = 0; i < bindings_.size(); ++i) setMember(i, bindings_[i].initial);
    clearMarks();
    editMode_ = EditMode::Add;
}

void RecordsetBase::Edit() {
    requireUpdatable();
    requireCurrent();
    const Bookmark key = keys_[static_cast<std::size_t>(position_)];
    auto fresh = fetchFresh(key);
    if (!fresh) throw recordsetError(RecordIsDeleted, "Record is deleted.");
    showRow(*fresh);
    // The page's copy is replaced too, so it agrees with the fresh values that Update will compare
    // the members against.
    keepPageRow(currentRow());
    editMode_ = EditMode::InProgress;
}

void RecordsetBase::CancelUpdate() {
    requireOpen();
    if (editMode_ == EditMode::None) {
        throw recordsetError(UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    }
    editMode_ = EditMode::None;
    restoreCurrent();
}

void RecordsetBase::Update() {
    requireUpdatable();
    if (editMode_ == EditMode::None) {
        throw recordsetError(UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    }
    // The change makes every page read ahead out of date; readers would only hold up the write.
    stopReadAhead();
    qv::Database& db = connection();
    const std::string table = qv::quoteIdentifier(source_);
    std::vector<std::size_t> fields;
    SqlValues values;

    if (editMode_ == EditMode::Add) {
        for (std::size_t i = 0; i < bindings_.size(); ++i) {
            const FieldValue value = memberValue(i);
            bool write = true;
            if (marks_[i] == Marked::Null) {
                // fields and values grow in step: the n-th value belongs to the n-th field and to
                // its placeholder.
                values.emplace_back(std::monostate());
                fields.push_back(i);
                continue;
            }
            if (marks_[i] == Marked::No) {
                // Empty texts and dates keep the column's default; the engine numbers an
                // AutoNumber key left at 0.
                if (IsNullValue(value)) write = false;
                // Only an unmarked 0 is left out; a key set to 0 through SetFieldValue is marked
                // Value and is written as 0.
                if (autoKeyField_ == i && asWholeNumber(bindings_[i].column, value) == 0) write = false;
            }
            if (!write) continue;
            fields.push_back(i);
            values.push_back(value);
        }
        std::vector<std::string_view> columns;
        for (const std::size_t field : fields) columns.push_back(bindings_[field].column);
        const std::string sql = qv::insertSql(source_, columns);
        // Rows added one after another with the same fields share one prepared statement.
        if (sql != insertSql_) {
            insertQuery_ = db.prepare(sql);
            // Stored only after prepare succeeds, so the text always describes the statement held
            // in insertQuery_.
            insertSql_ = sql;
        }
        insertQuery_.reset();
        BindFieldValues(insertQuery_, values);
        insertQuery_.exec();
        // Read directly after the insert, before another one on the shared connection can replace
        // it.
        const Bookmark key = db.lastInsertId();
        // The new row goes to the end whatever the sort, until the keys are loaded again; removed_
        // must keep one entry per key.
        keys_.push_back(key);
        removed_.push_back(0);
        lastModified_ = key;
        editMode_ = EditMode::None;
        restoreCurrent();
        return;
    }

    const std::vector<FieldValue>& stored = currentRow();
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (marks_[i] == Marked::Null) {
            fields.push_back(i);
            values.emplace_back(std::monostate());
        } else if (marks_[i] == Marked::Value || !memberMatches(i, stored[i])) {
            fields.push_back(i);
            values.push_back(memberValue(i));
        }
    }
    const Bookmark key = keys_[static_cast<std::size_t>(position_)];
    // With nothing changed no statement runs, so a row deleted elsewhere goes unnoticed here, yet
    // it still counts as last modified.
    if (!fields.empty()) {
        std::string assignments;
        for (std::size_t n = 0; n < fields.size(); ++n) {
            assignments += (n ? ", " : "") + qv::quoteIdentifier(bindings_[fields[n]].column) + " = ?" + std::to_string(n + 1);
        }
        // Two changed fields take ?1 and ?2, and the key is then bound as ?3.
        qv::Statement update = db.prepare("UPDATE " + table + " SET " + assignments + " WHERE rowid = ?" +
                                          std::to_string(fields.size() + 1));
        BindFieldValues(update, values);
        update.bind(static_cast<int>(fields.size() + 1), key);
        // No row updated means the row is gone. The throw leaves editMode_ at InProgress, so
        // CancelUpdate is still accepted.
        if (update.exec() == 0) throw recordsetError(RecordIsDeleted, "Record is deleted.");
        // The values just written become the stored row without another read.
        for (std::size_t n = 0; n < fields.size(); ++n) current_[fields[n]] = values[n];
        keepPageRow(current_);
    }
    lastModified_ = key;
    editMode_ = EditMode::None;
    clearMarks();
}

void RecordsetBase::Delete() {
    requireUpdatable();
    requireCurrent();
    if (editMode_ != EditMode::None) throw recordsetError(InvalidOperation, "Invalid operation.");
    const auto position = static_cast<std::size_t>(position_);
    stopReadAhead();
    qv::Statement remove = connection().prepare("DELETE FROM " + qv::quoteIdentifier(source_) + " WHERE rowid = ?1");
    remove.bind(1, keys_[position]);
    if (remove.exec() == 0) throw recordsetError(RecordIsDeleted, "Record is deleted.");
    // The key stays in keys_ and is only flagged, so no position shifts: deleting index 2 of 5
    // leaves five keys and one more in removedCount_.
    removed_[position] = 1;
    ++removedCount_;
    showInitial();
}

