// Reads the outside text files of an import (import files and format files) line by line.
// A file is UTF-8 when all of its bytes are (a BOM dropped), else Windows-1252; either way
// the lines come out as UTF-8, so positions that count characters keep the byte positions of
// a single-byte file. NUL bytes and UTF-16 are refused before the first line is handed out.
// Every line ends where it ends: at LF, CR LF or CR alone, each line by its own end, so a file
// edited on two systems (some lines CR LF, others LF) comes apart into the lines it shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

class ImportFile {
public:
    // ImportError 53 when the file cannot be opened, 75 when it holds NUL bytes or UTF-16.
    explicit ImportFile(const std::filesystem::path& path);

    // The next line without its end; false at the end of the file.
    bool ReadLine(std::string& line);
    // True once every line has been read.
    bool AtEnd();
    bool IsUtf8() const { return utf8_; }
    // Bytes read so far and in all, for progress.
    std::uint64_t BytesRead() const { return bytesRead_; }
    std::uint64_t Size() const { return size_; }

private:
    int NextByte();
    int PeekByte();

    std::ifstream in_;
    bool utf8_ = true;
    std::uint64_t bytesRead_ = 0;
    std::uint64_t size_ = 0;
};
