/*
 * Checks the bytes CExport837::FormatSegment makes of one line, and the number format of
 * x837::general. Each case sets the separators on the writer directly, then compares the output
 * and the change in SegmentCount, because a segment that comes out empty must not stay in the
 * count.
 */
#include "quorvia/edi/x837/Export837.h"
#include "quorvia/edi/x837/X837Text.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* line;
    int terminator;
    int element;
    int component;
    int lineFeed;
    bool upper;
    const char* expected;
    int countChange;
};

class FormatSegmentCases : public qvtest::BillingDatabaseTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatSegmentCases, GivesTheSegmentBytes) {
    const FormatCase& c = GetParam();
    X837Data data(db);
    CExport837 writer(data, {}, "0");
    writer.m_SegmentTerminator = c.terminator;
    writer.m_ElementSeparator = c.element;
    writer.m_ComponentSeparator = c.component;
    writer.m_LineFeed = c.lineFeed;
    const int before = writer.SegmentCount();
    EXPECT_EQ(writer.FormatSegment(c.line, c.upper), c.expected);
    EXPECT_EQ(writer.SegmentCount() - before, c.countChange);
}

// Trailing separators go, so TE** ends as TE, and a line with nothing after its id gives no bytes
// and lowers the count by one. The literals are split after \x1F and \x1D because a hex escape
// would take the following digits in.
INSTANTIATE_TEST_SUITE_P(
    Rules, FormatSegmentCases,
    ::testing::Values(
        FormatCase{"PER*IC*Ann*TE*\n", '~', '*', ':', 0, true, "PER*IC*ANN*TE~", 0},
        FormatCase{"PER*IC*Ann*TE**\n", '~', '*', ':', 0, true, "PER*IC*ANN*TE~", 0},
        FormatCase{"REF*87*x\n", '~', '*', ':', 1, true, "REF*87*X~\n", 0},
        FormatCase{"HI***\n", '~', '*', ':', 0, true, "", -1},
        FormatCase{"FRM\n", '~', '*', ':', 0, true, "", -1},
        FormatCase{"SV1*HC:99213*75\n", 0x1C, 0x1D, 0x1F, 0, true, "SV1\x1DHC\x1F" "99213\x1D" "75\x1C", 0},
        FormatCase{"SV1*HC:99213*75\n", '~', '^', '|', 0, true, "SV1^HC|99213^75~", 0},
        FormatCase{"GS*HC*abc\n", '~', '*', ':', 0, false, "GS*HC*abc~", 0},
        FormatCase{"NM1*41*2*caf\xe9\n", '\n', '*', ':', 0, true, "NM1*41*2*CAF\xe9\n", 0}));

TEST(X837Text, GeneralFormatIgnoresTheProcessLocale) {
    EXPECT_EQ(x837::general(0.5), "0.5");
    EXPECT_EQ(x837::general(3), "3");
    EXPECT_EQ(x837::general(2.5), "2.5");
    // Six significant digits, so 1234567 is rounded and takes the exponent form.
    EXPECT_EQ(x837::general(1234567), "1.23457e+06");
}

}  // namespace
