// Number texts in the C locale's form ("." as the decimal point, no digit grouping) whatever
// locale the desktop gave the process, so that numbers read and write alike everywhere.
#pragma once

#include <cstddef>

// snprintf with the C locale's number form; its result as snprintf's.
int CLocaleFormat(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// strtod with the C locale's number form; `end` as strtod's (may be null).
double CLocaleToDouble(const char* text, char** end);
