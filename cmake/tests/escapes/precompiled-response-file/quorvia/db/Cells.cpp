// Product code that includes nothing itself.
int cells() { return appTime(); }
