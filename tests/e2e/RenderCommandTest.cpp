// nello-render as a user meets it: every way of asking for something the plug-in would answer
// with silence, or a file that is not what it should be, is refused with the cause and the way out.
#include "tests/e2e/InstalledPlugin.h"

#include "tests/support/TempFolder.h"
#include "tools/offline-host/DrySignal.h"
#include "tools/offline-host/RenderCommand.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <sstream>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace nello::e2e
{
namespace
{
    using fenvox::offlinehost::runRenderCommand;

    // Calls the command in the test's own process, so its exit code and both of its streams can be
    // checked directly. The suite set-up comes from InstalledPlugin, and GoogleTest builds a new
    // fixture object for each test, so no test finds files that another one left in scratch.
    class RenderCommand : public InstalledPlugin
    {
    protected:
        // The streams are kept apart because a refusal must leave out empty and put its whole
        // message in err.
        struct Result
        {
            int code;
            std::string out, err;
        };

        // Puts --plugin and the bundle's path ahead of the given arguments: the path goes to index
        // 0 first and the option then pushes it to index 1. Rows that bring a --plugin of their
        // own therefore name it second, and they rely on the later one being used. The list is
        // taken by value, so the caller's copy keeps its contents.
        Result run (juce::StringArray arguments)
        {
            arguments.insert (0, bundle().getFullPathName());
            arguments.insert (0, "--plugin");
            std::ostringstream out, err;
            const int code = runRenderCommand (arguments, out, err);
            return { code, out.str(), err.str() };
        }

        // Gives the path alone. The tests count on nothing being created there, as with
        // missing.bin and never.wav.
        juce::String file (const std::string& name) const { return juce::String (scratch.file (name)); }

        /** A WAV file of `channels` channels of a quiet sine at the rate, 0.2 s long unless given. */
        juce::String
        writeWav (const std::string& name, double sampleRate, int channels, int nonFinite = 0, double seconds = 0.2)
        {
            // 0.2 s at 48000 Hz makes 9600 samples a channel and at 44100 Hz 8820, the lengths
            // that later tests count on. With 0 seconds the file has a header and no samples.
            juce::AudioBuffer<float> samples (channels, (int) (seconds * sampleRate));
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < samples.getNumSamples(); ++i)
                    samples.setSample (c, i, 0.1f * (float) std::sin (0.05 * i));
            // The bad samples start at index 100 of channel 0 and alternate: nonFinite = 3 gives
            // NaN, infinity, NaN at 100, 101 and 102. The buffer has to be longer than 100 +
            // nonFinite.
            for (int i = 0; i < nonFinite; ++i)
                samples.setSample (0, 100 + i,
                                   i % 2 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                              : std::numeric_limits<float>::infinity());
            // A JUCE FileOutputStream continues at the end of a file that exists, so a name may be
            // written only once in a test.
            const juce::File target (file (name));
            auto stream = std::make_unique<juce::FileOutputStream> (target);
            juce::WavAudioFormat wav;
            // At 32 bits the JUCE WAV writer stores floating point, the form in which NaN and
            // infinity survive in the file. An integer depth could not hold them.
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (stream.get(), sampleRate, (unsigned) channels, 32, {}, 0));
            // The writer deletes the stream it was given, so the pointer here has to let go of it
            // or the stream would be deleted twice.
            stream.release();
            // The header gets its final length when the writer is destroyed, on leaving this
            // function, so the file is complete by the time a caller passes its path on.
            writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
            return target.getFullPathName();
        }

        juce::String writeBytes (const std::string& name, const juce::MemoryBlock& bytes)
        {
            // Opening the stream creates the file even for an empty block. That makes empty.bin a
            // file of no bytes, a different case from the missing.bin that is never created.
            const juce::File target (file (name));
            juce::FileOutputStream stream (target);
            if (bytes.getSize() > 0)
                stream.write (bytes.getData(), bytes.getSize());
            return target.getFullPathName();
        }

        test::TempFolder scratch;
    };

    // strlen leaves out the terminating zero, so the block holds just the visible characters.
    juce::MemoryBlock textBlock (const char* text)
    {
        return { text, std::strlen (text) };
    }

    /** A display that no server holds: a listening socket where Xlib looks first for display
        :number (the abstract name of its local socket), counting who connects. */
    class FakeDisplay
    {
    public:
        FakeDisplay()
        {
            // Takes the first number from 300 to 399 whose name can be bound. A name that is in
            // use makes bind fail, so two runs on one machine end up with different displays.
            for (number = 300; number < 400; ++number)
            {
                // SOCK_NONBLOCK is what ends the loop in dropConnections: accept returns -1 when
                // nobody waits, where it would otherwise block. SOCK_CLOEXEC keeps the program
                // started later from inheriting the listening socket.
                socket = ::socket (AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                sockaddr_un address {};
                address.sun_family = AF_UNIX;
                const auto name = "/tmp/.X11-unix/X" + std::to_string (number);
                // Byte 0 of sun_path stays zero, which is how Linux marks an abstract name, so the
                // text starts at byte 1. No file appears under /tmp and none has to be removed.
                std::copy (name.begin(), name.end(), address.sun_path + 1);
                // Every byte counted here belongs to an abstract name, so the size must stop at
                // its last character. "/tmp/.X11-unix/X300" has 19 characters, which with the
                // leading zero and the 2 bytes before sun_path makes 22. Passing sizeof (address)
                // would bind a longer name that a client does not look for.
                const auto size = (socklen_t) (offsetof (sockaddr_un, sun_path) + 1 + name.size());
                if (::bind (socket, reinterpret_cast<sockaddr*> (&address), size) == 0 && ::listen (socket, 8) == 0)
                    return;
                ::close (socket);
            }
            // All hundred numbers failed and each socket was closed in the loop. The -1 makes
            // isOpen false and keeps the destructor from closing a descriptor that is no longer
            // held.
            socket = -1;
        }
        ~FakeDisplay()
        {
            if (socket >= 0)
                ::close (socket);
        }

        bool isOpen() const { return socket >= 0; }
        juce::String name() const { return ":" + juce::String (number); }

        /** Takes every waiting connection and closes it, so the client's handshake fails at once. */
        int dropConnections()
        {
            // The count goes up only after a successful accept, so an empty queue gives 0. Closing
            // at once matters because a client left connected would wait for a handshake reply
            // that never comes.
            int count = 0;
            for (int client; (client = ::accept (socket, nullptr, nullptr)) >= 0; ++count)
                ::close (client);
            return count;
        }

    private:
        int number = 0;
        int socket = -1;
    };

    /** XDG_DATA_DIRS pointed elsewhere for one scope. */
    class DataDirsOverride
    {
    public:
        // The variable belongs to the whole process, which is enough because run calls the command
        // in this same process. The destructor puts the old value back for the tests that follow.
        explicit DataDirsOverride (const std::string& value) : saved (std::getenv ("XDG_DATA_DIRS"))
        {
            setenv ("XDG_DATA_DIRS", value.c_str(), 1);
        }
        ~DataDirsOverride() { setenv ("XDG_DATA_DIRS", saved.c_str(), 1); }

    private:
        // A copy of the text, because the setenv in the constructor may overwrite or free what
        // getenv pointed to.
        std::string saved;
    };
} // namespace

