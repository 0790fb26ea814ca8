/*
 * Follows formulas from text to SQL: ParseFormula builds the formula, CompileFormula turns it into
 * SQL with numbered placeholders plus the list of values to bind. Most tests compare that SQL and
 * those values directly. The Segment and PersonName tests also run the SQL over stored rows, as
 * their logic is carried out by the database. The remaining ones cover joined selections, random
 * damage and very deep nesting.
 */
#include "platform/report/ReportFormula.h"

#include "platform/db/Database.h"
#include "platform/testing/TempFolder.h"
#include "platform/types/PersonDisplayName.h"

#include <gtest/gtest.h>

#include <random>

namespace qv::report {
namespace {

// Stands in for a schema: any source but "Unknown Table" is taken to exist, with whatever column
// is asked for. No value for a field means that it is unknown, and the compiler turns that into
// its "Unknown field" error.
CompileContext TestContext() {
    CompileContext context;
    context.field = [](const FieldRef& ref) -> std::optional<std::string> {
        if (ref.source == "Unknown Table") return std::nullopt;
        return "\"" + ref.source + "\".\"" + ref.column + "\"";
    };
    // A fixed day, so that CurrentDate compiles to the same value whenever the test runs.
    context.today = "2026-12-14";
    return context;
}

// Shows the type along with the value: texts stand in quotes, whole numbers bare, and reals with
// the six decimals of std::to_string. A 12 bound as a text would read '12' and fail the comparison
// with 12.
std::string ValuesText(const std::vector<BoundValue>& values) {
    std::string out;
    for (const BoundValue& value : values) {
        if (!out.empty()) out += "|";
        if (const auto* text = std::get_if<std::string>(&value)) out += "'" + *text + "'";
        else if (const auto* number = std::get_if<std::int64_t>(&value)) out += std::to_string(*number);
        else if (const auto* real = std::get_if<double>(&value)) out += std::to_string(*real);
        else out += "null";
    }
    return out;
}

// The values are listed in placeholder order, parted by "|": the first belongs to ?1, the second
// to ?2.
struct CompileCase {
    const char* formula;
    const char* sql;
    const char* values;
};

class CompileSelection : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileSelection, GivesBoundSqlOverCheckedFields) {
    const CompiledFormula compiled = CompileFormula(ParseFormula(GetParam().formula), TestContext());
    EXPECT_EQ(compiled.sql, GetParam().sql);
    EXPECT_EQ(ValuesText(compiled.values), GetParam().values);
}

// In a like pattern * and ? are the wildcards, while % and _ are plain characters and get escaped:
// 9_%*? becomes 9\_\%%_. Comparing with an empty text, on either side, becomes a NULL test and
// binds nothing. A DateTime at midnight is bound as the bare date, because dates compare as texts
// and "2005-03-01" sorts before "2005-03-01 00:00:00", which would drop rows stored without a
// time. A field splits at its first dot, so the column may contain dots. Blank text compiles to no
// SQL.
INSTANTIATE_TEST_SUITE_P(
    Formulas, CompileSelection,
    ::testing::Values(
        CompileCase{"{Claim Form Table.dtmFollowUp} <= CurrentDate",
                    "(\"Claim Form Table\".\"dtmFollowUp\" <= ?1)", "'2026-12-14'"},
        CompileCase{"{All Data.Claim Form Table.ClaimID}=12", "(\"All Data\".\"Claim Form Table.ClaimID\" = ?1)", "12"},
        CompileCase{"{Claim Form Library Table.ClaimLibraryName}=\"O'Brien \"\"A\"\"\"",
                    "(\"Claim Form Library Table\".\"ClaimLibraryName\" = ?1)", "'O'Brien \"A\"'"},
        CompileCase{"{Billing Item Table.CPT} like '9_%*?'",
                    "(\"Billing Item Table\".\"CPT\" LIKE ?1 ESCAPE '\\')", "'9\\_\\%%_'"},
        CompileCase{"((IsNull({B.CPT})) or (not ({B.CPT} like '99*')))",
                    "((\"B\".\"CPT\" IS NULL) OR (NOT (\"B\".\"CPT\" LIKE ?1 ESCAPE '\\')))", "'99%'"},
        CompileCase{"{B.FromDate} >= Date(2005,03,01)  and {B.FromDate} <= Date(2005,03,31)",
                    "((\"B\".\"FromDate\" >= ?1) AND (\"B\".\"FromDate\" <= ?2))", "'2005-03-01'|'2005-03-31'"},
        CompileCase{"{C.dtmPrinted} >= DateTime(2005,03,01,0,0,0) and {C.dtmPrinted} <= DateTime(2005,03,31,23,59,59)",
                    "((\"C\".\"dtmPrinted\" >= ?1) AND (\"C\".\"dtmPrinted\" <= ?2))",
                    "'2005-03-01'|'2005-03-31 23:59:59'"},
        CompileCase{"{A.x} = 1 or {A.y} = 2 and not {A.z} = 3",
                    "((\"A\".\"x\" = ?1) OR ((\"A\".\"y\" = ?2) AND (NOT (\"A\".\"z\" = ?3))))", "1|2|3"},
        CompileCase{"{P.Name} = \"\"", "(\"P\".\"Name\" IS NULL)", ""},
        CompileCase{"\"\" <> {P.Name}", "(\"P\".\"Name\" IS NOT NULL)", ""},
        CompileCase{"if {A.x} > 0 then \"due\" else \"paid\"",
                    "(CASE WHEN (\"A\".\"x\" > ?1) THEN ?2 ELSE ?3 END)", "0|'due'|'paid'"},
        CompileCase{"{A.Last} & \", \" & {A.First}",
                    "((COALESCE(\"A\".\"Last\", '') || COALESCE(?1, '')) || COALESCE(\"A\".\"First\", ''))", "', '"},
        CompileCase{"{A.x} = -1.5 AND TRUE", "((\"A\".\"x\" = (-?1)) AND ?2)", "1.500000|1"},
        CompileCase{"   ", "", ""}));

struct BadCase {
    const char* formula;
    const char* message;
};

class RejectFormula : public ::testing::TestWithParam<BadCase> {};

TEST_P(RejectFormula, NamesTheCause) {
    try {
        // Both steps stand inside the try, as some faults show while parsing and others, such as
        // an unknown field, when compiling.
        CompileFormula(ParseFormula(GetParam().formula), TestContext());
        FAIL() << "accepted " << GetParam().formula;
    } catch (const FormulaError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Positions count from 1 and point at the start of the faulty piece: in {A.x} = 'it''s the field
// takes characters 1 to 5 and the opening quote is character 9. The doubled quote is one quote
// within the text, so that text is still open at the end. After one whole formula nothing may
// follow, neither a semicolon nor another field.
INSTANTIATE_TEST_SUITE_P(
    Formulas, RejectFormula,
    ::testing::Values(BadCase{"{Unknown Table.x} = 1", "Unknown field {Unknown Table.x}"},
                      BadCase{"{NoDot} = 1", "The field {NoDot} names no table and field at character 1"},
                      BadCase{"{A.x = 1", "A field has no closing brace at character 1"},
                      BadCase{"{A.x} = 'it''s", "A text has no closing quote at character 9"},
                      BadCase{"{A.x} like {A.y}", "A like pattern must be a text"},
                      BadCase{"{A.x} = Date(2005,2,30)", "Date names no date of the calendar at character 9"},
                      BadCase{"{A.x} = 1; drop table x", "Unexpected character ';' at character 10"},
                      BadCase{"{A.x} = 1 {A.y}", "Unexpected {A.y} at character 11"},
                      BadCase{"select * from x", "Unknown word 'select' at character 1"},
                      BadCase{"{@Missing}", "Unknown formula {@Missing}"},
                      BadCase{"{A.x} = 99999999999999999999", "The number 99999999999999999999 is too large"}));

TEST(NamedFormula, IsCompiledInPlaceAndMayNotUseItself) {
    CompileContext context = TestContext();
    const Formula due = ParseFormula("{A.Balance} > 0");
    // Parsing a formula that names itself works, as names are not looked up until it is compiled.
    const Formula loop = ParseFormula("{@Loop} and true");
    // The lambda refers to the two formulas by reference, so they must live as long as the context
    // is used.
    context.namedFormula = [&](const std::string& name) { return name == "Due" ? due : name == "Loop" ? loop : nullptr; };
    // The named formula's SQL is put in place of its name, and its 0 becomes ?1 of the whole.
    EXPECT_EQ(CompileFormula(ParseFormula("not {@Due}"), context).sql, "(NOT (\"A\".\"Balance\" > ?1))");
    // Put in its own place, Loop would expand without end, so the compiler has to notice the
    // repeat and throw.
    EXPECT_THROW(CompileFormula(ParseFormula("{@Loop}"), context), FormulaError);
}

// Segment() read by the database over stored segment texts, as a report shows them.
struct SegmentCase {
    const char* stored;   // nullptr: no text stored
    const char* formula;
    // No value means that the database gave NULL, which is kept apart from an empty text.
    std::optional<std::string> shown;
};

TEST(SegmentFormula, GivesTheValueBetweenThePrefixAndTheNextTilde) {
    // An empty text means that the prefix was found with nothing behind it; NULL means no such
    // prefix, no closing tilde or no such element. Elements are parted by "*": in R*12********55,
    // R is 0 and 12 is 1, the eight stars after 12 leave 2 to 8 empty, and 55 is 9. Further on, 13
    // is empty, 14 is the last, and 15 gives NULL.
    const SegmentCase cases[] = {
        {"CR3*R*MO*12~LQ*UT*0302~FRM*12**7~FRM*14*W~", "Segment({T.Text}, \"FRM*14*\")", "W"},
        {"CR3*R*MO*12~LQ*UT*0302~FRM*12**7~FRM*14*W~", "Segment({T.Text}, \"FRM*12**\")", "7"},
        {"CR3*R*MO*12~LQ*UT*0302~", "Segment({T.Text}, 'CR3*')", "R*MO*12"},
        // The first occurrence counts, even inside another segment (the prefixes of a form are unique).
        {"FRM*1*Y~FRM*11*N~", "Segment({T.Text}, 'FRM*1')", "*Y"},
        {"FRM*21A**~FRM*21B**3~", "Segment({T.Text}, 'FRM*21A**')", ""},
        {"FRM*1*Y~", "Segment({T.Text}, 'FRM*2*')", std::nullopt},
        {"LQ*UT*0302~FRM*14*Y", "Segment({T.Text}, 'FRM*14*')", std::nullopt},   // cut short: no "~"
        {"FRM*14*Y~", "Segment({T.Text}, '')", std::nullopt},
        {"frm*14*Y~", "Segment({T.Text}, 'FRM*14*')", std::nullopt},   // prefixes match in their case
        {nullptr, "Segment({T.Text}, 'FRM*14*')", std::nullopt},
        {"FRM*14*Y~", "if Segment({T.Text}, 'FRM*14*') = 'W' then 'D' else Segment({T.Text}, 'FRM*14*')", "Y"},
        {"FRM*14*W~", "if Segment({T.Text}, 'FRM*14*') = 'W' then 'D' else Segment({T.Text}, 'FRM*14*')", "D"},
        {"DTP*463*D8*20040115~", "'From ' & Segment({T.Text}, 'DTP*' & '463*D8*')", "From 20040115"},
        // An element of the value, counted from 0.
        {"CR5*R*12********55*88*E*1**3~LQ*UT*4842~", "Segment({T.Text}, 'CR5*', 0)", "R"},
        {"CR5*R*12********55*88*E*1**3~LQ*UT*4842~", "Segment({T.Text}, 'CR5*', 9)", "55"},
        {"CR5*R*12********55*88*E*1**3~LQ*UT*4842~", "Segment({T.Text}, 'CR5*', 13)", ""},
        {"CR5*R*12********55*88*E*1**3~LQ*UT*4842~", "Segment({T.Text}, 'CR5*', 14)", "3"},
        {"CR5*R*12********55*88*E*1**3~LQ*UT*4842~", "Segment({T.Text}, 'CR5*', 15)", std::nullopt},
        {"N4*O\"Neil \\ Co*OH*45401~", "Segment({T.Text}, 'N4*', 0)", "O\"Neil \\ Co"},
        {"N4*Dayton\tx*OH~", "Segment({T.Text}, 'N4*', 1)", std::nullopt},   // a tab: nothing, no error
        {"CR5*R~", "Segment({T.Text}, 'CR3*', 0)", std::nullopt},
    };
    qv::test::TempFolder folder;
    Database db;
    OpenOptions create;
    create.create = true;
    db.open(folder.file("segments.db"), create);
    db.execute("CREATE TABLE \"T\" (\"Text\" TEXT)");
    for (const SegmentCase& c : cases) {
        // Empties the table so that the query below reads this case's row and no earlier one.
        db.execute("DELETE FROM \"T\"");
        Statement insert = db.prepare("INSERT INTO \"T\" (\"Text\") VALUES (?1)");
        if (c.stored != nullptr) insert.bind(1, std::string(c.stored));
        else insert.bindNull(1);
        insert.exec();
        const CompiledFormula compiled = CompileFormula(ParseFormula(c.formula), TestContext());
        // The compiled SQL works as a column expression here because the test context maps
        // {T.Text} to "T"."Text", the table made above.
        Statement read = db.prepare("SELECT " + compiled.sql + " FROM \"T\"");
        for (std::size_t i = 0; i < compiled.values.size(); ++i) {
            // Placeholders count from 1 and the list from 0, so values[0] goes to ?1.
            const int at = static_cast<int>(i + 1);
            if (const auto* text = std::get_if<std::string>(&compiled.values[i])) read.bind(at, *text);
            else if (const auto* number = std::get_if<std::int64_t>(&compiled.values[i])) read.bind(at, *number);
        }
        ASSERT_TRUE(read.step()) << c.formula;
        // Read as an optional, since a plain text could not tell NULL from empty.
        EXPECT_EQ(read.getOptionalText(0), c.shown) << c.formula << " over " << (c.stored ? c.stored : "null");
    }
}

TEST(SegmentFormula, TakesATextAPrefixAndAWholeNumberElement) {
    for (const char* formula : {"Segment({T.Text})", "Segment({T.Text}, 'A', 'B')", "Segment({T.Text}, 'A', -1)",
                                "Segment({T.Text}, 'A', 1, 2)", "Segment"}) {
        // Parsing alone must throw: the number and kind of arguments are checked before any field
        // is looked up. The list has too few, a text or a negative number as the element, too
        // many, and the bare word without brackets.
        EXPECT_THROW(ParseFormula(formula), FormulaError) << formula;
    }
}

// PersonName() read by the database shows each stored name as the program's own screens do,
// stored empty parts (NULL) and blank ones alike.
TEST(PersonNameFormula, ShowsTheNameAsTheScreensDo) {
    struct StoredName {
        std::optional<std::string> last, first, middle;
    };
    // Covers a missing last, first or middle name, parts with blanks around them, a middle name of
    // one blank, and a row with nothing in it.
    const StoredName names[] = {{"Lee", "Kim", std::nullopt},   {"Holloway", std::nullopt, std::nullopt},
                                {"Holloway", std::nullopt, "R"}, {"Patel", "Susan", "R"},
                                {std::nullopt, "Ann", "B"},      {" O'Neil ", "  Ann ", " "},
                                {std::nullopt, std::nullopt, std::nullopt}};
    qv::test::TempFolder folder;
    Database db;
    OpenOptions create;
    create.create = true;
    db.open(folder.file("names.db"), create);
    db.execute("CREATE TABLE \"T\" (\"Last\" TEXT, \"First\" TEXT, \"MI\" TEXT)");
    for (const StoredName& name : names) {
        db.execute("DELETE FROM \"T\"");
        Statement insert = db.prepare("INSERT INTO \"T\" VALUES (?1, ?2, ?3)");
        int at = 1;
        // The order must match the columns Last, First and MI, as the placeholders are filled by
        // position.
        for (const auto& part : {name.last, name.first, name.middle}) {
            if (part) insert.bind(at, *part);
            else insert.bindNull(at);
            ++at;
        }
        insert.exec();
        // The function behind the screens gives the expected text, so SQL and screens cannot drift
        // apart unnoticed. It takes texts, hence NULL parts go in as empty ones.
        const std::string shown = DisplayPersonName(name.last.value_or(""), name.first.value_or(""),
                                                    name.middle.value_or(""));
        // The first form puts brackets around the name, which shows that the result joins with
        // other texts and has no stray blanks at its ends. The second leaves out the middle name
        // and is compared with a name built without one.
        for (const char* formula : {"'(' & PersonName({T.Last}, {T.First}, {T.MI}) & ')'", "PersonName({T.Last}, {T.First})"}) {
            const CompiledFormula compiled = CompileFormula(ParseFormula(formula), TestContext());
            Statement read = db.prepare("SELECT " + compiled.sql + " FROM \"T\"");
            for (std::size_t i = 0; i < compiled.values.size(); ++i)
                read.bind(static_cast<int>(i + 1), std::get<std::string>(compiled.values[i]));
            ASSERT_TRUE(read.step()) << formula;
            // A leading quote tells the bracketed form from the bare one.
            const std::string expected = formula[0] == '\'' ? "(" + shown + ")"
                                                            : DisplayPersonName(name.last.value_or(""), name.first.value_or(""));
            EXPECT_EQ(read.getText(0), expected) << formula << " over " << shown;
        }
    }
    EXPECT_THROW(ParseFormula("PersonName({T.Last})"), FormulaError);
}

TEST(JoinSelectionFormulas, KeepsEachSideWhole) {
    // "and" binds tighter than "or". Without the brackets the {c} test would join {b} alone, and
    // rows with {a} = 1 would pass whatever {c} holds.
    EXPECT_EQ(JoinSelection(" {a} = 1 or {b} = 2 ", "{c} = 3 "), "({a} = 1 or {b} = 2) and ({c} = 3)");
    EXPECT_EQ(JoinSelection("", "{c} = 3"), "{c} = 3");
    // A blank side adds no condition, and the other side then needs no brackets.
    EXPECT_EQ(JoinSelection("{a} = 1", "  "), "{a} = 1");
}

TEST(FormulaMutation, DamagedFormulasFailCleanlyOrCompile) {
    const std::string seed =
        "((IsNull({Billing Item Table.CPT})) or (not ({Billing Item Table.CPT} like '99*'))) and "
        "{Claim Form Table.dtmPrinted} >= DateTime(2005,03,01,0,0,0) and if {A.x} = \"a\" then 1 else -2";
    // A fixed seed gives the same damaged formulas in each run, so a failing round can be
    // repeated.
    std::mt19937 random(26);
    const std::string alphabet = "{}()'\",.=<>-+*&@ abcIfNotAnd019";
    for (int round = 0; round < 3000; ++round) {
        std::string text = seed;
        const int edits = 1 + static_cast<int>(random() % 4);
        // Stops when the text has run empty, as the modulo in the loop would then divide by zero.
        for (int i = 0; i < edits && !text.empty(); ++i) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0: text.erase(at, 1); break;
            case 1: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            default: text[at] = alphabet[random() % alphabet.size()]; break;
            }
        }
        try {
            const CompiledFormula compiled = CompileFormula(ParseFormula(text), TestContext());
            // Whatever compiles carries no literal of its own: quotes only come from field names.
            std::string sql = compiled.sql;
            // Takes out the first of the two quoted pieces that the compiler writes itself, the 11
            // characters of the ESCAPE clause, so that the search for quotes below does not trip
            // over it.
            for (std::size_t at; (at = sql.find(" ESCAPE '\\'")) != std::string::npos;) sql.erase(at, 11);
            // The other such piece is the empty default inside COALESCE. Four of the five matched
            // characters go and the bracket stays.
            for (std::size_t at; (at = sql.find(", '')")) != std::string::npos;) sql.erase(at, 4);
            // A quote left over now would mean that text of the formula got into the SQL instead
            // of being bound.
            EXPECT_EQ(sql.find('\''), std::string::npos) << text;
            EXPECT_EQ(sql.find(';'), std::string::npos) << text;
        } catch (const FormulaError&) {
        }
    }
}

// Brackets and a row of "not" nest in different ways, so both need the depth limit: the second
// formula has no bracket that could be counted. Without a limit, a parser that calls itself for
// each level could run out of stack.
TEST(FormulaDepth, DeepNestingIsAnErrorNotACrash) {
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    EXPECT_THROW(ParseFormula(deep), FormulaError);
    std::string nots;
    for (int i = 0; i < 5000; ++i) nots += "not ";
    EXPECT_THROW(ParseFormula(nots + "true"), FormulaError);
}

}  // namespace
}  // namespace qv::report
