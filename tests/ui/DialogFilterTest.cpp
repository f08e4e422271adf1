/*
 * Checks that CommonDialog::dialogFilter turns NUL-separated filters into pipe-separated ones. It
 * drops spaces after semicolons, maps *.* to *, drops trailing NULs, and leaves pipe-separated or
 * empty text unchanged.
 */
#include "core/ui/DialogFilter.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogFilter, NulPairsBecomeServicePairs)
{
    const QChar nul(0);
    struct Case {
        QString filter;
        QString expected;
    } cases[] = {
        {QString("All Files (*.*)") + nul + "*.*", "All Files (*.*)|*"},
        {QString("Picture Files") + nul + "*.jpg; *.gif", "Picture Files|*.jpg;*.gif"},
        {QString("Icons") + nul + "*.ico" + nul + "All" + nul + "*.*" + nul + nul,
         "Icons|*.ico|All|*"},
        {"Text|*.txt", "Text|*.txt"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommonDialog::dialogFilter(c.filter), c.expected) << c.expected.toStdString();
}

} // namespace