TEST_F (RenderCommand, RefusesWhatThePluginWouldRenderAsSilenceOrAsTheWrongThing)
{
    // A real saved state, then copies of it that are not one.
    const auto state = file ("state.bin");
    // An ASSERT, because the truncated state below is cut from this file and means nothing without
    // it.
    ASSERT_EQ (run ({ "--tail", "0", "--save-state", state }).code, 0);
    juce::MemoryBlock saved;
    ASSERT_TRUE (juce::File (state).loadFileAsData (saved));
    // The first two thirds of a real state: its beginning is genuine, so only the missing end can
    // give it away.
    juce::MemoryBlock truncated (saved.getData(), saved.getSize() * 2 / 3);
    juce::MemoryBlock otherXml;
    // JUCE's own binary wrapping around an element with nothing in it. The container is well
    // formed, so the refusal has to come from looking at what it holds.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("VST3PluginState"), otherXml);

    // In these rows code 2 goes with a command line that is wrong by itself, such as a malformed
    // number or nothing to write. Code 1 goes with a request that fails against the plug-in, its
    // data or a file. The message is a part of what err must contain, not the whole of it.
    struct Case
    {
        juce::StringArray arguments;
        int code;
        const char* message;
    };
    const auto never = file ("never.wav");
    const auto folderNamedPng = file ("folder.png");
    // Its name ends in .png and so passes the check of the ending. What fails is writing to it,
    // because it is a folder, and that gives code 1 instead of 2.
    ASSERT_TRUE (juce::File (folderNamedPng).createDirectory());
    // The writeWav and writeBytes calls run while the array is built, so their files exist before
    // the first case starts. In state.bin/inside the parent is an ordinary file, so nothing can be
    // created below it.
    const Case cases[] {
        { { "--rate", "22050" },
          1,
          "the plug-in does not process 22050 Hz; it processes 48000 Hz: pass one of them with --rate" },
        { { "--rate", "48000.5" }, 1, "does not process 48000.500 Hz" },
        { { "--input", writeWav ("at44100.wav", 44100.0, 2) }, 1, "does not process 44100 Hz (the input file's rate)" },
        { { "--input", writeWav ("six.wav", 48000.0, 6) }, 1, "has 6 channels; the plug-in takes mono or stereo" },
        { { "--input", writeWav ("empty.wav", 48000.0, 2, 0, 0.0) },
          1,
          "empty.wav holds no samples; give a file with sound in it, or no --input for the built-in dry signal" },
        { { "--set", "reverb=Garage" },
          1,
          "the plug-in has no reverb 'Garage'; the nearest is 'Plate'; nello-render --list-reverbs lists them all" },
        { { "--reverb", "Catedral" }, 1, "the plug-in has no reverb 'Catedral'; the nearest is 'Cathedral';" },
        { { "--reverb", "Stone Room" }, 1, "no reverb 'Stone Room'; the nearest are 'Small Room', 'Studio Room';" },
        { { "--reverb", "hall" }, 1, "no reverb 'hall'; the nearest are 'Medium Hall', 'Concert Hall';" },
        { { "--set", "dry_wet=loud" }, 1, "--set dry_wet takes a number, not 'loud'" },
        { { "--set", "dry_wet=nan" }, 1, "--set dry_wet takes a number, not 'nan'" },
        { { "--set", "dry_wet=" }, 1, "--set dry_wet takes a number, not ''" },
        { { "--set", "room_size=3" }, 1, "the plug-in has no parameter 'room_size'" },
        { { "--load-state", writeBytes ("garbage.bin", textBlock ("not a state at all")) },
          1,
          "not a saved state of Ostrane NELLO" },
        { { "--load-state", writeBytes ("empty.bin", {}) }, 1, "not a saved state of Ostrane NELLO" },
        { { "--load-state", writeBytes ("other.bin", otherXml) }, 1, "not a saved state of Ostrane NELLO" },
        { { "--load-state", writeBytes ("truncated.bin", truncated) }, 1, "not a saved state of Ostrane NELLO" },
        { { "--load-state", file ("missing.bin") }, 1, "cannot read state file" },
        { { "--output", never, "--save-state", file ("state.bin/inside") }, 1, "cannot write --save-state" },
        { { "--png", folderNamedPng }, 1, "cannot write --png" },
        { { "--plugin", file ("nowhere.vst3") },
          1,
          "nowhere.vst3: no such file or folder (the build writes the bundle's path to build/release/vst3-bundle-path.txt)" },
        { { "--plugin", file ("") }, 1, "no VST3 plug-in in" },
        { {}, 2, "nothing to write: give --output, --png, --save-state, --overview or --screenshot" },
        { { "--mono", "--reverb", "Plate" }, 2, "nothing to write" },
        { { "--output", file ("take.mp3") },
          2,
          "--output writes a WAV file: give a name ending in .wav, not 'take.mp3'" },
        { { "--output", file ("take") }, 2, "--output writes a WAV file: give a name ending in .wav, not 'take'" },
        { { "--png", file ("take.jpg") }, 2, "--png writes a PNG file: give a name ending in .png, not 'take.jpg'" },
        { { "--overview", file ("decay.svg") }, 2, "--overview writes a PNG file" },
        { { "--tail", "1.2.3" }, 2, "--tail takes seconds, 0 to 600, not '1.2.3'" },
        { { "--tail", "" }, 2, "--tail takes seconds, 0 to 600, not ''" },
        { { "--rate", "" }, 2, "--rate takes a sample rate in Hz" },
        { { "--rate", "4.8e4x" }, 2, "--rate takes a sample rate in Hz" },
        { { "--block", "300" }, 2, "--block takes a power of two from 1 to 65536, not '300'" },
        { { "--set", "=5" }, 2, "--set takes ID=VALUE" },
    };
    // The options that count as asking for a file. One that is missing here would have --output
    // added to its rows as well.
    const juce::StringArray writers { "--output", "--png", "--save-state", "--overview", "--screenshot" };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        // A run that fails for another cause asks for a file, which it must not write.
        auto arguments = c.arguments;
        // { "--rate", "22050" } becomes --rate 22050 --output never.wav, since without a file to
        // write it would end with code 2 and "nothing to write". Rows with code 2 stay as they
        // are: two of them test that very message, and the malformed values must be reported ahead
        // of it.
        if (c.code == 1
            && ! std::any_of (writers.begin(), writers.end(), [&] (auto& w) { return arguments.contains (w); }))
            arguments.addArray ({ "--output", never });
        const auto result = run (arguments);
        EXPECT_EQ (result.code, c.code);
        EXPECT_NE (result.err.find (c.message), std::string::npos) << result.err;
        // Searching backwards from position 0 can match only there, so this asks whether err
        // starts with the prefix.
        EXPECT_EQ (result.err.rfind ("nello-render: ", 0), 0u) << result.err;
        EXPECT_TRUE (result.out.empty()) << result.out;
    }
    // This covers the row that pairs a writable --output with an impossible --save-state too: the
    // good file must not appear when the other one is refused.
    EXPECT_FALSE (juce::File (file ("never.wav")).exists()) << "a refused run writes nothing";
}

