/*
 * Runs the zip layer end to end on real files, each test in a temporary folder of its own. Most
 * tests build an archive with Writer or with libzip directly, open it with Reader, extract members
 * and compare the bytes with what went in. DeflatedData takes a longer path: pieces go into a
 * scratch file, finish() ends them, Writer takes them over and Reader must give the same data
 * back. The refusals are tested too: existing targets, missing input, a byte cap that is passed
 * and files that are no archive.
 */
#include "platform/zip/Zip.h"

#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// An archive built by libzip directly, so the reader is checked against another writer.
void makeArchive(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& members) {
    int error = 0;
    // ZIP_TRUNCATE drops whatever an existing file at the path held, so the archive has only the
    // members given.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT leaves only this helper. The calling test runs on and then fails at its own
    // open.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : members) {
        // A name ending in '/' becomes a folder entry, and the data paired with it is ignored.
        if (!name.empty() && name.back() == '/') {
            zip_dir_add(archive, name.c_str(), 0);
            continue;
        }
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so members must live until then; a list passed as a temporary does, as it
        // lasts for the whole call.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, 0), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

}  // namespace

TEST(Zip, WriterArchiveReadsBackThroughReader) {
    qv::test::TempFolder folder;
    writeText(folder.file("claims.txt"), "ISA*00~");
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.create(folder.file("claims.zip")).ok());
    ASSERT_TRUE(writer.addFile(folder.file("claims.txt"), "claims.txt").ok());
    double last = 0;
    ASSERT_TRUE(writer.close([&](double done) { last = done; }).ok());
    // The last fraction heard must be exactly 1, so a caller's progress display reaches its end.
    EXPECT_DOUBLE_EQ(last, 1.0);

    qv::zip::Reader reader;
    ASSERT_TRUE(reader.open(folder.file("claims.zip")));
    const auto members = reader.members();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, "claims.txt");
    EXPECT_EQ(members[0].size, 7u);
    std::uint64_t total = 0;
    ASSERT_TRUE(reader.extract(members[0], folder.file("out"), total, 1000, true).ok());
    EXPECT_EQ(qv::test::readFileBytes(folder.file("out")), "ISA*00~");
    EXPECT_EQ(total, 7u);
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("out").c_str(), &info), 0);
    // The mask strips the file type bits from st_mode, leaving the permissions: read and write for
    // the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Data deflated piece by piece, pieces on threads of their own, reads back as one member; what was
// appended before a start over is gone.
TEST(Zip, DeflatedDataReadsBackWholeAfterStartingOver) {
    qv::test::TempFolder folder;
    std::string data;
    // Just over 3 MiB of repetitive text: large enough for many pieces, and regular enough to
    // shrink well below the quarter checked further down.
    for (int i = 0; data.size() < (std::size_t{3} << 20); ++i) data += "claim " + std::to_string(i % 977) + " line " + std::to_string(i) + "~";
    qv::zip::DeflatedData deflated;
    ASSERT_TRUE(deflated.create(folder.file("scratch"), 1).ok());
    EXPECT_EQ(fs::status(folder.file("scratch")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // These 1004 bytes must vanish with startOver(). If any stayed, the size and the content
    // compared at the end would differ.
    ASSERT_TRUE(deflated.append("torn", 4).ok());
    ASSERT_TRUE(deflated.append(data.data(), 1000).ok());
    ASSERT_TRUE(deflated.startOver().ok());
    // Pieces of uneven sizes, some smaller than the window a piece takes from the one before.
    for (std::size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece * 7 % 900001 + 1) {
        // The piece sizes run 1, 8, 57, 400, 2801, 19608, 137257, then 60799, as 137257 * 7 wraps
        // at 900001. std::min cuts the last piece to what is left of the data.
        ASSERT_TRUE(deflated.append(data.data() + at, std::min(piece, data.size() - at)).ok());
    }
    ASSERT_TRUE(deflated.finish().ok());
    EXPECT_FALSE(deflated.append("late", 4).ok());

    qv::zip::Writer writer;
    ASSERT_TRUE(writer.create(folder.file("backup.zip")).ok());
    ASSERT_TRUE(writer.addDeflated(deflated, "QvData.mdb").ok());
    ASSERT_TRUE(writer.close().ok());
    qv::zip::Reader reader;
    ASSERT_TRUE(reader.open(folder.file("backup.zip")));
    const auto members = reader.members();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].size, data.size());
    EXPECT_LT(members[0].compressedSize, data.size() / 4);
    std::uint64_t total = 0;
    // The cap equals the member's size: reaching the cap is allowed, only passing it stops the
    // extraction.
    ASSERT_TRUE(reader.extract(members[0], folder.file("out"), total, data.size(), false).ok());
    // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of text as EXPECT_EQ
    // would.
    EXPECT_TRUE(qv::test::readFileBytes(folder.file("out")) == data);

    qv::zip::DeflatedData taken;
    // The first object's scratch file is still there, and create() must refuse it instead of
    // writing over it.
    EXPECT_EQ(taken.create(folder.file("scratch"), 1).code, qv::zip::CodeTempOpen());
}

