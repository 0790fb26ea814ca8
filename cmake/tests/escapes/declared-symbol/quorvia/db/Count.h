// Inline code of quorvia/db that both folders use: a function, emitted weakly wherever it is
// used, and a template whose instance for int is made once, where it is explicitly instantiated.
#pragma once

inline int rowCount(int rows) { return rows + 1; }

template <class T> T twice(T value) { return value + value; }
extern template int twice<int>(int);
