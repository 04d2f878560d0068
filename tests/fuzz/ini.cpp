// The settings file: charset detection and the ini text, read from a file, then written out
// and read again. Serialising a set and parsing the text gives the same text again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/wstring.h"
#include "foundation/ini_file.h"
#include "foundation/ini_set.h"
#include "fuzz_application.h"

using namespace rg_Korvel_MingLingJi;

namespace {

// One file per process, removed at exit. The path is never destroyed, so that the exit
// handler can still read it.
const std::string& IniPath()
{
    static const std::string& path = *new std::string(
        (std::filesystem::temp_directory_path() /
         ("loganalyser-fuzz-" + std::to_string(::getpid()) + ".ini"))
            .string());
    static const bool removedAtExit = [] {
        return std::atexit([] { std::filesystem::remove(path); }) == 0;
    }();
    (void)removedAtExit;
    return path;
}

void ExpectStableText(const rg_KorvelNeiCunPeiZhiJiLei& set)
{
    CWString text;
    set.ToText(text);
    rg_KorvelNeiCunPeiZhiJiLei reparsed;
    reparsed.ParseText(text.View());
    CWString again;
    reparsed.ToText(again);
    if (!(again == text))
        FuzzFail("an ini set's text parses into another set");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t choice = input.TakeByte();
    const std::string_view bytes = input.TakeRest();

    // The file as the program reads its settings.
    std::ofstream(IniPath(), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string& path = IniPath();
    rg_KorvelPeiZhiLei file;
    file.Load(CWString(std::u16string(path.begin(), path.end())), choice & 1);
    (void)file.ReadMultiLineValue(u"a", u"");
    ExpectStableText(file);

    // The bytes as ini text straight away.
    rg_KorvelNeiCunPeiZhiJiLei set;
    set.ParseText(BytesToText(bytes, TextFormOf(choice >> 1)));
    (void)set.ReadValue(u"a", u"b", u"");
    ExpectStableText(set);
    return 0;
}
