// clsServiceLineReferenceCol: adding a record with its values.
#include "ediscope/model/clsServiceLineReferenceCol.h"

#include <utility>

std::shared_ptr<clsServiceLineReference> clsServiceLineReferenceCol::Add(
    std::string RefIDQualifier,
    std::string RefIDNumber,
    const std::string& sKey) {
    auto record = std::make_shared<clsServiceLineReference>();
    record->RefIDQualifier(std::move(RefIDQualifier));
    record->RefIDNumber(std::move(RefIDNumber));
    return append(std::move(record), sKey);
}
