// The references (REF) of one 835 service line, in file order.
#pragma once

#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/clsServiceLineReference.h"

#include <memory>
#include <string>

class clsServiceLineReferenceCol : public ediscope::model::Collection<clsServiceLineReference> {
public:
    // Creates a clsServiceLineReference with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    // A record with the values, in no list.
    static clsServiceLineReference Make(std::string RefIDQualifier, std::string RefIDNumber);
    std::shared_ptr<clsServiceLineReference> Add(std::string RefIDQualifier,
                                                 std::string RefIDNumber,
                                                 const std::string& sKey = {});
};