// A start over after deflated data reached the scratch file: the file keeps none of it, and the
// member holds only what came after.
TEST(Zip, DeflatedDataStartingOverLeavesNothingOfTheDataBefore) {
    qv::test::TempFolder folder;
    // Bytes deflate cannot shrink, so that the scratch file holds much of them before the start over.
    std::string noise(std::size_t{2} << 20, '\0');
    // A fixed seed gives the same bytes on each run. The unsigned arithmetic wraps at 32 bits by
    // definition.
    std::uint32_t seed = 12345;
    for (char& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // cycles, which deflate could shrink.
        byte = static_cast<char>(seed >> 24);
    }
    qv::zip::DeflatedData deflated;
    ASSERT_TRUE(deflated.create(folder.file("scratch"), 1).ok());
    // Four pieces of 524288 bytes each.
    for (std::size_t at = 0; at < noise.size(); at += noise.size() / 4) {
        ASSERT_TRUE(deflated.append(noise.data() + at, noise.size() / 4).ok());
    }
    // More than one piece's worth must be on disk before finish(), or the start over would have
    // nothing to remove from the file.
    ASSERT_GT(fs::file_size(folder.file("scratch")), noise.size() / 4);
    ASSERT_TRUE(deflated.startOver().ok());
    // The file is emptied by startOver() itself, not later by finish().
    EXPECT_EQ(fs::file_size(folder.file("scratch")), 0u);
    const std::string after = "ISA*00*after the commit~";
    ASSERT_TRUE(deflated.append(after.data(), after.size()).ok());
    ASSERT_TRUE(deflated.finish().ok());
    // The 24 bytes of text plus deflate's small overhead stay under 64; any remnant of the noise
    // would show here.
    EXPECT_LT(fs::file_size(folder.file("scratch")), 64u);

    qv::zip::Writer writer;
    ASSERT_TRUE(writer.create(folder.file("backup.zip")).ok());
    ASSERT_TRUE(writer.addDeflated(deflated, "QvData.mdb").ok());
    ASSERT_TRUE(writer.close().ok());
    EXPECT_LT(fs::file_size(folder.file("backup.zip")), 512u);
    qv::zip::Reader reader;
    ASSERT_TRUE(reader.open(folder.file("backup.zip")));
    const auto members = reader.members();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].size, after.size());
    std::uint64_t total = 0;
    ASSERT_TRUE(reader.extract(members[0], folder.file("out"), total, noise.size(), false).ok());
    EXPECT_EQ(qv::test::readFileBytes(folder.file("out")), after);
}

