/*
 * Converts between the data files' text and numbers. printInteger and printSingle build the
 * writers' print forms, and printSingle gets its digits from singleDigits. parseNumber checks a
 * number's text and copies it into a plain form for std::from_chars; toFlag, toInteger, toLong,
 * toSingle and toSingleAsDouble build on it and round or range-check its double. Every conversion
 * returns an empty optional instead of a fallback value. The trimming functions walk indices
 * inward from both ends, and skipLineBreaks does the CR and LF part for both TrimLineBreaks and
 * the text-block trims.
 */
#include "storage/ValueForms.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace storage {

QByteArray printInteger(qint64 value)
{
    char buf[32];
    char *p = buf;
    *p++ = value < 0 ? '-' : ' ';
    // Negating in unsigned arithmetic also gives the magnitude of the most negative qint64, which
    // negating a qint64 would overflow; -5 becomes 5 here, and its '-' is already written.
    const quint64 magnitude =
        value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    // The last byte of buf is left free for the trailing blank; 32 bytes hold the sign, up to 20
    // digits and the blank.
    p = std::to_chars(p, buf + sizeof buf - 1, magnitude).ptr;
    *p++ = ' ';
    return QByteArray(buf, int(p - buf));
}

QByteArray singleDigits(float value)
{
    // NaN, the infinities and both zeros (-0.0f compares equal to 0) all give "0".
    if (!std::isfinite(value) || value == 0.0f) return QByteArrayLiteral("0");
    // A whole number of up to seven digits, as most places and sizes are, needs all its digits
    // (every whole number there is a float of its own): written at once, without the search
    // below, since a save writes thousands of them.
    if (std::fabs(value) < 1e7f && std::trunc(value) == value) {
        char whole[16];
        const char *end = std::to_chars(whole, whole + sizeof whole, qint64(value)).ptr;
        return QByteArray(whole, qsizetype(end - whole));
    }

    // The fewest significant digits (1..7) that read back as the same float; seven when none do.
    char sci[48];
    char *sciEnd = sci;
    // Precision 0 to 6 means 1 to 7 significant digits. When no precision reads back, sci keeps
    // the last try with seven digits. For 0.5f, precision 0 gives "5e-01", which already reads
    // back.
    for (int precision = 0; precision < 7; ++precision) {
        sciEnd =
            std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, precision)
                .ptr;
        float back = 0;
        // from_chars into a float rounds to the nearest float, so the test compares exact floats.
        std::from_chars(sci, sciEnd, back);
        if (back == value) break;
    }

    // sci is "-d.dddde+XX": split into the digits and the decimal exponent.
    const char *p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[16];
    int digitCount = 0;
    for (; p < sciEnd && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[digitCount++] = *p;
    int exponent = 0;
    if (p < sciEnd && *p == 'e') {
        ++p;
        if (*p == '+') ++p;
        std::from_chars(p, sciEnd, exponent);
    }
    // Trailing zeros go, but at least one digit stays, so a value like 1.0 still has a digit to
    // print.
    while (digitCount > 1 && digits[digitCount - 1] == '0')
        --digitCount;

    QByteArray out;
    out.reserve(64);
    if (negative) out.append('-');
    // 12.5f gives digits "125" and exponent 1, so "12" then ".5". 1.5e10f gives digits "15" and
    // exponent 10, padded to "15000000000".
    if (exponent >= 0) {
        // Integer part: the first exponent + 1 digits, padded with zeros.
        for (int i = 0; i <= exponent; ++i)
            out.append(i < digitCount ? digits[i] : '0');
        if (digitCount > exponent + 1) {
            out.append('.');
            out.append(digits + exponent + 1, digitCount - exponent - 1);
        }
    } else {
        // 0.05f gives digits "5" and exponent -2: a ".", one zero, then "5", so ".05" with no zero
        // before the point.
        out.append('.');
        for (int i = 0; i < -exponent - 1; ++i)
            out.append('0');
        out.append(digits, digitCount);
    }
    return out;
}

QByteArray printSingle(float value)
{
    const QByteArray digits = singleDigits(value);
    QByteArray out;
    out.reserve(digits.size() + 2);
    // A negative value's own '-' takes the sign column, otherwise a blank does: 0.5f gives " .5 "
    // and -0.5f gives "-.5 ".
    if (!digits.startsWith('-')) out.append(' ');
    out.append(digits);
    out.append(' ');
    return out;
}

