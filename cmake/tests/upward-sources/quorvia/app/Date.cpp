// The main program's helpers sit above the billing rows.
#include "quorvia/app/Date.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/Rows.h"
