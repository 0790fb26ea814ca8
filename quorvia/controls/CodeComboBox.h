// The combo boxes whose dropped list shows each row's code and its words in columns. Closed, the
// box shows the code it holds with its words from the list ("7 - Replacement"); while the caret is
// in its edit part it shows the code as typed, and a code the list does not have as it is. What the
// box holds and hands back is the code alone: only the drawing changes.
#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

class CCodeComboBox : public QComboBox {
    Q_OBJECT
    // What the closed box shows as it draws it, cut with an ellipsis where it does not fit: the
    // property qv::ui::ClosedTextProperty names, which the window audit reads.
    Q_PROPERTY(QString closedText READ DrawnClosedText)

public:
    // Item index as a closed box shows it: its code and words ("7 - Emergency"); "" for no item.
    QString ClosedText(int index) const;
    // What the closed box shows now, as drawn.
    QString DrawnClosedText() const;

    // Closed, a drop-down list is wide enough for the code and words of its longest row, a box the
    // code is typed into for the code it holds with its words.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    explicit CCodeComboBox(QWidget* parent);

    // The texts a row shows in its columns, kept with the item as its code and words.
    void SetRowTexts(int index, const QStringList& texts);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool Typing() const;
    QString FullClosedText() const;
    int RowOfHeldCode() const;
    QSize WithClosedTexts(QSize size) const;
    void PaintEditPart(QLineEdit& edit);
};
