// The terminal's screen: the line drawn through libvterm as VT 100, PC ANSI or plain text, and keys turned
// into bytes.
#include "quorvia/edi/ui/TerminalScreen.h"

#include <vterm.h>

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>

#include <array>
#include <optional>
#include <vector>

namespace {

// Code page 437's upper half as the PC's screen font draws it.
constexpr std::array<char16_t, 128> Cp437Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Writes one code point as one to four UTF-8 bytes. 0xE9 takes the two-byte form: 0xE9 >> 6 is 3,
// giving 0xC3, and the low six bits, 0x29, give 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The byte a typed character is sent as: code page 437 on a PC ANSI line, Latin-1 otherwise;
// nothing when the line's character set has no such character.
std::optional<char> lineByte(char32_t c, int emulation) {
    if (c < 0x80) return static_cast<char>(c);
    if (emulation == CTerminalScreen::PcAnsi) {
        // Searches the display table backwards, from character to position. 0x00E9 is found at
        // index 2 and goes out as 0x82, while on a VT 100 line the same character goes out as
        // 0xE9.
        for (std::size_t i = 0; i < Cp437Upper.size(); ++i) {
            if (Cp437Upper[i] == c) return static_cast<char>(0x80 + i);
        }
        return std::nullopt;
    }
    // 0x80 to 0x9F are control codes in Latin-1, not printable characters, so they are refused.
    if (c >= 0xA0 && c <= 0xFF) return static_cast<char>(c);
    return std::nullopt;
}

int damaged(VTermRect, void* self) {
    // The damaged rectangle is ignored and the whole widget is repainted; Qt merges repeated
    // update() calls into one paint.
    static_cast<CTerminalScreen*>(self)->update();
    return 1;
}

int cursorMoved(VTermPos, VTermPos, int, void* self) {
    // The cursor is drawn as an inverted cell in paintEvent, so a move needs a repaint even when
    // no text changed.
    static_cast<CTerminalScreen*>(self)->update();
    return 1;
}

// The entries go by position in libvterm's struct. With no scrollback callbacks, lines that scroll
// off the top are lost, and with no bell callback a bell is silent. libvterm keeps the pointer, so
// the table must outlive every screen.
const VTermScreenCallbacks ScreenCallbacks = {damaged, nullptr, cursorMoved, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

char32_t Cp437Glyph(unsigned char byte) {
    // Taking an unsigned char keeps this index within 0 to 127. Codes below 0x7F pass unchanged,
    // so ESC and the line controls still act in PC ANSI mode.
    if (byte >= 0x80) return Cp437Upper[byte - 0x80];
    if (byte == 0x7F) return 0x2302;
    return byte;
}

CTerminalScreen::CTerminalScreen(QWidget* parent) : QWidget(parent) {
    vt_ = vterm_new(Rows, Columns);
    vterm_output_set_callback(vt_, &CTerminalScreen::output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &ScreenCallbacks, this);
    // libvterm needs a reset before the screen is used.
    vterm_screen_reset(screen_, 1);
    setEmulation(Vt100);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    // Promises Qt that paintEvent covers every pixel, so Qt does not clear the background first.
    // paintEvent keeps the promise by filling the whole widget with black.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CTerminalScreen::~CTerminalScreen() {
    // This frees the screen layer too; screen_ must not be freed separately.
    vterm_free(vt_);
}

void CTerminalScreen::setEmulation(int emulation) {
    // Any unknown value, such as a stray profile entry, becomes Vt100. Text already on the screen
    // is not reinterpreted; only later bytes are affected.
    emulation_ = emulation == NoEmulation || emulation == PcAnsi ? emulation : Vt100;
    // A PC ANSI line is turned into UTF-8 here; a VT 100 line is read as the 8-bit character set.
    vterm_set_utf8(vt_, emulation_ == PcAnsi ? 1 : 0);
}

// Translates the bytes for the current emulation and passes them to libvterm, which keeps its
// parser state between calls, so an escape sequence may be split across two calls.
void CTerminalScreen::feed(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (char raw : bytes) {
        const auto byte = static_cast<unsigned char>(raw);
        switch (emulation_) {
        case PcAnsi:
            // Each byte becomes a complete UTF-8 character by itself, so a block can end anywhere:
            // 0xC4 becomes 0x2500 and is written as E2 94 80.
            appendUtf8(shown, Cp437Glyph(byte));
            break;
        case NoEmulation:
            // Plain text: escape sequences show as they come, only the line controls act.
            if (byte >= 0x20 && byte != 0x7F && (byte < 0x80 || byte >= 0xA0)) {
                // ESC fails both tests and is dropped, so ESC [ 2 J shows as the text [2J and does
                // not clear the screen. 0x80 to 0x9F are dropped too, as libvterm could take them
                // as controls.
                shown += raw;
            } else if (byte == '\r' || byte == '\n' || byte == '\b' || byte == '\t' || byte == '\a') {
                shown += raw;
            }
            break;
        default:
            shown += raw;
        }
    }
    vterm_input_write(vt_, shown.data(), shown.size());
    // Delivers any damage still held back, so the repaint is requested now.
    vterm_screen_flush_damage(screen_);
}

// Trailing spaces and trailing blank rows are cut, but blank rows between text stay. LOGIN, a
// blank row and READY give "LOGIN\r\n\r\nREADY" with no final line break; an empty screen gives an
// empty string.
std::string CTerminalScreen::text() const {
    std::vector<std::string> rows;
    for (int row = 0; row < Rows; ++row) {
        std::string line;
        for (int column = 0; column < Columns; ++column) {
            VTermScreenCell cell{};
            if (!vterm_screen_get_cell(screen_, {row, column}, &cell)) continue;
            if (cell.width == 0) continue;
            if (cell.chars[0] == 0) {
                // A cell never written holds 0; a space in its place keeps later text in its
                // column.
                line += ' ';
                continue;
            }
            for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) appendUtf8(line, cell.chars[i]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        rows.push_back(std::move(line));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::string all;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) all += "\r\n";
        all += rows[i];
    }
    return all;
}

QSize CTerminalScreen::sizeHint() const {
    const QFontMetrics metrics(font());
    // Must use the same cell measure as paintEvent, because the terminal window takes this as the
    // screen's minimum size.
    return {metrics.horizontalAdvance(QLatin1Char('M')) * Columns, metrics.height() * Rows};
}

void CTerminalScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QFontMetrics metrics(font());
    const int cellWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    const int cellHeight = metrics.height();
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            VTermScreenCell cell{};
            if (!vterm_screen_get_cell(screen_, {row, column}, &cell) || cell.width == 0) continue;
            // Colours may be palette indexes; the rgb fields can be read only after this
            // conversion.
            vterm_screen_convert_color_to_rgb(screen_, &cell.fg);
            vterm_screen_convert_color_to_rgb(screen_, &cell.bg);
            QColor foreground(cell.fg.rgb.red, cell.fg.rgb.green, cell.fg.rgb.blue);
            QColor background(cell.bg.rgb.red, cell.bg.rgb.green, cell.bg.rgb.blue);
            // The cursor shows only while the screen has the keyboard focus.
            if (cell.attrs.reverse != 0 || (row == cursor.row && column == cursor.col && hasFocus())) {
                std::swap(foreground, background);
            }
            const QRect box(column * cellWidth, row * cellHeight, cellWidth * cell.width, cellHeight);
            // The background is painted before empty cells are skipped, so coloured blanks still
            // show.
            painter.fillRect(box, background);
            if (cell.chars[0] == 0) continue;
            QString glyphs;
            for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
                glyphs += QString::fromUcs4(reinterpret_cast<const char32_t*>(&cell.chars[i]), 1);
            }
            painter.setPen(foreground);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, glyphs);
        }
    }
}

