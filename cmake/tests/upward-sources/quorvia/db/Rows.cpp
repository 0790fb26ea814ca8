// Rows that include the main program's helpers and a window above them.
#include "quorvia/db/Rows.h"
#include "quorvia/app/Date.h"
#include "quorvia/base/Profile.h"
#include "quorvia/ui/Page.h"
