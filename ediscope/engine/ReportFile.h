// A report or log file of the analyzer: Windows-1252 text lines ended by CR LF, created
// readable by its owner only (reports hold patient data), written through a large buffer that,
// once full, a thread of the file's own writes out while the next one fills.
#pragma once

#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>
#include <thread>

namespace ediscope {

class ReportFile {
public:
    ReportFile() = default;
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Creates the file anew (an earlier one in its place is replaced) with the mode 0600. Throws
    // std::system_error when it cannot be created or made private.
    void Create(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // Writes the pieces one after the other and CR LF after them; the texts are bytes already.
    void WriteLine(std::string_view text) { Append(text); EndLine(); }
    void WriteLine(std::string_view a, std::string_view b) { Append(a); Append(b); EndLine(); }
    void WriteLine(std::string_view a, std::string_view b, std::string_view c) {
        Append(a); Append(b); Append(c); EndLine();
    }
    template <class... More>
    void WriteLine(std::string_view a, std::string_view b, std::string_view c, std::string_view d, More... more) {
        Append(a); Append(b); Append(c); Append(d);
        (Append(std::string_view(more)), ...);
        EndLine();
    }

    // Writes what is buffered and closes the file. Safe to call twice.
    void Close();
    // The description of the first failed write, once; nullopt when none failed since.
    std::optional<std::string> TakeError();
    // True when any write to this file failed: its content is incomplete. A failed write is
    // known here once the buffer after it is handed over, or at Close.
    bool Failed() const { return failed_; }

private:
    // A report of many megabytes is written a few pieces to a line: a piece that fits is copied
    // here, inline, and the rest goes through AppendSlowly.
    void Append(std::string_view text) {
        if (text.size() < room_ - used_) {
            std::char_traits<char>::copy(buffer_.get() + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            AppendSlowly(text);
        }
    }
    void AppendSlowly(std::string_view text);
    void EndLine() { Append("\r\n"); }
    // The full buffer goes to the writer thread, which writes it while the next one is filled.
    void HandOff();
    void WriteOnWriterThread();
    // Until the writer is idle (its slot then belongs to the caller); takes up its failure.
    void AwaitWriter();
    void Fail(int error);

    int fd_ = -1;
    std::string path_;
    // Made on first use (most logs stay empty); room_ is 0 until then and while closed.
    std::unique_ptr<char[]> buffer_;
    std::size_t room_ = 0;
    std::size_t used_ = 0;
    bool failed_ = false;
    std::optional<std::string> pendingError_;

    // The writer, started when the first buffer is full (a small file never starts one): one
    // buffer in its slot, written while the next is filled; slotFree_ is held by whoever may put
    // a buffer there, slotFull_ tells the writer one is there.
    std::thread writer_;
    std::binary_semaphore slotFree_{1};
    std::binary_semaphore slotFull_{0};
    std::unique_ptr<char[]> slot_;
    std::size_t slotUsed_ = 0;
    bool stopping_ = false;
    int writerError_ = 0;  // errno of the writer's failed write, taken up by AwaitWriter
};

}  // namespace ediscope
