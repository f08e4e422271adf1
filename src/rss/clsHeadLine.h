#pragma once

#include <QString>

namespace rss {

// One headline of a feed, as the reader took it from the document.
class clsHeadLine {
public:
    QString HeadLine() const { return m_headLine; }
    void setHeadLine(const QString &strHeadLine) { m_headLine = strHeadLine; }
    // Markup included; the display strips it.
    QString Description() const { return m_description; }
    void setDescription(const QString &strNewDescription) { m_description = strNewDescription; }
    // As the feed gives it; isOpenableFeedLink() decides whether it may be opened.
    QString ArticleLink() const { return m_articleLink; }
    void setArticleLink(const QString &strNewLink) { m_articleLink = strNewLink; }

private:
    QString m_headLine;
    QString m_description;
    QString m_articleLink;
};

} // namespace rss
