// The to-do notes collection.
#include "plimbex/core/ToDoList.h"

namespace {
constexpr plimbex::ListKind kKind{pwListToDo, pwListToDo, "ToDo", pwObjectTypeToDo, "ToDoQueryRq", false};
}  // namespace

ToDoList::ToDoList() : ListCollection(kKind) {}
