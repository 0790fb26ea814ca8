// clsServiceLineReferenceCol: adding a record with its values.
#include "ediscope/model/clsServiceLineReferenceCol.h"

#include <utility>

// Builds a reference in one place: Make fills a free-standing record through its setters, and Add
// moves that record into shared ownership and passes it with the key to the base collection's
// append.
clsServiceLineReference clsServiceLineReferenceCol::Make(std::string RefIDQualifier, std::string RefIDNumber) {
    clsServiceLineReference made;
    made.RefIDQualifier(std::move(RefIDQualifier));
    made.RefIDNumber(std::move(RefIDNumber));
    return made;
}

std::shared_ptr<clsServiceLineReference> clsServiceLineReferenceCol::Add(
    std::string RefIDQualifier,
    std::string RefIDNumber,
    const std::string& sKey) {
    return append(std::make_shared<clsServiceLineReference>(Make(std::move(RefIDQualifier), std::move(RefIDNumber))),
                  sKey);
}
