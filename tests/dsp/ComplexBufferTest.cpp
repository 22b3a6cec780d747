/*
 * Checks the storage and arithmetic of complex spectra, and the allocation counter that the
 * realtime tests use. A ComplexBuffer either owns aligned memory or borrows it from elsewhere; a
 * ComplexBufferSet holds one block and lends consecutive slices of it to its buffers, which are
 * usable only while that block exists.
 */
#include "dsp/ComplexBufferSet.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>

using fenvox::kdsp::Complex;
using fenvox::kdsp::ComplexBuffer;
using fenvox::kdsp::ComplexBufferSet;

TEST (ComplexBuffer, OwningBufferIsZeroedAndAligned)
{
    ComplexBuffer buffer (33);
    EXPECT_TRUE (buffer.ownsData());
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (buffer.getData()) % 64, 0u);
    for (std::uint64_t i = 0; i < 33; ++i)
    {
        EXPECT_EQ (buffer[i].re, 0.0f);
        EXPECT_EQ (buffer[i].im, 0.0f);
    }
}

TEST (ComplexBuffer, BorrowedMemoryIsZeroedButNotOwned)
{
    Complex memory[4] = { { 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 } };
    {
        // Construction clears the borrowed memory, so memory[0].re goes from 1 to 0. The inner
        // scope ends the buffer before the checks, which shows that the array and the values
        // written to it outlive it.
        ComplexBuffer buffer (memory, 4);
        EXPECT_FALSE (buffer.ownsData());
        buffer.setReal (1, 9.0f);
        buffer.setImag (2, -1.0f);
    }
    EXPECT_EQ (memory[0].re, 0.0f);
    EXPECT_EQ (memory[1].re, 9.0f);
    EXPECT_EQ (memory[2].im, -1.0f);
}

TEST (ComplexBuffer, MoveLeavesTheSourceOwningNothing)
{
    ComplexBuffer source (8);
    Complex* data = source.getData();
    ComplexBuffer target (std::move (source));
    EXPECT_EQ (target.getData(), data);
    EXPECT_TRUE (target.ownsData());
    EXPECT_FALSE (source.ownsData());
    // The source must let go of the pointer, or both destructors would free the same block.
    EXPECT_EQ (source.getData(), nullptr);
}

TEST (ComplexBuffer, PowerAndProduct)
{
    ComplexBuffer a (2), b (2), out (2);
    a[0] = { 3, 4 };
    a[1] = { 1, -2 };
    b[0] = { 2, 1 };
    b[1] = { 0, 1 };
    float power[2];
    a.computePower (power);
    EXPECT_EQ (power[0], 25.0f);
    EXPECT_EQ (power[1], 5.0f);

    a.multiply (b, out);
    EXPECT_EQ (out[0].re, 2.0f); // (3+4i)(2+i) = 2 + 11i
    EXPECT_EQ (out[0].im, 11.0f);
    EXPECT_EQ (out[1].re, 2.0f); // (1-2i)(i) = 2 + i
    EXPECT_EQ (out[1].im, 1.0f);

    // Input and output are the same buffer here. Storing the new real part too early would give 2
    // * 1 + 4 * 2 = 10 instead of 11.
    a.multiply (b, a);
    EXPECT_EQ (a[0].im, 11.0f);
}

TEST (ComplexBufferSet, BuffersShareOneAlignedBlock)
{
    ComplexBufferSet set (3, 5);
    ASSERT_EQ (set.size(), 3u);
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (set.get (0).getData()) % 64, 0u);
    // The buffers follow each other without padding, so the 64-byte alignment is promised for the
    // first one alone.
    EXPECT_EQ (set.get (1).getData(), set.get (0).getData() + 5);
    EXPECT_EQ (set.get (2).getData(), set.get (0).getData() + 10);
    EXPECT_FALSE (set.get (2).ownsData());
}

TEST (ComplexBuffer, OperationsDoNotAllocate)
{
    ComplexBuffer a (64), b (64), out (64);
    float power[64];
    EXPECT_REALTIME_SAFE ({
        a.clear();
        a.computePower (power);
        a.multiply (b, out);
    });
}

TEST (RealtimeGuard, SeesAnAllocation)
{
    nello::test::RealtimeGuard guard;
    // The volatile pointer keeps the compiler from removing the unused new and delete pair. The
    // count stays at 1 after the delete, so releasing memory is not counted.
    int* volatile p = new int (3);
    delete p;
    EXPECT_EQ (guard.allocations(), 1u);
}
