// The template files of the notes dialog (".qvn") and the claim templates' load dialog: the one
// folder both save into and list from, the names a file may take, and the writing of a note.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Defaults/"Memorized Claims Path" taken as a folder whether or not it ends in a separator, or
// the database's folder when the setting is empty; with a trailing '/'.
std::string TemplateFolder();

// The file of a template in folder; nullopt for a name that is empty, holds '/' or '\\', or is
// "." or "..", which would leave the folder.
std::optional<std::filesystem::path> TemplateFile(const std::string& folder, std::string_view name,
                                                  std::string_view extension);

// Every line break (CR LF, LF or CR) as CR LF, the form notes are stored and exchanged in.
std::string NoteWithCrLf(std::string_view text);
// Every line break as LF, the form the note editor works with.
std::string NoteWithLf(std::string_view text);

// Writes the note as a template file (CR LF line breaks, Windows-1252, one archived string),
// replacing a file of that name only once the new one is complete. False when it cannot be written.
bool WriteNoteTemplate(const std::filesystem::path& file, std::string_view note);
