#pragma once

namespace nello::test
{
/** Makes the X server deliver no pointer input to a top-level window: its input region becomes
    empty, so the display's pointer, which any program on a shared display may move, never enters
    it. A test that plays the mouse through the window's peer then alone decides what the window's
    components see. Returns false when the server cannot do it (no shape extension). */
bool keepThePointerOut (void* nativeWindowHandle);
} // namespace nello::test
