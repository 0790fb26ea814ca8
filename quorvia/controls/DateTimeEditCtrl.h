// A date field that looks like a date picker with a drop-down month calendar, but holds an
// ordinary, freely typed date text: typed dates are completed like CDateEdit's, arrow keys step
// the date field under the caret, and the calendar fills the text when a day is picked.
#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class CDateTimeCalendar;
class CDateTimeDropButton;
class CDateTimeDropWnd;
class CDateTimeEditBox;

class CDateTimeEditCtrl : public QWidget {
    Q_OBJECT

public:
    // Results and flags of the date requests.
    static constexpr int GDT_ERROR = -1;
    static constexpr int GDT_VALID = 0;
    static constexpr int GDT_NONE = 1;
    static constexpr int GDTR_MIN = 1;
    static constexpr int GDTR_MAX = 2;
    // Calendar colour slots: background, text, title background, title text, month background,
    // text of the days of the neighbouring months.
    static constexpr int MCSC_BACKGROUND = 0;
    static constexpr int MCSC_TEXT = 1;
    static constexpr int MCSC_TITLEBK = 2;
    static constexpr int MCSC_TITLETEXT = 3;
    static constexpr int MCSC_MONTHBK = 4;
    static constexpr int MCSC_TRAILINGTEXT = 5;

    explicit CDateTimeEditCtrl(QWidget* parent = nullptr);
    ~CDateTimeEditCtrl() override;

    // Pictures of the program's resources for the drop button, normal and disabled (0: none; the
    // button then shows its arrow). False, changing nothing, when a picture cannot be loaded.
    bool SetButtonBitmap(int pictureId, int disabledPictureId);
    // A read-only control ignores typing, Up, Down and F4, and keeps its drop button disabled.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_bReadOnly; }
    // True when the text (the field's own text when text is empty) is a date.
    virtual bool IsValidDate(const QString& text = QString()) const;

    // The control's text is the edit part's.
    QString text() const;
    void setText(const QString& text);

    // GDT_NONE for an empty field, GDT_VALID with the date, GDT_ERROR (date untouched) for a
    // text that is not a date.
    int GetTime(QDate& date) const;
    // GDT_NONE empties the field; GDT_VALID with a date of the years 100 to 9999 shows it.
    // False for anything else.
    bool SetTime(int flags, const QDate& date = QDate());
    // The limits that are set, as GDTR_MIN | GDTR_MAX flags.
    int GetRange(QDate& minimum, QDate& maximum) const;
    // Replaces both limits: a limit whose flag is missing is removed.
    void SetRange(int flags, const QDate& minimum, const QDate& maximum);
    // Always false: the field always shows the user's short date.
    bool SetFormat(const QString& format);
    // An invalid colour means "the calendar's own". Slots outside 0 to 5: nothing stored, an
    // invalid colour returned.
    QColor SetMonthCalColor(int slot, const QColor& colour);
    QColor GetMonthCalColor(int slot) const;
    void SetMonthCalFont(const QFont& font);
    std::optional<QFont> GetMonthCalFont() const;
    // The open calendar, else nullptr.
    CDateTimeCalendar* GetMonthCalCtrl() const;

    void DropDown();
    // Closes an open drop-down; restore puts back the text it had when it opened.
    void CloseUp(bool restore);
    bool IsDroppedDown() const { return m_pDropWnd != nullptr; }

    CDateTimeEditBox* EditPart() const { return m_pEdit; }
    CDateTimeDropButton* DropButton() const { return m_pButton; }
    CDateTimeDropWnd* DropWindow() const { return m_pDropWnd; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The date the field holds now: flags GDT_VALID with the date (invalid while the typed text
    // is not a date yet), or GDT_NONE.
    void dateTimeChanged(int flags, const QDate& date);
    void droppedDown();
    void closedUp();
    // The user left the field (after its text was completed).
    void killFocus();
    // The field's text changed, by the user or by the program.
    void editChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CDateTimeEditBox;
    friend class CDateTimeDropButton;

    void StepField(int delta);
    void ToggleDropDown();
    // What Enter or Escape in the edit part asks; true when a drop-down was open.
    bool CloseUpRequest(bool restore);
    // The edit part left: its date completed, or an unreadable one refused (TypedDateField.h).
    void OnEditKillFocus(Qt::FocusReason reason);
    // A readable date completed before the calendar opens on it; other text stays.
    void CompleteText();
    void OnCalendarDate(const QDate& date, bool picked);
    void ApplyCalendarLook();
    void NotifyDateFromText();

    CDateTimeEditBox* m_pEdit;
    CDateTimeDropButton* m_pButton;
    QIcon m_picture;
    int m_nPictureId = 0;
    int m_nDisabledPictureId = 0;
    bool m_bReadOnly = false;
    CDateTimeDropWnd* m_pDropWnd = nullptr;
    QString m_strSavedText;
    std::optional<QDate> m_minimum;
    std::optional<QDate> m_maximum;
    std::optional<QFont> m_calendarFont;
    std::array<QColor, 6> m_calendarColours;
};
