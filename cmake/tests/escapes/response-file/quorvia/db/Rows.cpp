// Product code that includes nothing itself.
int rows() { return 1; }
