#include "rss/HtmlText.h"

namespace rss {

QString StripHTMLTags(QString &strContent)
{
    QString s = strContent;

    // Every copy of the first tag goes at once, so a text full of identical line-break tags
    // needs one pass, not one per tag.
    for (;;) {
        const qsizetype open = s.indexOf(u'<');
        const qsizetype close = s.indexOf(u'>');
        if (open < 0 || close < 0 || close < open) break;
        const QString tag = s.mid(open, close - open + 1);
        s.replace(tag, QString());
    }

    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&#"), QStringLiteral("#"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("%20"), QStringLiteral(" "));

    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first) == u' ')
        ++first;
    while (last > first && s.at(last - 1) == u' ')
        --last;
    while (first < last && (s.at(first) == u'\r' || s.at(first) == u'\n'))
        ++first;
    s = s.mid(first, last - first);

    strContent = s;
    return s;
}

} // namespace rss
