/*
 * Checks that FeedStreamParser, fed through addBytes in pieces of any size and closed with finish,
 * gives the same ParsedFeed as parseFeedDocument on the whole buffer. The limit cases lower one
 * FeedParseLimits bound at a time and check only whether the document loads, both whole and split
 * at every byte. The linear-time cases build documents of about 2 MiB and compare this thread's
 * processor time against a generated ordinary feed of similar size, read in the same pieces. The
 * last tests cover how the first bytes choose the encoding, how parseFeedFile treats its byte cap
 * and files that are not regular, and a stream that holds no bytes.
 */
#include "FeedFixtures.h"
#include "rss/FeedParser.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using rss::FeedParseLimits;
using rss::FeedStreamParser;
using rss::ParsedFeed;
using rss::parseFeedDocument;
using rsstest::parseInPieces;
using rsstest::readFixture;

// Each fixture is parsed whole and in pieces, and only the equality of the two results is tested.
// A refused fixture therefore passes as long as every split refuses it in the same way.
const char *const Fixtures[] = {
    "rss2.xml",
    "rss_first_item_without_title.xml",
    "rss_first_item_bare.xml",
    "rss_item_without_link.xml",
    "rss_later_item_without_title.xml",
    "rss_later_item_without_description.xml",
    "rss_in_namespace.xml",
    "rss_without_channel.xml",
    "rss_wrong_case.xml",
    "atom_links.xml",
    "atom_summary_only.xml",
    "rdf_dc_title.xml",
    "cdata.xml",
    "html_page.html",
    "xhtml_page.xml",
    "windows1252.xml",
    "koi8r.xml",
    "utf16.xml",
    "internal_entity.xml",
    "external_entity.xml",
    "billion_laughs.xml",
    "empty_entity_nest.xml",
    "quadratic_blowup.xml",
    "duplicate_declaration.xml",
    "long_entity_names.xml",
};

TEST(FeedStream, PiecesOfAnySizeReadAsTheWholeDocument)
{
    for (const char *name : Fixtures) {
        const QByteArray xml = readFixture(QString::fromLatin1(name));
        // An empty read fails here with the fixture's name, so a missing file cannot pass as two
        // equal empty results.
        ASSERT_FALSE(xml.isEmpty()) << name;
        const ParsedFeed whole = parseFeedDocument(xml);
        // Pieces of 1, 2 and 3 bytes split tags, references and multi-byte characters at almost
        // every offset; 64 and 4096 come closer to ordinary reads.
        for (const qsizetype piece : {1, 2, 3, 7, 64, 4096}) {
            EXPECT_EQ(parseInPieces(xml, piece), whole) << name << " in pieces of " << piece;
        }
    }
}

