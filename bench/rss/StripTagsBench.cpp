// StripHTMLTags on 1 MB of text: ordinary markup, and the shapes that cost the rule as
// first written time in proportion to distinct tags times length.
#include "rss/HtmlText.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype OneMegabyte = 1 << 20;

// Paragraphs with a handful of tags repeated throughout.
QString ordinaryMarkup()
{
    QString s;
    for (int i = 0; s.size() < OneMegabyte; ++i)
        s += QStringLiteral("<p>Story %1 from the harbour: the <b>morning ferry</b> left on time, "
                            "<a href=\"http://harbour.example/%1\">read more</a>.</p><br/>\n")
                 .arg(i);
    return s;
}

// Every tag different: one deletion pass per tag, each over the rest of the text.
QString distinctTags()
{
    QString s;
    for (int i = 0; s.size() < OneMegabyte; ++i)
        s += QStringLiteral("<t%1>w ").arg(i);
    return s;
}

// Stray brackets: many "<" that are never closed before the next ">", left behind by
// deletions and carried along with the text that follows.
QString strayBrackets()
{
    QString s;
    for (int i = 0; i < 20000; ++i)
        s += QStringLiteral("<y%1>").arg(i);
    s += QString(OneMegabyte / 2, u'<') + QStringLiteral("y0>");
    for (int i = 1; s.size() < OneMegabyte; i += 2)
        s += QStringLiteral("<y%1>").arg(i % 20000);
    return s;
}

void strip(benchmark::State &state, const QString &text)
{
    for (auto _ : state) {
        QString content = text;
        benchmark::DoNotOptimize(rss::StripHTMLTags(content));
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}

void BM_StripOrdinaryMarkup1MB(benchmark::State &state)
{
    static const QString text = ordinaryMarkup();
    strip(state, text);
}
BENCHMARK(BM_StripOrdinaryMarkup1MB)->Unit(benchmark::kMillisecond);

void BM_StripDistinctTags1MB(benchmark::State &state)
{
    static const QString text = distinctTags();
    strip(state, text);
}
BENCHMARK(BM_StripDistinctTags1MB)->Unit(benchmark::kMillisecond);

void BM_StripStrayBrackets1MB(benchmark::State &state)
{
    static const QString text = strayBrackets();
    strip(state, text);
}
BENCHMARK(BM_StripStrayBrackets1MB)->Unit(benchmark::kMillisecond);

} // namespace
