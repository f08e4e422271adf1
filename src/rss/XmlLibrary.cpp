#include "rss/XmlLibrary.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <mutex>

namespace rss {
namespace {

// Feeds come from strangers: an entity or DTD that names a file or address is never read.
xmlParserInputPtr refuseExternalEntity(const char *, const char *, xmlParserCtxtPtr)
{
    return nullptr;
}

void ignoreMessage(void *, const char *, ...) {}

void ignoreStructuredError(void *, xmlErrorPtr) {}

} // namespace

void prepareXmlLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
        // Defaults for threads that start using libxml2 later.
        xmlThrDefSetGenericErrorFunc(nullptr, ignoreMessage);
        xmlThrDefSetStructuredErrorFunc(nullptr, ignoreStructuredError);
    });
    // The error handlers are per thread; encoding errors bypass the parser's own handler.
    thread_local const bool quiet = [] {
        xmlSetGenericErrorFunc(nullptr, ignoreMessage);
        xmlSetStructuredErrorFunc(nullptr, ignoreStructuredError);
        return true;
    }();
    (void)quiet;
}

} // namespace rss
