#pragma once

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace forms {

// The size of one line of text in font, as QFontMetrics(font).size(0, text) gives it: taken
// from a look-ahead that measured it already, else measured now.
QSize oneLineTextSize(const QFont &font, const QString &text);
// What a look-ahead measured for text in font, if it did already.
std::optional<QSize> measuredAhead(const QFont &font, const QString &text);

// While one lasts, texts about to be shown in labels are measured on other threads, in the
// order given, ahead of the labels: laying text out is most of what making a label costs, and
// a window of thousands of shortcuts would wait for each in turn. A text is measured in a font
// of its own thread's that equals the one given; a font that cannot be made equal there is
// left to the labels. Only one lasts at a time.
class TextSizeLookAhead {
public:
    // Each text with the index of its font in fonts.
    using Texts = std::vector<std::pair<int, QString>>;
    explicit TextSizeLookAhead(const QList<std::pair<QFont, QString>> &texts);
    // The texts are made by `texts` on one of the other threads (it may read only what it holds).
    TextSizeLookAhead(const QList<QFont> &fonts, std::function<Texts()> texts);
    ~TextSizeLookAhead();
    // Waits until every text is measured.
    void finish();
    // Whether text in font, one of those given, is still to be measured: a label showing it now
    // would measure it on the caller's thread.
    bool stillMeasuring(const QFont &font, const QString &text) const;
    TextSizeLookAhead(const TextSizeLookAhead &) = delete;
    TextSizeLookAhead &operator=(const TextSizeLookAhead &) = delete;
};

} // namespace forms