TEST_F (RenderCommand, NamesTheFoldersSearchedWhenThereIsNoReverbData)
{
    const test::TempFolder empty;
    // Of the two entries the first exists but is empty and the second does not exist. The message
    // has to name the folder looked in and quote the variable whole.
    const DataDirsOverride dirs (empty.path().string() + ":/nonexistent/share");
    // Listing and rendering both need the data, so both have to fail with the same explanation.
    for (const auto& arguments :
         { juce::StringArray { "--list-reverbs" }, juce::StringArray { "--output", file ("silent.wav") } })
    {
        SCOPED_TRACE (arguments[0]);
        const auto result = run (arguments);
        EXPECT_EQ (result.code, 1);
        EXPECT_NE (result.err.find ("no reverb data found: no available_reverb_bundle.dat in " + empty.path().string()
                                    + "/Fennick/OstraneNello"),
                   std::string::npos)
            << result.err;
        EXPECT_NE (result.err.find ("XDG_DATA_DIRS=" + empty.path().string() + ":/nonexistent/share"),
                   std::string::npos);
        EXPECT_NE (result.err.find ("nello-data demo --out DIR/Fennick/OstraneNello"), std::string::npos);
        EXPECT_EQ (std::count (result.err.begin(), result.err.end(), '\n'), 1) << "one line";
    }
    EXPECT_FALSE (juce::File (file ("silent.wav")).exists());
}

