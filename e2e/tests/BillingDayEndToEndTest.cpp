// A billing clerk's day through the real windows of the main program and the analyzer, each a
// process of its own, in a private home folder with nothing set up beforehand: first start and
// the setup wizard, a payer, a patient, a claim of two lines, its claim file and claim form; the
// payer's 835 for that claim, posted first while the patient is open in the main program (held
// back, and said so) and then again (posted to the cent); the payments report; a backup and its
// restore into a new folder. On another day the claim is billed to the patient's other insurance
// and its form checked box by box as the first one is.
#include "e2e/tests/PrivateHomeTest.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/edi/x837/tests/helpers/GuideChecker.h"
#include "platform/testing/Regex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Waits, within a bound no loaded machine reaches, for the condition; true once it holds.
std::vector<std::string> texts(const fs::path& database, const std::string& sql) {
    qv::Database db;
    db.open(database);
    std::vector<std::string> result;
    qv::Statement query = db.prepare(sql);
    while (query.step()) result.push_back(query.getText(0));
    return result;
}

// Every table's name and row count.
std::vector<std::string> rowCounts(const fs::path& database) {
    qv::Database db;
    db.open(database);
    std::vector<std::string> counts;
    for (const std::string& table : db.tables()) {
        qv::Statement count = db.prepare("SELECT count(*) FROM " + qv::quoteIdentifier(table));
        count.step();
        counts.push_back(table + ": " + std::to_string(count.getInt64(0)));
    }
    return counts;
}

// A word pdftotext placed on the page, in points from the page's top left corner.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

std::vector<Word> wordsOf(const fs::path& pdf, const fs::path& scratch) {
    const fs::path html = scratch / "words.html";
    const Outcome converted = runToEnd({"/usr/bin/pdftotext", "-bbox", pdf.string(), html.string()}, scratch / "pdftotext.txt");
    EXPECT_EQ(converted.status, 0) << converted.output;
    static const std::regex word(R"rx(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)rx");
    std::vector<Word> words;
    const std::string text = qv::test::readFileBytes(html);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    }
    return words;
}

// The words, each with its centre in 1/300 inch.
std::string joined(const std::vector<Word>& words) {
    std::string text;
    for (const Word& w : words) {
        text += w.text + "@" + std::to_string(static_cast<int>((w.xMin + w.xMax) / 2 / 0.24)) + "," +
                std::to_string(static_cast<int>((w.yMin + w.yMax) / 2 / 0.24)) + " ";
    }
    return text;
}

// The boxes of the claim form drawing by their ids, in 1/300 inch from the paper's corner.
struct Box {
    int x0, y0, x1, y1;
};

std::map<std::string, Box> formBoxes(const fs::path& svg) {
    static const std::regex rect(R"rx(<rect id="(\w+)" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"/>)rx");
    std::map<std::string, Box> boxes;
    const std::string text = qv::test::readFileBytes(svg);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), rect); it != std::sregex_iterator(); ++it) {
        const int x = std::stoi((*it)[2]);
        const int y = std::stoi((*it)[3]);
        boxes[(*it)[1]] = {x, y, x + std::stoi((*it)[4]), y + std::stoi((*it)[5])};
    }
    EXPECT_GE(boxes.size(), 50u) << svg;
    return boxes;
}

// A word lies in a box when it is inside it from its first to its last character and its middle
// line is inside it too (the text's cell may reach into the box's label above).
bool inBox(const Word& w, const Box& box) {
    const double y = (w.yMin + w.yMax) / 2 / 0.24;
    return w.xMin / 0.24 >= box.x0 && w.xMax / 0.24 <= box.x1 && y > box.y0 && y < box.y1;
}

// A box of the form drawing and the words it holds, in reading order.
using BoxWords = std::pair<const char*, const char*>;

