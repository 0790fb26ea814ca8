// A helper of the tests, which may use any folder.
