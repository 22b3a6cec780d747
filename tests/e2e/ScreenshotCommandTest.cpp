// nello-render --screenshot as a user without a display runs it: the tool starts its own X server,
// shows the editor of a prepared instance while the dry signal plays, and writes the window as the
// server shows it.
#include "tests/e2e/InstalledPlugin.h"

#include "tests/support/TempFolder.h"
#include "tools/offline-host/RenderCommand.h"

#include <sstream>

namespace nello::e2e
{
namespace
{
    // Screenshots run in a process of their own, because the absence of DISPLAY has to hold from
    // that process's start. Refusals that depend on the arguments alone are run in the test's
    // process.
    class ScreenshotCommand : public InstalledPlugin
    {
    protected:
        struct Result
        {
            // The child's exit code, or -1 when it could not be started.
            int code;
            juce::String output;
        };

        /** The output less the lines that a debug build of the framework adds (its version, its
            assertions, its leak detector). */
        static juce::String withoutFrameworkDiagnostics (const juce::String& output)
        {
            // Drops whole lines by their prefix and joins the rest again. The final line break is
            // put back by hand, because splitting into lines loses it. A "JUCE v" line ahead of
            // "screenshot 640 x 456" would otherwise defeat the startsWith checks.
            juce::StringArray lines;
            lines.addLines (output);
            juce::StringArray kept;
            for (const auto& line : lines)
                if (! line.startsWith ("JUCE v") && ! line.startsWith ("JUCE Assertion failure")
                    && ! line.startsWith ("*** Leaked objects"))
                    kept.add (line);
            return kept.joinIntoString ("\n") + (output.endsWithChar ('\n') ? "\n" : "");
        }

        /** nello-render in a process of its own, without DISPLAY, with the fixture's data folders. */
        static Result runWithoutDisplay (const juce::StringArray& arguments, const juce::String& path = {})
        {
            // env removes DISPLAY and passes everything else on. It reads NAME=VALUE words as
            // settings only before the program's name, so PATH has to be added here. It also looks
            // the program up in the new PATH, so NELLO_RENDER_FILE must contain a slash.
            juce::StringArray command { "/usr/bin/env", "-u", "DISPLAY" };
            if (path.isNotEmpty())
                command.add ("PATH=" + path);
            command.addArray ({ NELLO_RENDER_FILE, "--plugin", bundle().getFullPathName() });
            command.addArray (arguments);
            juce::ChildProcess child;
            if (! child.start (command))
                return { -1, "cannot start nello-render" };
            // Reading until the child closes its output comes first, since a full pipe would stall
            // it. The 60 s limit then applies to the exit that remains.
            const auto output = child.readAllProcessOutput();
            if (! child.waitForProcessToFinish (60000))
                child.kill();
            return { (int) child.getExitCode(), withoutFrameworkDiagnostics (output) };
        }

        test::TempFolder scratch;
    };

    /** How many pixels of the area are brighter than half. */
    int litPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        // Maps only the given area, which must lie inside the image. The single index runs row by
        // row: with a width of 19, i = 20 is x = 1, y = 1.
        const juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight());
        int lit = 0;
        for (int i = 0; i < area.getWidth() * area.getHeight(); ++i)
            lit += pixels.getPixelColour (i % area.getWidth(), i / area.getWidth()).getBrightness() > 0.5f;
        return lit;
    }

    // Compares red, green and blue each on its own and ignores alpha. With a tolerance of 8
    // against black, a red of 8 passes and a red of 9 does not.
    bool near (juce::Colour a, juce::Colour b, int tolerance)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
               && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }
} // namespace

