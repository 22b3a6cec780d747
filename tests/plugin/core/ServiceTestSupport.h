#pragma once

#include "tests/support/TempFolder.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace juce
{
// The platform message pump; the modal run-until loop is compiled out of this build.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace nello::test
{
/** A fresh folder below the system temporary folder, deleted with its content. */
class ScratchFolder
{
public:
    ScratchFolder() : folder (temporary.path().string()) {}

    juce::File get() const { return folder; }
    std::string path() const { return folder.getFullPathName().toStdString(); }
    juce::File child (const char* relative) const { return folder.getChildFile (relative); }

    static void write (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text, false, false, nullptr);
    }

private:
    TempFolder temporary;
    juce::File folder;
};

/** Sets (or, with no value, unsets) an environment variable and puts back the old state. */
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* variableName, std::optional<std::string> value) : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = old;
        apply (value);
    }
    ~ScopedEnvironment() { apply (previous); }

private:
    void apply (const std::optional<std::string>& value)
    {
        if (value)
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    const char* name;
    std::optional<std::string> previous;
};

/** Makes the calling thread the message thread for the test's life. */
class MessageThreadTest : public ::testing::Test
{
protected:
    /** Pumps the message queue until done() holds; false if maximumMs passed first. */
    static bool pumpUntil (const std::function<bool()>& done, int maximumMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (maximumMs);
        while (! done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }
        return true;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
};
} // namespace nello::test
