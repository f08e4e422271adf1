/*
 * Checks appearance::iconSizeFrom against a table of field texts, each paired with the icon size
 * it should give or with none.
 */
#include "core/appearance/DisplayRules.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayRules, TheIconSizeFieldGivesASizeOnlyForANumberAnIconCanHave)
{
    const struct {
        const char *text;
        std::optional<int> size;
    } cases[] = {
        {"48", 48},   {" 32 ", 32}, {"48.5", 48},   {"47.5", 48}, {"47,6", 48}, {"1", 1},
        {"256", 256}, {"", {}},     {"   ", {}},    {"abc", {}},  {"48px", {}}, {"0", {}},
        {"-32", {}},  {"257", {}},  {"100000", {}}, {"1e9", {}},  {"0.4", {}},
    };
    // A failing case prints the text that produced it.
    for (const auto &c : cases)
        EXPECT_EQ(appearance::iconSizeFrom(QString::fromLatin1(c.text)), c.size) << c.text;
}

} // namespace
