#pragma once

#include <juce_events/juce_events.h>

#include <cassert>

/** Debug builds stop where a widget is touched off the message thread: the views that call their
    widget directly (and not through a MessageThreadHandOver) are for the message thread only, as
    are the editor's pages. A thread that holds the MessageManagerLock counts as the message thread,
    as it does for the framework's own checks (JUCE's VST3 wrapper builds the editor under that lock
    on Linux, while the plug-in's own thread is still the message thread). Code running where no
    message manager exists (a unit test of a view alone) is not checked. */
#ifdef NDEBUG
#define NELLO_ASSERT_MESSAGE_THREAD() ((void) 0)
#else
#define NELLO_ASSERT_MESSAGE_THREAD()                                     \
    assert (juce::MessageManager::getInstanceWithoutCreating() == nullptr \
            || juce::MessageManager::existsAndIsLockedByCurrentThread())
#endif
