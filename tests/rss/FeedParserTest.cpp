/*
 * Tests parseFeedDocument, the function that turns a downloaded or given feed into a ParsedFeed.
 * The table-driven fixture test fixes what is read from RSS 2.0, RDF and Atom files, from several
 * encodings, and from documents the parser must refuse. Hostile documents are rebuilt per case and
 * timed in processor time, with their memory rise checked. Further tests cover trailing breakage,
 * non-XML input, the headline cap, entity budgets, local-file entities and parsing on several
 * threads. Fixtures are read through rsstest::readFixture from the QUILLFERN_TEST_DATA directory.
 */
#include "rss/FeedParser.h"
#include "FeedFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using rss::FeedHeadline;
using rss::parseFeedDocument;
using rsstest::readFixture;

// One expected ParsedFeed per fixture file. A nullopt field means the parse must leave that field
// empty, not set to an empty string.
struct ParseCase {
    const char *file;
    bool loaded;
    std::optional<QString> channelTitle;
    std::optional<QString> channelDescription;
    std::optional<QString> imageUrl;
    QList<FeedHeadline> headlines;
};

// Names a failing instance by its fixture file rather than dumping every expected field.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.file;
}

class ParseFixtureTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseFixtureTest, ReadsTheDocument)
{
    const ParseCase &c = GetParam();
    const QByteArray bytes = readFixture(QString::fromLatin1(c.file));
    // readFixture already reports a missing file, so stopping here avoids a second, misleading
    // failure on the parsed result.
    ASSERT_FALSE(bytes.isEmpty());

    // The hostile ones among them are held to a bound on what refusing them costs in
    // HostileDocumentTest.
    const rss::ParsedFeed feed = parseFeedDocument(bytes);

    // Fields are compared one by one so a failure points at the field that differs. The operator==
    // and PrintTo helpers come from FeedFixtures.h.
    EXPECT_EQ(feed.loaded, c.loaded);
    EXPECT_EQ(feed.channelTitle, c.channelTitle);
    EXPECT_EQ(feed.channelDescription, c.channelDescription);
    EXPECT_EQ(feed.imageUrl, c.imageUrl);
    EXPECT_EQ(feed.headlines, c.headlines);
}

