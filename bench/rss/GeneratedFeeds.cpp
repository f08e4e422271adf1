/*
 * Builds the two benchmark feeds in memory: an RSS 2.0 channel and an Atom feed, each with
 * ItemCount items numbered from 1. Both use the same per-item description, so each format decodes
 * the same amount of escaped HTML. The output depends only on ItemCount, so repeated calls give
 * identical bytes.
 */
#include "GeneratedFeeds.h"

namespace rssbench {
namespace {

// The markup is written as entities, so a parser reads it as text and not as elements. The number
// appears twice: for i = 7 the text reads "Story 7" and the link ends in "/story/7".
QByteArray description(int i)
{
    const QByteArray k = QByteArray::number(i);
    return "&lt;p&gt;Story " + k +
           " from the harbour: the morning ferry left on time, the fish market opened "
           "early and the tide tables for next week are out. &lt;a href=&quot;"
           "http://harbour.example/story/" +
           k + "&quot;&gt;Read more&lt;/a&gt;&lt;/p&gt;";
}

} // namespace

QByteArray generatedRss()
{
    // The header holds the channel fields the reader takes: title, description and the image url.
    // The dc namespace is declared so that each item's dc:creator is well-formed.
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "<channel>\n<title>Harbour News</title>\n<link>http://harbour.example/</link>\n"
        "<description>Daily notes from the harbour</description>\n"
        "<image><url>http://harbour.example/logo.png</url></image>\n";
    // Running from 1 to ItemCount inclusive gives exactly ItemCount items, which the benchmarks
    // check against the headline count.
    for (int i = 1; i <= ItemCount; ++i) {
        const QByteArray k = QByteArray::number(i);
        // Each item also has guid, pubDate, dc:creator and category, which a parser must pass
        // over. The "&amp;" in the title decodes to "&".
        xml += "<item>\n<title>Harbour story number " + k +
               " &amp; more</title>\n"
               "<link>http://harbour.example/story/" +
               k +
               "</link>\n"
               "<guid isPermaLink=\"true\">http://harbour.example/story/" +
               k +
               "</guid>\n"
               "<pubDate>Sat, 14 Dec 2024 10:00:00 GMT</pubDate>\n"
               "<dc:creator>Harbour Desk</dc:creator>\n<category>Local</category>\n"
               "<description>" +
               description(i) + "</description>\n</item>\n";
    }
    return xml + "</channel>\n</rss>\n";
}

QByteArray generatedAtom()
{
    // The Atom header has a title but no channel description and no image.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n<title>Harbour News</title>\n"
                     "<link href=\"http://harbour.example/\"/>\n<id>urn:harbour:feed</id>\n"
                     "<updated>2024-12-14T10:00:00Z</updated>\n";
    for (int i = 1; i <= ItemCount; ++i) {
        const QByteArray k = QByteArray::number(i);
        // An entry's link is the href attribute of an empty element, not element text. Each entry
        // has both a summary and an html content element.
        xml += "<entry>\n<title>Harbour story number " + k +
               " &amp; more</title>\n"
               "<link rel=\"alternate\" href=\"http://harbour.example/story/" +
               k +
               "\"/>\n"
               "<id>urn:harbour:story:" +
               k +
               "</id>\n"
               "<updated>2024-12-14T10:00:00Z</updated>\n"
               "<author><name>Harbour Desk</name></author>\n"
               "<summary>Story " +
               k +
               "</summary>\n"
               "<content type=\"html\">" +
               description(i) + "</content>\n</entry>\n";
    }
    return xml + "</feed>\n";
}

} // namespace rssbench
