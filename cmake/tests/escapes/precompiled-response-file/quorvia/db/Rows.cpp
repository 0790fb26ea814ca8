// Product code that includes nothing itself.
int rows() { return appDate(); }
