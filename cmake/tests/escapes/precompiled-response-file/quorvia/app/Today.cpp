// Code of quorvia/app, compiled with its precompiled header.
int today() { return appDate(); }
