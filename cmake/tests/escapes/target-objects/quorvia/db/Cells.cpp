// A part of quorvia/db built as objects.
int cells() { return 2; }
