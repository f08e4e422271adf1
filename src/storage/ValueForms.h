#pragma once

// The value forms of the data files: the print forms that the writers use and
// the conversions that the readers use. Readers take "." and "," as the decimal separator;
// writers always write ".".

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace storage {

// " 10 ", "-1 ": a blank in place of the sign for zero and positive values, a trailing blank.
QByteArray printInteger(qint64 value);
// Single: the shortest decimal form with at most seven significant digits that reads back as
// the same float, no zero before the decimal point (" .5 "), no exponent, "." as separator.
// A value that is not finite is written as zero.
QByteArray printSingle(float value);
// The digits of printSingle without the sign blank and the trailing blank ("-.5", "10").
QByteArray singleDigits(float value);

// A number in the readers' accepted form: blanks and tabs around it, an optional sign, digits
// with at most one decimal separator ("." or ","), an optional exponent. Anything else
// (thousands separators, letters, an empty text) does not convert.
std::optional<double> parseNumber(QStringView text);

// The readers' conversions. Each returns nothing when the text does not convert, so that the
// caller leaves its target unchanged.
std::optional<bool>
toFlag(QStringView text); // "1"/"True" on, "0"/"False" off, other numbers: non-zero on
std::optional<qint16> toInteger(QStringView text); // rounded halves to even, -32768..32767
std::optional<qint32> toLong(QStringView text);    // rounded halves to even, 32-bit
std::optional<float> toSingle(QStringView text);   // within the float range
// toSingle widened to the double the records keep.
std::optional<double> toSingleAsDouble(QStringView text);

// Rounds halves to even into the 32-bit range (the container reader's OldLeft from a Single).
std::optional<qint32> roundToLong(double value);

// Removes leading and trailing blanks (U+0020 only, as the run-time's Trim does).
QString trimBlanks(QStringView text);

// TrimLineBreaks: blanks trimmed once, then leading and trailing CR and LF removed until stable.
QString TrimLineBreaks(const QString &text);
// A note or reminder text as the files keep it: leading and trailing CR and LF removed as
// TrimLineBreaks removes them, blanks kept. The note writer and the reminder reader use it in
// place of TrimLineBreaks, whose blank trimming wore a text's leading blanks away save by save.
QString trimTextBlock(const QString &text);
// The same, as a view into text: a note may hold megabytes.
QStringView trimmedTextBlock(QStringView text);

} // namespace storage
