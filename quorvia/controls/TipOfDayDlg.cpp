// The Tip of the Day dialog over "tips.txt": one tip a line, comment and indented lines
// skipped, the place of the next tip and the file's time kept in the profile.
#include "platform/shell/ProgramFolder.h"
#include "quorvia/controls/TipOfDayDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/ControlResources.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The constructor's reads and the destructor's and accept()'s writes all go to this one profile
// section, so the entries read at the next showing are the ones written by the last.
constexpr std::string_view kSection = "Tip";
const QString kDidYouKnow = QStringLiteral("Did you know...");
const QString kNoTipsFile = QStringLiteral("Tips file does not exist in the prescribed directory");
const QString kTroubleReading = QStringLiteral("Trouble reading the tips file");

void showTrouble() { qv::messages().show({kTroubleReading.toStdString(), "Quorvia"}); }

// The time in the fixed English form "Wed Jan  2 02:03:55 1980", local time, 24 characters.
std::string modificationTimeText(std::FILE* stream) {
    struct stat status {};
    // The time is taken from the open stream, not from the path, so the stamp belongs to the very
    // file the tips are read from.
    if (fstat(fileno(stream), &status) != 0) return std::string();
    std::tm local{};
    if (!localtime_r(&status.st_mtime, &local)) return std::string();
    // Own name tables instead of strftime's: names that followed the locale would change the stamp
    // with the language setting, and an unchanged file would then start again from its first tip.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // The day is padded to three places, so January 2 gives "Jan  2" with two blanks, and tm_year
    // counts from 1900, so 80 is written as 1980.
    std::snprintf(text, sizeof text, "%s %s%3d %02d:%02d:%02d %d", days[local.tm_wday % 7], months[local.tm_mon % 12],
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
    return text;
}

// Bytes at the end of buffer[0, length) that begin a UTF-8 character the buffer does not hold
// whole: a piece of a long line is cut before them so that the next piece starts with them.
std::size_t incompleteTail(const char* buffer, std::size_t length) {
    // Counts the continuation bytes (10xxxxxx) at the end; the byte before them should be the lead
    // byte. With the first two bytes of a three-byte character, E2 82, back is 1, the lead E2
    // needs 3 bytes, and 2 is returned; with E2 82 AC complete, 3 < 3 fails and 0 is returned.
    std::size_t back = 0;
    while (back < length && back < 4 && (static_cast<unsigned char>(buffer[length - 1 - back]) & 0xC0) == 0x80) ++back;
    // Nothing but continuation bytes, or an empty buffer: there is no lead byte to judge, and the
    // index below would run under zero.
    if (back == length) return 0;
    const unsigned char lead = static_cast<unsigned char>(buffer[length - 1 - back]);
    // Stays 1 for ASCII and for a byte that leads nothing, so the last line then returns 0 and no
    // cut is made.
    std::size_t needed = 1;
    if ((lead & 0xE0) == 0xC0) needed = 2;
    else if ((lead & 0xF0) == 0xE0) needed = 3;
    else if ((lead & 0xF8) == 0xF0) needed = 4;
    return back + 1 < needed ? back + 1 : 0;
}

bool skippedLine(const char* line) {
    // An empty line of a file written with CR LF line ends starts with the CR.
    return std::strchr(" \t\n\r;", line[0]) != nullptr;
}

// The heading: white, the bulb picture at its top left and "Did you know..." beside it.
class TipHeading : public QWidget {
public:
    // The picture may be null; the size here and the painting below then fall back to the height
    // of the text alone.
    explicit TipHeading(QWidget* parent) : QWidget(parent), bulb_(qv::controls::LoadBitmapResource(CTipOfDayDlg::kBulbBitmap)) {
        QFont heading = font();
        heading.setBold(true);
        heading.setPointSizeF(heading.pointSizeF() * 1.4);
        // Set before the minimum height is worked out, because fontMetrics() measures with the
        // widget's current font.
        setFont(heading);
        const QSize picture = bulb_.isNull() ? QSize(0, 0) : bulb_.deviceIndependentSize().toSize();
        setMinimumHeight(std::max(picture.height(), fontMetrics().height()) + 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QSize picture = bulb_.isNull() ? QSize(0, 0) : bulb_.deviceIndependentSize().toSize();
        if (!bulb_.isNull()) painter.drawPixmap(0, 0, bulb_);
        const int lineHeight = picture.height() > 0 ? picture.height() : fontMetrics().height();
        // The text starts 6 pixels right of the picture and is centred on the picture's height:
        // beside one 32 pixels wide it starts at x = 38. Without a picture the line is as high as
        // the font.
        const QRect line(picture.width() + 6, 0, width() - picture.width() - 6, lineHeight);
        painter.setPen(Qt::black);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, kDidYouKnow);
    }

private:
    QPixmap bulb_;
};

}  // namespace