bool CTerminalScreen::focusNextPrevChild(bool) {
    // Tab belongs to the far end.
    return false;
}

void CTerminalScreen::output(const char* bytes, std::size_t length, void* self) {
    // Appends, because libvterm may deliver the bytes of one key in several calls; keyPressEvent
    // then sends them together.
    static_cast<CTerminalScreen*>(self)->typed_.append(bytes, length);
}

void CTerminalScreen::send(std::string bytes) {
    if (!bytes.empty() && onKeys) onKeys(bytes);
}

// Tries special keys, function keys, Ctrl with a letter and then plain text, and the first match
// wins. Handled keys stay here, so Escape goes to the host and does not close the dialog.
void CTerminalScreen::keyPressEvent(QKeyEvent* event) {
    int modifiers = VTERM_MOD_NONE;
    if (event->modifiers() & Qt::ShiftModifier) modifiers |= VTERM_MOD_SHIFT;
    if (event->modifiers() & Qt::AltModifier) modifiers |= VTERM_MOD_ALT;
    if (event->modifiers() & Qt::ControlModifier) modifiers |= VTERM_MOD_CTRL;
    const auto mod = static_cast<VTermModifier>(modifiers);
    static const std::pair<int, VTermKey> Keys[] = {
        {Qt::Key_Return, VTERM_KEY_ENTER}, {Qt::Key_Enter, VTERM_KEY_ENTER},   {Qt::Key_Tab, VTERM_KEY_TAB},
        {Qt::Key_Backspace, VTERM_KEY_BACKSPACE}, {Qt::Key_Escape, VTERM_KEY_ESCAPE}, {Qt::Key_Up, VTERM_KEY_UP},
        {Qt::Key_Down, VTERM_KEY_DOWN},   {Qt::Key_Left, VTERM_KEY_LEFT},       {Qt::Key_Right, VTERM_KEY_RIGHT},
        {Qt::Key_Insert, VTERM_KEY_INS},  {Qt::Key_Delete, VTERM_KEY_DEL},      {Qt::Key_Home, VTERM_KEY_HOME},
        {Qt::Key_End, VTERM_KEY_END},     {Qt::Key_PageUp, VTERM_KEY_PAGEUP},   {Qt::Key_PageDown, VTERM_KEY_PAGEDOWN},
    };
    typed_.clear();
    const int key = event->key();
    bool handled = false;
    for (const auto& [qtKey, vtermKey] : Keys) {
        if (key == qtKey) {
            vterm_keyboard_key(vt_, vtermKey, mod);
            handled = true;
            break;
        }
    }
    if (!handled && key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        // F1 gives 1 and F12 gives 12.
        vterm_keyboard_key(vt_, static_cast<VTermKey>(VTERM_KEY_FUNCTION(key - Qt::Key_F1 + 1)), mod);
        handled = true;
    }
    if (!handled && (modifiers & VTERM_MOD_CTRL) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's text for Ctrl with a letter is a control character, which the loop below skips, so
        // the letter is rebuilt from the key: Ctrl+C gives 'a' + 2, 'c', which libvterm sends as
        // 0x03.
        vterm_keyboard_unichar(vt_, static_cast<uint32_t>('a' + (key - Qt::Key_A)), mod);
        handled = true;
    }
    if (!handled) {
        for (const char32_t c : event->text().toUcs4()) {
            if (c < 0x20 || c == 0x7F) continue;
            if (c < 0x80) {
                // Shift is left out because the text already reflects it: Shift with a arrives as
                // 'A'.
                vterm_keyboard_unichar(vt_, c, static_cast<VTermModifier>(modifiers & VTERM_MOD_ALT));
            } else if (const std::optional<char> byte = lineByte(c, emulation_)) {
                // Goes round libvterm, which would send the character as UTF-8 and not as the
                // line's single byte.
                typed_ += *byte;
            }
            // A character the line cannot carry also counts as handled: it is swallowed and not
            // passed to the parent.
            handled = true;
        }
    }
    if (!handled) {
        QWidget::keyPressEvent(event);
        return;
    }
    send(std::move(typed_));
    typed_.clear();
}
