/*
 * Checks that copying rg_KorvelDuiLieLei clones each held object, copies the number and shares the
 * lock, and that saving writes only the number.
 */
#include "foundation/queue.h"

#include <gtest/gtest.h>

#include "base/stream.h"
#include "base/wstring.h"

using namespace rg_Korvel_MingLingJi;

TEST(Queue, CopyClonesObjectsAndSharesTheLock)
{
    rg_KorvelDuiLieLei queue;
    queue.GetObjects().AppendClone(CWString(u"one"));
    queue.SetNumber(5);
    rg_KorvelDuiLieLei copy(queue);
    EXPECT_EQ(copy.GetNumber(), 5);
    ASSERT_EQ(copy.GetObjects().GetCount(), 1);
    // Distinct pointers with equal contents show each object was cloned, not shared.
    EXPECT_NE(copy.GetObjects().Get(0), queue.GetObjects().Get(0));
    EXPECT_TRUE(copy.GetObjects().Get(0)->Equals(*queue.GetObjects().Get(0)));
    EXPECT_TRUE(copy.GetLock().Equals(queue.GetLock()));
    // Equals holds only for the queue itself here, even though the copy has the same number and
    // equal objects.
    EXPECT_FALSE(copy.Equals(queue));
    EXPECT_TRUE(queue.Equals(queue));
}

TEST(Queue, StreamFormHoldsTheInteger)
{
    rg_KorvelDuiLieLei queue;
    queue.SetNumber(-7);
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(queue.Save(out));
    }
    // The braces end the output stream and sink before the size is read; four bytes hold just the
    // integer.
    EXPECT_EQ(bytes.GetSize(), 4);
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelDuiLieLei loaded;
    EXPECT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.GetNumber(), -7);
}