std::optional<double> parseNumber(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    // No honest number is this long; refusing it keeps a 10 MB line from costing anything.
    if (end - begin == 0 || end - begin > 400) return std::nullopt;

    // At most 400 characters are copied, one byte each, and a '+' sign is not copied, so n never
    // passes 400.
    char buf[404];
    int n = 0;
    qsizetype i = begin;
    // A '+' sign is dropped because std::from_chars does not accept one.
    if (text[i] == u'+' || text[i] == u'-') {
        if (text[i] == u'-') buf[n++] = '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool separatorSeen = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            buf[n++] = char(c.unicode());
            ++mantissaDigits;
        } else if ((c == u'.' || c == u',') && !separatorSeen) {
            separatorSeen = true;
            buf[n++] = '.';
        } else {
            break;
        }
    }
    // A sign or separator with no digits fails; ".5" has one digit and passes.
    if (mantissaDigits == 0) return std::nullopt;
    bool negativeExponent = false;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        buf[n++] = 'e';
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            buf[n++] = char(text[i].unicode());
            ++i;
        }
        int exponentDigits = 0;
        for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            buf[n++] = char(text[i].unicode());
            ++exponentDigits;
        }
        // An 'e' with no digits after it, as in "1e", does not convert.
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != end) return std::nullopt;

    double value = 0;
    const auto [ptr, ec] = std::from_chars(buf, buf + n, value);
    // When from_chars reports the value out of range, an explicit '-' exponent is taken as
    // underflow and reads as 0 ("1e-999"). Any other out-of-range text is refused.
    if (ec == std::errc::result_out_of_range)
        return negativeExponent ? std::optional<double>(0.0) : std::nullopt;
    if (ec != std::errc() || ptr != buf + n || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> toFlag(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    const QStringView t = text.mid(begin, end - begin);
    // Words are matched case-insensitively after blanks and tabs are trimmed, then any number
    // counts: "2" and "-0,5" are on, "0.0" is off.
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    if (const auto v = parseNumber(t)) return *v != 0.0;
    return std::nullopt;
}

namespace {
std::optional<qint64> roundedInRange(std::optional<double> v, double low, double high)
{
    if (!v) return std::nullopt;
    const double r = std::nearbyint(*v); // default rounding mode: halves to even
    // The negated test also refuses NaN, which fails both comparisons. For example, "32767.5"
    // rounds to 32768, which is out of range, so toInteger gives nothing.
    if (!(r >= low && r <= high)) return std::nullopt;
    return static_cast<qint64>(r);
}
} // namespace

std::optional<qint16> toInteger(QStringView text)
{
    const auto r = roundedInRange(parseNumber(text), -32768.0, 32767.0);
    return r ? std::optional<qint16>(qint16(*r)) : std::nullopt;
}

std::optional<qint32> toLong(QStringView text)
{
    // Text that does not parse becomes NaN, which roundToLong refuses.
    return roundToLong(parseNumber(text).value_or(NAN));
}

std::optional<qint32> roundToLong(double value)
{
    if (std::isnan(value)) return std::nullopt;
    const auto r = roundedInRange(value, -2147483648.0, 2147483647.0);
    return r ? std::optional<qint32>(qint32(*r)) : std::nullopt;
}

std::optional<float> toSingle(QStringView text)
{
    const auto v = parseNumber(text);
    // A value beyond FLT_MAX is refused before it is narrowed to float.
    if (!v || std::fabs(*v) > double(FLT_MAX)) return std::nullopt;
    return float(*v);
}

std::optional<double> toSingleAsDouble(QStringView text)
{
    const auto f = toSingle(text);
    return f ? std::optional<double>(*f) : std::nullopt;
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only U+0020 is removed; tabs stay.
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

namespace {
// Moves the ends inward past CR and LF, in TrimLineBreaks' order, until a pass changes nothing.
// Index arithmetic rather than repeated removal, so a million line breaks cost one pass.
void skipLineBreaks(QStringView text, qsizetype &begin, qsizetype &end)
{
    qsizetype before;
    // Each pass moves past one trailing CR, one leading CR, one trailing LF and one leading LF.
    // "\r\nx\n" becomes "x" in the first pass, and the second pass changes nothing, so the loop
    // stops.
    do {
        before = end - begin;
        if (end > begin && text[end - 1] == u'\r') --end;
        if (end > begin && text[begin] == u'\r') ++begin;
        if (end > begin && text[end - 1] == u'\n') --end;
        if (end > begin && text[begin] == u'\n') ++begin;
    } while (end - begin != before);
}
} // namespace

QString TrimLineBreaks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Blanks are trimmed only once, before the line breaks, so blanks inside the breaks survive: "
    // \r\n x \n" becomes " x ".
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    skipLineBreaks(text, begin, end);
    return text.mid(begin, end - begin);
}

QString trimTextBlock(const QString &text)
{
    const QStringView trimmed = trimmedTextBlock(text);
    // When nothing was trimmed, text itself is returned instead of a new string.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView trimmedTextBlock(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    skipLineBreaks(text, begin, end);
    return text.mid(begin, end - begin);
}

} // namespace storage
