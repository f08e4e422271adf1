/*
 * Checks rss::StripHTMLTags, which writes its result back into the string it is given as well as
 * returning it. The check runs against a table of fixed inputs and against referenceStrip on
 * 60,000 random texts. referenceStrip deletes tag spans repeatedly, then replaces a fixed list of
 * entities and trims the ends, so any one-pass version must match it on every generated text.
 */
#include "rss/HtmlText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The rule as first written: every copy of the first tag is deleted, then the positions are
// looked up again. Slow on many distinct tags, and the reference for the one-pass version.
QString referenceStrip(QString s)
{
    // Each round takes the first '<' and the first '>' anywhere in the string and stops if the '>'
    // comes first, which is why "x > y < z" is kept whole. For "<<a>b>" the span is "<<a>", and
    // removing it leaves "b>".
    for (;;) {
        const qsizetype open = s.indexOf(u'<');
        const qsizetype close = s.indexOf(u'>');
        if (open < 0 || close < 0 || close < open) break;
        const QString tag = s.mid(open, close - open + 1);
        // Every copy of the span is deleted, not just the first, and then both positions are
        // searched again.
        s.replace(tag, QString());
    }
    // The order matters: &amp; is replaced before &lt; and &gt;, so "&amp;lt;b&amp;gt;" becomes
    // "<b>". &quot; gives an apostrophe, and "&#" only loses its ampersand.
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&#"), QStringLiteral("#"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("%20"), QStringLiteral(" "));
    // Spaces are trimmed at both ends first, then CR and LF only at the front. "\r\n  two blanks
    // stay" therefore keeps its two spaces, while tabs and a trailing line break stay as they are.
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first) == u' ')
        ++first;
    while (last > first && s.at(last - 1) == u' ')
        --last;
    while (first < last && (s.at(first) == u'\r' || s.at(first) == u'\n'))
        ++first;
    return s.mid(first, last - first);
}

struct StripCase {
    const char *in;
    const char *out;
};

TEST(StripHTMLTags, TurnsMarkupIntoDisplayText)
{
    const StripCase cases[] = {
        {"<p>Hello <b>world</b></p>", "Hello world"},
        {"a < b and c > d", "a  d"},
        {"x > y < z", "x > y < z"},
        {"&quot;Hi&quot;", "'Hi'"},
        {"100%20off", "100 off"},
        {"\r\n  two blanks stay", "  two blanks stay"},
        {"  \n\nAfter blanks and breaks", "After blanks and breaks"},
        {"Line<br>one<br>two<br/>", "Lineonetwo"},
        {"&amp;lt;b&amp;gt;", "<b>"},
        {"&lt;i&gt;escaped&lt;/i&gt;", "<i>escaped</i>"},
        {"Tom &amp; Jerry", "Tom & Jerry"},
        {"it&#39;s", "it#39;s"},
        {"&nbsp;&nbsp;x&nbsp;", "x"},
        {"&NBSP;&Amp;", "&NBSP;&Amp;"},
        {"<<a>b>", "b>"},
        {"<a href=\"x\">unclosed", "unclosed"},
        {"open < only", "open < only"},
        {"\ttab kept\t", "\ttab kept\t"},
        {"Trailing break\r\n", "Trailing break\r\n"},
        {"", ""},
    };
    for (const StripCase &c : cases) {
        SCOPED_TRACE(c.in);
        QString content = QString::fromUtf8(c.in);
        const QString result = rss::StripHTMLTags(content);
        EXPECT_EQ(result, QString::fromUtf8(c.out));
        // The argument must hold the same text as the return value.
        EXPECT_EQ(content, result);
    }
}

// Random texts from a few small vocabularies, so that brackets, repeated tags and the joins
// left by deleted tags turn up often.
TEST(StripHTMLTags, GivesTheSameResultAsTheRuleAsFirstWritten)
{
    const std::vector<std::vector<QString>> vocabularies = {
        {"<", ">", "a"},
        {"<", ">", "a", "b"},
        {"<", "<", ">", ">", "a", "b", "c", " "},
        {"<b>", "</b>", "<br>", "<br/>", "<", ">", "x", " ", "\r\n", "&amp;", "&lt;", "&gt;",
         "&quot;", "&nbsp;", "%20", "&#39;"},
        {"<a", "b>", "<a>", "<<", ">>", "a", "<a<b>", "<b", "\u00e9", "\U0001F600"},
    };
    // A fixed seed makes every run draw the same texts, so a failure repeats.
    std::mt19937 random(20240611);
    for (int n = 0; n < 60000; ++n) {
        const std::vector<QString> &words = vocabularies[n % vocabularies.size()];
        std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
        // Every hundredth text may run to 400 words; the others to 40.
        const int length = std::uniform_int_distribution<int>(0, n % 100 == 0 ? 400 : 40)(random);
        QString text;
        for (int i = 0; i < length; ++i)
            text += words[pick(random)];
        QString content = text;
        const QString result = rss::StripHTMLTags(content);
        // ASSERT stops at the first mismatch and prints the text that caused it.
        ASSERT_EQ(result, referenceStrip(text)) << text.toStdString();
        ASSERT_EQ(content, result);
    }
}

} // namespace
