#pragma once

#include <QString>

namespace rss {

// Display text from a feed's markup: tags removed, a few entities decoded, blanks trimmed
// and leading line breaks dropped. The result is also left in strContent.
QString StripHTMLTags(QString &strContent);

} // namespace rss
