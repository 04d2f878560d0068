// The process's locale set to one that writes decimals with a comma ("3,14"), as a German
// desktop's environment makes Qt set it, for the lifetime of the object; the locale before is
// restored afterwards. An installed locale is taken when there is one, else one is compiled from
// the system's locale sources into a temporary folder. Active() is false when neither works.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

class CommaDecimalLocale {
public:
    CommaDecimalLocale()
    {
        if (const char* now = std::setlocale(LC_ALL, nullptr))
            previous_ = now;
        if (const char* path = std::getenv("LOCPATH"))
            previousLocpath_ = path;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "nl_NL.UTF-8"}) {
            if (TrySet(name))
                return;
        }
        CompileOwn();
    }
    ~CommaDecimalLocale()
    {
        std::setlocale(LC_ALL, previous_.c_str());
        if (!folder_.empty()) {
            if (previousLocpath_.empty())
                unsetenv("LOCPATH");
            else
                setenv("LOCPATH", previousLocpath_.c_str(), 1);
            std::error_code error;
            std::filesystem::remove_all(folder_, error);
        }
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool Active() const { return active_; }

private:
    bool TrySet(const char* name)
    {
        if (!std::setlocale(LC_ALL, name))
            return false;
        active_ = std::localeconv()->decimal_point[0] == ',';
        if (!active_)
            std::setlocale(LC_ALL, previous_.c_str());
        return active_;
    }

    // localedef (part of the C library's tools) with the German sources, when they are there.
    void CompileOwn()
    {
        if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE"))
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "localeXXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        folder_ = pattern;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + folder_ + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder_ + "/de_DE.UTF-8/LC_NUMERIC"))
            return;
        setenv("LOCPATH", folder_.c_str(), 1);
        TrySet("de_DE.UTF-8");
    }

    std::string previous_ = "C";
    std::string previousLocpath_;
    std::string folder_;
    bool active_ = false;
};
