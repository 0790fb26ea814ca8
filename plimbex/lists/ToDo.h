// A to-do note: its notes text (also its name), a done flag and an optional reminder date, set
// only while New. Its key is the one its collection gives it.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <string>

class PLIMBEX_API ToDo : public SimpleListEntity {
public:
    ToDo();

    std::string Name() const override { return notes_; }
    // The name a reply carried, empty otherwise.
    std::string FullName() const override { return name_; }
    const std::string& CollectionKey() const { return key_; }
    const std::string& Notes() const { return notes_; }
    void Notes(const std::string& value);
    bool IsDone() const { return isDone_; }
    void IsDone(bool value);
    const qv::DateValue& ReminderDate() const { return reminderDate_; }
    void ReminderDate(const qv::DateValue& value);

    // Internal members of the collection.
    void SetIsActive(bool value) { isActive_ = value; }
    void SetCollectionKey(const std::string& key) { key_ = key; }

    void WriteAddXml(xmlBldr& builder) override;
    // A to-do is never changed: the modify body stays empty.
    void WriteModXml(xmlBldr&) override {}
    void WriteRetXml(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    std::string key_, notes_;
    bool isDone_ = false;
    qv::DateValue reminderDate_;
};
