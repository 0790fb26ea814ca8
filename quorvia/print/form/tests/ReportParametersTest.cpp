/*
 * Checks the store of earlier answers to report parameters and the conversion of an answer into
 * the value a formula receives, which depends on the type code inside the parameter name.
 */
#include "ClaimFormFixture.h"

#include "quorvia/print/form/ReportParameters.h"

namespace {

using ReportParametersTest = ClaimFormFixture;

TEST_F(ReportParametersTest, ValuesAreStoredOnceReadInOrderAndForgotten) {
    const std::string name = "Param_Str_Provider";
    for (const char* value : {"O'Brien \"Jr\"", "Adams", "O'Brien \"Jr\"", "Zed"}) StoreParameterValue(db, name, value);
    StoreParameterValue(db, "Param_Str_Other", "Other");
    EXPECT_EQ(ReadParameterValues(db, name), (std::vector<std::string>{"Adams", "O'Brien \"Jr\"", "Zed"}));

    DeleteParameterValue(db, name, "O'Brien \"Jr\"");
    DeleteParameterValue(db, name, "Nobody");
    EXPECT_EQ(ReadParameterValues(db, name), (std::vector<std::string>{"Adams", "Zed"}));
    qv::Statement count = db.prepare("SELECT COUNT(*) FROM \"Report Parameters\"");
    ASSERT_TRUE(count.step());
    // Adams and Zed remain under the first name and Other under the second, so deleting an unknown
    // value removed nothing.
    EXPECT_EQ(count.getInt64(0), 3);
}

struct ParameterCase {
    const char* name;
    const char* answer;
    std::optional<std::string> value;
};

TEST_F(ReportParametersTest, TheTypeCodeDecidesWhatTheFormulaGets) {
    // Str passes the answer on, even when empty, and Dtm turns 3/7/2005 into 2005-03-07. An
    // impossible date, an unknown or missing code and a code in the wrong case give no value,
    // which differs from an empty one.
    const ParameterCase cases[] = {
        {"Param_Str_Provider", "Smith", "Smith"},
        {"Param_Str_Provider", "", ""},
        {"Param_Dtm_Cutoff", "3/7/2005", "2005-03-07"},
        {"Param_Dtm_Cutoff", "31/31/2005", std::nullopt},
        {"Param_Num_Count", "12", std::nullopt},
        {"Param_str_Provider", "Smith", std::nullopt},
        {"Param_", "x", std::nullopt},
    };
    for (const ParameterCase& c : cases) {
        EXPECT_EQ(ParameterFormulaValue(c.name, c.answer), c.value) << c.name << " " << c.answer;
    }
}

}  // namespace
