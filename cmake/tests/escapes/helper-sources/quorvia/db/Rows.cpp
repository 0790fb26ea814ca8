// Compiled by a library made in quorvia/app.