TEST_F (ScreenshotCommand, ShowsTheEditorAsTheLayoutSaysAtBothEndsOfItsSizes)
{
    // The expected images are 640 x 456 and 1280 x 912. The positions below are given in the
    // unscaled layout and converted by at and area.
    for (const int percent : { 100, 200 })
    {
        SCOPED_TRACE (percent);
        const auto file = juce::File (scratch.file ("editor-" + std::to_string (percent) + ".png"));
        const auto result = runWithoutDisplay (
            { "--screenshot", file.getFullPathName(), "--scale", juce::String (percent) });
        ASSERT_EQ (result.code, 0) << result.output;
        EXPECT_TRUE (result.output.startsWith ("screenshot " + juce::String (640 * percent / 100) + " x "
                                               + juce::String (456 * percent / 100)))
            << result.output;

        const auto image = juce::ImageFileFormat::loadFrom (file);
        ASSERT_TRUE (image.isValid());
        ASSERT_EQ (image.getWidth(), 640 * percent / 100);
        ASSERT_EQ (image.getHeight(), 456 * percent / 100);

        const float scale = (float) percent / 100.0f;
        // The layout point (320, 445) is read at (640, 890) when the scale is 200 %.
        const auto at = [&] (int x, int y) {
            return image.getPixelAt (juce::roundToInt ((float) x * scale), juce::roundToInt ((float) y * scale));
        };
        // Rounds outwards, so no part of the area is lost at its edges. The first meter, 19 x 200
        // at (69, 80), becomes 38 x 400 at (138, 160) when doubled.
        const auto area = [&] (juce::Rectangle<int> r) { return (r.toFloat() * scale).getSmallestIntegerContainer(); };
        // These three are flat spots without text, so a single pixel each is enough. The
        // tolerances leave room for small differences in drawing.
        EXPECT_TRUE (near (at (320, 445), juce::Colour (0xff000000), 8)) << "toolbar " << at (320, 445).toString();
        EXPECT_TRUE (near (at (8, 200), juce::Colour (0xff1c202d), 20)) << "back panel " << at (8, 200).toString();
        EXPECT_TRUE (near (at (416, 399), juce::Colour (0xff000000), 8)) << "reverb-time plate";
        // The dry signal was playing: the meters' bars are lit, inputs and outputs.
        for (const auto meter : { juce::Rectangle<int> (69, 80, 19, 200), juce::Rectangle<int> (524, 80, 19, 200) })
            EXPECT_GT (litPixels (image, area (meter)), area (meter).getWidth() * area (meter).getHeight() / 10)
                << meter.toString();
        // The counts for text and pad stay the same at both scales. They show that something
        // bright is drawn there, not what it says.
        EXPECT_GT (litPixels (image, area ({ 414, 384, 40, 17 })), 5) << "reverb time";
        EXPECT_GT (litPixels (image, area ({ 234, 383, 174, 17 })), 10) << "reverb menu text";
        EXPECT_GT (litPixels (image, area ({ 161, 52, 316, 282 })), 50) << "the pad";
        // At the default 50 % early / late and 50 % dry / wet the cursor's white dot is midway
        // between the triangle's apex and its base.
        EXPECT_TRUE (near (at (320, 186), juce::Colours::white, 40)) << "pad cursor " << at (320, 186).toString();
    }
}

TEST_F (ScreenshotCommand, RefusesWhatItCannotShow)
{
    const auto file = juce::String (scratch.file ("refused.png"));
    const auto folderNamedPng = juce::String (scratch.file ("folder.png"));
    ASSERT_TRUE (juce::File (folderNamedPng).createDirectory());
    struct Case
    {
        juce::StringArray arguments;
        int code;
        const char* message;
    };
    // Code 2 again marks arguments that are wrong in themselves, --scale without --screenshot and
    // --output beside it included. The folder with a .png name passes those checks and fails with
    // 1 when it is to be written.
    const Case cases[] {
        { { "--screenshot", file, "--scale", "110" },
          2,
          "--scale takes one of the editor's sizes in percent, 50, 75, 100, 125, 150, 175, 200, not '110'" },
        { { "--screenshot", file, "--scale", "2" }, 2, "not '2'" },
        { { "--screenshot", file, "--scale", "" }, 2, "not ''" },
        { { "--scale", "100" }, 2, "--scale is for --screenshot" },
        { { "--screenshot", file, "--output", file + ".wav" }, 2, "--screenshot takes no --output" },
        { { "--screenshot", folderNamedPng }, 1, "cannot write --screenshot" },
        { { "--screenshot", file + ".jpg" }, 2, "--screenshot writes a PNG file: give a name ending in .png" },
    };
    // Called in the test's own process, which keeps out and err apart; the child process below
    // gives only one text.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        std::ostringstream out, err;
        auto arguments = c.arguments;
        arguments.insert (0, bundle().getFullPathName());
        arguments.insert (0, "--plugin");
        EXPECT_EQ (fenvox::offlinehost::runRenderCommand (arguments, out, err), c.code);
        EXPECT_EQ (err.str().rfind ("nello-render: ", 0), 0u) << err.str();
        EXPECT_NE (err.str().find (c.message), std::string::npos) << err.str();
        EXPECT_TRUE (out.str().empty());
    }
    EXPECT_FALSE (juce::File (file).exists());

    // Without a display and without Xvfb to start, one line says so.
    const auto result = runWithoutDisplay ({ "--screenshot", file }, "/nonexistent");
    // The PATH of /nonexistent is what keeps Xvfb from being found, even on a machine that has it
    // installed.
    EXPECT_EQ (result.code, 1);
    EXPECT_TRUE (result.output.startsWith ("nello-render: there is no DISPLAY and Xvfb cannot be started"))
        << result.output;
    // trimEnd takes off the last line break, so any that remains would mean a second line.
    EXPECT_EQ (result.output.trimEnd().indexOfChar ('\n'), -1) << result.output;
    EXPECT_FALSE (juce::File (file).exists());
}
} // namespace nello::e2e
