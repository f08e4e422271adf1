#include "platform/forms/TextSizeLookAhead.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <future>

namespace {

QFont fontWith(double points, bool bold, bool italic = false, bool underline = false)
{
    QFont f = QGuiApplication::font();
    f.setFamily(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// Texts measured on other threads measure as on the window's thread, in every font and kind of
// text a caption may have; a text looked for in another font than the one it was measured in
// is not taken from the look-ahead.
TEST(TextSizeLookAhead, MeasuresAsTheWindowsThreadDoes)
{
    QFont spaced = fontWith(9, false);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    const QList<QFont> fonts{fontWith(10, false), fontWith(10, true), fontWith(14.5, false, true),
                             fontWith(8, true, false, true), spaced};
    const QStringList texts{
        QStringLiteral("Shortcut 1.2 – résumé"), QStringLiteral("AVATAR Te Wo kerned pairs"),
        QStringLiteral("a & b\tand a tab"),      QStringLiteral("שלום עולם mixed"),
        QStringLiteral("ffi ligatures, 漢字"),   QString()};
    QList<std::pair<QFont, QString>> asked;
    for (int i = 0; i < texts.size(); ++i)
        for (int f = 0; f < fonts.size(); ++f)
            asked.append({fonts[f], texts[i] + QString::number(f)});
    forms::TextSizeLookAhead ahead(asked);
    ahead.finish();

    int measuredAhead = 0;
    for (const auto &[font, text] : asked) {
        const QSize here = QFontMetrics(font).size(0, text);
        const std::optional<QSize> there = forms::measuredAhead(font, text);
        if (!there) continue; // a font its description cannot make again is left to the labels
        ++measuredAhead;
        EXPECT_EQ(*there, here) << text.toStdString() << " in " << font.toString().toStdString();
        EXPECT_EQ(forms::oneLineTextSize(font, text), here);
        EXPECT_FALSE(forms::measuredAhead(fontWith(20, false), text)) << "another font";
    }
    EXPECT_GE(measuredAhead, int(texts.size())) << "the plain fonts are measured ahead";
}

// A caption is still to be measured until a thread has measured it: until the threads have made
// their list any text may be on it; a text measured, one not on the list, one in another font
// and any once the look-ahead is gone are not waited for.
TEST(TextSizeLookAhead, ATextIsStillMeasuredOnlyUntilAThreadHasMeasuredIt)
{
    const QFont font = fontWith(10, false);
    const QString caption = QStringLiteral("report.txt");
    std::promise<void> listMade;
    std::shared_future<void> released = listMade.get_future().share();
    {
        forms::TextSizeLookAhead ahead(QList<QFont>{font}, [=] {
            released.wait();
            return forms::TextSizeLookAhead::Texts{{0, caption}};
        });
        EXPECT_TRUE(ahead.stillMeasuring(font, caption)) << "the list is not made yet";
        listMade.set_value();
        ahead.finish();
        EXPECT_FALSE(ahead.stillMeasuring(font, caption)) << "measured";
        EXPECT_FALSE(ahead.stillMeasuring(font, QStringLiteral("other.txt"))) << "not listed";
        EXPECT_FALSE(ahead.stillMeasuring(fontWith(20, false), caption)) << "another font";
    }
    forms::TextSizeLookAhead later(QList<std::pair<QFont, QString>>{});
    later.finish();
    EXPECT_FALSE(later.stillMeasuring(font, caption)) << "the look-ahead that listed it is gone";
}

} // namespace
