// The rows, with the header named by a macro.
#define QV_DATES "quorvia/app/Date.h"
#include QV_DATES
