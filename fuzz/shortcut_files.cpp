// Fuzz target for the readers of shortcut files: the binary shell link (.lnk) and the
// Internet shortcut (.url). Besides "no crash, no hang, no sanitizer report" it checks that
// whatever comes out is a plain path or address: no control characters, and no longer than
// the bytes it came from (the reader takes a link's base path and suffix only as separate
// strings, so no byte is read twice).

#include "core/shortcuts/ShortcutFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace shortcuts;

namespace {
void check(const char *what, const QString &result, size_t inputSize)
{
    for (const QChar c : result) {
        if (c.unicode() < 0x20) {
            std::fprintf(stderr, "%s: a control character in \"%s\"\n", what,
                         result.toUtf8().constData());
            std::abort();
        }
    }
    if (size_t(result.size()) > inputSize) {
        std::fprintf(stderr, "%s: %lld characters from %zu bytes\n", what,
                     static_cast<long long>(result.size()), inputSize);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check("shell link", readShellLinkLocalPath(bytes), size);
    check("Internet shortcut", readInternetShortcutUrl(bytes), size);
    return 0;
}
