// The extended message box: a dialog built for each call, its size following the text, its
// controls placed in pixels in the order and proportions of the platform's box.
#include "quorvia/controls/ExtMessageBox.h"

#include "platform/ui/ControlId.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxText = 1023;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 82;
constexpr int kButtonHeight = 23;
constexpr int kButtonPitch = 88;
constexpr unsigned int kButtonSetBits = 0x0000000F;
constexpr unsigned int kIconBits = 0x000000F0;
constexpr unsigned int kDefaultButtonBits = 0x00000F00;

std::function<void(unsigned int)>& helpHandler() {
    static std::function<void(unsigned int)> handler;
    return handler;
}

// The program's string table holds none of the labels' string ids, so the built-in labels are
// the ones shown whether or not EMB_BUILTIN_LABELS asks for them.
QString buttonLabel(int id) {
    switch (id) {
    case IDOK: return QStringLiteral("OK");
    case IDCANCEL: return QStringLiteral("Cancel");
    case IDABORT: return QStringLiteral("&Abort");
    case IDRETRY: return QStringLiteral("&Retry");
    case IDIGNORE: return QStringLiteral("&Ignore");
    case IDYES: return QStringLiteral("&Yes");
    case IDNO: return QStringLiteral("&No");
    case EMB_IDCONTINUE: return QStringLiteral("&Continue");
    case EMB_IDYESTOALL: return QStringLiteral("Yes to &All");
    case EMB_IDNOTOALL: return QStringLiteral("No to A&ll");
    case EMB_IDHELP: return QStringLiteral("&Help");
    default: return QString();
    }
}

QString checkBoxLabel(unsigned int bit) {
    if (bit == EMB_DONT_ASK_AGAIN) return QStringLiteral("&Don't ask me again");
    if (bit == EMB_DONT_TELL_AGAIN) return QStringLiteral("&Don't tell me again");
    return QStringLiteral("Change the database location");
}

// The check box a style asks for; only one is shown.
unsigned int checkBoxBit(unsigned int style) {
    if (style & EMB_DONT_ASK_AGAIN) return EMB_DONT_ASK_AGAIN;
    if (style & EMB_DONT_TELL_AGAIN) return EMB_DONT_TELL_AGAIN;
    if (style & EMB_CHANGE_DB_LOCATION) return EMB_CHANGE_DB_LOCATION;
    return 0;
}

struct ButtonSet {
    std::vector<int> ids;  // left to right
    int counted = 1;
    bool okSet = false;
    bool hasCancel = false;
};

ButtonSet buttonSet(unsigned int style) {
    const bool yesToAll = style & EMB_YES_TO_ALL;
    const bool noToAll = style & EMB_NO_TO_ALL;
    ButtonSet set;
    switch (style & kButtonSetBits) {
    case MB_OK:
        set.ids = {IDOK};
        set.okSet = true;
        break;
    case MB_OKCANCEL:
        set.ids = {IDOK, IDCANCEL};
        set.counted = 2;
        set.hasCancel = true;
        break;
    case MB_ABORTRETRYIGNORE:
        set.ids = {IDABORT, IDRETRY, IDIGNORE};
        set.counted = 3;
        break;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        set.ids.push_back(IDYES);
        if (yesToAll) set.ids.push_back(EMB_IDYESTOALL);
        set.ids.push_back(IDNO);
        if (noToAll) set.ids.push_back(EMB_IDNOTOALL);
        if ((style & kButtonSetBits) == MB_YESNOCANCEL) {
            set.ids.push_back(IDCANCEL);
            set.counted = 3;
            set.hasCancel = true;
        } else {
            set.counted = 2;
        }
        break;
    case MB_RETRYCANCEL:
        set.ids = {IDRETRY, IDCANCEL};
        set.counted = 2;
        set.hasCancel = true;
        break;
    case EMB_CONTINUE_ABORT:
        set.ids = {EMB_IDCONTINUE, IDABORT};
        set.counted = 2;
        break;
    default:
        // Values no caller uses: one OK, centred, that neither Escape nor Close answers.
        set.ids = {IDOK};
        break;
    }
    return set;
}

// The number, counted from the left, of the button the style makes the default.
int defaultButtonNumber(unsigned int style) {
    switch (style & kDefaultButtonBits) {
    case MB_DEFBUTTON2: return 2;
    case MB_DEFBUTTON3: return 3;
    case MB_DEFBUTTON4: return 4;
    case EMB_DEFBUTTON5: return 5;
    case EMB_DEFBUTTON6: return 6;
    default: return 1;
    }
}

QPixmap iconPicture(unsigned int iconBits) {
    QStyle::StandardPixmap which;
    switch (iconBits) {
    case MB_ICONSTOP: which = QStyle::SP_MessageBoxCritical; break;
    case MB_ICONQUESTION: which = QStyle::SP_MessageBoxQuestion; break;
    case MB_ICONEXCLAMATION: which = QStyle::SP_MessageBoxWarning; break;
    case MB_ICONINFORMATION: which = QStyle::SP_MessageBoxInformation; break;
    default: return QPixmap();
    }
    return QApplication::style()->standardIcon(which).pixmap(kIconSize, kIconSize);
}

