// Starts programs, and hands documents, folders, web and mail addresses to the desktop's
// opener; remembers the program (or opener) it last started so callers can wait for it.
//
// The owner window (lnghWnd) and the show style (eShowStyle) are accepted so that callers keep
// their arguments, and have no effect here: the desktop decides how a window appears.
// Nothing goes through a shell: parameters are split into an argument vector, and no
// environment variables are expanded in paths.
#pragma once

#include "platform/shell/ChildProcess.h"

#include <cstdint>
#include <string>

class CShellExecute {
public:
    // Every launch returns -1 on success, else one of the shell codes of ErrorText (2 file not
    // found, 3 path not found, 5 access denied, 8 out of memory, 11 not a runnable program,
    // 31 no program to open it with), or 0 after an unexpected error, which is also shown as
    // "Error: <number>. <description>" titled with the method's name.

    // Starts strProgram (searched in PATH when it holds no '/') with strParameters split by the
    // Windows command-line rules, in strStartIn (the current folder when empty), and tracks it.
    std::int32_t LaunchProgram(std::int32_t lnghWnd, const std::string& strProgram,
                               const std::string& strParameters, const std::string& strStartIn,
                               std::int32_t eShowStyle);
    // Opens an existing document with the desktop's opener, started in strStartIn, and tracks
    // the opener (which often ends as soon as it has handed the document on).
    std::int32_t LaunchDocument(std::int32_t lnghWnd, const std::string& strDocument,
                                const std::string& strStartIn, std::int32_t eShowStyle);
    // Opens an existing folder in the desktop's file manager.
    std::int32_t LaunchFolder(std::int32_t lnghWnd, const std::string& strFolder, std::int32_t eShowStyle);
    // The same as LaunchFolder: the desktop has one way of showing a folder.
    std::int32_t Explore(std::int32_t lnghWnd, const std::string& strFolder, std::int32_t eShowStyle);
    // Hands the address, unchanged, to the desktop. Only http:, https: and mailto: addresses
    // are opened; any other (file:, a program's own scheme) is refused with 5.
    std::int32_t LaunchURL(std::int32_t lnghWnd, const std::string& strURL, std::int32_t eShowStyle);
    // Opens a new mail to "mailto:" followed by strAddress, in which characters that would
    // start a query or header ("?", "&", "#", blanks...) are percent-encoded.
    std::int32_t LaunchEmail(std::int32_t lnghWnd, const std::string& strAddress, std::int32_t eShowStyle);
    // Hands an existing document to the print command.
    std::int32_t PrintDocument(std::int32_t lnghWnd, const std::string& strDocument);

    // True only while the program of the last LaunchProgram or LaunchDocument runs; false
    // before any launch, after a failed one and after any other kind of launch.
    bool StillExecuting();

    // The text a results window shows for a failed launch's code ("File not found"...,
    // "Unknown error").
    static std::string ErrorText(std::int32_t code);
    // The shell code for a failed start (0 for an error of no known class).
    static std::int32_t ShellCode(qv::StartError error);

private:
    void Forget();

    std::int32_t m_lastLaunchCode = 0;
    qv::ChildProcess m_process;
};
