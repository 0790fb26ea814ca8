// CFileDialog: the open and save file dialogs with the properties the programs set (title,
// filter pairs "Text (*.txt)|*.txt|...", default extension, start folder, preset name, option
// bits) and the chosen path and name read back afterwards. Qt's own dialog, not the desktop's,
// so that it behaves the same everywhere and can be driven in tests.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

class CFileDialog {
public:
    // Option bits the dialog honours, as the programs pass them.
    static constexpr std::int32_t AllowMultiSelect = 0x200;
    static constexpr std::int32_t FileMustExist = 0x1000;
    static constexpr std::int32_t OverwritePrompt = 0x2;

    std::string DefaultExt;
    std::string DialogTitle;
    std::string FileName;
    std::string FileTitle;
    std::string Filter;
    std::int16_t FilterIndex = 0;   // from 1; 0 is the first pair too
    std::int32_t Flags = 0;
    QPointer<QWidget> hWndParent;   // the owner window
    std::string InitialDir;
    std::int16_t MaxFileSize = 260;

    // Shows the dialog modally (open or save); true when the user chose a file, FileName and
    // FileTitle then holding the choice. A preset name longer than MaxFileSize is refused with
    // a message titled "Show" and no dialog.
    bool Show(bool open);

    // The buffer text up to its first pair of NULs, inner NULs as blanks; unchanged without a pair.
    static std::string TrimNulls(const std::string& text);

    // Qt's name filters for a filter text ("All Files (*.*)|*.*" gives "All Files (*)").
    static QStringList NameFilters(const std::string& filter);
};