// In rss2.xml the second item's link is expected back as javascript:alert(1), so the parser does
// no link filtering. In the RDF file the last title and last description win, while in rss2.xml an
// item with two titles keeps the first. An HTML page is refused, while XHTML loads with nothing in
// it. In external_entity.xml the reference between the brackets contributes no text.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ParseFixtureTest,
    ::testing::Values(
        ParseCase{"rss2.xml",
                  true,
                  "Harbour News & Notes",
                  "Daily notes from the harbour",
                  "http://harbour.example/logo.png",
                  {{"Tide tables updated", "<p>New tables</p>", "http://harbour.example/tides"},
                   {"Ferry timetable", "Second description", "javascript:alert(1)"},
                   {"First title", "", "http://harbour.example/two-titles"}}},
        // The first item decides: without a title, every title is the item's description.
        ParseCase{"rss_first_item_without_title.xml",
                  true,
                  "Untitled items",
                  std::nullopt,
                  std::nullopt,
                  {{"Only a description", "Only a description", "http://a.example/1"},
                   {"Second description", "Second description", "http://a.example/2"}}},
        ParseCase{"rss_first_item_bare.xml",
                  true,
                  std::nullopt,
                  std::nullopt,
                  std::nullopt,
                  {{"", "", "http://a.example/1"}, {"", "", "http://a.example/2"}}},
        // A child that an item lacks reads as empty, and reading goes on.
        ParseCase{"rss_item_without_link.xml",
                  true,
                  std::nullopt,
                  "Channel description after the items",
                  std::nullopt,
                  {{"One", "", "http://a.example/1"},
                   {"Two", "", "http://a.example/2"},
                   {"Three has no link", "", ""},
                   {"Four", "", "http://a.example/4"}}},
        ParseCase{"rss_later_item_without_title.xml",
                  true,
                  std::nullopt,
                  std::nullopt,
                  std::nullopt,
                  {{"One", "", "http://a.example/1"},
                   {"", "", "http://a.example/2"},
                   {"Three", "", "http://a.example/3"}}},
        ParseCase{"rss_later_item_without_description.xml",
                  true,
                  std::nullopt,
                  std::nullopt,
                  std::nullopt,
                  {{"First", "First", "http://a.example/1"},
                   {"", "", "http://a.example/2"},
                   {"Third", "Third", "http://a.example/3"}}},
        ParseCase{"rss_in_namespace.xml", true, std::nullopt, std::nullopt, std::nullopt, {}},
        ParseCase{"rss_without_channel.xml", true, std::nullopt, std::nullopt, std::nullopt, {}},
        ParseCase{"rss_wrong_case.xml", true, "Case matters", std::nullopt, std::nullopt, {}},
        ParseCase{"atom_links.xml",
                  true,
                  "Atom Example",
                  std::nullopt,
                  std::nullopt,
                  {{"Several links", "<p>Body</p>", "http://atom.example/first"},
                   {"Rich title", "Para text", "http://atom.example/rich"}}},
        ParseCase{"atom_summary_only.xml",
                  true,
                  "Summaries",
                  std::nullopt,
                  std::nullopt,
                  {{"Only a summary", "", "http://atom.example/s"}}},
        ParseCase{
            "rdf_dc_title.xml",
            true,
            "RDF Channel",
            "Later description wins",
            "http://rdf.example/logo.gif",
            {{"Dublin Core title", "One", "http://rdf.example/1"}, {"Last title wins", "", ""}}},
        ParseCase{
            "cdata.xml",
            true,
            "Markup <inside> a title",
            std::nullopt,
            std::nullopt,
            {{"Mixed & raw text", "<p>Hello <b>world</b> &amp; more</p>", "http://a.example/c"}}},
        ParseCase{"html_page.html", false, std::nullopt, std::nullopt, std::nullopt, {}},
        ParseCase{"xhtml_page.xml", true, std::nullopt, std::nullopt, std::nullopt, {}},
        ParseCase{"windows1252.xml",
                  true,
                  u"Caf\u00e9 \u201cquoted\u201d"_s,
                  std::nullopt,
                  std::nullopt,
                  {{u"\u20ac 5 na\u00efve"_s, "", "http://a.example/w"}}},
        ParseCase{"koi8r.xml",
                  true,
                  u"\u041f\u0440\u0438\u0432\u0435\u0442"_s,
                  std::nullopt,
                  std::nullopt,
                  {}},
        ParseCase{"utf16.xml",
                  true,
                  u"Nh\u00e3n Ti\u1ebfng Vi\u1ec7t"_s,
                  std::nullopt,
                  std::nullopt,
                  {{u"\u65e5\u672c\u8a9e \u2713"_s, "", "http://a.example/u"}}},
        ParseCase{"internal_entity.xml",
                  true,
                  "Harbour News",
                  std::nullopt,
                  std::nullopt,
                  {{"Harbour & sea", "", "http://a.example/i"}}},
        // External entities are never fetched.
        ParseCase{"external_entity.xml",
                  true,
                  "Before[]After",
                  std::nullopt,
                  std::nullopt,
                  {{"x", "", "http://a.example/x"}}},
        ParseCase{"billion_laughs.xml", false, std::nullopt, std::nullopt, std::nullopt, {}},
        ParseCase{"empty_entity_nest.xml", false, std::nullopt, std::nullopt, std::nullopt, {}},
        ParseCase{"quadratic_blowup.xml", false, std::nullopt, std::nullopt, std::nullopt, {}}));