// Every construct the parser follows across pieces: declarations and the internal subset,
// comments and instructions holding quotes and '>', CDATA with "]]" and '>', entities,
// character references, CR LF line ends and characters of two, three and four bytes.
const QByteArray SmallFeed =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<!DOCTYPE rss [\r\n"
    "  <!-- the harbour's own entity -->\r\n"
    "  <?note keep \"this\" > here?>\r\n"
    "  <!ENTITY harbour \"Harbour &#38;amp; <b x='1'>Sea</b>\">\r\n"
    "]>\r\n"
    "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\r\n"
    "<channel>\r\n"
    "<title>Caf\xC3\xA9 &harbour; \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8C\x8A</title>\r\n"
    "<!-- a comment with \"quotes\", - and > signs -->\r\n"
    "<description><![CDATA[<p a=\">\">Tides ]] and ]> signs</p>]]></description>\r\n"
    "<image><url>http://harbour.example/logo.png</url></image>\r\n"
    "<?render mode='plain' ?>\r\n"
    "<item><title>One &#x41;&#66;</title><link>http://a.example/1?a=1&amp;b=2</link>"
    "<description>First &lt;b&gt;bold&lt;/b&gt;</description>"
    "<dc:creator x=\">\" y='\"'>Desk</dc:creator></item>\r\n"
    "<item><title>Two</title><link>http://a.example/2</link><description/></item>\r\n"
    "</channel>\r\n"
    "</rss>\r\n";

TEST(FeedStream, ADocumentCutAnywhereReadsAsTheWhole)
{
    // SmallFeed, a doctype whose system literal holds a '>', and two fixtures in other encodings,
    // one of them starting with a byte order mark.
    const struct {
        const char *name;
        QByteArray xml;
    } documents[] = {
        {"small feed", SmallFeed},
        // libxml2's push parser would read the declaration at the '>' in its literal.
        {"'>' in a document type's literal",
         "<!DOCTYPE rss SYSTEM \"http://a.example/x>y.dtd\"><rss><channel><item><title>i"
         "</title><link>http://a.example/i</link></item></channel></rss>"},
        {"windows-1252", readFixture("windows1252.xml")},
        {"UTF-16 with a byte order mark", readFixture("utf16.xml")},
    };
    for (const auto &d : documents) {
        const ParsedFeed whole = parseFeedDocument(d.xml);
        // The reference must itself load and hold headlines, so the equality below cannot be met
        // by two failed parses.
        ASSERT_TRUE(whole.loaded) << d.name;
        ASSERT_FALSE(whole.headlines.isEmpty()) << d.name;
        // cut runs from 0 through size inclusive, so both an empty first piece and an empty second
        // piece are tried. A fresh parser for each cut keeps state from leaking between splits.
        for (qsizetype cut = 0; cut <= d.xml.size(); ++cut) {
            FeedStreamParser parser;
            // first(cut) and sliced(cut) together cover each byte exactly once.
            parser.addBytes(QByteArrayView(d.xml).first(cut));
            parser.addBytes(QByteArrayView(d.xml).sliced(cut));
            EXPECT_EQ(parser.finish(), whole) << d.name << " cut at " << cut;
        }
    }
    // Beyond equality, the values are checked. In &harbour; the reference &#38;amp; becomes
    // "&amp;" inside the entity value and then "&" when the entity is expanded, and the <b>
    // element adds only its text "Sea".
    const ParsedFeed small = parseFeedDocument(SmallFeed);
    EXPECT_EQ(small.channelTitle, u"Caf\u00e9 Harbour & Sea \u65e5\u672c \U0001F30A"_s);
    // CDATA passes through verbatim: "]]" and "]>" inside it do not end the section.
    EXPECT_EQ(small.channelDescription, u"<p a=\">\">Tides ]] and ]> signs</p>"_s);
    ASSERT_EQ(small.headlines.size(), 2);
    // &#x41; and &#66; resolve to "AB", &amp; in the link becomes one '&', and the escaped
    // &lt;b&gt; stays as the literal text "<b>".
    EXPECT_EQ(small.headlines[0].title, "One AB");
    EXPECT_EQ(small.headlines[0].link, "http://a.example/1?a=1&b=2");
    EXPECT_EQ(small.headlines[0].description, "First <b>bold</b>");
}

// Documents at and just past each bound, made small by small limits. Each is also cut at
// every byte, so that the markup is followed across pieces.
struct LimitCase {
    const char *name;
    QByteArray xml;
    // Applied to a default FeedParseLimits, so every other bound keeps its default value.
    std::function<void(FeedParseLimits &)> limit;
    bool loaded;
};

// gtest prints the case by its name in failure messages instead of dumping the document's bytes.
void PrintTo(const LimitCase &c, std::ostream *os)
{
    *os << c.name;
}

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, RefusesADocumentPastABoundInAnyPieces)
{
    const LimitCase &c = GetParam();
    FeedParseLimits limits;
    c.limit(limits);
    // The one-shot parse and every two-piece split must agree on loaded. The content is not
    // compared, only whether the bound refused the document.
    EXPECT_EQ(parseFeedDocument(c.xml, limits).loaded, c.loaded);
    for (qsizetype cut = 0; cut <= c.xml.size(); ++cut) {
        FeedStreamParser parser(limits);
        parser.addBytes(QByteArrayView(c.xml).first(cut));
        parser.addBytes(QByteArrayView(c.xml).sliced(cut));
        EXPECT_EQ(parser.finish().loaded, c.loaded) << "cut at " << cut;
    }
}

