// One time entry: who worked, for which customer, with which service item, class and wage item,
// on which date and for how long, with notes and its billable status. An entry is only ever
// added: its restricted fields are fixed after creation and its modify request is refused. It
// has no lines, no events and no custom or application fields.
#pragma once

#include "plimbex/transactions/TxnEntity.h"

struct TimeTrackingFields;

class PLIMBEX_API TimeTracking : public TxnEntity {
public:
    TimeTracking();

    // The reply's transaction number as decimal text; empty until a reply gave one.
    const std::string& TxnNumber() const { return txnNumberText_; }
    // Silent references: a name that does not resolve (also "") changes nothing and raises
    // nothing; a resolved one passes the gate.
    std::string Entity() const { return entity_.FullName(); }
    void Entity(const std::string& value);
    std::string Customer() const { return customer_.FullName(); }
    void Customer(const std::string& value);
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value);
    // An item that resolves but is not a service item is a type mismatch, before the gate.
    std::string ItemService() const { return itemService_.FullName(); }
    void ItemService(const std::string& value);
    // Checked: an unknown name raises 0x800407DE; "" empties the reference.
    std::string PayrollItemWage() const { return payrollItemWage_.FullName(); }
    void PayrollItemWage(const std::string& value);
    std::int16_t Hours() const { return hours_; }
    void Hours(std::int16_t value);
    std::int16_t Minutes() const { return minutes_; }
    void Minutes(std::int16_t value);
    // Read from replies; never written.
    qv::Currency Rate() const { return rate_; }
    void Rate(qv::Currency value);
    const std::string& Notes() const { return notes_; }
    void Notes(const std::string& value);
    bool IsBillable() const { return isBillable_; }
    void IsBillable(bool value);
    // Needs qbXML 6.0; a refused value leaves the entry as it was.
    bool IsBilled() const { return isBilled_; }
    void IsBilled(bool value);
    // "PT<hours>H<minutes>M"; the let reads any qbXML duration ("PT1H30M0S", "PT45M") and
    // stores Hours and Minutes in every state without a gate.
    std::string Duration() const;
    void Duration(const std::string& value);

    // Refused: an entry is not modified through the library.
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;

protected:
    // The duration and the billable status, else the field table.
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    // The image of a new entry carries an empty number, which reads back as empty.
    void ReadTxnNumber(const std::string& text) override {
        txnNumberText_ = text.empty() ? std::string() : std::to_string(WholeNumber(text));
    }
    std::string TxnNumberImage() const override { return txnNumberText_; }
    // The entity and the duration, in every state.
    void AlwaysChecks() override;

private:
    friend struct ::TimeTrackingFields;
    // True when value names an object of the list.
    static bool Resolves(pwEnumListType list, const std::string& value);
    void ReadDuration(const std::string& text);

    std::string txnNumberText_;
    pxListObjectRef entity_{pwListEntity}, customer_{pwListCustomers}, itemService_{pwListItems}, class_{pwListClasses},
        payrollItemWage_{pwListPayrollItemWages};
    qv::Currency rate_;
    std::int16_t hours_ = 0, minutes_ = 0;
    std::string notes_;
    bool isBillable_ = false, isBilled_ = false;
};
