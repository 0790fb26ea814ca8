// Program, document, folder, address and print launches through argument vectors.
#include "shared/ShellExecute.h"

#include "platform/messages/MessageService.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/types/TextScan.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// A started launch gets an instance code above 32, as the shell gave; callers only compare it.
constexpr std::int32_t LaunchedCode = 42;
// What callers receive on success. It can't collide with a failure, since ShellCode returns 0 or a
// positive number.
constexpr std::int32_t Succeeded = -1;
constexpr std::int32_t FileNotFound = 2;
constexpr std::int32_t AccessDenied = 5;

using qv::textscan::startsWithIgnoringCase;

// The schemes a browser or mail program handles. Others may name local files or programs'
// own handlers, which an address from a record or a download must not reach.
bool isOpenableAddress(std::string_view address) {
    return startsWithIgnoringCase(address, "http://") || startsWithIgnoringCase(address, "https://") ||
           startsWithIgnoringCase(address, "mailto:");
}

// Keeps what an address may hold (RFC 6068); everything else, "?" and "&" above all, which
// would add headers such as attachments to the mail, is percent-encoded.
std::string encodeMailAddress(std::string_view address) {
    // "%" is not in this list, so an address that is already encoded is encoded again: "a%20b"
    // becomes "a%2520b".
    static constexpr std::string_view kept = "-._~!$'()*+,;:@";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : address) {
        // char may be signed; without the unsigned copy a UTF-8 byte such as 0xC3 could give a
        // negative index into hex. Each byte is encoded on its own, so "é" (C3 A9) becomes
        // "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alphanumeric || kept.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        }
    }
    return encoded;
}

// The code for a path that must exist, 0 when it does. The path is made absolute so that it
// reaches the opener as a path, never as an option or an address.
std::int32_t existingPath(const std::string& text, std::filesystem::path& absolute) {
    if (text.empty()) {
        return FileNotFound;
    }
    // A relative path is resolved against this process's current folder, not against the
    // strStartIn a caller passes. In /home/u, "-x.pdf" becomes "/home/u/-x.pdf".
    absolute = std::filesystem::absolute(text);
    const qv::StartError missing = qv::missingPathError(absolute);
    return missing == qv::StartError::None ? 0 : CShellExecute::ShellCode(missing);
}

// Launches that are not tracked: the opener or print command is left to finish on its own.
std::int32_t untracked(qv::StartResult result) {
    // Only the outcome is used. m_process stays as Forget left it, so StillExecuting answers false
    // after these launches.
    return result.started() ? Succeeded : CShellExecute::ShellCode(result.error);
}

}  // namespace

// Must run first in each launch. Otherwise a launch that fails, or one that is not tracked, would
// leave the previous program in m_process and StillExecuting would go on reporting it.
void CShellExecute::Forget() {
    m_lastLaunchCode = 0;
    m_process = qv::ChildProcess();
}

std::int32_t CShellExecute::LaunchProgram(std::int32_t, const std::string& strProgram,
                                          const std::string& strParameters, const std::string& strStartIn,
                                          std::int32_t) {
    try {
        Forget();
        if (strProgram.empty()) {
            m_lastLaunchCode = FileNotFound;
            return m_lastLaunchCode;
        }
        // The program is its own element and is never split, so a path with blanks stays whole:
        // "/opt/my app/run" with parameters a "b c" gives three elements, the last being b c.
        std::vector<std::string> arguments{strProgram};
        for (std::string& parameter : qv::splitArguments(strParameters)) {
            arguments.push_back(std::move(parameter));
        }
        qv::StartResult result = qv::startProcess(arguments, strStartIn);
        if (!result.started()) {
            m_lastLaunchCode = ShellCode(result.error);
            return m_lastLaunchCode;
        }
        // Success has two numbers: 42 is kept here for StillExecuting, which needs it to be
        // nonzero, while the caller gets -1.
        m_lastLaunchCode = LaunchedCode;
        m_process = std::move(result.process);
        return Succeeded;
    } catch (const std::exception& error) {
        qv::showMemberError("LaunchProgram", error);
        return 0;
    }
}

std::int32_t CShellExecute::LaunchDocument(std::int32_t, const std::string& strDocument,
                                           const std::string& strStartIn, std::int32_t) {
    try {
        Forget();
        std::filesystem::path document;
        if (const std::int32_t code = existingPath(strDocument, document); code != 0) {
            m_lastLaunchCode = code;
            return m_lastLaunchCode;
        }
        // strStartIn serves only as the opener's folder; the document is already absolute and does
        // not depend on it.
        qv::StartResult result = qv::openWithDesktop(document.string(), strStartIn);
        if (!result.started()) {
            m_lastLaunchCode = ShellCode(result.error);
            return m_lastLaunchCode;
        }
        m_lastLaunchCode = LaunchedCode;
        m_process = std::move(result.process);
        return Succeeded;
    } catch (const std::exception& error) {
        qv::showMemberError("LaunchDocument", error);
        return 0;
    }
}

