// Test helper of the report and entry-query tests: a session on a scripted request processor at a
// chosen qbXML version, the values read as rows, and the error a call raises.
#pragma once

#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/reports/EntryArrays.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plimbex::test {

using Rows = std::vector<std::vector<std::string>>;

// One row per entry from the array's first entry on; none for an array not made.
inline Rows RowsOf(const FieldValueArray& values) {
    Rows rows;
    if (!values.IsAllocated()) return rows;
    for (std::int32_t entry = values.LBound(2); entry <= values.UBound(2); ++entry) {
        rows.emplace_back();
        for (std::int32_t position = 1; position <= values.UBound(1); ++position)
            rows.back().push_back(values.Item(position, entry));
    }
    return rows;
}

struct Raised {
    std::uint32_t number = 0;  // 0: nothing raised
    std::string source;
};

inline Raised RaisedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const ComError& e) {
        return {e.hresult(), e.source()};
    }
    return {};
}

class EntriesSession : public ::testing::Test {
protected:
    void SetUp() override {
        modQBObjLib::EnsureStarted();
        session() = SessionState{};
        session().processor = processor;
        session().ticket = "{ticket}";
        Version(4);
    }
    void TearDown() override { session() = SessionState{}; }

    static void Version(int major, int minorDigit = 0) {
        session().qbXMLVersion = std::to_string(major) + "." + std::to_string(minorDigit);
        session().qbXMLVersionNumber = qbVersion(major, minorDigit);
    }

    std::shared_ptr<ScriptedRequestProcessor> processor = std::make_shared<ScriptedRequestProcessor>();
};

}  // namespace plimbex::test
