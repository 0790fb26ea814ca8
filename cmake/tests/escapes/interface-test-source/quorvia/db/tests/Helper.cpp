// Code of the tests, built into the product by mistake.