QRect fromEdges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

class ExtMessageDialog : public QDialog {
public:
    ExtMessageDialog(QWidget* owner, unsigned int helpContextId) : QDialog(owner), helpContextId_(helpContextId) {}

    // Builds the controls and the size from the text and the style.
    void Build(const QString& text, unsigned int style);

    int Result() const { return result_; }

    void done(int result) override {
        result_ = result;
        QDialog::done(result);
    }

    // Escape and the window's Close: Cancel where the box has it, OK for the lone OK box;
    // otherwise the box stays. Never with the check box's bit.
    void reject() override {
        if (hasCancel_) {
            done(IDCANCEL);
        } else if (okSet_) {
            done(IDOK);
        }
    }

private:
    // The text and its icon; the width the dialog needs for them and the height where they end.
    QSize PlaceIconAndText(const QString& text, unsigned int iconBits, const QFontMetrics& metrics);
    // The button row from top, centred; the dialog's width with it.
    int PlaceButtons(unsigned int style, int top, int dialogWidth);
    // The check box under the buttons; the dialog's size with it.
    QSize PlaceCheckBox(const QFontMetrics& metrics, int buttonsTop, QSize size);
    void SetWindowKind(unsigned int style);
    QPushButton* AddButton(int id, const QRect& place);
    void OnButton(int id);

    const unsigned int helpContextId_;
    int result_ = IDCANCEL;
    bool hasCancel_ = false;
    bool okSet_ = false;
    unsigned int checkBit_ = 0;
    QCheckBox* checkBox_ = nullptr;
    int defaultNumber_ = 1;
    int buttonsPlaced_ = 0;
    QPushButton* defaultButton_ = nullptr;
};

QPushButton* ExtMessageDialog::AddButton(int id, const QRect& place) {
    auto* button = new QPushButton(buttonLabel(id), this);
    qv::ui::setControlId(button, id);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::StrongFocus);
    ++buttonsPlaced_;
    if (buttonsPlaced_ == defaultNumber_) {
        button->setDefault(true);
        defaultButton_ = button;
    }
    connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
    return button;
}

void ExtMessageDialog::OnButton(int id) {
    if (id == EMB_IDHELP) {
        if (helpHandler()) helpHandler()(helpContextId_);
        return;
    }
    const bool ticked = checkBox_ && checkBox_->isChecked();
    done(id + (ticked ? static_cast<int>(checkBit_) : 0));
}

void ExtMessageDialog::Build(const QString& text, unsigned int style) {
    const QFont font = QApplication::font("QMessageBox");
    setFont(font);
    const QFontMetrics metrics(font);
    checkBit_ = checkBoxBit(style);

    const QSize message = PlaceIconAndText(text, style & kIconBits, metrics);
    const int buttonsTop = message.height() + 8;
    QSize size(PlaceButtons(style, buttonsTop, message.width()), buttonsTop + 33);
    if (checkBit_) size = PlaceCheckBox(metrics, buttonsTop, size);
    setFixedSize(size);
    SetWindowKind(style);
}

QSize ExtMessageDialog::PlaceIconAndText(const QString& text, unsigned int iconBits, const QFontMetrics& metrics) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 800;
    const QPixmap icon = iconPicture(iconBits);
    const int iconWidth = kIconSize;
    const int iconHeight = kIconSize;

    const int limit = iconBits ? screenWidth / 2 + 84 - iconWidth : screenWidth / 2 + 100;
    const QRect measured =
        metrics.boundingRect(QRect(0, 0, std::max(limit, 1), INT_MAX / 2), Qt::AlignLeft | Qt::TextWordWrap, text);
    const int w = measured.width();
    const int h = measured.height();

    int textLeft = 16, textRight = w + 28;
    const int textTop = 16, textBottom = h + 21;
    int dialogWidth = w + 28;

    int iconBottom = 0;
    if (iconBits == MB_ICONSTOP || iconBits == MB_ICONQUESTION || iconBits == MB_ICONEXCLAMATION ||
        iconBits == MB_ICONINFORMATION) {
        textLeft += iconWidth + 8;
        textRight += iconWidth + 8;
        dialogWidth = textRight + 8;
        auto* iconControl = new QLabel(this);
        iconControl->setPixmap(icon);
        iconControl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        iconControl->setGeometry(fromEdges(8, 8, iconWidth + 10, iconHeight + 10));
        qv::ui::setControlId(iconControl, EMB_IDICON);
        iconBottom = iconHeight + 10;
    }

    auto* textControl = new QLabel(text, this);
    textControl->setTextFormat(Qt::PlainText);
    textControl->setWordWrap(true);
    textControl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textControl->setGeometry(fromEdges(textLeft, textTop, textRight, textBottom));
    qv::ui::setControlId(textControl, EMB_IDTEXT);
    return QSize(dialogWidth, std::max(textBottom, iconBottom));
}

