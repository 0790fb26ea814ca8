// The headings of the claim page's two grids as the clerk reads them: the line grid's, the
// other-fields grid's, and those the user names in the options (identifiers 1209 to 1222), with
// their defaults while unnamed. Messages about a cell name it by its heading.
#pragma once

#include <string>
#include <vector>

namespace claims {

// The heading of identifier id from the profile section "Defaults", or its default text;
// empty for an identifier outside 1209-1222.
std::string UserColumnHeading(int id);

// True when the lines' reserved value is an institutional claim's revenue code (the profile's
// Defaults/"ANSI837I" is 1).
bool LinesCarryRevenueCodes();
// The line grid's headings, one per column (empty for the hidden identifier column): columns 12
// and 13 carry the rendering provider's ID qualifier and ID, or the COB and the reserved value
// (an institutional claim's revenue code).
std::vector<std::string> LineColumnHeadings(bool providerIdColumns);
// The other-fields grid's heading of a column (0 to 39); empty outside them.
std::string OtherColumnHeading(int column);
// The other-fields grid's 40 headings by column, the user-named ones read once.
std::vector<std::string> OtherColumnHeadings();

}  // namespace claims
