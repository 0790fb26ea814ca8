// The main window's Electronic Claims command: the Claim List to Export dialog, run modally,
// and the claim its list's double-click asked to be shown.
#pragma once

#include <functional>
#include <optional>

class QWidget;

struct ClaimToShow {
    long claimId = 0;
    long patientId = 0;
};

// help opens the help topic of a dialog by its id.
std::optional<ClaimToShow> RunElectronicClaims(QWidget* parent, std::function<void(int dialogId)> help);