CTipOfDayDlg::CTipOfDayDlg(QWidget* parent) : CTipOfDayDlg(parent, qv::programFolder() / "tips.txt") {}

CTipOfDayDlg::CTipOfDayDlg(QWidget* parent, const std::filesystem::path& tipsFile) : QDialog(parent) {
    // Must come before BuildControls, which takes the label's text, the check mark and the state
    // of the Next Tip button from what Prepare found.
    Prepare(tipsFile);
    BuildControls();
}

CTipOfDayDlg::~CTipOfDayDlg() {
    if (!m_pStream) return;
    // Asked before the stream is closed. It is the start of the line after the last one read, so
    // the next showing goes on from there. A position beyond an int is not stored, since the
    // profile entry is an int, and the older entry stays.
    const long position = std::ftell(m_pStream);
    if (position >= 0 && position <= INT_MAX) WriteProfileInt(kSection, "FilePos", static_cast<int>(position));
    std::fclose(m_pStream);
}

void CTipOfDayDlg::Prepare(const std::filesystem::path& tipsFile) {
    // The entry is stored inverted: 0 means show. A profile without the entry gives the default 0,
    // so the box starts out checked.
    m_bStartup = GetProfileInt(kSection, "StartUp", 0) == 0;
    int position = GetProfileInt(kSection, "FilePos", 0);

    // The stream stays open as long as the dialog lives; OnNextTip reads on from it and the
    // destructor closes it.
    m_pStream = std::fopen(tipsFile.c_str(), "r");
    if (!m_pStream) {
        m_strTip = kNoTipsFile;
        return;
    }

    // A changed file starts again from its first tip.
    const std::string stamp = modificationTimeText(m_pStream);
    if (stamp != GetProfileString(kSection, "TimeStamp")) {
        WriteProfileString(kSection, "TimeStamp", stamp);
        position = 0;
    }

    // A failed seek leaves the tip empty but the stream open, so Next Tip can still be used. A
    // position past the end of the file is no failure here: the seek succeeds, and ReadNextTip
    // meets the end and goes round to the start.
    if (position < 0 || std::fseek(m_pStream, position, SEEK_SET) != 0) {
        showTrouble();
        return;
    }
    ReadNextTip(m_strTip);
}

