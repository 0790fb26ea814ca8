// A time entry's fields and its add request (time entries are only ever added).
#include "plimbex/transactions/TimeTracking.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/items/ItemService.h"
#include "plimbex/lists/pxTimeInterval.h"
#include "plimbex/transactions/TimeTrackings.h"
#include "plimbex/transactions/TxnFields.h"

#include <limits>

namespace {

// Narrows to 16 bits and raises error 6 when the value lies outside -32768 to 32767. A plain cast
// would turn 40000 into -25536.
std::int16_t ShortNumber(std::int32_t value) {
    if (value > std::numeric_limits<std::int16_t>::max() || value < std::numeric_limits<std::int16_t>::min())
        throw plimbex::ComError(6, "Plimbex", "Overflow");
    return static_cast<std::int16_t>(value);
}

}  // namespace

// The entry's elements, copied once from its reply, request and image layouts.
struct TimeTrackingFields : plimbex::TxnFieldTable<TimeTracking> {
    // Duration and BillableStatus have no row because each sets two fields; ReadElement takes them
    // apart.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"ClassRef", Conv::Ref, &E::class_},
            R{"CustomerRef", Conv::Ref, &E::customer_},
            R{"EntityRef", Conv::Ref, &E::entity_},
            R{"ItemServiceRef", Conv::Ref, &E::itemService_},
            R{"PayrollItemWageRef", Conv::Ref, &E::payrollItemWage_},
            R{"Notes", Conv::Text, &E::notes_},
            R{"IsBillable", Conv::Bool, &E::isBillable_},
            R{"IsBilled", Conv::Bool, &E::isBilled_},
            R{"Rate", Conv::Amount, &E::rate_},
        };
        return reader;
    }

    static void duration(E& e, xmlBldr& builder) { builder.CreateElement("Duration", e.Duration()); }
    // The limit is inclusive: a 5.0 session still writes IsBillable and a 6.0 session writes
    // BillableStatus. The session is asked at each write, so the same entry can be written either
    // way.
    static bool upTo50(const E&) { return plimbex::session().qbXMLVersionNumber <= plimbex::qbVersion(5); }
    static bool above50(const E& e) { return !upTo50(e); }
    // isBillable_ is tested first, so an entry that is not billable is written as NotBillable even
    // when isBilled_ is set.
    static void billableStatus(E& e, xmlBldr& builder) {
        builder.CreateElement("BillableStatus", !e.isBillable_ ? "NotBillable"
                                                : e.isBilled_  ? "HasBeenBilled"
                                                               : "Billable");
    }

    // The add body and the image share every row up to "Notes".
    static void Head(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"EntityRef", Form::RefOwn, &E::entity_},
            W{"CustomerRef", Form::RefOwn, &E::customer_},
            W{"ItemServiceRef", Form::RefOwn, &E::itemService_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &duration},
            W{"ClassRef", Form::RefOwn, &E::class_},
            W{"PayrollItemWageRef", Form::RefOwn, &E::payrollItemWage_},
            W{"Notes", Form::Text, &E::notes_},
        });
    }

    // The two conditions are opposites, so exactly one of the billing rows is written. In the
    // older form only isBillable_ is sent; isBilled_ has no place in it.
    static void Body(E& e, xmlBldr& builder) {
        Head(e, builder);
        plimbex::fields::Write<E>(e, builder, {
            W{"IsBillable", Form::BoolTF, &E::isBillable_, When::Always, {}, 0, &upTo50},
            W{"", Form::Call, {}, When::Always, {}, 0, &above50, &billableStatus},
        });
    }

    // Unlike the request, the image holds both flags as separate elements whatever the session's
    // version.
    static void Image(E& e, xmlBldr& builder) {
        Head(e, builder);
        plimbex::fields::Write<E>(e, builder, {
            W{"IsBillable", Form::BoolTF, &E::isBillable_},
            W{"IsBilled", Form::BoolTF, &E::isBilled_},
        });
    }
};

namespace {

const plimbex::TxnShape kTimeTracking{"TimeTracking", pwObjectTypeTimeTracking, plimbex::ChangeGate::FixedAfterCreation,
                                      {}, false, false, false, false, false,
                                      &plimbex::CompanyMaster<::TimeTrackings, &::Company::TimeTrackings>, false,
                                      &plimbex::kFieldTableCalls<TimeTrackingFields>,
                                      false};

}  // namespace

TimeTracking::TimeTracking() : TxnEntity(kTimeTracking) {
    // Errors exist from the start, not on first use.
    Errors();
}

// An empty name returns false without a look-up. Callers that let an empty name clear a field must
// therefore test for it themselves, as PayrollItemWage does.
bool TimeTracking::Resolves(pwEnumListType list, const std::string& value) {
    if (value.empty()) return false;
    pxListObjectRef found(list, value);
    return found.Object() != nullptr;
}

