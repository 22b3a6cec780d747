#include "tools/offline-host/RenderCommand.h"

#include "tools/offline-host/DrySignal.h"
#include "tools/offline-host/HostError.h"
#include "tools/offline-host/PluginHost.h"
#include "tools/offline-host/RenderStats.h"
#include "tools/offline-host/Spectrogram.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iomanip>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace fenvox::offlinehost
{
namespace
{
    const char* const usage =
        "usage: nello-render --plugin BUNDLE.vst3 [--input IN.wav] [--output OUT.wav] [--png OUT.png]\n"
        "                    [--rate HZ] [--block N] [--mono] [--tail SECONDS]\n"
        "                    [--reverb NAME] [--set ID=VALUE]... [--load-state FILE] [--save-state FILE]\n"
        "       nello-render --plugin BUNDLE.vst3 --list-reverbs\n";

    struct UsageError : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    struct Options
    {
        juce::File plugin, input, output, png, loadState, saveState;
        std::optional<double> rate;
        int block = 512;
        bool mono = false, listReverbs = false;
        double tailSeconds = 6.0;
        juce::String reverb;
        std::vector<std::pair<juce::String, juce::String>> settings;
    };

    juce::File fileArgument (const juce::String& text)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (text);
    }

    Options parse (const juce::StringArray& arguments)
    {
        Options options;
        for (int i = 0; i < arguments.size(); ++i)
        {
            const auto& flag = arguments[i];
            auto value = [&]() -> juce::String {
                if (i + 1 >= arguments.size())
                    throw UsageError (flag.toStdString() + " needs a value");
                return arguments[++i];
            };

            if (flag == "--plugin")            options.plugin = fileArgument (value());
            else if (flag == "--input")        options.input = fileArgument (value());
            else if (flag == "--output")       options.output = fileArgument (value());
            else if (flag == "--png")          options.png = fileArgument (value());
            else if (flag == "--load-state")   options.loadState = fileArgument (value());
            else if (flag == "--save-state")   options.saveState = fileArgument (value());
            else if (flag == "--reverb")       options.reverb = value();
            else if (flag == "--mono")         options.mono = true;
            else if (flag == "--list-reverbs") options.listReverbs = true;
            else if (flag == "--rate")
            {
                const auto text = value();
                options.rate = text.getDoubleValue();
                if (! text.containsOnly ("0123456789.") || *options.rate < 8000.0 || *options.rate > 768000.0)
                    throw UsageError ("--rate takes a sample rate in Hz, 8000 to 768000");
            }
            else if (flag == "--block")
            {
                const auto text = value();
                options.block = text.getIntValue();
                if (! text.containsOnly ("0123456789") || options.block < 1 || options.block > 65536)
                    throw UsageError ("--block takes a block size of 1 to 65536 samples");
            }
            else if (flag == "--tail")
            {
                const auto text = value();
                options.tailSeconds = text.getDoubleValue();
                if (! text.containsOnly ("0123456789.") || options.tailSeconds > 600.0)
                    throw UsageError ("--tail takes seconds, 0 to 600");
            }
            else if (flag == "--set")
            {
                const auto pair = value();
                if (! pair.containsChar ('=') || pair.upToFirstOccurrenceOf ("=", false, false).isEmpty())
                    throw UsageError ("--set takes ID=VALUE");
                options.settings.emplace_back (pair.upToFirstOccurrenceOf ("=", false, false),
                                               pair.fromFirstOccurrenceOf ("=", false, false));
            }
            else
                throw UsageError ("unknown argument " + flag.toStdString());
        }
        if (options.plugin == juce::File())
            throw UsageError ("--plugin is required");
        return options;
    }

    struct Signal
    {
        juce::AudioBuffer<float> samples;
        double rate = 0.0;
    };

    Signal readWav (const juce::File& file)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        if (reader == nullptr)
            throw HostError ("cannot read audio file " + file.getFullPathName().toStdString());
        if (reader->lengthInSamples > (juce::int64) std::numeric_limits<int>::max() / 4 || reader->numChannels < 1)
            throw HostError ("unusable audio file " + file.getFullPathName().toStdString());

        Signal signal;
        signal.rate = reader->sampleRate;
        signal.samples.setSize ((int) juce::jmin (2u, reader->numChannels), (int) reader->lengthInSamples);
        reader->read (&signal.samples, 0, (int) reader->lengthInSamples, 0, true, signal.samples.getNumChannels() > 1);
        return signal;
    }

    juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& in, double fromRate, double toRate)
    {
        if (fromRate == toRate)
            return in;
        const double ratio = fromRate / toRate;
        const int length = (int) std::ceil (in.getNumSamples() / ratio);
        juce::AudioBuffer<float> out (in.getNumChannels(), length);
        for (int channel = 0; channel < in.getNumChannels(); ++channel)
        {
            // The interpolator reads ahead, so the input is padded with silence.
            std::vector<float> padded ((size_t) in.getNumSamples() + 64, 0.0f);
            std::copy_n (in.getReadPointer (channel), in.getNumSamples(), padded.begin());
            juce::LagrangeInterpolator interpolator;
            interpolator.process (ratio, padded.data(), out.getWritePointer (channel), length);
        }
        return out;
    }

    void writeWav (const juce::AudioBuffer<float>& samples, double rate, const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        if (! stream->openedOk())
            throw HostError ("cannot write " + file.getFullPathName().toStdString());
        juce::WavAudioFormat wav;
        // 32-bit float: a reverb's peaks may pass full scale, and the file keeps them unclipped.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, (unsigned int) samples.getNumChannels(), 32, {}, 0));
        if (writer == nullptr)
            throw HostError ("cannot write " + file.getFullPathName().toStdString());
        stream.release();
        if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
            throw HostError ("cannot write " + file.getFullPathName().toStdString());
    }

    juce::MemoryBlock readState (const juce::File& file)
    {
        juce::MemoryBlock state;
        if (! file.loadFileAsData (state))
            throw HostError ("cannot read state file " + file.getFullPathName().toStdString());
        return state;
    }

    int render (const Options& options, std::ostream& out)
    {
        PluginHost host (options.plugin);

        if (options.listReverbs)
        {
            for (const auto& name : host.getReverbNames())
                out << name << '\n';
            return 0;
        }

        Signal input;
        if (options.input != juce::File())
            input = readWav (options.input);
        else
        {
            input.rate = options.rate.value_or (48000.0);
            input.samples = makeDrySignal (input.rate);
        }
        const double rate = options.rate.value_or (input.rate);
        input.samples = resample (input.samples, input.rate, rate);
        const int inputChannels = options.mono ? 1 : input.samples.getNumChannels();

        if (options.loadState != juce::File())
            host.restoreState (readState (options.loadState));
        for (const auto& [id, value] : options.settings)
            host.setParameterText (id, value);
        if (options.reverb.isNotEmpty())
            host.selectReverb (options.reverb);

        host.prepare (rate, options.block, inputChannels);
        const auto output = host.render (input.samples, (int) (options.tailSeconds * rate));
        const auto stats = measureRender (output, input.samples, rate);

        if (options.output != juce::File())
            writeWav (output, rate, options.output);
        if (options.png != juce::File() && ! Spectrogram::writePng (input.samples, output, rate, options.png))
            throw HostError ("cannot write " + options.png.getFullPathName().toStdString());
        if (options.saveState != juce::File())
            if (const auto state = host.saveState(); ! options.saveState.replaceWithData (state.getData(), state.getSize()))
                throw HostError ("cannot write " + options.saveState.getFullPathName().toStdString());

        out << std::fixed << std::setprecision (2) << "peak " << stats.peakDb << " dBFS, rms " << stats.rmsDb
            << " dBFS, tail " << stats.tailSeconds << " s (" << host.getDescription().name << ", "
            << rate << " Hz, block " << options.block << ", latency " << host.getInstance().getLatencySamples() << ")\n";
        return 0;
    }
} // namespace

int runRenderCommand (const juce::StringArray& arguments, std::ostream& out, std::ostream& err)
{
    try
    {
        return render (parse (arguments), out);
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
