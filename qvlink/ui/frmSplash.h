// The splash window shown while QvLink starts: product, version and maker; a key or a click on it
// closes it at once.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* Frame1_ = nullptr;
};
