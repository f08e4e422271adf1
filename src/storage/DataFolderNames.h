#pragma once

// The names of the data folder's files, relative to the data folder (DataFolder.h, internal).

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <optional>

namespace storage::names {

inline const QString Settings = QStringLiteral("Quillfern.ini");
inline const QString Recovery = QStringLiteral("Quillfern.REC");
inline const QString Favicon = QStringLiteral("favicon.ico");
inline const QString Set = QStringLiteral("Containers");
inline const QString Kept = QStringLiteral("Containers/.quillfern-kept");
inline const QString PairsWith = QStringLiteral("Containers/.quillfern-kept/pairs-with");
inline const QString Journal = QStringLiteral(".quillfern-journal");

inline QString numbered(const QString &folder, qsizetype n, const char *suffix = ".con")
{
    return folder + u'/' + QString::number(n) + QLatin1String(suffix);
}

// "12.con" -> 12 (or "12.none" with that suffix); only the names the program writes.
inline std::optional<int> fileNumber(const QString &name, const char *suffix = ".con")
{
    const QLatin1StringView end(suffix);
    if (!name.endsWith(end)) return std::nullopt;
    const QStringView digits = QStringView(name).chopped(end.size());
    if (digits.isEmpty() || digits.size() > 5 || (digits.size() > 1 && digits[0] == u'0'))
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int n = digits.toInt();
    if (n >= 32767) return std::nullopt;
    return n;
}

// A file read only in part is set aside under "<name>.<why>", or when that is taken the
// first free of "<name>.<why>-2" up to "-<count>"; nothing when every one is taken.
template <typename Taken>
std::optional<QString> setAsideName(const QString &base, Taken taken, int count)
{
    for (int k = 1; k <= count; ++k) {
        const QString candidate = k == 1 ? base : base + u'-' + QString::number(k);
        if (!taken(candidate)) return candidate;
    }
    return std::nullopt;
}

// The names a reader knows: the settings and recovery files and the container files.
inline bool isVisible(const QString &name)
{
    if (name == Settings || name == Recovery) return true;
    return name.startsWith(QLatin1String("Containers/")) && fileNumber(name.mid(11)).has_value();
}

// What the kept set records as the settings file it belongs to.
inline QByteArray pairingOf(const std::optional<QByteArray> &settings)
{
    if (!settings) return "none\n";
    return "sha256:" + QCryptographicHash::hash(*settings, QCryptographicHash::Sha256).toHex() +
           '\n';
}

} // namespace storage::names