// The broken tag comes only after all three items have been read, yet nothing may be kept. A
// document either loads whole or yields no headlines and no channel title.
TEST(FeedParser, RefusesADocumentThatIsBrokenAfterTheItems)
{
    QByteArray xml = rsstest::generatedRss(3);
    xml += "<trailing>";
    const rss::ParsedFeed feed = parseFeedDocument(xml);
    EXPECT_FALSE(feed.loaded);
    EXPECT_TRUE(feed.headlines.isEmpty());
    EXPECT_FALSE(feed.channelTitle);
}

TEST(FeedParser, RefusesTextThatIsNotXml)
{
    // Empty input, plain text, elements left open and three stray bytes are all refused. The
    // failure message prints hex because these bytes may not be printable.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("plain text"),
                                    QByteArray("<rss><channel>"), QByteArray("\xff\xfe\x00")})
        EXPECT_FALSE(parseFeedDocument(bytes).loaded) << bytes.toHex().constData();
}

TEST(FeedParser, KeepsAtMostTheHeadlineCap)
{
    // 10,050 items are generated; the last one kept must be "Item 10000". This shows the cap keeps
    // the earliest items and drops the tail.
    const rss::ParsedFeed feed = parseFeedDocument(rsstest::generatedRss(10050));
    ASSERT_TRUE(feed.loaded);
    ASSERT_EQ(feed.headlines.size(), 10000);
    EXPECT_EQ(feed.headlines.last().title, "Item 10000");
}

TEST(FeedParser, TakesAStringAsDecodedWhateverItsDeclarationSays)
{
    // The characters are expected back exactly as given. The declared encoding must therefore not
    // cause the already decoded text to be decoded again.
    const QString xml = u"<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
                        u"<rss><channel><title>\u0110\u00e2u \u20ac</title></channel></rss>"_s;
    const rss::ParsedFeed feed = parseFeedDocument(xml);
    ASSERT_TRUE(feed.loaded);
    EXPECT_EQ(feed.channelTitle, u"\u0110\u00e2u \u20ac"_s);
}

TEST(FeedParser, AcceptsEntitiesWithinTheBudget)
{
    // 300 uses of a 1000-character entity: 300,000 characters, under the budget.
    QByteArray xml =
        "<!DOCTYPE rss [<!ENTITY e \"" + QByteArray(1000, 'e') + "\">]><rss><channel><title>";
    for (int i = 0; i < 300; ++i)
        xml += "&e;";
    xml += "</title></channel></rss>";
    const rss::ParsedFeed feed = parseFeedDocument(xml);
    ASSERT_TRUE(feed.loaded);
    EXPECT_EQ(feed.channelTitle->size(), 300000);
}

TEST(FeedParser, DecodesFeedTextByTheDocumentsOwnEncoding)
{
    // decodeXmlText returns the whole document as text. The two section calls take what lies
    // between the first <title> and the next </title>.
    EXPECT_EQ(rss::decodeXmlText(readFixture("windows1252.xml"))
                  .section(u"<title>"_s, 1, 1)
                  .section(u"</title>"_s, 0, 0),
              u"Caf\u00e9 \u201cquoted\u201d"_s);
    EXPECT_TRUE(rss::decodeXmlText(readFixture("utf16.xml")).contains(u"Ti\u1ebfng"_s));
    // With no declaration and no byte-order mark, the bytes are read as UTF-8: C3 A9 becomes
    // U+00E9.
    EXPECT_EQ(rss::decodeXmlText("<a>\xc3\xa9</a>"), u"<a>\u00e9</a>"_s);
}