int ExtMessageDialog::PlaceButtons(unsigned int style, int top, int dialogWidth) {
    const ButtonSet set = buttonSet(style);
    hasCancel_ = set.hasCancel;
    okSet_ = set.okSet;
    int n = set.counted;
    if (style & MB_HELP) ++n;
    if (style & 0x7) {
        if (style & EMB_YES_TO_ALL) ++n;
        if (style & EMB_NO_TO_ALL) ++n;
    }
    defaultNumber_ = defaultButtonNumber(style);
    if (defaultNumber_ > n) defaultNumber_ = 1;

    const int rowWidth = kButtonPitch * n - 6;
    dialogWidth = std::max(dialogWidth, rowWidth + 32);
    int x = (dialogWidth - rowWidth) / 2;
    for (int id : set.ids) {
        AddButton(id, QRect(x, top, kButtonWidth, kButtonHeight));
        x += kButtonPitch;
    }
    if (style & MB_HELP) AddButton(EMB_IDHELP, QRect(x, top, kButtonWidth, kButtonHeight));
    // A default number that names no placed button (a count that includes buttons this set
    // does not show) keeps the first.
    if (!defaultButton_) {
        if (auto* first = findChild<QPushButton*>()) {
            first->setDefault(true);
            defaultButton_ = first;
        }
    }
    return dialogWidth;
}

QSize ExtMessageDialog::PlaceCheckBox(const QFontMetrics& metrics, int buttonsTop, QSize size) {
    const QString label = checkBoxLabel(checkBit_);
    const int c = metrics.horizontalAdvance(label);
    checkBox_ = new QCheckBox(label, this);
    qv::ui::setControlId(checkBox_, EMB_IDCHECKBOX);
    checkBox_->setChecked(false);
    // The platform's box is 16 pixels high; a style that needs more gets it below.
    const int grow = std::max(0, checkBox_->sizeHint().height() - 16);
    const int right = std::max(c + c / 3 + 17, 17 + checkBox_->sizeHint().width());
    checkBox_->setGeometry(fromEdges(17, buttonsTop + 35, right, buttonsTop + 51 + grow));
    return QSize(std::max(size.width(), right), buttonsTop + 59 + grow);
}

void ExtMessageDialog::SetWindowKind(unsigned int style) {
    // Without Cancel or the lone OK nothing answers the window's Close: it has no close button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (hasCancel_ || okSet_) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (style & MB_SYSTEMMODAL) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowModality(Qt::ApplicationModal);
    if (defaultButton_) defaultButton_->setFocus(Qt::OtherFocusReason);
}

// The bypass: a stop or exclamation icon with MB_SYSTEMMODAL is the platform's standard box,
// which knows none of the extensions.
bool isStandardBox(unsigned int style) { return (style & 0x10) && (style & MB_SYSTEMMODAL); }

unsigned int standardStyle(unsigned int style) {
    unsigned int standard = style & (kIconBits | MB_SYSTEMMODAL | MB_HELP);
    const unsigned int set = style & kButtonSetBits;
    if (set <= MB_RETRYCANCEL) standard |= set;
    const unsigned int defaultBits = style & kDefaultButtonBits;
    if (defaultBits <= MB_DEFBUTTON4) standard |= defaultBits;
    return standard;
}

}  // namespace

std::unique_ptr<QDialog> CreateExtMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                             unsigned int style, unsigned int helpContextId) {
    auto box = std::make_unique<ExtMessageDialog>(owner, helpContextId);
    const QString title = caption.isEmpty() ? QStringLiteral("Error") : caption;
    box->setWindowTitle(title.left(kMaxText));
    box->Build(text.left(kMaxText), isStandardBox(style) ? standardStyle(style) : style);
    return box;
}

int ExtMessageBoxResult(const QDialog& box) {
    if (const auto* ours = dynamic_cast<const ExtMessageDialog*>(&box)) return ours->Result();
    return IDCANCEL;
}

int ExtMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned int style,
                  unsigned int helpContextId) {
    std::unique_ptr<QDialog> box;
    try {
        box = CreateExtMessageBox(owner, text, caption, style, helpContextId);
    } catch (const std::bad_alloc&) {
        QMessageBox::warning(nullptr, QStringLiteral("Allocation Failure"),
                             QStringLiteral("Memory allocation for dialog template failed."));
        return IDCANCEL;
    }
    // The standard box always sounds.
    if (!(style & EMB_SILENT) || isStandardBox(style)) QApplication::beep();
    QPointer<QDialog> alive = box.get();
    box->exec();
    // An owner that closed meanwhile took the box with it.
    if (!alive) {
        (void)box.release();
        return IDCANCEL;
    }
    return ExtMessageBoxResult(*box);
}

void SetExtMessageBoxHelpHandler(std::function<void(unsigned int)> handler) { helpHandler() = std::move(handler); }

void OpenDialogHelp(unsigned int dialogId) {
    if (helpHandler()) helpHandler()(dialogId);
}
