/*
 * Builds the exception, keeping the description and a UTF-8 copy of it that what() returns.
 */
#include "base/exception.h"

#include "base/convert.h"

CTesException::CTesException(int code, const CWString& description)
    : m_Code(code), m_Description(description), m_Utf8(TextToUtf8(description.View()).View())
{
}