TEST_F (RenderCommand, WarnsAndRendersWhereTheInputOrAValueCanBeMended)
{
    const auto output = file ("mended.wav");
    // Four things to mend in one run: three bad samples, two values beyond their ranges (150
    // becomes 100, 20 becomes 50) and a reverb name that differs only in its capitals. Each gets a
    // warning and the exit code stays 0.
    const auto result = run ({ "--input", writeWav ("broken.wav", 48000.0, 1, 3), "--set", "dry_wet=150", "--set",
                               "decay=20", "--reverb", "small room", "--tail", "0.5", "--output", output });
    EXPECT_EQ (result.code, 0) << result.err;
    EXPECT_NE (result.err.find ("holds 3 NaN or infinite samples; they are rendered as silence"), std::string::npos)
        << result.err;
    EXPECT_NE (result.err.find ("warning: dry_wet=150 is outside 0 to 100 %; using 100"), std::string::npos)
        << result.err;
    EXPECT_NE (result.err.find ("warning: decay=20 is outside 50 to 150 %; using 50"), std::string::npos) << result.err;
    EXPECT_NE (result.err.find ("warning: the plug-in has no reverb 'small room'; using 'Small Room'"),
               std::string::npos)
        << result.err;
    EXPECT_NE (result.err.find ("warning: --tail 0.5 s is shorter than the tail the plug-in reports, "),
               std::string::npos)
        << result.err;
    EXPECT_NE (result.out.find ("peak "), std::string::npos);
    EXPECT_EQ (result.out.find ("non-finite"), std::string::npos);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (juce::File (output)));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    // 9600 samples of input and 0.5 s of tail, 24000 samples, make 33600. A file that still held
    // the latency would be longer.
    EXPECT_EQ (reader->lengthInSamples, (juce::int64) (0.2 * 48000.0) + 24000) << "input plus tail, latency taken off";
}

