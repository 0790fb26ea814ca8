// Test helper: adds one record to any record collection, whatever its argument list.
#pragma once

#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"

#include <string>

template <class Col>
auto addOne(Col& col, const std::string& key = {}) {
    return col.Add(typename Col::Values{}, key);
}
inline auto addOne(clsServiceLineAdjCol& col, const std::string& key = {}) {
    return col.Add("CO", "45", qv::Currency::fromCents(1250), 2.0, "1", "", key);
}
inline auto addOne(clsServiceLineReferenceCol& col, const std::string& key = {}) {
    return col.Add("6R", "LINE1", key);
}
