// What the bench programs do around their work: read their arguments (one log file and options
// that take a value), make the folder their pictures go to, and run on the offscreen platform.
#pragma once

#include <sys/stat.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "bench/sheets/sheet_session.h"
#include "platform/window/application.h"

// An option "NAME VALUE" and where its value goes.
struct BenchOption {
    const char* name;
    std::string* value;
};

// The one file named among the arguments, with the options' values stored; nullptr when no file
// or more than one is named. An option name without a value after it counts as a file.
inline const char* ParseBenchArguments(int argc, char** argv, std::initializer_list<BenchOption> options)
{
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        const BenchOption* option = nullptr;
        for (const BenchOption& candidate : options) {
            if (std::strcmp(argv[i], candidate.name) == 0 && i + 1 < argc)
                option = &candidate;
        }
        if (option)
            *option->value = argv[++i];
        else if (!file)
            file = argv[i];
        else
            return nullptr;
    }
    return file;
}

// Makes the picture folder (when one is named) and ends its name with '/'.
inline void PreparePictureFolder(std::string& folder)
{
    if (folder.empty())
        return;
    mkdir(folder.c_str(), 0755);
    if (!folder.ends_with('/'))
        folder += '/';
}

// Runs the work with the application started on the offscreen platform at the UI scale; the work's
// result.
template <class Work>
int RunOffscreen(int argc, char** argv, double scale, Work work)
{
    StartOffscreenApplication(argc, argv, scale);
    const int result = work();
    plat::ShutdownApplication();
    return result;
}
