// How the combo boxes of the data-entry screens treat their edit part, as the screens expect of
// a combo box: Enter adds nothing to the list, nothing completes inline unless the control does
// its own completion, leaving the field chooses no item, and typing leaves no item chosen.
#pragma once

class QComboBox;

namespace qv::controls {

// Applies the rules above to the combo's present edit part (nothing when it has none). Called
// again when the edit part is replaced. Typing is left to the caller, which calls
// ClearChoiceKeepingText on every change the user makes.
void AdoptEditPart(QComboBox& combo);

// After the user changed the text: no item is chosen any more, while the text, the caret and
// the selection in the edit part stay as they are.
void ClearChoiceKeepingText(QComboBox& combo);

}  // namespace qv::controls
