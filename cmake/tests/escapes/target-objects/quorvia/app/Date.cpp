// Code of the folder above quorvia/db.
int appDate() { return 3; }