// Every value of the claim in the box it belongs to (the payer's, the patient's, the claim's and
// the clinic's), and no word of the page outside every box.
void expectEveryWordInItsBox(const std::vector<Word>& words, const std::map<std::string, Box>& boxes,
                             const std::vector<BoxWords>& expected) {
    // The words of each box in reading order.
    std::map<std::string, std::vector<const Word*>> byBox;
    for (const Word& w : words) {
        const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return inBox(w, b.second); });
        byBox[box == boxes.end() ? std::string("no box") : box->first].push_back(&w);
    }
    std::map<std::string, std::string> read;
    for (auto& [id, inside] : byBox) {
        std::stable_sort(inside.begin(), inside.end(), [](const Word* a, const Word* b) {
            const int rowA = static_cast<int>((a->yMin + a->yMax) / 2 / 0.24 / 20);
            const int rowB = static_cast<int>((b->yMin + b->yMax) / 2 / 0.24 / 20);
            return rowA != rowB ? rowA < rowB : a->xMin < b->xMin;
        });
        for (const Word* w : inside) read[id] += (read[id].empty() ? "" : " ") + w->text;
    }
    for (const auto& [id, text] : expected) {
        ASSERT_TRUE(boxes.count(id)) << id;
        // In their order; what else a box may hold is left to the checks of its own field.
        std::istringstream wanted(text);
        std::istringstream found(read[id]);
        std::string next;
        std::string seen;
        bool inOrder = true;
        while (inOrder && wanted >> next) {
            while ((inOrder = static_cast<bool>(found >> seen)) && seen != next) {
            }
        }
        EXPECT_TRUE(inOrder) << id << " holds \"" << read[id] << "\", not \"" << text << "\"\n" << joined(words);
    }
    EXPECT_EQ(read.count("no box"), 0u) << "outside every box: " << read["no box"];
}

// What the day's claim shows of the practice and its two lines, to whichever payer it is billed.
const std::vector<BoxWords> kClaimBoxes = {
    {"box21", "7242"},
    {"box24a", "03012024 03012024 03052024 03052024"},
    {"box24b", "11 11"},
    {"box24d", "99213 97110"},
    {"box24e", "1 1"},
    {"box24f", "75 00 20 00"},
    {"box24g", "1 1"},
    {"box25", "311234567 X"},
    {"box28", "95 00"},
    {"box29", "0 00"},
    {"box30", "95 00"},
    {"box31", "SIGNATURE ON FILE"},
    {"box33", "614 555 1234 Main Street Clinic 1 Main St Columbus OH 43215 1234567893"},
};

std::vector<BoxWords> withClaimBoxes(std::vector<BoxWords> patientBoxes) {
    patientBoxes.insert(patientBoxes.end(), kClaimBoxes.begin(), kClaimBoxes.end());
    return patientBoxes;
}

// The payer's remittance for the claim file: the claim, its patient, and each line with its date
// and line number as the claim file gave them, each paid as `pay` says.
struct LinePay {
    const char* paid;
    std::vector<std::string> adjustments;   // CAS segments without their id
};