// An empty or unknown name is ignored without an error and the earlier entity stays, so this let
// cannot clear the field. Customer and Class behave the same way. An entry left without any entity
// is reported later by AlwaysChecks.
void TimeTracking::Entity(const std::string& value) {
    if (Resolves(entity_.List(), value)) Guarded(true, [&] { entity_.SetFullName(value); });
}

void TimeTracking::Customer(const std::string& value) {
    if (Resolves(customer_.List(), value)) Guarded(true, [&] { customer_.SetFullName(value); });
}

void TimeTracking::Class(const std::string& value) {
    if (Resolves(class_.List(), value)) Guarded(true, [&] { class_.SetFullName(value); });
}

// There are three outcomes: an empty or unknown name is ignored, a name of another kind of item
// raises error 13, and a service item is stored.
void TimeTracking::ItemService(const std::string& value) {
    if (value.empty()) return;
    pxListObjectRef found(pwListItems, value);
    auto item = found.Object();
    if (!item) return;
    if (!std::dynamic_pointer_cast<::ItemService>(item)) throw plimbex::ComError(13, "Plimbex", "Type mismatch");
    Guarded(true, [&] { itemService_.SetFullName(value); });
}

// Stricter than the lets above: an unknown name raises, before the guarded change begins. An empty
// name passes and clears the field.
void TimeTracking::PayrollItemWage(const std::string& value) {
    if (!value.empty() && !Resolves(payrollItemWage_.List(), value)) RaiseError(0x800407DE, "Item code does not exist");
    Guarded(true, [&] { payrollItemWage_.SetFullName(value); });
}

void TimeTracking::Hours(std::int16_t value) {
    Guarded(true, [&] { hours_ = value; });
}

void TimeTracking::Minutes(std::int16_t value) {
    Guarded(true, [&] { minutes_ = value; });
}

void TimeTracking::Rate(qv::Currency value) {
    Guarded(true, [&] { rate_ = value; });
}

void TimeTracking::Notes(const std::string& value) {
    Guarded(true, [&] { notes_ = value; });
}

// Leaves isBilled_ alone, so the two flags can disagree; billableStatus settles which one counts.
void TimeTracking::IsBillable(bool value) {
    Guarded(true, [&] { isBillable_ = value; });
}

void TimeTracking::IsBilled(bool value) {
    // The version check inside the guard: a refused value puts the state back.
    Guarded(false, [&] {
        modQBObjLib::RequireVersion(6);
        isBilled_ = value;
    });
}

// Both parts are always written, and minutes are not carried into hours: 2 and 30 give PT2H30M, 0
// and 90 give PT0H90M.
std::string TimeTracking::Duration() const {
    return "PT" + std::to_string(hours_) + "H" + std::to_string(minutes_) + "M";
}

void TimeTracking::Duration(const std::string& value) { ReadDuration(value); }

void TimeTracking::ReadDuration(const std::string& text) {
    // The list entities' reader takes every qbXML form (seconds, no hours part, a day part);
    // an entry keeps hours and minutes only.
    pxTimeInterval interval;
    interval.FromString(text);
    // Both parts are converted before either is stored, so an overflow in one leaves the old hours
    // and minutes together. PT2H30M gives 2 and 30.
    const std::int16_t hours = ShortNumber(interval.Hours());
    const std::int16_t minutes = ShortNumber(interval.Minutes());
    hours_ = hours;
    minutes_ = minutes;
}

// Raises on every call; the missing return statement relies on RaiseObjectError not coming back.
std::int32_t TimeTracking::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("TimeTracking", "Modify not allowed"); }

// Handles the two elements that do not map to a single field and passes the others to the base
// class.
bool TimeTracking::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name == "Duration") {
        ReadDuration(modQBObjLib::detail::NodeText(element));
        return true;
    }
    if (name == "BillableStatus") {
        const std::string status = modQBObjLib::detail::NodeText(element);
        // The reverse of billableStatus, with both flags set each time so that no old value
        // survives. Any other text leaves the flags as they were, yet the element still counts as
        // read.
        if (status == "Billable") isBillable_ = true, isBilled_ = false;
        else if (status == "NotBillable") isBillable_ = false, isBilled_ = false;
        else if (status == "HasBeenBilled") isBillable_ = true, isBilled_ = true;
        return true;
    }
    return TxnEntity::ReadElement(name, element);
}

// Problems are added to the error list instead of being thrown, so an entry with no entity and no
// time reports both at once.
void TimeTracking::AlwaysChecks() {
    // Only a name that resolved when it was set is ever stored, so the case that can arise is
    // an entry that names no one.
    if (entity_.FullName().empty() && entity_.ListID().empty())
        Errors()->Add(0x800407DA, "Entity", "Entity does not exist");
    // Only both parts being 0 is an error; 0 hours and 15 minutes pass.
    if (hours_ == 0 && minutes_ == 0)
        Errors()->Add(0x800407EA, "Hours/Minutes", "Hours and/or minutes must be supplied for a TimeTracking item");
}
