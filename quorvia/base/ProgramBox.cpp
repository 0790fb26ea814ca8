// The main program's own message box.
#include "quorvia/base/ProgramBox.h"

// Sends the program's messages to the shared message service under one caption. ProgramAsksYes
// goes through ProgramBox, while ProgramConfirmDiscard builds its own message because it has to
// change the default button.
qv::MessageAnswer ProgramBox(const std::string& text, qv::MessageButtons buttons, qv::MessageIcon icon) {
    return qv::messages().show(qv::Message{text, ProgramCaption, buttons, icon});
}

bool ProgramAsksYes(const std::string& question) {
    return ProgramBox(question, qv::MessageButtons::YesNo, qv::MessageIcon::Question) == qv::MessageAnswer::Yes;
}

void ProgramWarning(const std::string& text) {
    qv::messages().inform(text, ProgramCaption, qv::MessageIcon::Warning);
}

bool ProgramConfirmDiscard(const std::string& question, qv::MessageIcon icon) {
    qv::Message message{question, ProgramCaption, qv::MessageButtons::YesNo, icon};
    // Counted from 0, so 1 is the second button, No.
    message.defaultButton = 1;
    return qv::messages().show(message) == qv::MessageAnswer::Yes;
}
