// Includes the compiler never reads: inside a comment and inside a raw string.
/*
#include "quorvia/app/Date.h"
*/
const char* text = R"(
#include "quorvia/app/Date.h"
)";