std::string remittanceFor(const std::string& claimFile, const std::vector<LinePay>& pay, const std::string& total,
                          const std::string& paid, const std::string& patientShare) {
    guide::Separators separators;
    std::vector<std::string> findings;
    const std::vector<guide::Segment> segments = guide::parse(claimFile, separators, findings);
    std::string claimId;
    std::string lastName;
    std::string firstName;
    std::string memberId;
    std::string lines;
    std::size_t line = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const guide::Segment& s = segments[i];
        if (s.id == "CLM") claimId = s.element(1);
        if (s.id == "NM1" && s.element(1) == "QC") {
            lastName = s.element(3);
            firstName = s.element(4);
        }
        if (s.id == "NM1" && s.element(1) == "IL") {
            if (lastName.empty()) {
                lastName = s.element(3);
                firstName = s.element(4);
            }
            memberId = s.element(9);
        }
        if (s.id != "SV1" || line >= pay.size()) continue;
        std::string date;
        std::string reference;
        for (std::size_t j = i + 1; j < segments.size() && segments[j].id != "LX" && segments[j].id != "SE"; ++j) {
            if (segments[j].id == "DTP" && segments[j].element(1) == "472") date = segments[j].element(3).substr(0, 8);
            if (segments[j].id == "REF" && segments[j].element(1) == "6R") reference = segments[j].element(2);
        }
        std::string procedure = s.element(1);
        for (char& c : procedure) {
            if (c == separators.component) c = ':';
        }
        lines += "SVC*" + procedure + "*" + s.element(2) + "*" + pay[line].paid + "**" + s.element(4) + "~DTM*472*" + date + "~";
        for (const std::string& adjustment : pay[line].adjustments) lines += "CAS*" + adjustment + "~";
        if (!reference.empty()) lines += "REF*6R*" + reference + "~";
        ++line;
    }
    EXPECT_EQ(line, pay.size()) << claimFile;
    const std::string body = "BPR*I*" + paid + "*C*CHK************20240320~TRN*1*CHK777*1311234567~DTM*405*20240320~"
                             "N1*PR*ACME HEALTH~N3*PO BOX 100~N4*DAYTON*OH*45401~N1*PE*MAIN STREET CLINIC*XX*1234567893~"
                             "LX*1~CLP*" + claimId + "*1*" + total + "*" + paid + "*" + patientShare + "*12*ICN5551~"
                             "NM1*QC*1*" + lastName + "*" + firstName + "****MI*" + memberId + "~" + lines;
    std::size_t count = 2;
    for (char c : body) count += c == '~' ? 1 : 0;
    return "ISA*00*          *00*          *ZZ*ACME9          *ZZ*MAINSTREET     *240320*1200*U*00401*000000777*0*P*:~"
           "GS*HP*ACME9*MAINSTREET*20240320*1200*777*X*004010X091A1~ST*835*0001~" + body +
           "SE*" + std::to_string(count) + "*0001~GE*1*777~IEA*1*000000777~";
}

class BillingDay : public PrivateHomeTest {
protected:
    BillingDay() : PrivateHomeTest("qv-e2e-day") { fs::create_directories(work()); }
    fs::path work() const { return folder_ / "work"; }
};