void CTipOfDayDlg::ReadNextTip(QString& text) {
    if (!m_pStream) return;
    // One byte more than the longest piece, for the terminator fgets adds: at most 999 bytes of
    // text are read at a time.
    char buffer[kMaxTipLength + 1];
    // Once round the whole file at most: a file without a tip line must not be read forever.
    bool wentRound = false;
    for (;;) {
        if (!std::fgets(buffer, sizeof buffer, m_pStream)) {
            if (std::ferror(m_pStream)) {
                // Without this the error mark would stay on the stream, and a later end of file
                // would be taken for another read error.
                std::clearerr(m_pStream);
                showTrouble();
                return;
            }
            // The end was met a second time. The first round may have started in the middle, at
            // the stored position; the second ran from the start, so by now the whole file has
            // been seen.
            if (wentRound) {
                // Nothing but skipped lines: say so in the tip's place.
                m_bHasTips = false;
                text = kTroubleReading;
                return;
            }
            // Besides going back to the start, a successful fseek clears the end-of-file mark, so
            // fgets can read again.
            if (std::fseek(m_pStream, 0, SEEK_SET) != 0) {
                showTrouble();
                return;
            }
            wentRound = true;
            continue;
        }
        std::size_t length = std::strlen(buffer);
        // No line end means either a piece of a line longer than the buffer or a last line that
        // has none; just the first kind can be cut inside a character.
        if (length > 0 && buffer[length - 1] != '\n') {
            const std::size_t tail = incompleteTail(buffer, length);
            // The cut bytes are given back to the stream for the next read. A 999-byte piece
            // ending in two bytes of a three-byte character goes back 2 and keeps 997. With tail <
            // length at least one byte stays, so the reading moves forward.
            if (tail > 0 && tail < length && std::fseek(m_pStream, -static_cast<long>(tail), SEEK_CUR) == 0) {
                length -= tail;
                buffer[length] = '\0';
            }
        }
        if (length == 0 || skippedLine(buffer)) continue;
        // Brings CR LF down to a bare LF: "Tip" CR LF has length 5 and becomes "Tip" LF with
        // length 4.
        if (length >= 2 && buffer[length - 2] == '\r' && buffer[length - 1] == '\n') {
            buffer[length - 2] = '\n';
            buffer[--length] = '\0';
        }
        text = QString::fromUtf8(buffer, static_cast<qsizetype>(length));
        return;
    }
}

void CTipOfDayDlg::BuildControls() {
    setWindowTitle(QStringLiteral("Tip of the Day"));

    auto* heading = new TipHeading(this);
    qv::ui::setControlId(heading, kHeading);

    m_tipLabel = new QLabel(m_strTip, this);
    // Plain text, so that a tip holding "<" or "&" is shown as written and not taken for markup by
    // the label.
    m_tipLabel->setTextFormat(Qt::PlainText);
    m_tipLabel->setWordWrap(true);
    m_tipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipLabel->setMinimumSize(260, 100);
    m_tipLabel->setAutoFillBackground(true);
    QPalette white = m_tipLabel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_tipLabel->setPalette(white);
    qv::ui::setControlId(m_tipLabel, kTipText);

    auto* page = new QFrame(this);
    page->setFrameShape(QFrame::Panel);
    page->setFrameShadow(QFrame::Sunken);
    page->setAutoFillBackground(true);
    page->setPalette(white);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(heading);
    pageLayout->addWidget(m_tipLabel, 1);

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setDefault(true);
    qv::ui::setControlId(close, kClose);
    m_nextButton = new QPushButton(QStringLiteral("&Next Tip"), this);
    qv::ui::setControlId(m_nextButton, kNextTip);
    // There is nothing to go on to when the file did not open or a whole round found no tip.
    if (!m_pStream || !m_bHasTips) m_nextButton->setEnabled(false);
    // Made after the buttons beside the tip: Tab reaches the box below them last.
    m_startupBox = new QCheckBox(QStringLiteral("&Show Tips on StartUp"), this);
    m_startupBox->setChecked(m_bStartup);
    qv::ui::setControlId(m_startupBox, kShowAtStartup);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(close);
    buttons->addWidget(m_nextButton);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(page, 1);
    top->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_startupBox);

    connect(close, &QPushButton::clicked, this, &CTipOfDayDlg::accept);
    connect(m_nextButton, &QPushButton::clicked, this, &CTipOfDayDlg::OnNextTip);
}

void CTipOfDayDlg::OnNextTip() {
    // On a read error ReadNextTip leaves m_strTip untouched, so the label goes on showing the
    // earlier tip after the message.
    ReadNextTip(m_strTip);
    m_tipLabel->setText(m_strTip);
    if (!m_bHasTips) m_nextButton->setEnabled(false);
}

void CTipOfDayDlg::accept() {
    // Just this way out stores the choice. Esc and the title bar end the dialog through reject(),
    // which leaves StartUp as it was, while the place of the next tip is stored by the destructor
    // either way.
    m_bStartup = m_startupBox->isChecked();
    WriteProfileInt(kSection, "StartUp", m_bStartup ? 0 : 1);
    QDialog::accept();
}
