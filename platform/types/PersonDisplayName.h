// How a person's stored name parts are shown wherever a name is shown: lists, pages, messages and
// reports. One form, in C++ and as SQL, so that a list built by a query and a message built in
// code name the same person alike.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// "Last, First Middle Suffix". Each part is taken without the blanks around it and a missing part
// leaves nothing behind: the comma stands only between a last name and the given names (first,
// middle), so "Holloway" with no first name shows as "Holloway", never "Holloway,".
std::string DisplayPersonName(std::string_view last, std::string_view first, std::string_view middle = {},
                              std::string_view suffix = {});

// The same form, without a suffix, as one portable SQL expression over three SQL expressions of
// text or NULL (column names, or a formula's compiled parts). Each expression appears in the result
// more than once.
std::string DisplayPersonNameSql(std::string_view last, std::string_view first, std::string_view middle);

}  // namespace qv