// 70,000 elements nested inside a title: 490 KB, under the download cap.
QByteArray deepTitle()
{
    // Each level adds "<a>" and "</a>", 7 bytes. So 70,000 levels make 490,000 bytes, plus up to
    // 200 for the surrounding feed.
    constexpr int Depth = 70000;
    QByteArray xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>";
    xml.reserve(Depth * 7 + 200);
    for (int i = 0; i < Depth; ++i)
        xml += "<a>";
    xml += "deep";
    for (int i = 0; i < Depth; ++i)
        xml += "</a>";
    // A valid item follows the deep title. So the expected refusal must come from the nesting, not
    // from a feed with nothing to read.
    return xml + "</title><item><title>t</title><link>http://a.example/d</link></item>"
                 "</channel></rss>";
}

// One entity used 4,000 times in a description: 400 M characters once expanded.
QByteArray quadraticDocument(const QByteArray &declarations, const QByteArray &name)
{
    // The name is a parameter so the same body can use a long entity name. Each reference is
    // written as &name;.
    QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE rss [" + declarations +
                     "]><rss version=\"2.0\"><channel><item><title>t</title>"
                     "<link>http://a.example/q</link><description>";
    for (int i = 0; i < 4000; ++i)
        xml += "&" + name + ";";
    return xml + "</description></item></channel></rss>";
}

// The document is built only when its test runs, through the std::function, so large documents are
// not all held in memory at start-up.
struct HostileCase {
    const char *name;
    std::function<QByteArray()> document;
};

void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.name;
}

class HostileDocumentTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileDocumentTest, IsRefusedInBoundedTimeAndMemory)
{
    // Guards against a missing fixture file, for which readFixture returns an empty array.
    const QByteArray xml = GetParam().document();
    ASSERT_FALSE(xml.isEmpty());

    // The memory baseline is taken, and the peak reset, before the timer starts. The /proc reads
    // and writes are therefore not counted in the parse time.
    const rsstest::ResidentMemoryRise memory;
    // Processor time, which other load on the machine does not stretch.
    const auto start = rsstest::threadCpuTime();
    const rss::ParsedFeed feed = parseFeedDocument(xml);
    // threadCpuTime measures this thread only, and the parse runs on it.
    const auto elapsed = rsstest::threadCpuTime() - start;

    EXPECT_FALSE(feed.loaded);
    EXPECT_TRUE(feed.headlines.isEmpty());
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    // Loose on purpose: expanded, these documents take hundreds of megabytes.
    if (const std::optional<qint64> rise = memory.kb()) {
        EXPECT_LT(*rise, 64 * 1024);
    }
}

// The last argument names each instance after its case. googletest accepts only letters, digits
// and underscores there, hence the underscored names.
INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileDocumentTest,
    ::testing::Values(
        HostileCase{"deep_nesting_in_a_title", deepTitle},
        HostileCase{"billion_laughs", [] { return readFixture("billion_laughs.xml"); }},
        HostileCase{"quadratic_blowup", [] { return readFixture("quadratic_blowup.xml"); }},
        HostileCase{"empty_entity_nest", [] { return readFixture("empty_entity_nest.xml"); }},
        // A budget that measured the last declaration would see nothing; the parser expands
        // the first.
        HostileCase{"nest_declared_twice", [] { return readFixture("duplicate_declaration.xml"); }},
        HostileCase{"big_entity_declared_twice",
                    [] {
                        // Two declarations of big: the first holds 100,000 characters and the
                        // second is empty. Under XML's rule that the first declaration binds,
                        // 4,000 references expand to 400 M characters.
                        return quadraticDocument("<!ENTITY big \"" + QByteArray(100000, 'x') +
                                                     "\"><!ENTITY big \"\">",
                                                 "big");
                    }},
        HostileCase{"nest_with_long_names", [] { return readFixture("long_entity_names.xml"); }},
        HostileCase{"big_entity_with_a_long_name",
                    [] {
                        // The 300-character name makes each reference 302 bytes, so the 4,000
                        // references alone take about 1.2 MB before any expansion.
                        const QByteArray name(300, 'q');
                        return quadraticDocument(
                            "<!ENTITY " + name + " \"" + QByteArray(100000, 'y') + "\">", name);
                    }}),
    [](const ::testing::TestParamInfo<HostileCase> &info) { return info.param.name; });

