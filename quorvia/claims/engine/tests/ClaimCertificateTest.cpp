// The certificate button of the claim page: the save first with the placeholder, the picker for a
// claim without a certificate, the question about unmarked lines, the form's dialog by the code
// in the text.
#include "ClaimEntryFixture.h"

#include "quorvia/claims/engine/ClaimCertificate.h"

namespace claimstest {
namespace {

using namespace claims;

struct AttachCase {
    const char* name;
    const char* stored;       // the certificate field before
    bool saves;
    long claimId;
    const char* picked;       // the picker's answer; nullptr: the picker must not be shown
    bool formInstalled;
    const char* formAnswer;   // the form's text after OK; nullptr: Cancel, or no form expected
    const char* formCode;     // the form expected to open; nullptr: none
    const char* after;        // the certificate field after
    const char* message;      // the one message expected; nullptr: none
};

class AttachCertificateCases : public ClaimEntryTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(AttachCertificateCases, FollowTheStoredTextOrThePick) {
    const AttachCase& c = GetParam();
    entry->fields.text[ids::CmnText] = c.stored;
    entry->claimId = c.claimId;
    std::string seenBySave;
    std::vector<long> pickerClaims;
    std::vector<std::pair<std::string, std::string>> opened;
    int refreshed = 0;
    entry->certificateChanged = [&] { ++refreshed; };
    CertificateDialogs dialogs;
    dialogs.save = [&] {
        seenBySave = entry->fields.get(ids::CmnText);
        return c.saves;
    };
    dialogs.picker = [&](long claimId) {
        pickerClaims.push_back(claimId);
        return std::string(c.picked ? c.picked : "");
    };
    if (c.formInstalled) {
        dialogs.form = [&](const std::string& code, const std::string& text, long claimId) -> std::optional<std::string> {
            EXPECT_EQ(claimId, c.claimId);
            opened.emplace_back(code, text);
            if (c.formAnswer == nullptr) return std::nullopt;
            return std::string(c.formAnswer);
        };
    }
    AttachCertificate(*entry, dialogs);

    EXPECT_EQ(seenBySave, *c.stored ? c.stored : "TEMP") << "the save sees a certificate chosen";
    EXPECT_EQ(pickerClaims.size(), c.picked ? 1u : 0u);
    if (c.picked && !pickerClaims.empty()) {
        EXPECT_EQ(pickerClaims[0], c.claimId);
    }
    if (c.formCode != nullptr && c.formInstalled) {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, c.formCode);
        EXPECT_EQ(opened[0].second, *c.stored ? std::string(c.stored) : "LQ*UT*" + std::string(c.picked) + "~");
    } else {
        EXPECT_TRUE(opened.empty());
    }
    EXPECT_EQ(entry->fields.get(ids::CmnText), c.after);
    EXPECT_EQ(texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(refreshed, 1) << "the button's caption follows";
}

const char* const Oxygen = "LQ*UT*48403~PWK*CT~";

INSTANTIATE_TEST_SUITE_P(
    Cases, AttachCertificateCases,
    ::testing::Values(
        AttachCase{"picked and accepted", "", true, 5, "48403", true, Oxygen, "48403", Oxygen, nullptr},
        AttachCase{"stored and cancelled", "LQ*UT*0302~X~", true, 5, nullptr, true, nullptr, "0302", "LQ*UT*0302~X~",
                   nullptr},
        AttachCase{"stored and emptied", "LQ*UT*0302~X~", true, 5, nullptr, true, "", "0302", "", nullptr},
        AttachCase{"stored form unknown", "LQ*UT*9999~", true, 5, nullptr, true, nullptr, nullptr, "LQ*UT*9999~",
                   "The certificate names the form \"9999\", which this program does not have. The certificate is "
                   "kept unchanged."},
        AttachCase{"picker cancelled", "", true, 5, "", true, nullptr, nullptr, "", nullptr},
        AttachCase{"save failed", "", false, 5, nullptr, true, nullptr, nullptr, "", nullptr},
        AttachCase{"save failed keeps stored", "LQ*UT*0302~", false, 5, nullptr, true, nullptr, nullptr,
                   "LQ*UT*0302~", nullptr},
        AttachCase{"no saved claim", "", true, -1, nullptr, true, nullptr, nullptr, "",
                   "You must have at least one service line before attaching the CMN."},
        AttachCase{"form dialogs missing", "LQ*UT*0802~Y~", true, 5, nullptr, false, nullptr, "0802", "LQ*UT*0802~Y~",
                   nullptr}),
    [](const ::testing::TestParamInfo<AttachCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The picker comes first; the question about unmarked lines only once a form is chosen, and No
// leaves the claim without the certificate and says what to do.
TEST_F(ClaimEntryTest, TheMarksQuestionFollowsThePickAndNoSaysWhatToDo) {
    entry->AddServiceLine("3/1/2024", false);
    std::vector<std::size_t> messagesBeforePick;
    int formsOpened = 0;
    CertificateDialogs dialogs;
    dialogs.save = [this] { return entry->Save().saved; };
    dialogs.picker = [&](long) {
        messagesBeforePick.push_back(recorder->shown().size());
        return std::string("0302");
    };
    dialogs.form = [&](const std::string&, const std::string& text, long) -> std::optional<std::string> {
        ++formsOpened;
        return text + "CR3*I*MO*12~";
    };
    const std::string question = "A CMN has been selected but not 'attached' to any service lines.  Do you want to continue?";
    answer(qv::MessageAnswer::No);
    AttachCertificate(*entry, dialogs);
    EXPECT_EQ(messagesBeforePick, std::vector<std::size_t>{0u}) << "no question before the form is chosen";
    EXPECT_EQ(texts(), (std::vector<std::string>{question, "Mark the service lines the certificate is for with Yes in "
                                                           "their CMN column, then click Attach CMN Form again."}));
    EXPECT_NE(entry->claimId, -1) << "the claim stays saved, and the clerk on it";
    EXPECT_EQ(entry->fields.get(ids::CmnText), "");
    EXPECT_EQ(formsOpened, 0);

    answer(qv::MessageAnswer::Yes);
    AttachCertificate(*entry, dialogs);
    EXPECT_EQ(formsOpened, 1);
    EXPECT_EQ(entry->fields.get(ids::CmnText), "LQ*UT*0302~CR3*I*MO*12~");

    // With a line marked, nothing is asked: neither by the command nor by its save.
    entry->lines.setCell(0, ColCmn, "-1");
    const std::size_t shown = texts().size();
    AttachCertificate(*entry, dialogs);
    EXPECT_EQ(texts().size(), shown);
    EXPECT_EQ(formsOpened, 2);
}

TEST_F(ClaimEntryTest, CertificateFormsAreTheTwentyTwoCodes) {
    for (const char* code : {"0203A", "0802", "48403", "1003", "4842"}) {
        EXPECT_TRUE(IsCertificateForm(code)) << code;
    }
    for (const char* code : {"", "0203a", "TEMP", "484", "48403 "}) {
        EXPECT_FALSE(IsCertificateForm(code)) << code;
    }
}

}  // namespace
}  // namespace claimstest
