// The JSON reader on a web-service reply, then a path query into the tree, its text and its
// stream form. The input is a path, a zero byte, a form choice and the reply.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/mem.h"
#include "base/stream.h"
#include "fuzz_application.h"
#include "web/json_document.h"

using rg_Korvel_MingLingJi::rg_KorvelJSONLei;

namespace {

CTesMem Saved(const rg_KorvelJSONLei& json)
{
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    json.Save(out);
    out.Flush();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const std::u16string path = BytesToText(input.TakePiece(), TextForm::Latin1);
    const TextForm form = TextFormOf(input.TakeByte());
    CWString reply(BytesToText(input.TakeRest(), form));

    rg_KorvelJSONLei json;
    json.Parse(reply);
    (void)json.GetText(path);
    (void)json.GetText(u"[0]");
    (void)json.Root.ValueText();
    CTesMem text;
    json.Root.Serialise(text, 0);

    // The parsed tree through its stream form: what comes back saves to the same bytes and
    // reads the same. (Equals would not do: it compares the parent links as addresses.) A
    // text's stream form ends at its first U+0000, so a reply holding one is left out.
    if (reply.View().find(u'\0') != std::u16string_view::npos)
        return 0;
    const CTesMem bytes = Saved(json);
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelJSONLei loaded;
    if (!loaded.Load(in))
        FuzzFail("a saved JSON tree does not load");
    const CTesMem again = Saved(loaded);
    if (again.GetSize() != bytes.GetSize() ||
        (bytes.GetSize() > 0 && std::memcmp(again.GetData(), bytes.GetData(), bytes.GetSize()) != 0) ||
        loaded.GetText(path) != json.GetText(path))
        FuzzFail("the JSON tree changed through its stream form");
    return 0;
}