TEST(FeedParser, NeverReadsALocalFileThroughAnEntityOrADtd)
{
    // QTemporaryDir removes the directory and the files written below when it goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Text that must never reach any parsed field. Its presence anywhere in the result would mean
    // a local file was read.
    const QByteArray marker = "SECRET-5f3a";
    // EXPECT rather than ASSERT, because googletest's ASSERT needs a function returning void and
    // this lambda returns the file's URL.
    const auto write = [&](const char *name, const QByteArray &content) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return QUrl::fromLocalFile(f.fileName()).toEncoded();
    };
    const QByteArray text = write("secret.txt", marker);
    const QByteArray declarations = write("secret.ent", "<!ENTITY leak \"" + marker + "\">");
    // The same file named as a plain path, with no file: scheme, for SYSTEM identifiers that are
    // not URLs.
    const QByteArray plainPath = QDir(dir.path()).filePath("secret.txt").toUtf8();

    // The channel title holds &leak; and the item title holds &file;. A bracket pair around each
    // shows whether the reference produced any text.
    const QByteArray body = "<rss version=\"2.0\"><channel><title>[&leak;]</title><item>"
                            "<title>[&file;]</title><link>http://a.example/x</link></item>"
                            "</channel></rss>";
    // Four routes to the files are tried: an external entity by URL, the same by plain path, a
    // parameter entity pulling in secret.ent, and an external DTD subset naming secret.ent.
    const QByteArray documents[] = {
        "<!DOCTYPE rss [<!ENTITY file SYSTEM \"" + text + "\"><!ENTITY leak \"\">]>" + body,
        "<!DOCTYPE rss [<!ENTITY file SYSTEM \"" + plainPath + "\"><!ENTITY leak \"\">]>" + body,
        "<!DOCTYPE rss [<!ENTITY % p SYSTEM \"" + declarations +
            "\"> %p;"
            "<!ENTITY file \"\">]>" +
            body,
        "<!DOCTYPE rss SYSTEM \"" + declarations + "\" [<!ENTITY file \"\">]>" + body,
    };
    for (const QByteArray &xml : documents) {
        SCOPED_TRACE(xml.constData());
        const rss::ParsedFeed feed = parseFeedDocument(xml);
        // value_or covers both a refused document and one with no channel title.
        EXPECT_FALSE(feed.channelTitle.value_or(QString()).contains(marker));
        for (const FeedHeadline &h : feed.headlines)
            EXPECT_FALSE(h.title.contains(marker));
        // Where leak is declared only in the unread file, the document may be refused. If it
        // loads, the reference must yield nothing.
        if (feed.loaded) {
            EXPECT_EQ(feed.channelTitle, "[]");
        }
    }
}

// libxml2 is prepared once for the process and its error handlers per thread: parses on
// several threads at once give each its own result.
TEST(FeedParser, ParsesOnSeveralThreadsAtOnce)
{
    // Both documents are read once on the main thread and only read by the workers.
    const QByteArray feed = readFixture("windows1252.xml");
    const QByteArray hostile = readFixture("billion_laughs.xml");
    // Atomic because four threads increment it at the same time.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread alternates 50 good parses with 50 hostile ones. An error from one thread's
        // refusal that leaked into another thread's good parse would show up here as a wrong
        // count.
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                const rss::ParsedFeed good = parseFeedDocument(feed);
                if (!good.loaded || good.headlines.size() != 1 ||
                    good.channelTitle != u"Caf\u00e9 \u201cquoted\u201d"_s)
                    ++wrong;
                if (parseFeedDocument(hostile).loaded) ++wrong;
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    // Zero means all 200 good parses on the four threads gave the expected feed and all 200
    // hostile parses were refused.
    EXPECT_EQ(wrong, 0);
}

} // namespace