void threeAttributes(FeedParseLimits &l)
{
    l.maxAttributesPerElement = 3;
}

void twoNamespaces(FeedParseLimits &l)
{
    l.maxNamespacesInScope = 2;
}

// With threeAttributes, a fourth attribute refuses the document, and namespace declarations count:
// xmlns, xmlns:a, xmlns:b and c make four. Text, comments, CDATA, instructions and declaration
// literals only look like tags and count nothing. &e; does count, because it expands into content.
// Sibling x and y each add one declaration to rss's one, so no more than two are ever in scope;
// nesting y inside x puts three in scope. rss/a/b is depth 3, and adding c makes 4. Each <x/>
// picks up the declared default a, so three x make three defaulted attributes.
INSTANTIATE_TEST_SUITE_P(
    Bounds, LimitTest,
    ::testing::Values(
        LimitCase{"attributes_at_the_bound", "<rss a=\"1\" b='2' c=\"3\"/>", threeAttributes, true},
        LimitCase{"attributes_past_the_bound", "<rss a=\"1\" b='2' c=\"3\" d=\"4\"/>",
                  threeAttributes, false},
        LimitCase{"namespace_declarations_count_as_attributes",
                  "<rss xmlns=\"u:0\" xmlns:a=\"u:a\" xmlns:b=\"u:b\" c=\"3\"/>", threeAttributes,
                  false},
        LimitCase{"quotes_and_gt_inside_values", "<rss a=\">\" b='\"' c=\"'>\"/>", threeAttributes,
                  true},
        LimitCase{"gt_inside_values_past_the_bound", "<rss a=\">\" b=\">\" c=\">\" d=\">\"/>",
                  threeAttributes, false},
        LimitCase{"attribute_look_in_text", "<rss>a=\"1\" b=\"2\" c=\"3\" d=\"4\"</rss>",
                  threeAttributes, true},
        LimitCase{"tags_inside_a_comment",
                  "<rss><!-- <x a=\"1\" b=\"2\" c=\"3\" d=\"4\"> --></rss>", threeAttributes, true},
        LimitCase{"tags_inside_cdata", "<rss><![CDATA[<x a=\"1\" b=\"2\" c=\"3\" d=\"4\">]]></rss>",
                  threeAttributes, true},
        LimitCase{"tags_inside_an_instruction", "<?pi <x a=\"1\" b=\"2\" c=\"3\" d=\"4\">?><rss/>",
                  threeAttributes, true},
        LimitCase{"tags_inside_a_declaration_literal",
                  "<!DOCTYPE rss [<!ENTITY e \"<x a='1' b='2' c='3' d='4'/>\">]><rss/>",
                  threeAttributes, true},
        LimitCase{"tags_of_an_entity_in_use",
                  "<!DOCTYPE rss [<!ENTITY e \"<x a='1' b='2' c='3' d='4'/>\">]><rss>&e;</rss>",
                  threeAttributes, false},
        // A lone quote in a comment, CDATA section or instruction must not throw the count off
        // for the tags after it.
        LimitCase{"after_a_quote_in_a_comment",
                  "<rss><!-- \" --><x a=\">\" b=\">\" c=\">\" d=\">\"/></rss>", threeAttributes,
                  false},
        LimitCase{"after_a_quote_in_cdata",
                  "<rss><![CDATA[\"]]]><x a=\">\" b=\">\" c=\">\" d=\">\"/></rss>", threeAttributes,
                  false},
        LimitCase{"after_a_quote_in_an_instruction",
                  "<rss><?pi \" ?><x a=\">\" b=\">\" c=\">\" d=\">\"/></rss>", threeAttributes,
                  false},
        LimitCase{"after_a_quote_in_a_subset_comment",
                  "<!DOCTYPE rss [<!-- ' --><?pi \" ?>]><rss a=\">\" b=\">\" c=\">\" d=\">\"/>",
                  threeAttributes, false},
        LimitCase{"namespaces_at_the_bound",
                  "<rss xmlns:a=\"u:a\"><x xmlns:b=\"u:b\"/><y xmlns:c=\"u:c\"/></rss>",
                  twoNamespaces, true},
        LimitCase{"namespaces_past_the_bound",
                  "<rss xmlns:a=\"u:a\"><x xmlns:b=\"u:b\"><y xmlns:c=\"u:c\"/></x></rss>",
                  twoNamespaces, false},
        LimitCase{"depth_at_the_bound", "<rss><a><b/></a></rss>",
                  [](FeedParseLimits &l) { l.maxDepth = 3; }, true},
        LimitCase{"depth_past_the_bound", "<rss><a><b><c/></b></a></rss>",
                  [](FeedParseLimits &l) { l.maxDepth = 3; }, false},
        LimitCase{
            "attribute_declarations_past_the_bound",
            "<!DOCTYPE rss [<!ATTLIST x a CDATA \"1\" b CDATA #IMPLIED c (d|e) \"d\">]><rss/>",
            [](FeedParseLimits &l) { l.maxAttributeDeclarations = 2; }, false},
        LimitCase{"defaulted_attributes_at_the_bound",
                  "<!DOCTYPE rss [<!ATTLIST x a CDATA \"1\">]><rss><x/><x/></rss>",
                  [](FeedParseLimits &l) { l.maxDefaultedAttributes = 2; }, true},
        LimitCase{"defaulted_attributes_past_the_bound",
                  "<!DOCTYPE rss [<!ATTLIST x a CDATA \"1\">]><rss><x/><x/><x/></rss>",
                  [](FeedParseLimits &l) { l.maxDefaultedAttributes = 2; }, false}),
    [](const ::testing::TestParamInfo<LimitCase> &info) { return info.param.name; });

