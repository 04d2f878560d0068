// The records of the rendered-icon cache file: the walk over whole records and the key search
// on any file image, and a record appended to the whole records is found again.
#include <cstdint>
#include <cstring>

#include "base/mem.h"
#include "drawing/icon_cache_records.h"
#include "fuzz_application.h"

using namespace rg_Korvel_MingLingJi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first 16 bytes are a key to look for, the rest the file image.
    IconCacheKey key;
    if (size >= sizeof(key)) {
        std::memcpy(&key, data, sizeof(key));
        data += sizeof(key);
        size -= sizeof(key);
    }
    CTesMem buffer(data, static_cast<int64_t>(size));
    const int64_t whole = WholeIconRecordsLength(buffer);
    if (whole < 0 || whole > buffer.GetSize())
        FuzzFail("the whole records run past the buffer");

    IconCacheImage image;
    if (FindIconRecord(buffer, key, image) &&
        (image.offset < kIconRecordHeader || image.length < 0 || image.offset + image.length > whole))
        FuzzFail("a found image lies outside the whole records");

    // The file's whole records with one more: the new record is whole and found, unless an
    // earlier record has its key.
    CTesMem records(buffer.GetData(), whole);
    const CTesMem picture("icon", 4);
    AppendIconRecord(records, key, picture);
    if (WholeIconRecordsLength(records) != records.GetSize())
        FuzzFail("an appended record is not whole");
    if (!FindIconRecord(records, key, image))
        FuzzFail("an appended record is not found");
    if (image.offset + image.length > records.GetSize())
        FuzzFail("a found image lies outside the records");
    return 0;
}
