// The cells, a comment over two lines inside the include.
# /* the
     dates */ include "quorvia/app/Date.h"