TEST_F(BillingDay, FromFirstStartToRestoreThroughTheWindows) {
    const fs::path claims = work() / "claims.txt";
    const fs::path form = work() / "claim.pdf";
    ASSERT_EQ(run({QV_QUORVIA_DAY_DRIVER, "enter", claims.string(), form.string()}), 0) << output_;
    // The refused dates left the grid's editor whole, and each was told once: the date typed
    // next replaced it, Del cleared it without a word.
    EXPECT_FALSE(has(output_, "called with an editor that does not belong to this view")) << output_;
    EXPECT_EQ(occurrences(output_, "message: That is not a valid date!"), 2u) << output_;
    const fs::path database = mainDatabase();

    // The claim as typed: two lines, $95.00, the second with two modifiers.
    EXPECT_EQ(texts(database, R"(SELECT "CPT" || ' ' || coalesce("Modifier", '-') || ' ' || "FromDate" || ' ' || "ToDate" || )"
                              R"(' ' || "Charges" FROM "Billing Item Table" ORDER BY "FromDate")"),
              (std::vector<std::string>{"99213 - 2024-03-01 2024-03-01 750000", "97110 GP KX 2024-03-05 2024-03-05 200000"}));
    EXPECT_EQ(texts(database, R"(SELECT "TotalCharge" || ' ' || "BalanceDue" FROM "Claim Form Table")"),
              std::vector<std::string>{"950000 950000"});

    // The claim file passes the guide check.
    const std::string claimFile = qv::test::readFileBytes(claims);
    ASSERT_EQ(claimFile.substr(0, 4), "ISA*") << output_;
    EXPECT_EQ(guide::check(claimFile, false), std::vector<std::string>{}) << claimFile;
    // What the wizard was given by Tab landed where it belongs: the practice, an organization,
    // with its address, tax ID and NPI.
    for (const char* segment : {"NM1*85*2*MAIN STREET CLINIC*****XX*1234567893~", "N3*1 MAIN ST~", "N4*COLUMBUS*OH*43215~",
                                "REF*EI*311234567~", "SV1*HC:97110:GP:KX*20*"}) {
        EXPECT_TRUE(has(claimFile, segment)) << segment << "\n" << claimFile;
    }
    EXPECT_EQ(texts(database, R"(SELECT "CompanyName" FROM "Contract Table")"), std::vector<std::string>{"Main Street Clinic"});

    // The claim form, on pre-printed forms (the form image is not printed): every word lies in
    // its box of the form drawing, which is the paper of such a form.
    const std::vector<Word> words = wordsOf(form, work());
    EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](const Word& w) { return w.text == "CARRIER"; }))
        << "the form image was printed";
    expectEveryWordInItsBox(words, formBoxes(fs::path(QV_QUORVIA_PROGRAM).parent_path() / "1500-05.svg"),
                            withClaimBoxes({
                                {"payer", "Acme Health PO Box 100 Dayton OH 45401"},
                                {"box1", "X"},
                                {"box1a", "W123456789"},
                                {"box2", "Quill Nora"},
                                {"box3", "05061948 X"},
                                {"box5", "12 Elm St Columbus OH 43215 614 555 0100"},
                                {"box6", "X"},
                                {"box7", "614 555 0111"},
                                {"box10a", "X"},
                                {"box10b", "X"},
                                {"box10c", "X"},
                            }));

    // The payer pays $66.00: the first line $50.00 with $20.00 written off and $5.00 the
    // patient's coinsurance, the second $16.00 with $4.00 written off, as billed with its
    // modifiers and its REF*6R.
    const fs::path remittance = work() / "payment.835";
    std::ofstream(remittance, std::ios::binary)
        << remittanceFor(claimFile, {{"50", {"CO*45*20", "PR*2*5"}}, {"16", {"CO*45*4"}}}, "95", "66", "5");

    // Applied while the patient is open in the main program: held back, and said so.
    const fs::path open = work() / "patient-open";
    const fs::path release = work() / "patient-release";
    const fs::path released = work() / "patient-released";
    const fs::path close = work() / "quorvia-close";
    qv::StartResult holder = qv::startProcess(
        {QV_QUORVIA_DAY_DRIVER, "hold", open.string(), release.string(), released.string(), close.string()}, {},
        {work() / "hold.txt", work() / "hold.txt"});
    ASSERT_TRUE(holder.started()) << holder.reason;
    ASSERT_TRUE(eventually([&] { return fs::exists(open) || !holder.process.isRunning(); }, std::chrono::seconds(120)))
        << qv::test::readFileBytes(work() / "hold.txt");
    ASSERT_TRUE(fs::exists(open)) << qv::test::readFileBytes(work() / "hold.txt");
    EXPECT_EQ(run({QV_EDISCOPE_DAY_DRIVER, remittance.string()}), 0) << output_;
    EXPECT_TRUE(has(output_, "message: Nothing was posted.")) << output_;
    EXPECT_TRUE(has(output_, "Claims held back, because their patient is open: 1")) << output_;
    EXPECT_TRUE(has(output_, "open in Quorvia on this workstation")) << output_;
    EXPECT_TRUE(has(output_, "press F2 (New Patient) or go to another patient")) << output_;
    EXPECT_FALSE(has(output_, "Import Complete")) << output_;
    EXPECT_EQ(texts(database, R"(SELECT count(*) || '' FROM "Billing Item Payments Table")"), std::vector<std::string>{"0"});
    // The clerk does what the message says: F2 in Quorvia, which stays open.
    std::ofstream(release) << "let go\n";
    ASSERT_TRUE(eventually([&] { return fs::exists(released) || !holder.process.isRunning(); }, std::chrono::seconds(120)))
        << qv::test::readFileBytes(work() / "hold.txt");
    ASSERT_TRUE(fs::exists(released)) << qv::test::readFileBytes(work() / "hold.txt");

    // Applied again: every line posted to the cent.
    EXPECT_EQ(run({QV_EDISCOPE_DAY_DRIVER, remittance.string()}), 0) << output_;
    EXPECT_TRUE(has(output_, "message: Import Complete.")) << output_;
    EXPECT_TRUE(has(output_, "Claims posted: 1")) << output_;
    std::ofstream(close) << "close\n";
    ASSERT_TRUE(holder.process.waitForExit(std::chrono::seconds(120))) << qv::test::readFileBytes(work() / "hold.txt");
    EXPECT_EQ(holder.process.exitCode(), 0) << qv::test::readFileBytes(work() / "hold.txt");
    EXPECT_EQ(texts(database, R"(SELECT b."CPT" || ' ' || p."PaymentClass" || ' ' || p."PaymentAmount" )"
                              R"(FROM "Billing Item Payments Table" AS p JOIN "Billing Item Table" AS b )"
                              R"(ON b."BillingItemID" = p."BillingItemFID" ORDER BY b."FromDate", p."PaymentID")"),
              (std::vector<std::string>{"99213 Insurance Pmt 500000", "99213 Contract Adj 200000",
                                        "97110 Insurance Pmt 160000", "97110 Contract Adj 40000"}));
    EXPECT_EQ(texts(database, R"(SELECT "CPT" || ' ' || "AmountPaid" || ' ' || "CurrencyCol2" || ' ' || "CurrencyCol3" )"
                              R"(FROM "Billing Item Table" ORDER BY "FromDate")"),
              (std::vector<std::string>{"99213 700000 500000 200000", "97110 200000 160000 40000"}));
    EXPECT_EQ(texts(database, R"(SELECT "TotalCharge" || ' ' || "AmountPaid" || ' ' || "BalanceDue" FROM "Claim Form Table")"),
              std::vector<std::string>{"950000 900000 50000"});

    // The payments report; a backup, restored into a new folder.
    const fs::path report = work() / "payments.pdf";
    const fs::path archive = work() / "backup.zip";
    // A folder not there yet, typed into the restore.
    const fs::path restored = work() / "restored";
    ASSERT_EQ(run({QV_QUORVIA_DAY_DRIVER, "close", report.string(), archive.string(), restored.string()}), 0) << output_;
    const std::string reportText = joined(wordsOf(report, work()));
    // By payment date: the services, on the first and the fifth, lie before the range.
    EXPECT_TRUE(has(reportText, "Payment@") && has(reportText, "03/10/2024@")) << reportText;
    EXPECT_TRUE(has(reportText, "Quill") || has(reportText, "QUILL")) << reportText;
    EXPECT_TRUE(has(reportText, "50.00")) << reportText;
    EXPECT_TRUE(has(reportText, "16.00")) << reportText;
    ASSERT_TRUE(fs::is_regular_file(restored / "QvData.mdb")) << output_;
    EXPECT_EQ(rowCounts(restored / "QvData.mdb"), rowCounts(database));
}

