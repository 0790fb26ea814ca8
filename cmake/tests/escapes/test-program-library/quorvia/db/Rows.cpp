// Product code.
