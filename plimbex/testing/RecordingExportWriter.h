// Test helper: a database-export writer that records what each export was handed (the response
// element, the path, the table), removed again when the test ends so the next test meets the
// library without one. Only for tests that link the core library itself.
#pragma once

#include "plimbex/core/ComError.h"
#include "plimbex/core/DatabaseExport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace plimbex::test {

struct ExportCall {
    std::string element;   // the response element's name
    std::size_t entries;   // its child elements
    std::string path;
    std::string table;
    bool operator==(const ExportCall&) const = default;
};

inline void PrintTo(const ExportCall& call, std::ostream* os) {
    *os << "{" << call.element << ", " << call.entries << ", " << call.path << ", " << call.table << "}";
}

class RecordingExportWriter {
public:
    RecordingExportWriter() {
        SetDatabaseExportWriter([this](pugi::xml_node response, const std::string& path, const std::string& table) {
            std::size_t entries = 0;
            for (pugi::xml_node child : response.children())
                if (child.type() == pugi::node_element) ++entries;
            calls.push_back({response.name(), entries, path, table});
        });
    }
    ~RecordingExportWriter() { SetDatabaseExportWriter(nullptr); }
    RecordingExportWriter(const RecordingExportWriter&) = delete;
    RecordingExportWriter& operator=(const RecordingExportWriter&) = delete;

    std::vector<ExportCall> calls;
};

// Expects act to raise the refusal of a library without a database export, from source.
inline void ExpectExportRefused(const std::function<void()>& act, const std::string& source) {
    try {
        act();
        ADD_FAILURE() << "no refusal";
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), kInvalidProcedureCall);
        EXPECT_EQ(e.source(), source);
        EXPECT_EQ(e.description(),
                  "Invalid procedure call or argument: the database export is not available in this library");
    }
}

}  // namespace plimbex::test
