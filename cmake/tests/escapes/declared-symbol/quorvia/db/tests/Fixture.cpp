// A helper of the tests.
int fixtureRows() { return 2; }
