// Gives a library assembled from static archives a translation unit of its own.
