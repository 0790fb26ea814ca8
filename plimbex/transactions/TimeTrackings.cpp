// The time entries collection.
#include "plimbex/transactions/TimeTrackings.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

namespace {

// Only what the row says apart from the family: no lines, paid status, linked transactions or
// custom fields; members held without keys; failures named by their CollectionKey.
const plimbex::TxnKind kTimeTrackings{.className = "TimeTracking", .objectType = pwObjectTypeTimeTracking,
                                      .queryName = "TimeTrackingQueryRq",
                                      .make = &plimbex::TxnCollectionOf<TimeTracking>::Make, .hasVoid = false,
                                      .paidStatus = false, .lineItems = false, .dataExtensions = false,
                                      .multipleDataExtensions = false, .savesDataExtensions = false,
                                      .validateField = plimbex::ValidateField::CollectionKey};

constexpr const char* kFilter = "TimeTrackingEntityFilter";

void writeEntityFilter(xmlBldr& builder, const std::vector<std::string>& names, bool WithChildren) {
    builder.OpenAggregateOnly(kFilter);
    if (WithChildren) {
        builder.CreateElement("FullNameWithChildren", names.front());
    } else {
        for (const auto& name : names) builder.CreateElement("FullName", name);
    }
    builder.EndAggregate(kFilter);
}

}  // namespace

TimeTrackings::TimeTrackings() : TxnCollectionOf<TimeTracking>(kTimeTrackings) {}

std::shared_ptr<TimeTracking> TimeTrackings::Add(std::int16_t DurationHours, std::int16_t DurationMinutes,
                                                 const std::string& Entity, qv::DateValue& TxnDate,
                                                 const std::string& Customer, const std::string& ServiceItem,
                                                 qv::Currency Rate, const std::string& Class,
                                                 const std::string& PayrollItemWage, const std::string& Notes,
                                                 bool IsBillable) {
    auto entry = StartAddOf();
    plimbex::defaultToToday(TxnDate, false);
    entry->Hours(DurationHours);
    entry->Minutes(DurationMinutes);
    entry->Entity(Entity);
    entry->TxnDate(TxnDate);
    entry->Customer(Customer);
    entry->ItemService(ServiceItem);
    entry->Rate(Rate);
    entry->Class(Class);
    entry->PayrollItemWage(PayrollItemWage);
    entry->Notes(Notes);
    entry->IsBillable(IsBillable);
    AppendAdded(entry, false);
    return entry;
}

std::int32_t TimeTrackings::GetByDateMacro(qbEnumDateMacro DateMacro, bool UseModifiedDate, std::int32_t MaxReturned,
                                           const std::string& sMDBPath) {
    return Query([&](xmlBldr& b) {
        b.InsertDateFilter(UseModifiedDate ? "Modified" : "Txn", ModConvertDtypes::NullDate(),
                           ModConvertDtypes::NullDate(), DateMacro);
    }, false, MaxReturned, sMDBPath);
}

std::int32_t TimeTrackings::GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate,
                                          bool UseModifiedDate, std::int32_t MaxReturned, const std::string& sMDBPath) {
    return Query([&](xmlBldr& b) { b.InsertDateFilter(UseModifiedDate ? "Modified" : "Txn", FromDate, ToDate, 0); },
                 false, MaxReturned, sMDBPath);
}

std::int32_t TimeTrackings::GetByEntity(const std::optional<std::vector<std::string>>& EntityList, bool WithChildren,
                                        const std::string& sMDBPath) {
    Errors()->Clear();
    Clear();
    auto reject = [this](std::int32_t number, const std::string& field, const char* text) {
        Errors()->Add(number, field, text);
        return number;
    };
    if (!EntityList) return reject(plimbex::comNumber(0x800403FB), "GetByEntity", "Empty array passed to GetBy... call");
    // With children only one name makes sense; none is refused the same way.
    if (WithChildren && EntityList->size() != 1)
        return reject(plimbex::comNumber(0x80040640), Kind().className,
                      "If WithChildren is specified only one name is allowed");
    return Query([&](xmlBldr& b) { writeEntityFilter(b, *EntityList, WithChildren); }, false, 0, sMDBPath);
}

std::int32_t TimeTrackings::GetAll(std::int32_t MaxReturned, const std::string& sMDBPath) {
    Errors()->Clear();
    xmlBldr& builder = Builder();
    builder.Clear();
    auto reply = builder.QueryFullTableExecute(Kind().queryName, MaxReturned);
    return TakeQueryReply(builder, reply, sMDBPath);
}

std::int32_t TimeTrackings::GetBySingleEntity(const std::string& Entity, bool WithChildren, bool /*IncludeLineItems*/,
                                              const std::string& sMDBPath) {
    return Query([&](xmlBldr& b) { writeEntityFilter(b, {Entity}, WithChildren); }, false, 0, sMDBPath);
}
