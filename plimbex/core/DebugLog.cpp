// The debug log is written in UTF-8 with CR LF line ends; a single-byte code page cannot hold
// every name a company file may contain.
#include "plimbex/core/DebugLog.h"

#include "plimbex/core/Session.h"
#include "platform/db/PrivateWrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace plimbex {
namespace {

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The log holds the requests and responses, customers (patients) included: owner-only, and
// never written through a symbolic link or into another account's file. It is a record to read
// after the fact, not data to keep through a power cut, and the claim transfer starts a new one
// around each invoice commit: the last log is removed and a new file made, with no disk sync.
// (A synced replacement cost two syncs an invoice; emptying the file in place makes ext4 write
// its blocks out first, about 2 ms a start.)
bool writeFile(const std::string& path, std::string_view line, bool truncate) {
    if (truncate) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0) {
            // A link, a folder or another account's file is left as it is.
            if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) return false;
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
        }
    }
    int fd = qv::openPrivateAppend(path);
    if (fd < 0) return false;
    bool ok = writeAll(fd, line) && writeAll(fd, "\r\n");
    return ::close(fd) == 0 && ok;
}

std::string removeAll(std::string text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

// A received payment's card block (number, expiry, holder, authorisation) goes whole.
constexpr std::array<const char*, 8> kSecretElements = {
    "CreditCardNumber", "SSN", "SIN", "NiNumber", "VendorTaxIdent", "EIN", "PagerPIN", "CreditCardTxnInfo"};

constexpr std::array<const char*, 12> kStrippedTexts = {
    "<?xml version=\"1.0\" ?>",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 2.0//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD CA2.0//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD CA3.0//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 2.1//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 3.0//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 4.0//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 4.1//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 5.0//EN' >",
    "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 6.0//EN' >",
};

}  // namespace

std::string MaskSecrets(std::string_view xml) {
    std::string out(xml);
    for (const char* name : kSecretElements) {
        std::string open = std::string("<") + name + ">";
        std::string close = std::string("</") + name + ">";
        for (std::size_t at = out.find(open); at != std::string::npos; at = out.find(open, at)) {
            std::size_t start = at + open.size();
            std::size_t end = out.find(close, start);
            // A text cut off inside the element is masked to its end.
            std::size_t length = (end == std::string::npos ? out.size() : end) - start;
            if (length > 0) out.replace(start, length, "****");
            at = start;
        }
    }
    return out;
}

bool StartDebugLog(const std::string& path, const DebugLogHeader& header) {
    std::string company = header.companyPath;
    for (char& c : company)
        if (c == '&') c = '+';
    std::string line = "<PlimbexLog CompanyPath=\"" + company + "\" qbXMLVersion=\"" + header.qbXMLVersion +
                       "\" ProductName=\"" + header.productName + "\" MajorVersion=\"" + header.majorVersion +
                       "\" MinorVersion = \"" + header.minorVersion + "\" PlimbexVersion=\"" +
                       header.plimbexVersion + "\">";
    return writeFile(path, line, true);
}

bool EndDebugLog(const std::string& path) { return writeFile(path, "</PlimbexLog>", false); }

void WriteDebugLog(std::string_view entry) {
    const std::string& path = session().debugLogPath;
    if (path.empty()) return;
    std::string text(entry);
    for (const char* stripped : kStrippedTexts) text = removeAll(std::move(text), stripped);
    writeFile(path, MaskSecrets(text), false);
}

}  // namespace plimbex
