#include "tools/offline-host/EditorScreenshot.h"

#include "tools/offline-host/EditorWindow.h"
#include "tools/offline-host/HostError.h"
#include "tools/offline-host/WindowCapture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <string>

namespace fenvox::offlinehost::EditorScreenshot
{
namespace
{
    constexpr double leadSeconds = 1.0;
    constexpr int playMs = 600;
    constexpr int shownTimeoutMs = 5000;

    /** Feeds the signal, looped, block by block through the host. */
    class Player
    {
    public:
        Player (PluginHost& host_, const juce::AudioBuffer<float>& signal_, int blockSize)
            : host (host_), signal (signal_), block (2, blockSize)
        {
        }

        /** Plays whole blocks until at least `samples` are played; returns how many were. */
        int play (int samples)
        {
            int done = 0;
            for (; done < samples; done += block.getNumSamples())
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < block.getNumSamples(); ++i)
                        block.setSample (channel, i,
                                         signal.getSample (juce::jmin (channel, signal.getNumChannels() - 1),
                                                           (position + i) % signal.getNumSamples()));
                position = (position + block.getNumSamples()) % signal.getNumSamples();
                host.processBlock (block);
            }
            return done;
        }

    private:
        PluginHost& host;
        const juce::AudioBuffer<float>& signal;
        juce::AudioBuffer<float> block;
        int position = 0;
    };
} // namespace

juce::Rectangle<int> windowSizeAt (int percent)
{
    return { (int) std::lround (pageWidth * percent / 100.0), (int) std::lround (pageHeight * percent / 100.0) };
}

juce::Image take (PluginHost& host, const juce::AudioBuffer<float>& signal, double rate, int percent)
{
    if (signal.getNumSamples() == 0)
        throw HostError ("no signal to play for the screenshot");
    const auto wanted = windowSizeAt (percent);
    // The editor shows a scale only where its window fits strictly inside the display's usable
    // area, and steps down otherwise.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        display != nullptr
        && (wanted.getWidth() >= display->userArea.getWidth() || wanted.getHeight() >= display->userArea.getHeight()))
        throw HostError ("the display (" + std::to_string (display->userArea.getWidth()) + " x "
                         + std::to_string (display->userArea.getHeight()) + " usable) is too small for the editor at "
                         + std::to_string (percent) + " % (" + std::to_string (wanted.getWidth()) + " x "
                         + std::to_string (wanted.getHeight()) + "): take a smaller --scale or a larger display");

    Player player (host, signal, host.getInstance().getBlockSize());
    player.play ((int) (leadSeconds * rate));

    EditorWindow window (host.getInstance());
    // The editor keeps every size it is given as its stored scale; this run leaves it as it was.
    struct SizeRestorer
    {
        EditorWindow& window;
        juce::Rectangle<int> opened;
        ~SizeRestorer() { window.requestSize (opened.getWidth(), opened.getHeight()); }
    } restorer { window, window.getBounds() };
    const auto settled = window.requestSize (wanted.getWidth(), wanted.getHeight());
    if (settled != wanted)
        throw HostError ("the editor settled at " + std::to_string (settled.getWidth()) + " x "
                         + std::to_string (settled.getHeight()) + ", not at " + std::to_string (percent) + " % ("
                         + std::to_string (wanted.getWidth()) + " x " + std::to_string (wanted.getHeight()) + ")");

    // Audio runs as in a host while the editor's timers read the meters and repaint.
    const auto start = juce::Time::getMillisecondCounter();
    int played = 0;
    PluginHost::dispatchMessagesUntil (
        [&] {
            const auto elapsed = juce::Time::getMillisecondCounter() - start;
            played += player.play ((int) (elapsed * rate / 1000.0) - played);
            return elapsed >= (juce::uint32) playMs;
        },
        playMs * 4);

    return captureWindow (window.getNativeHandle(), shownTimeoutMs);
}
} // namespace fenvox::offlinehost::EditorScreenshot
