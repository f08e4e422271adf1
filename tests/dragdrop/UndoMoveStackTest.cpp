/*
 * Checks UndoMoveStack as a last-in, first-out store that keeps at most ten UndoMoveEntry records.
 * Pushing an eleventh drops the oldest, and pop returns nullopt once the stack is empty.
 */
#include "core/dragdrop/UndoMoveStack.h"

#include <gtest/gtest.h>

using namespace dragdrop;

TEST(UndoMoveStack, KeepsTheLastTenMovesNewestFirst)
{
    UndoMoveStack stack;
    EXPECT_EQ(stack.pop(), std::nullopt);
    for (int i = 0; i < 11; ++i)
        stack.push({float(100 * i), float(10 * i + 0.5), qint16(i)});
    ASSERT_EQ(stack.count(), 10);
    // The first push was dropped; the others moved down one place.
    EXPECT_EQ(stack.at(0).Index, 1);
    for (int i = 10; i >= 1; --i) {
        const std::optional<UndoMoveEntry> e = stack.pop();
        ASSERT_TRUE(e) << i;
        EXPECT_EQ(*e, (UndoMoveEntry{float(100 * i), float(10 * i + 0.5), qint16(i)}));
    }
    EXPECT_EQ(stack.pop(), std::nullopt);
    EXPECT_EQ(stack.count(), 0);
}

TEST(UndoMoveStack, PopsAndPushesInterleave)
{
    UndoMoveStack stack;
    stack.push({1, 1, 1});
    stack.push({2, 2, 2});
    EXPECT_EQ(stack.pop()->Index, 2);
    // A push after a pop lands on top of the remaining entry 1, so it comes back before entry 1.
    stack.push({3, 3, 3});
    EXPECT_EQ(stack.pop()->Index, 3);
    EXPECT_EQ(stack.pop()->Index, 1);
    EXPECT_EQ(stack.pop(), std::nullopt);
}
