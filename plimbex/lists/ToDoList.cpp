// The to-do list collection.
#include "plimbex/lists/ToDoList.h"

#include "plimbex/core/PXEnum.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxEnumValue.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

namespace {
// Runs the shared list collection for to-dos, with keys of its own: a list query hands each loaded
// to-do to Loaded, which stores a key, and KeyOf reads it back.
constexpr plimbex::ListKind kToDoListKind{.listType = pwListToDo,
                                  .recordListType = pwListToDo,
                                  .className = "ToDo",
                                  .objectType = pwObjectTypeToDo,
                                  .queryName = "ToDoQueryRq",
                                  .hierarchical = false,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .emptyKeyUnkeyed = true};
}  // namespace

ToDoList::ToDoList() : SimpleListCollection(kToDoListKind) {}

std::shared_ptr<ToDo> ToDoList::Add(const std::string& Notes, bool IsActive, bool IsDone,
                                    const qv::DateValue& ReminderDate) {
    Errors()->Clear();
    // Runs before the to-do is built, so a refusal leaves nothing half-added.
    CheckMaster();
    auto toDo = std::make_shared<ToDo>();
    toDo->Notes(Notes);
    toDo->SetIsActive(IsActive);
    toDo->IsDone(IsDone);
    toDo->ReminderDate(ReminderDate);
    AddMember(toDo);
    return toDo;
}

std::int32_t ToDoList::GetByDoneStatus(qbEnumDoneStatus DoneStatus, std::int32_t MaxReturned,
                                       const std::string& sMDBPath) {
    Errors()->Clear();
    // Looked up before anything is written, so an unknown code sends nothing.
    const std::string status = modQBObjLib::DoneStatusTable()->ItemByCode(DoneStatus)->Description();
    // The lambda holds status by reference, so it can only run while this call lasts.
    return QueryFiltered([&](xmlBldr& b) { b.CreateElement("DoneStatus", status); }, MaxReturned, sMDBPath);
}

void ToDoList::Loaded(pxListObject& member, std::int32_t position) {
    static_cast<ToDo&>(member).SetCollectionKey(std::to_string(position) + "~");
}

std::string ToDoList::KeyOf(const pxListObject& member) const {
    // A to-do made by Add has had no SetCollectionKey call here, so its key is empty.
    if (const auto* toDo = dynamic_cast<const ToDo*>(&member)) return toDo->CollectionKey();
    return member.CollectionKey();
}
