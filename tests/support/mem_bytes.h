// A byte set's bytes as a std::string, for comparing with what a server saw or sent.
#pragma once

#include <string>

#include "base/mem.h"

namespace webtest {

inline std::string Bytes(const CTesMem& bytes)
{
    return bytes.IsEmpty() ? std::string()
                           : std::string(reinterpret_cast<const char*>(bytes.GetData()),
                                         static_cast<size_t>(bytes.GetSize()));
}

}  // namespace webtest
