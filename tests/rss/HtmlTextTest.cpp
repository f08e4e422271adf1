#include "rss/HtmlText.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(content, result);
    }
}

} // namespace
