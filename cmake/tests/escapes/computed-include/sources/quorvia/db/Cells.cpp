// The cells, with the header named by a macro the tree does not define (one given on the command line).
#include QV_ELSEWHERE
