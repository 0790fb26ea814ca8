// What a date field does when the user leaves it, for every date field of the program: a date
// the program reads is shown completed; a text it cannot read stays as typed and is refused.
#pragma once

#include <QtCore/qnamespace.h>

#include <functional>
#include <string>

class QLineEdit;

namespace qv::controls {

// A readable date in the field becomes the user's short date; any other text stays as it is.
// Returns true when the text is now a date or empty.
bool completeTypedDate(QLineEdit& field);

// Called from the field's focus-out, before the editor's own handling: completes the date. A text
// the date reader cannot read is kept and, when the user really left the field (not for a popup,
// the menu bar or the window losing the focus), refused once the focus has settled: one message
// saying the forms a date takes (or, with `refusal`, what it says of the text then in the field),
// then the focus back in the field with the text selected. A field closed, hidden, disabled or
// corrected by then is not refused. Returns true when the text is now a date or empty.
bool leaveTypedDate(QLineEdit& field, Qt::FocusReason reason,
                    std::function<std::string(const std::string& typed)> refusal = {});

// Whether the focus left the field for this reason because the user left it, rather than for a
// popup, the menu bar or the window losing the focus (to a message box among others).
bool leftByUser(Qt::FocusReason reason);

}  // namespace qv::controls
