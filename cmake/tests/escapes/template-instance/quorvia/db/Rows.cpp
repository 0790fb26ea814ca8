// Product code reaching up by a template's declaration alone.
template <class T> T appValue(T value);

int rows() { return appValue(2); }
