// The terminal window's screen: what arrives from the line drawn through libvterm as a VT 100,
// as a PC ANSI screen (the bytes above 127 are code page 437's glyphs) or, with no emulation, as
// plain text; typed keys become the bytes the emulation sends down the line.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

class CTerminalScreen : public QWidget {
    Q_OBJECT
public:
    // The emulation numbers the profile keeps.
    static constexpr int NoEmulation = 0;
    static constexpr int PcAnsi = 2;
    static constexpr int Vt100 = 4;
    static constexpr int Rows = 24;
    static constexpr int Columns = 80;

    explicit CTerminalScreen(QWidget* parent = nullptr);
    ~CTerminalScreen() override;

    // Any number but 0 and 2 is VT 100.
    void setEmulation(int emulation);
    int emulation() const { return emulation_; }
    void feed(std::string_view bytes);
    // The screen's rows, trailing blanks cut, UTF-8, joined by CR LF; blank rows at the end left out.
    std::string text() const;

    // The bytes a typed key sends.
    std::function<void(const std::string&)> onKeys;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    static void output(const char* bytes, std::size_t length, void* self);
    void send(std::string bytes);

    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int emulation_ = Vt100;
    std::string typed_;
};

// The Unicode character of a code page 437 byte (the printable ASCII bytes are themselves).
char32_t Cp437Glyph(unsigned char byte);
