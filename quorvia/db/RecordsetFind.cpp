// Finding a row by a condition within the rows a recordset holds, in its own order, and the
// type of each bound field. The engine answers which rows match in one statement; the search
// then walks the recordset's keys, so a large recordset is never read row by row to find one.
#include "quorvia/db/RecordsetBase.h"

#include "quorvia/db/RecordsetDetail.h"

#include "platform/db/DbError.h"

#include <algorithm>

using namespace recordset_detail;

bool RecordsetBase::FindFirst(std::string_view condition, const SqlValues& values) {
    return find(condition, values, 0, +1);
}

bool RecordsetBase::FindLast(std::string_view condition, const SqlValues& values) {
    requireOpen();
    return find(condition, values, static_cast<std::ptrdiff_t>(keys_.size()) - 1, -1);
}

bool RecordsetBase::FindNext(std::string_view condition, const SqlValues& values) {
    requireOpen();
    return find(condition, values, position_ < 0 ? 0 : position_ + 1, +1);
}

bool RecordsetBase::FindPrev(std::string_view condition, const SqlValues& values) {
    requireOpen();
    const auto size = static_cast<std::ptrdiff_t>(keys_.size());
    return find(condition, values, position_ >= size ? size - 1 : position_ - 1, -1);
}

bool RecordsetBase::find(std::string_view condition, const SqlValues& values, std::ptrdiff_t from, int direction) {
    requireOpen();
    if (type_ == RecordsetType::Snapshot) {
        throw recordsetError(NotSupported, "Operation is not supported for this type of object.");
    }
    qv::Statement query = connection().prepare("SELECT rowid FROM " + qv::quoteIdentifier(source_) + " WHERE (" +
                                               translateCondition(condition) + ")");
    BindFieldValues(query, values);
    std::vector<Bookmark> matching;
    while (query.step()) matching.push_back(query.getInt64(0));
    std::sort(matching.begin(), matching.end());
    const auto size = static_cast<std::ptrdiff_t>(keys_.size());
    for (std::ptrdiff_t at = from; at >= 0 && at < size; at += direction) {
        const auto index = static_cast<std::size_t>(at);
        if (removed_[index] || !std::binary_search(matching.begin(), matching.end(), keys_[index])) continue;
        // A row that another workstation deleted since the keys were read is passed by.
        const std::vector<FieldValue>* row = rowValues(index);
        if (row == nullptr) continue;
        editMode_ = EditMode::None;
        position_ = at;
        showRow(*row);
        return true;
    }
    return false;
}

FieldType RecordsetBase::GetFieldType(int index) const {
    GetFieldName(index);   // refuses an index that names no field
    static constexpr FieldType types[] = {FieldType::Text,     FieldType::Boolean, FieldType::Integer,
                                          FieldType::Long,     FieldType::Currency, FieldType::Single,
                                          FieldType::Double,   FieldType::Date};
    static_assert(std::size(types) == std::variant_size_v<MemberRef>, "one type for every kind of member");
    return types[bindings_[static_cast<std::size_t>(index)].member.index()];
}
