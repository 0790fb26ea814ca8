// Product code.
int rows() { return 1; }
