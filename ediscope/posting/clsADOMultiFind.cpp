// The multi-column finder.
#include "ediscope/posting/clsADOMultiFind.h"

#include "platform/db/DbError.h"

namespace {

// Runs a condition as a query, keeps the keys it returns in order, and steps through them while
// seek moves the target recordset to the row of the current key. RecordSource must come first,
// then PrimaryKey, and the SQL prefix must select the key as its first column. Keys are compared
// as texts, whichever type they were read as.
bool sameKey(const FieldValue& left, const FieldValue& right) {
    return VariantValueToText(left) == VariantValueToText(right);
}

}  // namespace

bool clsADOMultiFind::targetEmpty() const {
    if (target_ == nullptr) throw qv::DbError::fromCode(qv::DbError::ObjectClosed, "MultiFind");
    return target_->IsBOF() && target_->IsEOF();
}

void clsADOMultiFind::RecordSource(RecordsetBase& target) {
    if (!target.IsOpen()) throw MultiFindError("Recordset must use client-side cursors");
    target_ = &target;
    // Replaces a connection set earlier, so Connect has to follow this call to have the queries
    // run elsewhere.
    connection_ = &target.GetDatabase();
}

void clsADOMultiFind::PrimaryKey(const std::string& keyName, std::int32_t keyType) {
    if (target_ == nullptr) throw qv::DbError::fromCode(qv::DbError::ObjectClosed, "MultiFind");
    keyName_ = keyName;
    keyType_ = keyType;
}

bool clsADOMultiFind::FindFirst(const std::string& condition, const SqlValues& values) {
    if (targetEmpty()) return false;
    if (connection_ == nullptr) throw qv::DbError::fromCode(qv::DbError::ObjectClosed, "MultiFind");
    qv::Statement query = connection_->prepare(prefix_ + " (" + condition + ")");
    BindFieldValues(query, values);
    std::vector<FieldValue> keys;
    while (query.step()) {
        if (keyType_ == 1) {
            keys.emplace_back(static_cast<std::int32_t>(query.getInt64(0)));
        } else {
            keys.emplace_back(query.getText(0));
        }
    }
    // Stored only once the query has run to its end: if it throws, the previous matches and
    // position stay usable.
    matches_ = std::move(keys);
    opened_ = true;
    position_ = 0;
    if (matches_.empty()) return false;
    return seek();
}

bool clsADOMultiFind::FindNext() {
    if (targetEmpty() || !opened_ || position_ >= static_cast<std::ptrdiff_t>(matches_.size())) return false;
    // The position stops at the size: with three matches it goes from 2 to 3 and stays there, so
    // one MovePrevious is back at 2. It keeps its step even when seek misses.
    ++position_;
    if (position_ >= static_cast<std::ptrdiff_t>(matches_.size())) return false;
    return seek();
}

bool clsADOMultiFind::MovePrevious() {
    if (targetEmpty() || !opened_ || position_ < 0) return false;
    --position_;
    if (position_ < 0) return false;
    return seek();
}

// Forward from the current row, that row included, without wrapping; back on the row after a miss.
bool clsADOMultiFind::seek() {
    std::optional<RecordsetBase::Bookmark> mark;
    if (!target_->IsBOF() && !target_->IsEOF()) mark = target_->GetBookmark();
    const FieldValue& key = matches_[static_cast<std::size_t>(position_)];
    const std::string condition = "[" + keyName_ + "] = ?1";
    bool found = false;
    if (mark) {
        // The current row is tested first, so a target already on the key does not move.
        found = sameKey(target_->GetFieldValue(keyName_), key) || target_->FindNext(condition, {key});
    } else if (target_->IsBOF()) {
        found = target_->FindFirst(condition, {key});
    }
    // Without a bookmark, a target past its last row is not searched and found stays false.
    found = found && !target_->IsBOF() && !target_->IsEOF();
    if (!found && mark) target_->SetBookmark(*mark);
    return found;
}
