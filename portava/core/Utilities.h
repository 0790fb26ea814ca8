// Portava's small file, folder, text and time routines, on "/" paths. Routines that handle
// their own failure show "Error: <number>. <description>" titled with their name and give
// their neutral result; the others say how they fail.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Utilities {

// The longest text an activity box takes.
inline constexpr std::size_t MaxBoxCharacters = 32767;

// Makes at most the first 32,767 characters of the file the box's whole text; each of
// `masked` (texts never to be shown, such as a password) is replaced by asterisks first. Text
// that is not UTF-8 is read as Windows-1252. On failure the box keeps its text: false.
bool TextBoxFromDisk(std::string& box, const std::filesystem::path& file,
                     const std::vector<std::string>& masked = {});
// Creates every missing level of `folder` (owner-only, as they hold claims and remittances).
// Throws std::system_error when the folder does not exist afterwards.
void CreateDirectoryPath(const std::filesystem::path& folder);
bool DirExists(const std::filesystem::path& folder);
// Bytes equal to 12 (form feed); 0 when the file cannot be read.
std::int32_t CountFormFeeds(const std::filesystem::path& file);
// Stamps the last-access time (and, when asked, the last-write time) with the current time.
// The access time always ends up in a later second than the last write, so a report opened in
// the second it arrived no longer reads as unopened. Changes nothing on a file it cannot reach.
void TouchFile(const std::filesystem::path& file, bool alsoLastWrite = false);
// Moves the file into `folder` under its own name, never replacing a file there; across file
// systems the source goes only after a complete copy. False after the error box.
bool MoveFile(const std::filesystem::path& file, const std::filesystem::path& folder);
// Gives `from` the name `to` unless `to` exists (errno EEXIST then); errno set on failure.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies byte for byte; an existing destination is replaced whole, and only once the copy is
// complete. False after the error box.
bool CopyFile(const std::filesystem::path& source, const std::filesystem::path& destination);
// The text after the last "/", and the text up to and including it.
std::string GetNamePart(std::string_view path);
std::string GetPathPart(std::string_view path);
// Over Windows-1252 bytes: the first character, lower-cased, is a-z or 224-255; is 0-9.
// An empty text gives the error box and false.
bool IsCharLetter(std::string_view text);
bool IsCharNumeric(std::string_view text);
// Overlapping hits count; letter case counts.
std::int32_t CountOccurrences(std::string_view text, std::string_view find);

}  // namespace Utilities

namespace modAPIFilesAndPaths {

enum TimeKind { Creation = 0, LastAccess = 1, LastWrite = 2 };

// The file's time of that kind in whole seconds; the creation time is the birth time where
// the file system keeps one, else the last-write time. nullopt (the zero date) when it cannot
// be read or the kind is unknown.
std::optional<std::time_t> GetFileTime(const std::filesystem::path& file, int kind);
// Sets the last-access or last-write time. Linux cannot set a creation time: that kind, like
// an unknown one, changes nothing.
void SetFileTime(const std::filesystem::path& file, std::time_t time, int kind);
// The system's general date and time text of the local time then in force ("1/2/2003 1:45:00 PM").
std::string GeneralDate(std::time_t time);
// "yyyymmddHHMMSS" of the local time, whose text order is time order.
std::string SortableDate(std::time_t time);

}  // namespace modAPIFilesAndPaths
