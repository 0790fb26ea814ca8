// A window that reaches for the window tests' audit.
#include "platform/uitesting/WindowAudit.h"
