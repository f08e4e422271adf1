#include "platform/forms/TextSizeLookAhead.h"

#include <QFontMetrics>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace forms {

namespace {

struct Text {
    int font; // index into Measuring::fonts
    QString text;
};

// One look-ahead's work: the texts, and what the threads found, each size marked ready once
// written.
struct Measuring {
    QList<QFont> fonts;      // as given, compared on the window's thread only
    QStringList fontsAsText; // each thread makes its own font from these
    std::vector<Text> texts;
    QHash<QString, int> byText; // the first text of each string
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

void measure(Measuring &m)
{
    // Fonts made here are this thread's own: one shared with the window's thread would have
    // its cached font engines changed from both.
    std::vector<std::optional<QFontMetrics>> metrics(size_t(m.fonts.size()));
    while (!m.stopping) {
        const size_t from = m.next.fetch_add(kBatch);
        if (from >= m.texts.size()) return;
        const size_t to = std::min(from + kBatch, m.texts.size());
        for (size_t i = from; i < to && !m.stopping; ++i) {
            const Text &t = m.texts[i];
            auto &fm = metrics[size_t(t.font)];
            if (!fm) {
                QFont own(QStringLiteral("-"));
                own.fromString(m.fontsAsText[t.font]);
                fm.emplace(own);
            }
            m.sizes[i] = fm->size(0, t.text);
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

} // namespace

std::optional<QSize> measuredAhead(const QFont &font, const QString &text)
{
    const Measuring *m = current();
    if (!m) return std::nullopt;
    const auto found = m->byText.constFind(text);
    if (found == m->byText.cend()) return std::nullopt;
    const auto i = size_t(*found);
    if (!m->ready[i].load(std::memory_order_acquire) || !(m->fonts[m->texts[i].font] == font))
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
    auto m = std::make_unique<Measuring>();
    m->texts.reserve(texts.size());
    m->byText.reserve(texts.size());
    QList<QFont> refused;
    for (const auto &[font, text] : texts) {
        qsizetype f = m->fonts.indexOf(font);
        if (f < 0) {
            if (refused.contains(font)) continue;
            // Only a font that its description makes again, equal, is measured ahead.
            const QString asText = font.toString();
            QFont again(QStringLiteral("-"));
            if (!again.fromString(asText) || !(again == font)) {
                refused.append(font);
                continue;
            }
            m->fonts.append(font);
            m->fontsAsText.append(asText);
            f = m->fonts.size() - 1;
        }
        if (m->byText.contains(text)) continue;
        m->byText.insert(text, int(m->texts.size()));
        m->texts.push_back({int(f), text});
    }
    m->sizes = std::make_unique<QSize[]>(m->texts.size());
    m->ready = std::make_unique<std::atomic<bool>[]>(m->texts.size());
    for (size_t i = 0; i < m->texts.size(); ++i)
        m->ready[i].store(false, std::memory_order_relaxed);
    // The window's thread goes on making the labels meanwhile: one core is left to it.
    const int threads = m->texts.empty() ? 0 : std::clamp(QThread::idealThreadCount() - 1, 1, 4);
    Measuring *raw = m.get();
    for (int t = 0; t < threads; ++t)
        m->threads.emplace_back([raw] { measure(*raw); });
    stopCurrent();
    current() = m.release();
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