// The day's claim billed to the patient's other insurance, with every field of the patient page
// filled: the secondary payer's address, its insured in the insured's boxes and the primary
// insured with the primary payer in the other insured's, and every word in its box of the form.
TEST_F(BillingDay, ASecondaryClaimsFormHasEveryValueInItsBox) {
    const fs::path form = work() / "secondary.pdf";
    ASSERT_EQ(run({QV_QUORVIA_DAY_DRIVER, "secondary", form.string()}), 0) << output_;
    const std::vector<Word> words = wordsOf(form, work());
    expectEveryWordInItsBox(words, formBoxes(fs::path(QV_QUORVIA_PROGRAM).parent_path() / "1500-05.svg"),
                            withClaimBoxes({
                                {"payer", "Buckeye Mutual PO Box 200 Akron OH 44301"},
                                {"box1", "X"},
                                {"box1a", "BK5501"},
                                {"box2", "Quill Nora J"},
                                {"box3", "05061948 X"},
                                {"box4", "Quill Sam"},
                                {"box5", "12 Elm St Columbus OH 43215 614 555 0100"},
                                {"box6", "X"},
                                {"box7", "40 Oak Rd Dublin OH 43017 614 555 0111"},
                                {"box8", "X X"},
                                {"box9", "Quill Nora"},
                                {"box9a", "W123456789 GRP77"},
                                {"box9b", "05061948 X"},
                                {"box9c", "City Schools"},
                                {"box9d", "Acme Health"},   // no primary plan typed: the primary payer
                                {"box10a", "X"},
                                {"box10b", "X"},
                                {"box10c", "X"},
                                {"box10d", "LOCAL"},
                                {"box11", "BK55"},
                                {"box11a", "02031947 X"},
                                {"box11b", "Ohio Rail"},
                                {"box11c", "Buckeye Gold"},
                                {"box11d", "X"},
                                {"box12", "SIGNATURE ON FILE"},
                                {"box13", "SIGNATURE ON FILE"},
                            }));
}

