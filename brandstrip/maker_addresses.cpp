/*
 * Keeps the news storage host in a function-local static, built on first use; the setter replaces
 * that one string, and NewsAddress appends a path to it.
 */
#include "brandstrip/maker_addresses.h"

namespace rg_Korvel_GongNengChuangKou {
namespace {

CWString& StorageAddress()
{
    static CWString address{kDefaultNewsStorage};
    return address;
}

}  // namespace

const CWString& NewsStorageAddress()
{
    return StorageAddress();
}

void SetNewsStorageAddress(std::u16string_view address)
{
    StorageAddress() = CWString(address.empty() ? kDefaultNewsStorage : address);
}

CWString NewsAddress(std::u16string_view path)
{
    CWString address = NewsStorageAddress();
    // No separator is added here: each path brings its own leading slash.
    address.Append(path);
    return address;
}

}  // namespace rg_Korvel_GongNengChuangKou
