// The seven address lets the long Adds of the name lists make from their arguments, empty texts
// included. The lists sit below the transactions, so this is the home both can reach.
#pragma once

#include "plimbex/core/Address.h"

#include <string>

namespace plimbex {

inline void setAddress(Address& address, const std::string& line1, const std::string& line2, const std::string& line3,
                       const std::string& city, const std::string& state, const std::string& postalCode,
                       const std::string& country) {
    address.Line1(line1);
    address.Line2(line2);
    address.Line3(line3);
    address.City(city);
    address.State(state);
    address.PostalCode(postalCode);
    address.Country(country);
}

}  // namespace plimbex
