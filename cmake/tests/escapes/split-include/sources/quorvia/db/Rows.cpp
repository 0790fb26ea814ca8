// The rows, a comment between the include and the name.
#include /* the dates */ "quorvia/app/Date.h"
