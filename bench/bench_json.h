// JSON texts for the bench programs' output.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "bench/windowless_import_host.h"

// The text as a quoted JSON string in UTF-8.
inline std::string JsonText(std::u16string_view text)
{
    std::string out = "\"";
    for (unsigned char c : WindowlessImportHost::Utf8(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}
