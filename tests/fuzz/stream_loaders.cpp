// Every class's load from a stream, on bytes that claim to be its stream form: the input is a
// loader's name from the table, a zero byte and the stream. What loads must save, and its
// saved form must load and save to the same bytes again. Then the loaded object is used the
// way the program uses such an object (see loaded_use.h) and saved once more: an object that a
// loader accepts must take every later use.
#include <cstdint>
#include <cstring>

#include "base/mem.h"
#include "base/stream.h"
#include "fuzz_application.h"
#include "loaded_use.h"
#include "stream_loaders.h"

namespace {

CTesMem Saved(const CTesObject& object)
{
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    if (!object.Save(out) || !out.Flush())
        FuzzFail("a loaded object does not save");
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const std::string_view name = input.TakePiece();
    const std::string_view stream = input.TakeRest();
    for (const StreamLoader& loader : StreamLoaders()) {
        if (loader.name != name)
            continue;
        TesPtr<CTesObject> object = loader.make();
        MemorySource source(stream.data(), static_cast<int64_t>(stream.size()));
        InStream in(source);
        if (!object->Load(in))
            return 0;
        const CTesMem first = Saved(*object);
        TesPtr<CTesObject> reloaded = loader.make();
        MemorySource again(first.GetData(), first.GetSize());
        InStream in2(again);
        if (!reloaded->Load(in2))
            FuzzFail("a saved object does not load");
        const CTesMem second = Saved(*reloaded);
        if (second.GetSize() != first.GetSize() ||
            (first.GetSize() > 0 && std::memcmp(first.GetData(), second.GetData(), first.GetSize()) != 0))
            FuzzFail("a saved object saves to other bytes after loading");
        UseLoaded(*object);
        Saved(*object);
        return 0;
    }
    return 0;
}
