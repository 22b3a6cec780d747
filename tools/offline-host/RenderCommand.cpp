/*
 * Turns a command line into one run of a VST3 plug-in and reports failure as an exit code. parse
 * checks the arguments alone and yields an Options; render then tests the paths, finds the
 * installed reverb data, settles the sample rate and goes one of four ways: list, overview,
 * screenshot or audio render. The last two share their setup of input, state, settings and reverb,
 * which comes before prepare. Helpers signal trouble by throwing, and runRenderCommand alone turns
 * that into a failure code. Warnings go to err, results to out.
 */
#include "tools/offline-host/RenderCommand.h"

#include "tools/offline-host/DecayOverview.h"
#include "tools/offline-host/DrySignal.h"
#include "tools/offline-host/EditorScreenshot.h"
#include "tools/offline-host/Figure.h"
#include "tools/offline-host/HostError.h"
#include "tools/offline-host/InstalledReverbData.h"
#include "tools/offline-host/PluginHost.h"
#include "tools/offline-host/PrivateDisplay.h"
#include "tools/offline-host/RenderStats.h"
#include "tools/offline-host/Resampler.h"
#include "tools/offline-host/Spectrogram.h"

#include "plugin/core/parameters/ParameterIds.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace fenvox::offlinehost
{
namespace
{
    const char* const usage =
        "usage: nello-render --plugin BUNDLE.vst3 [--input IN.wav] [--output OUT.wav] [--png OUT.png]\n"
        "                    [--rate HZ] [--output-rate HZ] [--block N] [--mono] [--tail SECONDS]\n"
        "                    [--reverb NAME] [--set ID=VALUE]... [--load-state FILE] [--save-state FILE]\n"
        "       nello-render --plugin BUNDLE.vst3 --list-reverbs\n"
        "       nello-render --plugin BUNDLE.vst3 --overview OUT.png [--rate HZ] [--block N]\n"
        "       nello-render --plugin BUNDLE.vst3 --screenshot OUT.png [--scale PERCENT] [--input IN.wav]\n"
        "                    [--rate HZ] [--block N] [--mono] [--reverb NAME] [--set ID=VALUE]... [--load-state FILE]\n";

    // Length of silence rendered after each overview impulse, and so the span of decay that can be
    // measured.
    constexpr double overviewSeconds = 8.0;
    // A lower bound, used without --tail: a plug-in that reports 3 s still gets 6 s, one that
    // reports 9 s gets 9 s.
    constexpr double defaultTailSeconds = 6.0;
    const auto& shownParameters = reverb::parameterIds::floats;

    // Kept apart from HostError so that a mistyped command line prints the usage and returns 2,
    // while a failed run returns 1 without it.
    struct UsageError : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    // A default juce::File or an empty optional means the option was not given. That keeps "--tail
    // 0" (no silence appended) distinct from no --tail (at least defaultTailSeconds).
    struct Options
    {
        juce::File plugin, input, output, png, loadState, saveState, overview, screenshot;
        std::optional<double> rate, outputRate;
        int block = 512;
        bool mono = false, listReverbs = false;
        std::optional<double> tailSeconds;
        std::optional<int> scalePercent;
        juce::String reverb;
        // Kept in command-line order and applied in that order, so the later of two settings of
        // one id wins.
        std::vector<std::pair<juce::String, juce::String>> settings;
    };

    juce::File fileArgument (const juce::String& text)
    {
        // An empty name would resolve to the working directory itself, and would then count as a
        // given option.
        if (text.isEmpty())
            throw UsageError ("a file name is empty");
        // getChildFile returns an absolute path as it is, so only relative names are resolved
        // against the working directory.
        return juce::File::getCurrentWorkingDirectory().getChildFile (text);
    }

    /** The whole text as one finite decimal number, or nothing ("1.2.3", "", "nan", "1e999" fail). */
    std::optional<double> parseNumber (const juce::String& text)
    {
        const auto utf8 = text.trim().toStdString();
        if (utf8.empty())
            return std::nullopt;
        // strtod sets errno on a range error but does not clear it on success, so a value left by
        // an earlier call would make a good number fail.
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod (utf8.c_str(), &end);
        // Three separate refusals: "1.2.3" stops at the second dot, so end falls short of the
        // text's end; "1e999" sets ERANGE; "nan" parses completely and only isfinite turns it
        // down.
        if (end != utf8.c_str() + utf8.size() || errno == ERANGE || ! std::isfinite (value))
            return std::nullopt;
        return value;
    }

    // Both limits are allowed values. The text in what completes the sentence "--flag takes ...",
    // so it has to name the range as well as the unit.
    double
    numberArgument (const juce::String& flag, const juce::String& text, double low, double high, const char* what)
    {
        const auto value = parseNumber (text);
        if (! value || *value < low || *value > high)
            throw UsageError (flag.toStdString() + " takes " + what + ", not '" + text.toStdString() + "'");
        return *value;
    }

    /** One of the editor's UI sizes, in percent: "150" or "150%". */
    int scaleArgument (const juce::String& text)
    {
        // The text is compared with each offered size instead of being parsed, so "150%" matches
        // 150 but "150.0" does not.
        const auto digits = text.trim().trimCharactersAtEnd ("%");
        for (const auto percent : EditorScreenshot::scalePercents)
            if (digits == juce::String (percent))
                return percent;
        juce::StringArray offered;
        for (const auto percent : EditorScreenshot::scalePercents)
            offered.add (juce::String (percent));
        throw UsageError ("--scale takes one of the editor's sizes in percent, "
                          + offered.joinIntoString (", ").toStdString() + ", not '" + text.toStdString() + "'");
    }

    // Checks only what the arguments themselves show and touches neither plug-in nor files. The
    // rules on combinations come after the loop, so the order of the flags does not matter to
    // them.
    Options parse (const juce::StringArray& arguments)
    {
        Options options;
        for (int i = 0; i < arguments.size(); ++i)
        {
            const auto& flag = arguments[i];
            // Advances the loop's own index, so the value is not read again as a flag. It must be
            // called exactly once for each flag that takes a value, which is why --block and --set
            // store the result before using it twice.
            auto value = [&]() -> juce::String {
                if (i + 1 >= arguments.size())
                    throw UsageError (flag.toStdString() + " needs a value");
                return arguments[++i];
            };

            if (flag == "--plugin")
                options.plugin = fileArgument (value());
            else if (flag == "--input")
                options.input = fileArgument (value());
            else if (flag == "--output")
                options.output = fileArgument (value());
            else if (flag == "--png")
                options.png = fileArgument (value());
            else if (flag == "--overview")
                options.overview = fileArgument (value());
            else if (flag == "--screenshot")
                options.screenshot = fileArgument (value());
            else if (flag == "--scale")
                options.scalePercent = scaleArgument (value());
            else if (flag == "--load-state")
                options.loadState = fileArgument (value());
            else if (flag == "--save-state")
                options.saveState = fileArgument (value());
            else if (flag == "--reverb")
                options.reverb = value();
            else if (flag == "--mono")
                options.mono = true;
            else if (flag == "--list-reverbs")
                options.listReverbs = true;
            else if (flag == "--rate")
                options.rate = numberArgument (flag, value(), 8000.0, 768000.0, "a sample rate in Hz, 8000 to 768000");
            else if (flag == "--output-rate")
                options.outputRate = numberArgument (flag, value(), 8000.0, 768000.0,
                                                     "a sample rate in Hz, 8000 to 768000");
            else if (flag == "--block")
            {
                const auto text = value();
                const auto block = numberArgument (flag, text, 1.0, 65536.0, "a power of two from 1 to 65536");
                // The cast drops a fraction, so 512.5 becomes 512 and would pass the power-of-two
                // test; comparing with floor catches it. 1000 passes that comparison and fails the
                // power-of-two test.
                options.block = (int) block;
                // The plug-in processes power-of-two blocks only and is silent at any other size.
                if (block != std::floor (block) || ! juce::isPowerOfTwo (options.block))
                    throw UsageError ("--block takes a power of two from 1 to 65536, not '" + text.toStdString() + "'");
            }
            else if (flag == "--tail")
                options.tailSeconds = numberArgument (flag, value(), 0.0, 600.0, "seconds, 0 to 600");
            else if (flag == "--set")
            {
                const auto pair = value();
                // An id is required but an empty value gets through here; for a numeric parameter
                // applySetting then refuses it, as it is no number.
                if (! pair.containsChar ('=') || pair.upToFirstOccurrenceOf ("=", false, false).isEmpty())
                    throw UsageError ("--set takes ID=VALUE, not '" + pair.toStdString() + "'");
                // Splits at the first equals sign only, so "a=b=c" gives the id "a" and the value
                // "b=c".
                options.settings.emplace_back (pair.upToFirstOccurrenceOf ("=", false, false),
                                               pair.fromFirstOccurrenceOf ("=", false, false));
            }
            else
                throw UsageError ("unknown argument " + flag.toStdString());
        }
        if (options.plugin == juce::File())
            throw UsageError ("--plugin is required");
        // Options that were not given are skipped. In the message, extension + 1 steps over the
        // dot, so ".wav" is shown as "WAV". --save-state is not in the list and may have any
        // extension.
        for (const auto& [file, flag, extension] :
             { std::tuple (options.output, "--output", ".wav"), std::tuple (options.png, "--png", ".png"),
               std::tuple (options.overview, "--overview", ".png"),
               std::tuple (options.screenshot, "--screenshot", ".png") })
            if (file != juce::File() && ! file.hasFileExtension (extension))
                throw UsageError (
                    std::string (flag) + " writes a " + juce::String (extension + 1).toUpperCase().toStdString()
                    + " file: give a name ending in " + extension + ", not '" + file.getFileName().toStdString() + "'");
        // A screenshot run returns before the code that writes the other outputs, so asking for
        // both is refused here instead of one being dropped silently.
        if (options.screenshot != juce::File())
        {
            for (const auto& [given, flag] : { std::pair (options.output != juce::File(), "--output"),
                                               std::pair (options.png != juce::File(), "--png"),
                                               std::pair (options.overview != juce::File(), "--overview"),
                                               std::pair (options.saveState != juce::File(), "--save-state"),
                                               std::pair (options.listReverbs, "--list-reverbs") })
                if (given)
                    throw UsageError (std::string ("--screenshot takes no ") + flag);
        }
        else if (options.scalePercent)
            throw UsageError ("--scale is for --screenshot");
        // --list-reverbs prints to out, so it is the one mode that needs no file to write.
        if (! options.listReverbs && options.output == juce::File() && options.png == juce::File()
            && options.saveState == juce::File() && options.overview == juce::File()
            && options.screenshot == juce::File())
            throw UsageError ("nothing to write: give --output, --png, --save-state, --overview or --screenshot "
                              "(or --list-reverbs)");
        return options;
    }

    // Samples together with the rate they were taken at. A rate of 0 means no file has been read,
    // which render relies on when it chooses the processing rate.
    struct Signal
    {
        juce::AudioBuffer<float> samples;
        double rate = 0.0;
    };

    Signal readWav (const juce::File& file, std::ostream& err)
    {
        // Accepts the formats that registerBasicFormats provides, AIFF among them, not only WAV.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        const auto path = file.getFullPathName().toStdString();
        if (reader == nullptr)
            throw HostError ("cannot read audio file " + path);
        // The length is 64-bit in the reader but int in AudioBuffer. Files above 536870911 samples
        // per channel stop here, so the casts to int further down cannot overflow.
        if (reader->lengthInSamples > (juce::int64) std::numeric_limits<int>::max() / 4 || reader->numChannels < 1)
            throw HostError ("unusable audio file " + path);
        if (reader->lengthInSamples == 0)
            throw HostError (path
                             + " holds no samples; give a file with sound in it, or no --input for the "
                               "built-in dry signal");
        if (reader->numChannels > 2)
            throw HostError (
                path + " has " + std::to_string (reader->numChannels)
                + " channels; the plug-in takes mono or stereo, so mix it down to one or two channels first");

        Signal signal;
        signal.rate = reader->sampleRate;
        signal.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        // The last flag asks for the right channel, which only a stereo buffer has; a mono file
        // stays a one-channel buffer.
        reader->read (&signal.samples, 0, (int) reader->lengthInSamples, 0, true, signal.samples.getNumChannels() > 1);

        // Repairs the samples in place before they reach the plug-in, so non-finite samples
        // counted in the output later were not passed on from the file.
        if (const auto bad = zeroNonFinite (signal.samples); bad > 0)
            err << "nello-render: warning: " << path << " holds " << bad
                << " NaN or infinite samples; they are rendered as silence\n";
        return signal;
    }

    void writeWav (const juce::AudioBuffer<float>& samples, double rate, const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        // FileOutputStream opens an existing file at its end. Without the deletion the new WAV
        // would be added behind the old bytes.
        file.deleteFile();
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        if (! stream->openedOk())
            throw HostError ("cannot write " + file.getFullPathName().toStdString());
        juce::WavAudioFormat wav;
        // 32-bit float: a reverb's peaks may pass full scale, and the file keeps them unclipped.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), rate, (unsigned int) samples.getNumChannels(), 32, {}, 0));
        // When no writer could be made, stream still owns the file and closes it during the throw.
        if (writer == nullptr)
            throw HostError ("cannot write " + file.getFullPathName().toStdString());
        // The writer now owns the stream and deletes it, so the unique_ptr has to let go or the
        // stream would be deleted twice.
        stream.release();
        if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
            throw HostError ("cannot write " + file.getFullPathName().toStdString());
    }

    /** Refuses an output that cannot be written before anything is rendered, so a failed run leaves
        no half of its files behind: the folder must exist or be creatable, and the file writable. */
    void checkWritable (const juce::File& file, const char* flag)
    {
        // A default File stands for an option that was not given, so callers can pass every output
        // without testing it first.
        if (file == juce::File())
            return;
        // A missing folder is created by the check itself and stays, even if the run fails later.
        const auto folder = file.getParentDirectory();
        const bool folderOk = folder.isDirectory() || folder.createDirectory().wasOk();
        // Replacing an existing file depends on access to that file, creating a new one on access
        // to its folder. A path that names a folder is refused in either case.
        if (file.isDirectory() || ! folderOk
            || ! (file.existsAsFile() ? file.hasWriteAccess() : folder.hasWriteAccess()))
            throw HostError (std::string ("cannot write ") + flag + " " + file.getFullPathName().toStdString()
                             + ": choose a file in a folder you can write to");
    }

    juce::MemoryBlock readState (const juce::File& file)
    {
        juce::MemoryBlock state;
        // An empty file is not a read error: it is returned as an empty block, and restoreState
        // refuses it with its own message.
        if (! file.existsAsFile() || (file.getSize() > 0 && ! file.loadFileAsData (state)))
            throw HostError ("cannot read state file " + file.getFullPathName().toStdString());
        return state;
    }

    /** The number of single-character insertions, deletions and replacements between the two,
        ignoring case. */
    int editDistance (const juce::String& from, const juce::String& to)
    {
        const auto a = from.toLowerCase();
        const auto b = to.toLowerCase();
        // One row of the distance table is enough. Before the first pass row[j] is j, the cost of
        // inserting j characters; after pass i it is the distance from the first i characters of a
        // to the first j of b. For "Hal" and "Hall" the row goes from 0 1 2 3 4 through 1 0 1 2 3
        // and 2 1 0 1 2 to 3 2 1 0 1, so the answer is 1.
        std::vector<int> row ((std::size_t) b.length() + 1);
        for (int j = 0; j <= b.length(); ++j)
            row[(std::size_t) j] = j;
        for (int i = 1; i <= a.length(); ++i)
        {
            int diagonal = row[0];
            row[0] = i;
            for (int j = 1; j <= b.length(); ++j)
            {
                // Saved before it is overwritten, because this cell of the previous row is the
                // diagonal neighbour of the next column.
                const int above = row[(std::size_t) j];
                row[(std::size_t) j] = juce::jmin (above + 1, row[(std::size_t) j - 1] + 1,
                                                   diagonal + (a[i - 1] == b[j - 1] ? 0 : 1));
                diagonal = above;
            }
        }
        return row[(std::size_t) b.length()];
    }

    /** The plug-in's reverb of that name. A name that differs from one reverb's in case only is
        taken, with a warning; any other unknown name fails, naming the nearest reverbs: those whose
        names hold it ("Hall"), else those the fewest typing slips away ("Catedral"). */
    juce::String reverbNamed (PluginHost& host, const juce::String& name, std::ostream& err)
    {
        const auto names = host.getReverbNames();
        if (names.contains (name))
            return name;
        // Filled in one pass over the names: matches but for case, names that contain the text,
        // and names at the smallest edit distance so far. The last two are quoted at once, as they
        // serve only the error message.
        juce::StringArray caseOnly, holding, nearest;
        int nearestDistance = std::numeric_limits<int>::max();
        for (const auto& known : names)
        {
            if (known.equalsIgnoreCase (name))
                caseOnly.add (known);
            if (known.containsIgnoreCase (name.trim()))
                holding.add ("'" + known + "'");
            const int distance = editDistance (name, known);
            // A closer name discards those gathered before; ties are all kept, since the next test
            // also runs for the name that has just set the new minimum.
            if (distance < nearestDistance)
                nearest.clear(), nearestDistance = distance;
            if (distance == nearestDistance)
                nearest.add ("'" + known + "'");
        }
        // Containment outranks distance, because a short part of a long name is many insertions
        // away from it.
        if (! holding.isEmpty())
            nearest = holding;
        // Accepted only when unambiguous. If two reverbs differed from each other in case alone,
        // the text would match both and the error below would list them.
        if (caseOnly.size() == 1)
        {
            err << "nello-render: warning: the plug-in has no reverb '" << name << "'; using '" << caseOnly[0] << "'\n";
            return caseOnly[0];
        }
        throw HostError ("the plug-in has no reverb '" + name.toStdString() + "'"
                         + (nearest.isEmpty() ? std::string()
                                              : (nearest.size() == 1 ? "; the nearest is " : "; the nearest are ")
                                                    + nearest.joinIntoString (", ").toStdString())
                         + "; nello-render --list-reverbs lists them all");
    }

    void applySetting (PluginHost& host, const juce::String& id, const juce::String& text, std::ostream& err)
    {
        // The reverb is chosen by name, so it has to branch off before the numeric parsing, which
        // would refuse it.
        if (id == reverb::parameterIds::reverb)
        {
            host.selectReverb (reverbNamed (host, text, err));
            return;
        }
        auto* parameter = host.findParameter (id);
        if (parameter == nullptr)
            throw HostError ("the plug-in has no parameter '" + id.toStdString()
                             + "'; see the README's table of --set ids");

        const auto number = parseNumber (text);
        if (! number)
            throw HostError ("--set " + id.toStdString() + " takes a number, not '" + text.toStdString() + "'");
        // The range comes from the plug-in's own text at the two ends of the normalised 0 to 1
        // scale, so no table of limits has to be kept here. getDoubleValue reads the leading
        // number and ignores a unit after it.
        const double low = parameter->getText (0.0f, 64).getDoubleValue();
        const double high = parameter->getText (1.0f, 64).getDoubleValue();
        // If the ends read 0 and 100, then 150 is set as 100 with a warning. jlimit needs low to
        // be no greater than high.
        const double used = juce::jlimit (low, high, *number);
        if (used != *number)
            err << "nello-render: warning: " << id << "=" << text << " is outside " << low << " to " << high << " "
                << parameter->getLabel() << "; using " << used << "\n";
        // The number is written out again with six decimals, so "25" reaches the plug-in as
        // "25.000000".
        host.setParameterText (id, juce::String (used, 6));
    }

    /** "Concert Hall, 48000 Hz: Input Level 0.00 dB, Pre Delay 0.00 ms, ..." */
    juce::String describeSettings (PluginHost& host, double rate)
    {
        juce::StringArray parts;
        // An id that this plug-in lacks is left out of the line, not treated as an error.
        for (const auto* id : shownParameters)
            if (auto* parameter = host.findParameter (id))
                parts.add (parameter->getName (64) + " " + parameter->getCurrentValueAsText() + " "
                           + parameter->getLabel());
        return host.findParameter (reverb::parameterIds::reverb)->getCurrentValueAsText() + ", " + rateText (rate)
               + ": " + parts.joinIntoString (", ");
    }

    int renderOverview (const Options& options, const InstalledReverbData& data, double rate, std::ostream& out)
    {
        std::vector<DecayOverview::Entry> entries;
        for (const auto& name : data.reverbNames)
        {
            // A new instance for each reverb keeps the ringing of one out of the next one's
            // measurement. The reverb is selected before prepare, which waits for the latency that
            // render later removes.
            PluginHost host (options.plugin);
            host.setParameterText (reverb::parameterIds::dryWet, "100");
            host.selectReverb (name);
            host.prepare (rate, options.block, 2);
            // The impulse comes once the parameters' ramps have reached their values.
            const int settle = (int) (0.25 * rate);
            // The impulse is the last sample of the buffer. At 48000 Hz settle is 12000, so the
            // buffer holds 12001 samples and index 12000 is 1.0 on both channels; the silence
            // after it comes from render's tail.
            juce::AudioBuffer<float> impulse (2, settle + 1);
            impulse.clear();
            impulse.setSample (0, settle, 1.0f);
            impulse.setSample (1, settle, 1.0f);
            const auto rendered = host.render (impulse, (int) (overviewSeconds * rate));
            // Drops the settling time. As render has already removed the latency, sample 0 of
            // response is the moment of the impulse.
            juce::AudioBuffer<float> response (2, rendered.getNumSamples() - settle);
            for (int channel = 0; channel < 2; ++channel)
                response.copyFrom (channel, 0, rendered, channel, settle, response.getNumSamples());
            entries.push_back (DecayOverview::measure (name, response, rate, data.folder.getChildFile (name + ".dat")));
            // Each line is printed as soon as its reverb is measured, while the image needs all
            // entries and follows the loop. A failure midway leaves the lines printed and no
            // image.
            out << DecayOverview::describe (entries.back()) << '\n';
        }
        if (! DecayOverview::writePng (entries, rate, options.overview))
            throw HostError ("cannot write " + options.overview.getFullPathName().toStdString());
        return 0;
    }

    int render (const Options& options, std::ostream& out, std::ostream& err)
    {
        if (! options.plugin.exists())
            throw HostError ("--plugin " + options.plugin.getFullPathName().toStdString()
                             + ": no such file or folder (the build writes the bundle's path to "
                               "build/release/vst3-bundle-path.txt)");
        // Only the screenshot opens a window; everything else keeps the plug-in off any display.
        std::optional<NoDisplay> noDisplay;
        // Lives until this function returns. It is declared before any PluginHost, so it is
        // destroyed after them, and DISPLAY is not put back while a plug-in is still loaded.
        if (options.screenshot == juce::File())
            noDisplay.emplace();
        for (const auto& [file, flag] :
             { std::pair (options.output, "--output"), std::pair (options.png, "--png"),
               std::pair (options.saveState, "--save-state"), std::pair (options.overview, "--overview"),
               std::pair (options.screenshot, "--screenshot") })
            checkWritable (file, flag);

        const auto data = InstalledReverbData::find();
        if (options.listReverbs)
        {
            // getReverbNames returns an array of its own, so the printing does not depend on the
            // temporary host.
            for (const auto& name : PluginHost (options.plugin).getReverbNames())
                out << name << '\n';
            return 0;
        }

        Signal input;
        if (options.input != juce::File())
            input = readWav (options.input, err);
        // --rate comes first, then the input file's rate, then 48000 Hz when there is neither.
        const double rate = options.rate.value_or (input.rate > 0.0 ? input.rate : 48000.0);
        // Tested before a plug-in is loaded for rendering, and for the overview as well, which
        // uses the same rate.
        if (! data.processes (rate))
            throw HostError ("the plug-in does not process " + rateText (rate).toStdString()
                             + (options.rate ? "" : " (the input file's rate)") + "; it processes "
                             + data.describeRates().toStdString() + ": pass one of them with --rate");

        if (options.overview != juce::File())
            return renderOverview (options, data, rate, out);

        if (options.input == juce::File())
        {
            input.rate = rate;
            input.samples = makeDrySignal (rate);
        }
        // From here on the samples are at the processing rate: a 44100 Hz file with --rate 48000
        // is converted now. input.rate keeps the old value, so later code has to use rate.
        input.samples = resample (input.samples, input.rate, rate);
        // --mono sets only the width of the plug-in's input; the samples keep the channels they
        // came with.
        const int inputChannels = options.mono ? 1 : input.samples.getNumChannels();

        // The plug-in's own windowing code may look for the display as soon as it loads.
        if (options.screenshot != juce::File())
            ensureDisplay();
        PluginHost host (options.plugin);
        // The state comes first because it sets the parameters as a whole; loaded later, it would
        // overwrite --set and --reverb.
        if (options.loadState != juce::File())
            host.restoreState (readState (options.loadState));
        for (const auto& [id, value] : options.settings)
            applySetting (host, id, value, err);
        // Applied last, so --reverb wins over a reverb chosen with --set or held in the loaded
        // state.
        if (options.reverb.isNotEmpty())
            host.selectReverb (reverbNamed (host, options.reverb, err));

        // Must follow the choice of reverb: prepare waits until the new latency has arrived, and
        // render cuts that latency off the front.
        host.prepare (rate, options.block, inputChannels);
        if (options.screenshot != juce::File())
        {
            const auto image = EditorScreenshot::take (host, input.samples, rate, options.scalePercent.value_or (100));
            if (! Figure::writePng (image, options.screenshot))
                throw HostError ("cannot write " + options.screenshot.getFullPathName().toStdString());
            out << "screenshot " << image.getWidth() << " x " << image.getHeight() << " ("
                << options.scalePercent.value_or (100) << " %) of " << host.getDescription().name << ", "
                << describeSettings (host, rate) << '\n';
            return 0;
        }

        // Without --tail the whole reported tail is rendered, and at least the default.
        const double reported = host.getInstance().getTailLengthSeconds();
        // Only a warning: the shorter tail that was asked for is still rendered.
        if (options.tailSeconds && *options.tailSeconds < reported)
            err << "nello-render: warning: --tail " << *options.tailSeconds
                << " s is shorter than the tail the plug-in reports, " << juce::String (reported, 2)
                << " s; the output cuts the reverb off (give --tail " << std::ceil (reported) << " for all of it)\n";
        // An explicit length is truncated to whole samples; the default is rounded up, so the
        // reported tail is not cut by a fraction of a sample.
        const int tailSamples = options.tailSeconds
                                    ? (int) (*options.tailSeconds * rate)
                                    : (int) std::ceil (juce::jmax (defaultTailSeconds, reported) * rate);
        const auto output = host.render (input.samples, tailSamples);
        const auto stats = measureRender (output, input.samples, rate);

        if (options.output != juce::File())
        {
            // Only the WAV is converted to --output-rate; the figures and the picture stay at the
            // processing rate.
            const double fileRate = options.outputRate.value_or (rate);
            writeWav (resample (output, rate, fileRate), fileRate, options.output);
        }
        if (options.png != juce::File()
            && ! Spectrogram::writePng (input.samples, output, rate, describeSettings (host, rate), options.png))
            throw HostError ("cannot write " + options.png.getFullPathName().toStdString());
        if (options.saveState != juce::File())
            if (const auto state = host.saveState();
                ! options.saveState.replaceWithData (state.getData(), state.getSize()))
                throw HostError ("cannot write " + options.saveState.getFullPathName().toStdString());

        out << std::fixed << std::setprecision (2);
        // Non-finite samples are reported here, but the error waits until the files and the
        // summary are out, so that they can be used to look into the fault.
        if (stats.nonFiniteSamples > 0)
            out << stats.nonFiniteSamples << " non-finite output samples (NaN or infinite), ";
        // When the sound has not died away by the end of the render, the measured tail is only a
        // lower bound, hence "over".
        out << "peak " << stats.peakDb << " dBFS, rms " << stats.rmsDb << " dBFS, tail "
            << (stats.ringsToEnd ? "over " : "") << stats.tailSeconds << " s (" << host.getDescription().name << ", "
            << rateText (rate) << ", block " << options.block << ", latency " << host.getInstance().getLatencySamples()
            << ")\n";
        if (stats.nonFiniteSamples > 0)
            throw HostError ("the plug-in's output holds " + std::to_string (stats.nonFiniteSamples)
                             + " NaN or infinite samples; the files written show them as they came");
        return 0;
    }
} // namespace

// Returns 0 for success, 1 for a failed run and 2 for a wrong command line.
int runRenderCommand (const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    try
    {
        // parse runs inside the try block too, so its UsageError is caught below. That handler has
        // to stand before the one for std::exception, which would otherwise take it and return 1.
        return render (parse (arguments), out, err);
    }
    catch (const UsageError& e)
    {
        err << "nello-render: " << e.what() << '\n' << usage;
        return 2;
    }
    catch (const std::exception& e)
    {
        err << "nello-render: " << e.what() << '\n';
        return 1;
    }
}
} // namespace fenvox::offlinehost