// Two claims of the patient worked on by going between their tabs, never saved by hand: each
// change is in the database once another claim's tab is clicked, and the revenue code typed
// just before Electronic Claims is in the institutional claim file it writes.
TEST_F(BillingDay, ClaimWorkIsKeptAcrossTabsAndGoesIntoTheExport) {
    const fs::path claims = work() / "claims.txt";
    ASSERT_EQ(run({QV_QUORVIA_DAY_DRIVER, "tabs", claims.string()}), 0) << output_;
    const fs::path database = mainDatabase();
    // Each mistyped date was refused once: the date typed next replaced it, Del said nothing.
    EXPECT_EQ(occurrences(output_, "message: That is not a valid date!"), 2u) << output_;
    EXPECT_EQ(texts(database, R"(SELECT "CPT" || ' ' || "FromDate" || ' ' || "ToDate" FROM "Billing Item Table" )"
                              R"(ORDER BY "FromDate")"),
              (std::vector<std::string>{"99213 2024-03-01 2024-03-01", "97110 2024-03-05 2024-03-05",
                                        "97110 2024-03-08 2024-03-08"}));
    // The first claim: Bill Secondary ticked and Ready For EDI unticked, then the second's tab.
    // The second: its follow-up reference, then the first's tab; its revenue code, then Export,
    // which took it off the claims ready to go.
    EXPECT_EQ(texts(database, R"(SELECT date("dtmFirstClaimDate") || ' ' || "bBillSecondary" || ' ' || "bReadyForExport" )"
                              R"(|| ' ' || COALESCE("FollowUpReference", '-') FROM "Claim Form Table" ORDER BY "dtmFirstClaimDate")"),
              (std::vector<std::string>{"2024-03-01 1 0 -", "2024-03-08 0 0 CALLED ACME"}));
    EXPECT_EQ(texts(database, R"(SELECT COALESCE("ReservedLarge", '-') FROM "Billing Item Table" ORDER BY "FromDate")"),
              (std::vector<std::string>{"-", "-", "0420"}));
    const std::string claimFile = qv::test::readFileBytes(claims);
    ASSERT_EQ(claimFile.substr(0, 4), "ISA*") << output_;
    EXPECT_TRUE(has(claimFile, "SV2*0420*")) << claimFile;
    EXPECT_FALSE(has(output_, "has no revenue code")) << output_;
    EXPECT_EQ(texts(database, R"(SELECT date("dtmFirstClaimDate") FROM "Claim Form Table" WHERE "dtmExported" IS NOT NULL)"),
              std::vector<std::string>{"2024-03-08"});
}

}  // namespace
