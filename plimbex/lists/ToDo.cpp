// The to-do note: its field tables and its check.
#include "plimbex/lists/ToDo.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {
// Reads, writes and checks a to-do note with tables of its own instead of the shared ones. Only
// the setter rule and the user data call come from the base classes' code: each setter calls
// Allow, which lets a change through only while the note is New. The text is not checked when it
// is set but later, in Checks.
constexpr SimpleListEntity::Simple kToDoSimple{{"ToDo", pwObjectTypeToDo, pwListToDo, false, false}, true, "", false};
}  // namespace

// Starts as the null date, which stands for no reminder; the add body writes the date under
// When::Set.
ToDo::ToDo() : SimpleListEntity(kToDoSimple), reminderDate_(ModConvertDtypes::NullDate()) {}

void ToDo::Notes(const std::string& value) {
    // Must come before the store, so that a refused change keeps the old text.
    Allow();
    notes_ = value;
}

void ToDo::IsDone(bool value) {
    Allow();
    isDone_ = value;
}

void ToDo::ReminderDate(const qv::DateValue& value) {
    Allow();
    reminderDate_ = value;
}

bool ToDo::ReadElement(std::string_view name, pugi::xml_node element) {
    using T = ToDo;
    static const Reader<T> reader{
        {"EditSequence", Conv::Text, &T::editSequence_},
        {"IsActive", Conv::Bool, &T::isActive_},
        {"IsDone", Conv::Bool, &T::isDone_},
        {"ListID", Conv::Text, &T::listId_},
        {"Name", Conv::Text, &T::name_},
        {"Notes", Conv::Text, &T::notes_},
        {"ReminderDate", Conv::Date, &T::reminderDate_},
        {"TimeCreated", Conv::Date, &T::timeCreated_},
        {"TimeModified", Conv::Date, &T::timeModified_},
    };
    // There is no fallback to the shared reader, which is why the table repeats the common
    // elements; a name missing from it answers false.
    return reader.Read(*this, name, element);
}

void ToDo::WriteAddXml(xmlBldr& builder) {
    using T = ToDo;
    // Name is read from replies but is not part of this body.
    Write<T>(*this, builder, {
        {"Notes", Form::Text, &T::notes_, When::Set},
        {"IsActive", Form::Bool10, &T::isActive_},
        {"IsDone", Form::Bool10, &T::isDone_},
        {"ReminderDate", Form::Date, &T::reminderDate_, When::Set},
    });
}

// Replaces the shared offline body completely, so WriteRetFields is not called for a note and
// UserData needs its own row at the end.
void ToDo::WriteRetXml(xmlBldr& builder) {
    using T = ToDo;
    Write<T>(*this, builder, {
        {"ListID", Form::Text, &T::listId_},
        {"TimeCreated", Form::Date, &T::timeCreated_},
        {"TimeModified", Form::Date, &T::timeModified_},
        {"EditSequence", Form::Text, &T::editSequence_},
        {"Notes", Form::Text, &T::notes_},
        {"IsActive", Form::Bool10, &T::isActive_},
        {"IsDone", Form::Bool10, &T::isDone_},
        {"ReminderDate", Form::Date, &T::reminderDate_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](T& t, xmlBldr& b) { t.WriteUserData(b); }},
    });
}

void ToDo::Checks() {
    // Empty and too long exclude each other, so a note gets at most one of these errors: 4095
    // characters pass, 4096 do not. The shared name check is not run, so a note needs no name.
    if (notes_.empty()) AddError(0x800409C4, "Notes", "Notes cannot be null");
    else CheckLength(notes_, 4095, 0x800409C5, "Notes", "Notes cannot exceed 4095 characters");
}
