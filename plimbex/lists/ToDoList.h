// The company's to-do notes: the list collection frame with its row of constants. A to-do has no
// name: the to-dos of a query are held under their place in the reply ("1~", "2~", ...), the
// others without a key, reached by position.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListCollection.h"
#include "plimbex/lists/ToDo.h"

#include <cstdint>
#include <memory>
#include <string>

class PLIMBEX_API ToDoList : public SimpleListCollection<ToDo> {
public:
    ToDoList();

    // Clears the collection's errors, then only on the master collection (0x800403FD). Appended
    // without a key; empty notes are refused when the to-do validates. A zero date: no reminder.
    std::shared_ptr<ToDo> Add(const std::string& Notes = {}, bool IsActive = true, bool IsDone = false,
                              const qv::DateValue& ReminderDate = ModConvertDtypes::NullDate());
    // "DoneStatus" All, DoneOnly or NotDoneOnly; another code raises "Unknown Code" (0x800403EB)
    // before anything is sent.
    std::int32_t GetByDoneStatus(qbEnumDoneStatus DoneStatus, std::int32_t MaxReturned = 0,
                                 const std::string& sMDBPath = {});

protected:
    // The key the collection gave the to-do (none for those it did not read from a list query).
    std::string KeyOf(const pxListObject& member) const override;
    void Loaded(pxListObject& member, std::int32_t position) override;
};
