#include "platform/system/sha1.h"

#include <QCryptographicHash>
#include <cstring>

namespace plat {

Sha1Digest Sha1(const void* data, size_t size)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Feed in slices: addData takes a qsizetype-sized view, and huge blocks stay safe this way.
    const char* bytes = static_cast<const char*>(data);
    constexpr size_t kSlice = size_t(1) << 30;
    while (size > 0) {
        size_t n = size < kSlice ? size : kSlice;
        hash.addData(QByteArrayView(bytes, static_cast<qsizetype>(n)));
        bytes += n;
        size -= n;
    }
    QByteArray result = hash.result();
    Sha1Digest digest{};
    std::memcpy(digest.data(), result.constData(), digest.size());
    return digest;
}

}  // namespace plat
