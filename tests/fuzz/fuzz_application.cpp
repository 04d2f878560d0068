/*
 * Sets up the shared fuzz environment and reads the fuzzer's bytes. StartFuzzApplication prepares
 * the process environment and creates the platform application, which LLVMFuzzerInitialize asks
 * for once before any input runs. FuzzInput consumes its view from the front, so the order of
 * TakeByte, TakePiece and TakeRest calls decides which bytes each one sees. BytesToText turns raw
 * bytes into UTF-16 in one of three ways, and TextFormOf picks the way from a choice byte.
 */
#include "fuzz_application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/convert.h"
#include "platform/window/application.h"

void StartFuzzApplication()
{
    // This guard makes any later call return without making a second application.
    static bool started = false;
    if (started)
        return;
    started = true;
    // An overwrite flag of 0 keeps a platform that the caller's environment already names.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("XDG_RUNTIME_DIR")) {
        std::string folder = "/tmp/runtime-" + std::to_string(getuid());
        // Directory mode 0700 is owner-only. A failure because the folder already exists is
        // ignored, and the path is set either way.
        mkdir(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
    }
    // The application object keeps the arguments for its lifetime.
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    plat::InitApplication(1, argv);
}

void FuzzFail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

uint8_t FuzzInput::TakeByte()
{
    if (m_Bytes.empty())
        return 0;
    uint8_t byte = static_cast<uint8_t>(m_Bytes.front());
    m_Bytes.remove_prefix(1);
    return byte;
}

std::string_view FuzzInput::TakePiece()
{
    // For "ab\0cd" the piece is "ab" and "cd" is left. With no zero byte, npos makes substr take
    // everything and the whole view is consumed.
    size_t end = m_Bytes.find('\0');
    std::string_view piece = m_Bytes.substr(0, end);
    m_Bytes.remove_prefix(end == std::string_view::npos ? m_Bytes.size() : end + 1);
    return piece;
}

std::string_view FuzzInput::TakeRest()
{
    std::string_view rest = m_Bytes;
    m_Bytes = {};
    return rest;
}

TextForm TextFormOf(uint8_t choice)
{
    // The choice is taken modulo 3, so 5 selects Utf16 and 3 selects Latin1.
    switch (choice % 3) {
    case 0: return TextForm::Latin1;
    case 1: return TextForm::Utf8;
    default: return TextForm::Utf16;
    }
}

std::u16string BytesToText(std::string_view bytes, TextForm form)
{
    std::u16string text;
    switch (form) {
    case TextForm::Latin1:
        for (char c : bytes)
            text += static_cast<char16_t>(static_cast<unsigned char>(c));
        break;
    case TextForm::Utf8:
        text = Utf8BytesToText(bytes).View();
        break;
    case TextForm::Utf16:
        // The low byte comes first, so 0x41 0x00 gives u'A'. An odd last byte is dropped.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8);
        break;
    }
    return text;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}