// One element with 400,000 attributes: 4.7 MB, under the download cap.
QByteArray manyAttributes()
{
    // Each attribute is " a", then its index, then an empty value. The 4,800,000 reserved bytes
    // hold all 400,000 of them, so the appends do not reallocate.
    QByteArray xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><item";
    xml.reserve(4800000);
    for (int i = 0; i < 400000; ++i)
        xml.append(" a").append(QByteArray::number(i)).append("=\"\"");
    return xml.append("/></channel></rss>");
}

// Elements with as many attributes as allowed, one after the other.
QByteArray elementsAtTheAttributeBound(qsizetype size)
{
    QByteArray element = "<x";
    // The count is taken from a default FeedParseLimits, so each element sits exactly at the bound
    // and the document must still load.
    for (int i = 0; i < FeedParseLimits().maxAttributesPerElement; ++i)
        element.append(" a").append(QByteArray::number(i)).append("=\"\"");
    element += "/>";
    QByteArray xml = "<rss><channel>";
    xml.reserve(size + element.size() + 20);
    // Whole elements are appended until size is reached, so the result overshoots by less than one
    // element plus the closing tags, which is what the reserve adds.
    while (xml.size() < size)
        xml += element;
    return xml.append("</channel></rss>");
}

// As many namespaces in scope as allowed, with an element that looks its name up through
// all of them every few bytes.
QByteArray elementsUnderManyNamespaces(qsizetype size)
{
    QByteArray xml = "<rss";
    // Every declaration sits on rss, so each <a/> below it is resolved with the full allowed count
    // in scope.
    for (int i = 0; i < FeedParseLimits().maxNamespacesInScope; ++i)
        xml += " xmlns:p" + QByteArray::number(i) + "=\"u:" + QByteArray::number(i) + "\"";
    xml += "><channel>";
    xml.reserve(size + 20);
    while (xml.size() < size)
        xml += "<a/>";
    return xml.append("</channel></rss>");
}

// A document that holds one construct open for most of its bytes, with a '>' every few
// bytes so that each piece that arrives looks as if it might close it.
QByteArray oneLongConstruct(const QByteArray &open, const QByteArray &close, qsizetype size)
{
    QByteArray xml = "<rss><channel><title>t</title>" + open;
    xml.reserve(size + 100);
    // Each 15-byte chunk starts with '>', so a piece of 256 bytes holds about 17 of them, and none
    // of them ends the construct.
    while (xml.size() < size)
        xml += "> abcdefghijklm";
    return xml.append(close).append("</channel></rss>");
}

struct LinearCase {
    const char *name;
    std::function<QByteArray()> document;
    qsizetype piece; // as a download brings it, or a file is read
    bool loaded;
};

