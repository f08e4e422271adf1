// Puts the results of the benchmarks (Google Benchmark's JSON, one file each) into one table:
// for every comparison and figure, the program's median and worst, the reference's, their
// ratio and the target. With --guard it fails (exit 1) when a ratio of the medians is more than
// twice its target: a guard against large slides, not a timing test.
//
//   bench_table [--guard] results.json...
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <cstdio>

namespace {

// Holds all fields of every benchmark with this side and name, merged. present records whether any
// such benchmark was seen.
struct Side {
    QJsonObject counters;
    bool present = false;
};

struct Comparison {
    Side ours, reference;
};

// Zero, which is also what a missing counter reads as, prints "-". Decimals shrink as the value
// grows: 150.3 gives "150", 12.34 gives "12.3" and 1.234 gives "1.23".
QString number(double v)
{
    if (v == 0) return QStringLiteral("-");
    return QString::number(v, 'f', v >= 100 ? 0 : v >= 10 ? 1 : 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    // Every "--guard" is removed, and the rest of the arguments are taken as files.
    const bool guard = files.removeAll(QStringLiteral("--guard")) > 0;
    // Rows print in the map's key order, which is alphabetical.
    QMap<QString, Comparison> comparisons; // by name, in order
    QStringList unpaired;
    for (const QString &path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 2;
        }
        // A file that fails to parse yields an empty array and is skipped silently.
        const QJsonArray benchmarks = QJsonDocument::fromJson(f.readAll())
                                          .object()
                                          .value(QStringLiteral("benchmarks"))
                                          .toArray();
        for (const QJsonValue &b : benchmarks) {
            const QJsonObject o = b.toObject();
            const QString label = o.value(QStringLiteral("label")).toString();
            // The label "ours load all" splits into side "ours" and comparison "load all". A label
            // without a space or with another first word is listed as unpaired, by benchmark name.
            const qsizetype space = label.indexOf(u' ');
            const QString side = label.left(space);
            if (space < 0 || (side != u"ours" && side != u"reference")) {
                unpaired << o.value(QStringLiteral("name")).toString();
                continue;
            }
            Comparison &c = comparisons[label.mid(space + 1)];
            Side &s = side == u"ours" ? c.ours : c.reference;
            s.present = true;
            // A later benchmark with the same label overwrites the keys it shares.
            for (auto it = o.begin(); it != o.end(); ++it)
                s.counters.insert(it.key(), it.value());
            // A benchmark that gives no figures of its own is its time per iteration.
            bool figures = false;
            for (const QString &key : s.counters.keys())
                figures = figures || key.endsWith(QStringLiteral("_median"));
            if (!figures && o.contains(QStringLiteral("real_time"))) {
                const QString unit = o.value(QStringLiteral("time_unit")).toString();
                // Converts to milliseconds, so 2500 us gives 2.5. An unknown unit is taken as
                // milliseconds.
                const double scale = unit == u"ns"   ? 1e-6
                                     : unit == u"us" ? 1e-3
                                     : unit == u"s"  ? 1e3
                                                     : 1;
                s.counters.insert(QStringLiteral("time_ms_median"),
                                  o.value(QStringLiteral("real_time")).toDouble() * scale);
            }
        }
    }

    std::printf("%-44s %-10s %9s %9s %9s %9s %7s %7s %7s %7s\n", "comparison", "figure", "ours med",
                "ours max", "ref med", "ref max", "ratio", "max rt", "target", "limit");
    int failed = 0;
    for (auto it = comparisons.begin(); it != comparisons.end(); ++it) {
        const Comparison &c = it.value();
        QStringList figures;
        // Figures come only from our side, so a comparison measured only for the reference prints
        // no row. chopped(7) drops "_median".
        for (const QString &key : c.ours.counters.keys())
            if (key.endsWith(QStringLiteral("_median"))) figures << key.chopped(7);
        for (const QString &fig : figures) {
            const auto value = [&](const Side &s, const char *suffix) {
                return s.counters.value(fig + QLatin1String(suffix)).toDouble();
            };
            const double om = value(c.ours, "_median"), ow = value(c.ours, "_worst");
            const double rm = value(c.reference, "_median"), rw = value(c.reference, "_worst");
            const double targetRatio = value(c.ours, "_target"), limit = value(c.ours, "_limit");
            // With a median of 30 against 10 the ratio is 3. It is 0, printed "-", when there is
            // no reference or its median is zero.
            const double ratio = c.reference.present && rm > 0 ? om / rm : 0;
            const double worstRatio = c.reference.present && rw > 0 ? ow / rw : 0;
            QString mark;
            if (targetRatio > 0 && ratio > targetRatio) mark += QStringLiteral(" above target");
            if (limit > 0 && ow > limit) mark += QStringLiteral(" over limit");
            // With target 1.5, a ratio of 3.1 fails while 2.9 is only marked above target.
            if (guard && targetRatio > 0 && ratio > 2 * targetRatio) {
                mark += QStringLiteral(" FAILED (more than twice the target)");
                ++failed;
            }
            std::printf("%-44s %-10s %9s %9s %9s %9s %7s %7s %7s %7s%s\n",
                        qPrintable(it.key().left(44)), qPrintable(fig), qPrintable(number(om)),
                        qPrintable(number(ow)), qPrintable(number(rm)), qPrintable(number(rw)),
                        qPrintable(number(ratio)), qPrintable(number(worstRatio)),
                        qPrintable(number(targetRatio)), qPrintable(number(limit)),
                        qPrintable(mark));
        }
        if (!c.reference.present)
            std::printf("%-44s (no reference measured)\n", qPrintable(it.key().left(44)));
    }
    if (!unpaired.isEmpty())
        std::printf("\nmeasured without a reference: %s\n", qPrintable(unpaired.join(u", ")));
    std::fflush(stdout);
    // Exits 1 on any guard failure. An unreadable file already exited with 2.
    return failed ? 1 : 0;
}
