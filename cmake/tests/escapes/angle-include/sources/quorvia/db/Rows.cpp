// Rows that reach the main program's helpers through the include path.
#include <quorvia/app/Date.h>
#include <vector>
