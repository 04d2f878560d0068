#include "base/c_numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <cstdarg>
#include <cstdio>

namespace {

// The C locale always exists; it is made once and kept for the life of the process.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

int CLocaleFormat(char* buffer, size_t size, const char* format, ...)
{
    // The thread's own locale changes for the call only; other threads are not affected.
    const locale_t previous = uselocale(CLocale());
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    uselocale(previous);
    return written;
}

double CLocaleToDouble(const char* text, char** end)
{
    return strtod_l(text, end, CLocale());
}
