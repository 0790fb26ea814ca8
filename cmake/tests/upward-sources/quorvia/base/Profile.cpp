// A helper below the billing rows that reaches for the main program's helpers above them.
#include "quorvia/base/Profile.h"
#include "quorvia/app/Date.h"
