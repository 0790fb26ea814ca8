// Rows that include a window above them.
#include "quorvia/db/Rows.h"
#include "quorvia/ui/Page.h"
