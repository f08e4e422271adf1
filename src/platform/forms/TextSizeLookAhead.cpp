#include "platform/forms/TextSizeLookAhead.h"

#include <QFontMetrics>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace forms {

namespace {

// One look-ahead's work: the texts, and what the threads found, each size marked ready once
// written. The texts are made by the first thread; nothing but `made` is read before.
struct Measuring {
    QList<QFont> fonts;         // as given, compared on the window's thread only
    QList<QString> fontsAsText; // each thread makes its own font from these; empty: refused
    std::function<TextSizeLookAhead::Texts()> make;
    std::once_flag once;
    std::atomic<bool> made{false};
    TextSizeLookAhead::Texts texts;
    QHash<QString, size_t> byText; // the first text of each string
    std::unique_ptr<QSize[]> sizes;
    std::unique_ptr<std::atomic<bool>[]> ready;
    std::atomic<size_t> next{0};
    std::atomic<bool> stopping{false};
    std::vector<std::thread> threads;
};

Measuring *&current()
{
    static Measuring *m = nullptr;
    return m;
}

// Texts a thread takes at a time.
constexpr size_t kBatch = 64;

void makeTexts(Measuring &m)
{
    TextSizeLookAhead::Texts all = m.make();
    m.texts.reserve(all.size());
    m.byText.reserve(qsizetype(all.size()));
    for (auto &item : all) {
        if (item.first < 0 || item.first >= m.fonts.size() || m.fontsAsText[item.first].isEmpty())
            continue;
        if (m.byText.contains(item.second)) continue;
        m.byText.insert(item.second, m.texts.size());
        m.texts.push_back(std::move(item));
    }
    m.sizes = std::make_unique<QSize[]>(m.texts.size());
    m.ready = std::make_unique<std::atomic<bool>[]>(m.texts.size());
    m.made.store(true, std::memory_order_release);
}

void measure(Measuring &m)
{
    std::call_once(m.once, [&m] { makeTexts(m); });
    // Fonts made here are this thread's own: one shared with the window's thread would have
    // its cached font engines changed from both.
    std::vector<std::optional<QFontMetrics>> metrics(size_t(m.fonts.size()));
    while (!m.stopping) {
        const size_t from = m.next.fetch_add(kBatch);
        if (from >= m.texts.size()) return;
        const size_t to = std::min(from + kBatch, m.texts.size());
        for (size_t i = from; i < to && !m.stopping; ++i) {
            const auto &[font, text] = m.texts[i];
            auto &fm = metrics[size_t(font)];
            if (!fm) {
                QFont own(QStringLiteral("-"));
                own.fromString(m.fontsAsText[font]);
                fm.emplace(own);
            }
            m.sizes[i] = fm->size(0, text);
            m.ready[i].store(true, std::memory_order_release);
        }
    }
}

void stopCurrent()
{
    Measuring *m = current();
    if (!m) return;
    m->stopping = true;
    for (std::thread &t : m->threads)
        t.join();
    current() = nullptr;
    delete m;
}

void startMeasuring(const QList<QFont> &fonts, std::function<TextSizeLookAhead::Texts()> texts)
{
    auto m = std::make_unique<Measuring>();
    m->fonts = fonts;
    for (const QFont &font : fonts) {
        // Only a font that its description makes again, equal, is measured ahead.
        const QString asText = font.toString();
        QFont again(QStringLiteral("-"));
        const bool same = again.fromString(asText) && again == font;
        m->fontsAsText.append(same ? asText : QString());
    }
    m->make = std::move(texts);
    // The window's thread goes on making the labels meanwhile: one core is left to it.
    const int threads = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
    Measuring *raw = m.get();
    for (int t = 0; t < threads; ++t)
        m->threads.emplace_back([raw] { measure(*raw); });
    stopCurrent();
    current() = m.release();
}

} // namespace

std::optional<QSize> measuredAhead(const QFont &font, const QString &text)
{
    const Measuring *m = current();
    if (!m || !m->made.load(std::memory_order_acquire)) return std::nullopt;
    const auto found = m->byText.constFind(text);
    if (found == m->byText.cend()) return std::nullopt;
    const size_t i = *found;
    if (!m->ready[i].load(std::memory_order_acquire) || !(m->fonts[m->texts[i].first] == font))
        return std::nullopt;
    return m->sizes[i];
}

QSize oneLineTextSize(const QFont &font, const QString &text)
{
    if (const std::optional<QSize> ahead = measuredAhead(font, text)) return *ahead;
    return QFontMetrics(font).size(0, text);
}

TextSizeLookAhead::TextSizeLookAhead(const QList<std::pair<QFont, QString>> &texts)
{
    QList<QFont> fonts;
    Texts indexed;
    indexed.reserve(size_t(texts.size()));
    for (const auto &[font, text] : texts) {
        qsizetype f = fonts.indexOf(font);
        if (f < 0) {
            fonts.append(font);
            f = fonts.size() - 1;
        }
        indexed.emplace_back(int(f), text);
    }
    startMeasuring(fonts, [indexed = std::move(indexed)]() mutable { return std::move(indexed); });
}

TextSizeLookAhead::TextSizeLookAhead(const QList<QFont> &fonts, std::function<Texts()> texts)
{
    startMeasuring(fonts, std::move(texts));
}

bool TextSizeLookAhead::stillMeasuring(const QFont &font, const QString &text) const
{
    const Measuring *m = current();
    if (!m || m->stopping) return false;
    // Until the list is made every text may be on it.
    if (!m->made.load(std::memory_order_acquire)) return true;
    const auto found = m->byText.constFind(text);
    if (found == m->byText.cend()) return false;
    const size_t i = *found;
    return m->fonts[m->texts[i].first] == font && !m->ready[i].load(std::memory_order_acquire);
}

void TextSizeLookAhead::finish()
{
    if (Measuring *m = current()) {
        for (std::thread &t : m->threads)
            t.join();
        m->threads.clear();
    }
}

TextSizeLookAhead::~TextSizeLookAhead()
{
    stopCurrent();
}

} // namespace forms