// The input's own rate is the render rate; --rate resamples the input and --output-rate the file.
TEST_F (RenderCommand, ResamplesInputAndOutputWhereAsked)
{
    const auto output = file ("resampled.wav");
    const auto result = run ({ "--input", writeWav ("in44100.wav", 44100.0, 2), "--rate", "48000", "--output-rate",
                               "96000", "--tail", "0.25", "--output", output });
    ASSERT_EQ (result.code, 0) << result.err;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (juce::File (output)));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, 96000.0);
    // 8820 samples at 44100 Hz become 9600 at 48000 Hz. The tail of 0.25 s adds 12000 at that
    // render rate, and the step to 96000 Hz doubles the sum of 21600 to 43200.
    EXPECT_EQ (reader->lengthInSamples, 2 * ((juce::int64) std::ceil (0.2 * 44100.0 * 48000.0 / 44100.0) + 12000));
}
// The printed tail is how long the reverb rings on after the dry signal, near each reverb's time;
// without --tail the whole tail the plug-in reports is rendered.
TEST_F (RenderCommand, PrintsHowLongTheReverbRingsAndRendersAllOfItByDefault)
{
    const auto dryLength = fenvox::offlinehost::makeDrySignal (rate).getNumSamples();
    for (const auto& [reverb, readOut] : { std::pair ("Small Room", 0.349), std::pair ("Cathedral", 4.8) })
    {
        SCOPED_TRACE (reverb);
        // Both reverbs write to the same name, so the second render must replace the first file.
        // Appending to it would fail the length check below.
        const auto output = file ("tail.wav");
        const auto result = run ({ "--reverb", reverb, "--output", output });
        ASSERT_EQ (result.code, 0) << result.err;
        EXPECT_TRUE (result.err.empty()) << result.err;
        const auto at = result.out.find ("tail ");
        ASSERT_NE (at, std::string::npos) << result.out;
        // Skips the five characters of "tail " and reads the number after it; strtod stops at the
        // first character that is not part of one.
        const double tail = std::strtod (result.out.c_str() + at + 5, nullptr);
        // The limits allow for a measured decay differing from the nominal time: 0.349 s admits
        // about 0.26 to 0.47 s, and 4.8 s admits 3.6 to 6.48 s.
        EXPECT_GT (tail, 0.75 * readOut) << result.out;
        EXPECT_LT (tail, 1.35 * readOut) << result.out;

        // A second instance with the same reverb and rate tells what tail the plug-in reports, so
        // the expected length follows the plug-in and not a number fixed here.
        const auto host = load();
        host->selectReverb (reverb);
        host->prepare (rate, block, 2);
        const auto reported = host->getInstance().getTailLengthSeconds();
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (juce::File (output)));
        ASSERT_NE (reader, nullptr);
        // The default tail is never under 6 s: a reverb that reports 2 s still gets 6 s, and one
        // that reports 8 s gets all 8.
        EXPECT_EQ (reader->lengthInSamples, dryLength + (juce::int64) std::ceil (std::max (6.0, reported) * rate))
            << "reported tail " << reported << " s";
    }
}

// A render opens no window, so it keeps off the display: a server there that goes away cannot
// end it, and without DISPLAY it does not reach for :0, another program's server.
TEST_F (RenderCommand, RendersWithoutConnectingToAnyDisplay)
{
    FakeDisplay display;
    ASSERT_TRUE (display.isOpen());
    juce::ChildProcess child;
    // A process of its own, so that env can set DISPLAY for it alone. The fake display is already
    // listening, so an attempt to connect would be queued and counted.
    ASSERT_TRUE (child.start (juce::StringArray { "/usr/bin/env", "DISPLAY=" + display.name(), NELLO_RENDER_FILE,
                                                  "--plugin", bundle().getFullPathName(), "--tail", "0.5", "--output",
                                                  file ("offscreen.wav") }));
    int connections = 0;
    // Polls every 5 ms while the child runs, so a connection would be dropped soon after it is
    // made. The child's output stays in the pipe until it ends, which works as long as the output
    // is short.
    while (child.isRunning())
    {
        connections += display.dropConnections();
        juce::Thread::sleep (5);
    }
    // Once more after the exit, because a connection made between the last poll and the end is
    // still in the queue.
    connections += display.dropConnections();
    const auto output = child.readAllProcessOutput();
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("peak ")) << output;
    EXPECT_EQ (connections, 0) << "connections to " << display.name();
}
} // namespace nello::e2e
