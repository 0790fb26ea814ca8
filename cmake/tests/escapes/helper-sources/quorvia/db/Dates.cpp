// Compiled by a library made at the project's top.
