// The column headings the user names in the options (identifiers 1209 to 1222), with their
// defaults while unnamed.
#pragma once

#include <string>

namespace claims {

// The heading of identifier id from the profile section "Defaults", or its default text;
// empty for an identifier outside 1209-1222.
std::string UserColumnHeading(int id);

}  // namespace claims
