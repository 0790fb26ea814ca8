// Another program may use the billing rows and the helpers below them, not the main program's own.
#include "quorvia/app/Date.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/Rows.h"
