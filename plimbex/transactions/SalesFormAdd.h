// What the Add of credit memos, estimates and sales receipts does alike: from the reference
// number on, each given argument is let into the new form in one order, so a let that raises
// stops every kind at the same field. A field the kind's Add does not take is left unset.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/lists/AddressParts.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <optional>
#include <string>

namespace plimbex {

// The seven address arguments of an Add, as given.
struct AddressArgs {
    const std::string &line1, &line2, &line3, &city, &state, &postalCode, &country;
};

// Absent (nullopt, null): the kind's Add does not take it.
struct SalesFormArgs {
    const std::string& RefNumber;
    const qv::DateValue& TxnDate;
    AddressArgs BillTo;
    std::optional<AddressArgs> ShipTo;
    const std::string& Class;
    const std::string& CustomerMessage;
    const qv::DateValue& DueDate;
    const std::string& FOB;
    std::optional<bool> IsPending;
    bool IsToBePrinted;
    const std::string& Memo;
    const std::string* PONumber;
    const std::string& SalesRep;
    const qv::DateValue* ShipDate;
    const std::string* ShipMethod;
};

inline void setAddress(Address& address, const AddressArgs& a) {
    setAddress(address, a.line1, a.line2, a.line3, a.city, a.state, a.postalCode, a.country);
}

template <class Form>
void setSalesForm(Form& form, const SalesFormArgs& args) {
    if (!args.RefNumber.empty()) form.RefNumber(args.RefNumber);
    if (!noDate(args.TxnDate)) form.TxnDate(args.TxnDate);
    setAddress(*form.BillTo(), args.BillTo);
    if (args.ShipTo) setAddress(*form.ShipTo(), *args.ShipTo);
    form.Class(args.Class);
    form.CustomerMessage(args.CustomerMessage);
    form.DueDate(args.DueDate);
    form.FOB(args.FOB);
    if (args.IsPending) form.IsPending(*args.IsPending);
    form.IsToBePrinted(args.IsToBePrinted);
    form.Memo(args.Memo);
    if constexpr (requires { form.PONumber(std::string()); }) {
        if (args.PONumber) form.PONumber(*args.PONumber);
    }
    form.SalesRep(args.SalesRep);
    if (args.ShipDate) form.ShipDate(*args.ShipDate);
    if (args.ShipMethod) form.ShipMethod(*args.ShipMethod);
}

}  // namespace plimbex
