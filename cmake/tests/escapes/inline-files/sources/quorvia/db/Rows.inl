// Inline bodies of the rows.
#include "quorvia/app/Date.h"
