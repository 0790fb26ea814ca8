// A provider field filled from the Physician/Facility Library: while it is read-only, any key
// explains where such data is changed.
#pragma once

#include <QLineEdit>

class CLibraryFieldEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CLibraryFieldEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