std::int32_t CShellExecute::LaunchFolder(std::int32_t, const std::string& strFolder, std::int32_t) {
    try {
        Forget();
        std::filesystem::path folder;
        // The code is returned but not stored: m_lastLaunchCode keeps the 0 set by Forget, unlike
        // in LaunchProgram and LaunchDocument.
        if (const std::int32_t code = existingPath(strFolder, folder); code != 0) {
            return code;
        }
        return untracked(qv::openWithDesktop(folder.string()));
    } catch (const std::exception& error) {
        qv::showMemberError("LaunchFolder", error);
        return 0;
    }
}

std::int32_t CShellExecute::Explore(std::int32_t lnghWnd, const std::string& strFolder, std::int32_t eShowStyle) {
    // An unexpected error is shown under the title "LaunchFolder", because the handler is there.
    return LaunchFolder(lnghWnd, strFolder, eShowStyle);
}

std::int32_t CShellExecute::LaunchURL(std::int32_t, const std::string& strURL, std::int32_t) {
    try {
        Forget();
        if (strURL.empty()) {
            return FileNotFound;
        }
        if (!isOpenableAddress(strURL)) {
            return AccessDenied;
        }
        return untracked(qv::openWithDesktop(strURL));
    } catch (const std::exception& error) {
        qv::showMemberError("LaunchURL", error);
        return 0;
    }
}

std::int32_t CShellExecute::LaunchEmail(std::int32_t, const std::string& strAddress, std::int32_t) {
    try {
        Forget();
        // The scheme is fixed here, so isOpenableAddress is not consulted. "a?cc=b" becomes
        // "mailto:a%3Fcc%3Db", one odd recipient instead of an added header. An empty address is
        // not refused and gives a bare "mailto:".
        return untracked(qv::openWithDesktop("mailto:" + encodeMailAddress(strAddress)));
    } catch (const std::exception& error) {
        qv::showMemberError("LaunchEmail", error);
        return 0;
    }
}

std::int32_t CShellExecute::PrintDocument(std::int32_t, const std::string& strDocument) {
    try {
        Forget();
        std::filesystem::path document;
        if (const std::int32_t code = existingPath(strDocument, document); code != 0) {
            return code;
        }
        return untracked(qv::printDocument(document));
    } catch (const std::exception& error) {
        qv::showMemberError("PrintDocument", error);
        return 0;
    }
}

bool CShellExecute::StillExecuting() {
    try {
        // The order matters: isRunning is asked only of a valid process, so before any launch the
        // answer comes from the first test alone.
        return m_lastLaunchCode != 0 && m_process.valid() && m_process.isRunning();
    } catch (const std::exception& error) {
        qv::showMemberError("StillExecuting", error);
        return false;
    }
}

// Covers more codes than ShellCode produces: 26 to 30 and 32 have texts but do not come from it.
// Both 0 and -1 read "Unknown error", so callers should check for success before asking.
std::string CShellExecute::ErrorText(std::int32_t code) {
    switch (code) {
    case 2: return "File not found";
    case 3: return "Path not found";
    case 5: return "Access denied";
    case 8: return "Out of memory";
    case 11: return "Invalid EXE file or error in EXE image";
    case 26: return "A sharing violation occurred";
    case 27: return "Incomplete or invalid file association";
    case 28: return "DDE Time out";
    case 29: return "DDE transaction failed";
    case 30: return "DDE busy";
    case 31: return "No association for file extension";
    case 32: return "DLL not found";
    default: return "Unknown error";
    }
}

// The numbers must stay in step with the cases of ErrorText, or a failure gets the wrong text.
// With no default label a compiler can warn when StartError gains a member; the last return serves
// values outside the enumeration.
std::int32_t CShellExecute::ShellCode(qv::StartError error) {
    switch (error) {
    case qv::StartError::FileNotFound: return 2;
    case qv::StartError::PathNotFound: return 3;
    case qv::StartError::AccessDenied: return 5;
    case qv::StartError::OutOfMemory: return 8;
    case qv::StartError::InvalidExecutable: return 11;
    case qv::StartError::NoOpener: return 31;
    case qv::StartError::None:
    case qv::StartError::Other: return 0;
    }
    return 0;
}