TEST(Zip, CreateRefusesAnExistingFileAndAMissingFileFailsAtClose) {
    qv::test::TempFolder folder;
    writeText(folder.file("taken.zip"), "old");
    qv::zip::Writer taken;
    EXPECT_FALSE(taken.create(folder.file("taken.zip")).ok());
    EXPECT_EQ(qv::test::readFileBytes(folder.file("taken.zip")), "old");

    qv::zip::Writer writer;
    ASSERT_TRUE(writer.create(folder.file("new.zip")).ok());
    const qv::zip::Status added = writer.addFile(folder.file("missing.txt"), "missing.txt");
    // The missing file may be noticed when it is added or only when the archive is written. Either
    // is accepted, as long as one of them fails with a text.
    const qv::zip::Status closed = added.ok() ? writer.close() : added;
    EXPECT_FALSE(closed.ok());
    EXPECT_FALSE(closed.text.empty());
    // A failed close leaves no partial archive at the target.
    EXPECT_FALSE(fs::exists(folder.file("new.zip")));
}

TEST(Zip, MembersTellFoldersAndExtractionStopsAtTheCap) {
    qv::test::TempFolder folder;
    makeArchive(folder.file("a.zip"), {{"sub/", ""}, {"sub/one.txt", std::string(100, 'a')}, {"two.txt", "bb"}});
    qv::zip::Reader reader;
    ASSERT_TRUE(reader.open(folder.file("a.zip")));
    const auto members = reader.members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_TRUE(members[0].folder);
    EXPECT_FALSE(members[1].folder);
    EXPECT_FALSE(members[1].symbolicLink);

    std::uint64_t total = 0;
    // The member holds 100 bytes, so a cap of 50 is passed part way through.
    const qv::zip::Status capped = reader.extract(members[1], folder.file("one"), total, 50, false);
    EXPECT_EQ(capped.code, qv::zip::CodeInconsistent());
    // The cap counts across members.
    total = 0;
    // 100 bytes fit under the cap of 101. The running total is kept, so the next member's 2 bytes
    // would make 102 and are refused, though they would fit alone.
    ASSERT_TRUE(reader.extract(members[1], folder.file("one-b"), total, 101, false).ok());
    EXPECT_FALSE(reader.extract(members[2], folder.file("two"), total, 101, false).ok());
    // An existing target is never written through.
    writeText(folder.file("held"), "keep");
    total = 0;
    EXPECT_EQ(reader.extract(members[2], folder.file("held"), total, 1000, false).code, qv::zip::CodeOpen());
    EXPECT_EQ(qv::test::readFileBytes(folder.file("held")), "keep");
}

TEST(Zip, OpenNamesWhyAFileIsNoArchive) {
    qv::test::TempFolder folder;
    writeText(folder.file("plain.txt"), "not a zip archive at all");
    qv::zip::Reader reader;
    EXPECT_FALSE(reader.open(folder.file("plain.txt")));
    EXPECT_NE(reader.status().code, 0);
    EXPECT_EQ(reader.status().text, qv::zip::ErrorText(reader.status().code));
    // The same reader is opened again after a failure, and with no archive open members() gives an
    // empty list.
    EXPECT_FALSE(reader.open(folder.file("absent.zip")));
    EXPECT_TRUE(reader.members().empty());
}

TEST(Zip, PrivateFolderIsOwnerOnlyAndGoesAway) {
    qv::test::TempFolder parent;
    fs::path made;
    {
        qv::zip::PrivateFolder folder(parent.path(), "work-");
        ASSERT_TRUE(folder.made());
        made = folder.path();
        // With a file inside, the removal has to be recursive to succeed.
        writeText(made / "f", "x");
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    // The inner block has ended, so the destructor alone must have removed the folder.
    EXPECT_FALSE(fs::exists(made));
    qv::zip::PrivateFolder missing(parent.file("no-such-folder"), "work-");
    EXPECT_FALSE(missing.made());
    EXPECT_NE(missing.error(), 0);
}
