// CTesException: the program's exception with a code and a description.
#pragma once

#include <exception>
#include <string>

#include "base/wstring.h"

// Thrown where start-up cannot go on (a missing library or function); the top-level handler
// shows its code and description. what() gives the description in UTF-8.
class CTesException : public std::exception {
public:
    CTesException(int code, const CWString& description);
    explicit CTesException(const CWString& description) : CTesException(0, description) {}

    int GetCode() const { return m_Code; }
    const CWString& GetDescription() const { return m_Description; }
    const char* what() const noexcept override { return m_Utf8.c_str(); }

private:
    int m_Code;
    CWString m_Description;
    std::string m_Utf8;
};
