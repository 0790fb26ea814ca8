// The main program's own message box: no owner window, the caption "Quorvia". Start-up and the
// database checks use it before the main window exists.
#pragma once

#include "platform/messages/MessageService.h"

#include <string>

// The caption of every message the main program and its database checks show.
inline const std::string ProgramCaption = "Quorvia";

qv::MessageAnswer ProgramBox(const std::string& text, qv::MessageButtons buttons = qv::MessageButtons::Ok,
                             qv::MessageIcon icon = qv::MessageIcon::None);

// Asks before something is thrown away: what the clerk typed, or what is stored (a claim, a line,
// a payment, a patient, an entry of a library, a template). Yes/No, and a plain Enter answers No.
// True when the clerk said Yes.
bool ProgramConfirmDiscard(const std::string& question, qv::MessageIcon icon = qv::MessageIcon::Question);

// A question under the program's caption, answered Yes or No: true for Yes.
bool ProgramAsksYes(const std::string& question);

// A warning under the program's caption that the user only acknowledges.
void ProgramWarning(const std::string& text);
