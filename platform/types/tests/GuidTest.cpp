// New GUIDs: their text form, the version and variant bits, and that they do not repeat.
#include "platform/types/Guid.h"

#include "platform/testing/Regex.h"

#include <gtest/gtest.h>

#include <set>

TEST(Guid, IsNewUpperCaseAndBraced) {
    const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = qv::NewGuidText();
        EXPECT_EQ(guid.size(), 38u);
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        EXPECT_TRUE(seen.insert(guid).second) << "repeated " << guid;
    }
}
