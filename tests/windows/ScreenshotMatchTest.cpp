// The Windows editor shows what the Linux editor shows: screenshots of the editor by both builds'
// nello-render, at the same settings and scales (scripts/test-windows), compared here. The two
// builds draw text through different font rasterisers, so pixels never match one for one; the
// images are compared as means over cells of the page instead, where a glyph drawn a little
// differently moves a cell by a few levels and another picture (another text, another scale's
// page, a stale paint left in front) moves many cells by tens.
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
constexpr int pageWidth = 640;
constexpr int pageHeight = 456;

// In page coordinates: the meters (both bars of each), which show live levels that differ from
// run to run, and the reverb-time read-out.
const juce::Rectangle<int> meters[] { { 69, 80, 45, 200 }, { 524, 80, 45, 200 } };
const juce::Rectangle<int> reverbTime { 414, 384, 40, 17 };

juce::Image readScreenshot (const char* variable, int percent)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable (variable, {});
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (folder).getChildFile (
        "editor-" + juce::String (percent) + ".png");
    if (folder.isEmpty() || ! file.existsAsFile())
    {
        ADD_FAILURE() << variable << " names no folder with " << file.getFileName() << ": " << folder;
        return {};
    }
    auto image = juce::ImageFileFormat::loadFrom (file);
    if (! image.isValid())
        ADD_FAILURE() << "not an image: " << file.getFullPathName();
    return image;
}

/** How far two screenshots of the page at a scale differ over a page area cut into cells: the
    mean over cells, and the largest, of the cells' mean colours' difference in levels (0 ... 255,
    the mean of red's, green's and blue's). Cells that touch the meters are not counted. */
struct Difference
{
    float mean = 0.0f;
    float largest = 0.0f;
};

Difference difference (
    const juce::Image& a, const juce::Image& b, float scale, juce::Rectangle<int> area, int cellWidth, int cellHeight)
{
    const juce::Image::BitmapData pixelsA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixelsB (b, juce::Image::BitmapData::readOnly);
    Difference result;
    int counted = 0;
    for (int top = area.getY(); top + cellHeight <= area.getBottom(); top += cellHeight)
        for (int left = area.getX(); left + cellWidth <= area.getRight(); left += cellWidth)
        {
            const juce::Rectangle<int> cell (left, top, cellWidth, cellHeight);
            if (std::any_of (std::begin (meters), std::end (meters), [&] (auto m) { return m.intersects (cell); }))
                continue;
            const auto inImage = (cell.toFloat() * scale).toNearestInt();
            float sums[3] {};
            for (int y = inImage.getY(); y < inImage.getBottom(); ++y)
                for (int x = inImage.getX(); x < inImage.getRight(); ++x)
                {
                    const auto p = pixelsA.getPixelColour (x, y);
                    const auto q = pixelsB.getPixelColour (x, y);
                    sums[0] += (float) (p.getRed() - q.getRed());
                    sums[1] += (float) (p.getGreen() - q.getGreen());
                    sums[2] += (float) (p.getBlue() - q.getBlue());
                }
            const auto cellDifference = (std::abs (sums[0]) + std::abs (sums[1]) + std::abs (sums[2]))
                                        / (3.0f * (float) (inImage.getWidth() * inImage.getHeight()));
            result.mean += cellDifference;
            result.largest = std::max (result.largest, cellDifference);
            ++counted;
        }
    result.mean /= (float) std::max (1, counted);
    return result;
}
} // namespace

TEST (WindowsScreenshot, ShowsTheLinuxEditorsPageAtEachScale)
{
    for (const int percent : { 100, 150 })
    {
        SCOPED_TRACE (percent);
        const auto windowsShot = readScreenshot ("NELLO_WINDOWS_SCREENSHOTS", percent);
        const auto linuxShot = readScreenshot ("NELLO_LINUX_SCREENSHOTS", percent);
        ASSERT_TRUE (windowsShot.isValid() && linuxShot.isValid());
        const auto scale = (float) percent / 100.0f;
        ASSERT_EQ (windowsShot.getBounds(), (juce::Rectangle<float> (pageWidth, pageHeight) * scale).toNearestInt());
        ASSERT_EQ (windowsShot.getBounds(), linuxShot.getBounds());

        // The whole page in cells of 8 x 8 page pixels. Measured under Wine 8: the same page
        // differs by a mean of about 0.1 and at most 17 levels (text drawn a little differently);
        // at 150 % with the 100 % first paint left in front, by a mean of 9.4, 870 cells by more than 20.
        const auto page = difference (windowsShot, linuxShot, scale, { pageWidth, pageHeight }, 8, 8);
        // The read-out as a profile of columns one page pixel wide, which the two rasterisers'
        // vertical placement of the glyphs leaves alone. Measured: "4.80 s" on both differs by a
        // mean of 1.3, "0.00s" against "4.80 s" by 15.
        const auto readOut = difference (windowsShot, linuxShot, scale, reverbTime, 1, reverbTime.getHeight());
        std::cout << percent << " %: page " << page.mean << " mean, " << page.largest << " largest; reverb time "
                  << readOut.mean << " mean" << std::endl;
        EXPECT_LE (page.mean, 1.0f);
        EXPECT_LE (page.largest, 40.0f);
        EXPECT_LE (readOut.mean, 5.0f);
    }
}