void PrintTo(const LinearCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinearTimeTest : public ::testing::TestWithParam<LinearCase> {};

// A parse that is linear in the bytes stays within a small factor of an ordinary feed of the
// same size read the same way; a quadratic one takes hundreds of times as long at this size.
// Processor time of this thread, as a ratio, holds under load and under the sanitizers.
TEST_P(LinearTimeTest, ParsesInTimeLinearInItsSize)
{
    const LinearCase &c = GetParam();
    const QByteArray xml = c.document();
    // One generated item per 100 bytes of the document. The assertion below ensures the reference
    // is at least half as large, so the time ratio compares documents of similar size.
    const QByteArray ordinary = rsstest::generatedRss(int(xml.size() / 100));
    ASSERT_GT(ordinary.size(), xml.size() / 2);

    // Times one parseInPieces call in thread processor time and stores the parsed result through
    // feed.
    const auto timed = [&](const QByteArray &document, ParsedFeed &feed) {
        const auto start = rsstest::threadCpuTime();
        feed = parseInPieces(document, c.piece);
        return rsstest::threadCpuTime() - start;
    };
    ParsedFeed reference;
    ParsedFeed feed;
    const auto referenceTime = timed(ordinary, reference);
    const auto time = timed(xml, feed);

    ASSERT_TRUE(reference.loaded);
    EXPECT_EQ(feed.loaded, c.loaded);
    // The bound is ten times the reference plus 50 ms, and the fixed part absorbs noise at small
    // times. For example, a 40 ms reference allows up to 450 ms.
    EXPECT_LT(time, 10 * referenceTime + 50ms)
        << std::chrono::duration_cast<std::chrono::milliseconds>(time).count() << " ms against "
        << std::chrono::duration_cast<std::chrono::milliseconds>(referenceTime).count()
        << " ms for an ordinary feed of " << ordinary.size() << " bytes";
}

// 2 << 20 is 2,097,152 bytes. The documents with many attributes or namespaces arrive in 64 KiB
// pieces, and the long open constructs in 256-byte pieces so they stay open across thousands of
// calls. The 400,000-attribute element is past the default bound and must be refused, also in
// linear time.
INSTANTIATE_TEST_SUITE_P(
    Hostile, LinearTimeTest,
    ::testing::Values(
        LinearCase{"one_element_with_400000_attributes", manyAttributes, 64 * 1024, false},
        LinearCase{"elements_at_the_attribute_bound",
                   [] { return elementsAtTheAttributeBound(2 << 20); }, 64 * 1024, true},
        LinearCase{"elements_under_many_namespaces",
                   [] { return elementsUnderManyNamespaces(2 << 20); }, 64 * 1024, true},
        LinearCase{"long_attribute_value_arriving_slowly",
                   [] { return oneLongConstruct("<x v=\"", "\"/>", 2 << 20); }, 256, true},
        LinearCase{"long_comment_arriving_slowly",
                   [] { return oneLongConstruct("<!--", "-->", 2 << 20); }, 256, true},
        // libxml2 passes on 300 bytes of an open CDATA section at a time: pieces larger than
        // that pile up.
        LinearCase{
            "long_cdata_arriving_slowly",
            [] { return oneLongConstruct("<description><![CDATA[", "]]></description>", 2 << 20); },
            1024, true},
        LinearCase{"long_instruction_arriving_slowly",
                   [] { return oneLongConstruct("<?pi ", "?>", 2 << 20); }, 256, true},
        LinearCase{"long_internal_subset_arriving_slowly",
                   [] {
                       // The open quoted default value of an ATTLIST holds the repeating chunks,
                       // so the internal subset stays open until the closing quote near the end.
                       QByteArray xml = "<!DOCTYPE rss [<!ATTLIST x v CDATA \"";
                       while (xml.size() < (2 << 20))
                           xml += "> abcdefghijklm";
                       return xml + "\">]><rss><channel><title>t</title></channel></rss>";
                   },
                   256, true}),
    [](const ::testing::TestParamInfo<LinearCase> &info) { return info.param.name; });

TEST(FeedStream, TheStartOfTheDocumentDecidesItsEncoding)
{
    // The title holds one byte above 0x7F that is not valid UTF-8 where it stands. It reads as the
    // expected letter only when an 8-bit encoding is declared.
    const QByteArray latin = "<rss><channel><title>caf\xE9</title></channel></rss>";
    const struct {
        const char *name;
        QByteArray xml;
        std::optional<QString> title;
    } cases[] = {
        {"declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin, u"caf\u00e9"_s},
        {"declared in single quotes", "<?xml version='1.0' encoding='windows-1252'?>" + latin,
         u"caf\u00e9"_s},
        // A byte order mark outweighs the declaration.
        {"UTF-8 mark over the declaration",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
         "<rss><channel><title>caf\xC3\xA9</title></channel></rss>",
         u"caf\u00e9"_s},
        {"undeclared bytes are UTF-8", latin, std::nullopt},
        {"narrow bytes that call themselves UTF-16",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?><rss/>", std::nullopt},
        {"an encoding nobody knows", "<?xml version=\"1.0\" encoding=\"x-unheard-of\"?><rss/>",
         std::nullopt},
    };
    for (const auto &c : cases) {
        const ParsedFeed feed = parseFeedDocument(c.xml);
        // loaded is expected exactly when a title is given. Undeclared non-UTF-8 bytes, a UTF-16
        // claim on single-byte text, and an unknown encoding name are all refused rather than
        // guessed at.
        EXPECT_EQ(feed.loaded, c.title.has_value()) << c.name;
        EXPECT_EQ(feed.channelTitle, c.title) << c.name;
    }

    // The UTF-16 text starts with a byte order mark and declares ISO-8859-1. The title must come
    // out of the UTF-16 units, so the mark decides the encoding.
    QString utf16 = u"\uFEFF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                    u"<rss><channel><title>\u0110\u00e2u</title></channel></rss>"_s;
    // The units are copied as raw bytes in host byte order, two bytes each, and the mark at the
    // front records that order.
    QByteArray bytes(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2);
    EXPECT_EQ(parseFeedDocument(bytes).channelTitle, u"\u0110\u00e2u"_s)
        << "UTF-16 mark over the declaration";
}

TEST(FeedStream, ReadsARegularFileWithinTheCapOnly)
{
    // QTemporaryDir removes the directory and its contents when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray rss2 = readFixture("rss2.xml");
    const QString feedPath = dir.filePath("feed.xml");
    QFile feed(feedPath);
    ASSERT_TRUE(feed.open(QIODevice::WriteOnly));
    feed.write(rss2);
    feed.close();
    const QString fifoPath = dir.filePath("fifo.xml");
    // The FIFO has no writer. A plain blocking open for reading would wait for one, so the parse
    // must return unloaded without hanging the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifoPath).constData(), 0600), 0);

    EXPECT_EQ(rss::parseFeedFile(feedPath), parseFeedDocument(rss2));
    EXPECT_EQ(rss::parseFeedFile(feedPath).headlines.size(), 3);
    // The third argument is the byte cap: one byte under the file's size refuses the file, and
    // exactly its size loads it. {} keeps the default limits.
    EXPECT_FALSE(rss::parseFeedFile(feedPath, {}, rss2.size() - 1).loaded);
    EXPECT_TRUE(rss::parseFeedFile(feedPath, {}, rss2.size()).loaded);
    // Nothing waits for a writer that never comes.
    EXPECT_FALSE(rss::parseFeedFile(fifoPath).loaded);
    // A directory and a path that does not exist both come back unloaded.
    EXPECT_FALSE(rss::parseFeedFile(dir.path()).loaded);
    EXPECT_FALSE(rss::parseFeedFile(dir.filePath("missing.xml")).loaded);
}

TEST(FeedStream, NothingButAnEndIsNoDocument)
{
    FeedStreamParser parser;
    // finish with no bytes at all, and after a single empty addBytes, both give an unloaded feed.
    EXPECT_FALSE(parser.finish().loaded);
    FeedStreamParser empty;
    empty.addBytes({});
    EXPECT_FALSE(empty.finish().loaded);
}

} // namespace
