// The texts that go with the error numbers. '|' marks where the path or name goes.
#include "platform/db/DbError.h"


namespace qv {
namespace {

struct ErrorText {
    int code;
    const char* text;
};

constexpr ErrorText Texts[] = {
    {DbError::NoCurrentRecord, "No current record."},
    {DbError::DuplicateValue,
     "The changes you requested to the table were not successful because they would create duplicate "
     "values in the index, primary key, or relationship."},
    {DbError::FileNotFound, "Could not find file '|'."},
    {DbError::DiskFull, "The disk that holds | is full."},
    {DbError::NotValidPassword, "Not a valid password."},
    {DbError::InvalidPath, "'|' is not a valid path."},
    {DbError::FileInUse, "Could not use '|'; file already in use."},
    {DbError::IndexNullValue, "Index or primary key cannot contain a Null value."},
    {DbError::ReadOnlyOrDenied,
     "The database '|' cannot be changed: it is read-only or you do not have permission to change it."},
    {DbError::TableNotFound,
     "The table or query '|' does not exist. Make sure that its name is spelled correctly."},
    {DbError::InvalidName, "'|' is not a valid name."},
    {DbError::FieldTooSmall, "The field is too small to accept the amount of data you attempted to add."},
    {DbError::RelatedRecordsExist,
     "The record cannot be deleted or changed because another table includes related records."},
    {DbError::RelatedRecordRequired,
     "You cannot add or change a record because a related record is required in another table."},
    {DbError::RecordLocked, "Could not update; currently locked."},
    {DbError::ItemNotFound, "Item not found in this collection."},
    {DbError::RequiredFieldNull, "The field '|' cannot contain a Null value because a value is required."},
    {DbError::ZeroLengthString, "Field '|' cannot be a zero-length string."},
    {DbError::UnrecognizedFormat, "Unrecognized database format '|'."},
    {DbError::InUseByOthers,
     "The database '|' is in use by another user and cannot be opened exclusively. "
     "Try again when the database is available."},
    {DbError::ObjectClosed, "Object invalid or no longer set."},
    {DbError::TypeMismatch, "Data type mismatch in criteria expression."},
};

std::string standardText(int code, std::string_view subject, const std::string& detail) {
    for (const ErrorText& entry : Texts) {
        if (entry.code != code) continue;
        std::string text = entry.text;
        if (const auto mark = text.find('|'); mark != std::string::npos) text.replace(mark, 1, subject);
        return text;
    }
    return detail.empty() ? "Reserved error (" + std::to_string(code) + ")." : detail;
}

}  // namespace

DbError::DbError(int code, std::string description, std::string detail)
    : std::runtime_error(description), code_(code), description_(std::move(description)), detail_(std::move(detail)) {}

DbError DbError::fromCode(int code, std::string_view subject, std::string detail) {
    std::string description = standardText(code, subject, detail);
    return DbError(code, std::move(description), std::move(detail));
}

std::string describeFailure(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const DbError*>(&error)) return dbError->description();
    return error.what();
}

}  // namespace qv
