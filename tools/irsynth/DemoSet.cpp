/*
 * Holds the built-in reverb designs as one constant table, built on the first call of demoSet and
 * shared by all callers. The designs are input for IrSynthesizer, which scales a reverb's band
 * times together until the measured time meets the target.
 */
#include "tools/irsynth/DemoSet.h"

namespace fenvox::irsynth
{
namespace
{
    // Band levels in dB, lowest band first: rooms and halls darken towards the top, plates stay bright.
    // Each reverb: its heard reverb time at neutral decay, then its bands' times in proportion.
    constexpr std::array<double, kBandCount> kWarm { 0.0, 0.0, -2.0, -5.0, -9.0 };
    // Only the differences between bands matter, since shapeLate scales the summed late part to a
    // set energy. There -6 dB becomes an amplitude factor of about 0.5.
    constexpr std::array<double, kBandCount> kNeutral { -1.0, 0.0, -1.0, -3.0, -6.0 };
    constexpr std::array<double, kBandCount> kBright { -3.0, -1.0, 0.0, -1.0, -3.0 };

    DemoSet makeDemoSet()
    {
        DemoSet set;
        set.categories = { "Rooms", "Halls", "Chambers", "Plates" };
        // The values are matched to the members of ReverbDesign by position, so a change of member
        // order must be repeated in every row. The second string has to repeat a name from
        // categories exactly. The target time also sets the late part's length: 350 ms gives 350 *
        // 1.4 + 250 = 740 ms, while 4800 ms would give 6970 and is held at 6000.
        set.reverbs = {
            { "Small Room", "Rooms", 350, { 380, 340, 300, 240, 170 }, kNeutral, { 2.1, 28.0, 60 }, 18.0, -4.0, -6.0 },
            { "Studio Room", "Rooms", 500, { 560, 520, 460, 360, 250 }, kNeutral, { 3.4, 42.0, 80 }, 26.0, -1.0, -3.5 },
            { "Drum Room", "Rooms", 800, { 900, 820, 720, 560, 400 }, kNeutral, { 4.2, 55.0, 90 }, 34.0, -0.5, -0.5 },
            { "Medium Hall",
              "Halls",
              1600,
              { 2100, 1850, 1600, 1250, 850 },
              kWarm,
              { 9.0, 85.0, 110 },
              52.0,
              0.0,
              1.5 },
            { "Concert Hall",
              "Halls",
              2100,
              { 2900, 2550, 2200, 1700, 1150 },
              kWarm,
              { 14.0, 110.0, 140 },
              68.0,
              0.0,
              1.5 },
            { "Cathedral",
              "Halls",
              4800,
              { 4700, 4200, 3600, 2700, 1700 },
              kWarm,
              { 22.0, 140.0, 160 },
              96.0,
              0.0,
              1.5 },
            { "Echo Chamber",
              "Chambers",
              1200,
              { 1500, 1400, 1250, 1000, 700 },
              kNeutral,
              { 5.5, 60.0, 120 },
              30.0,
              -1.0,
              0.0 },
            { "Stone Chamber",
              "Chambers",
              1800,
              { 2200, 2050, 1800, 1450, 1000 },
              kNeutral,
              { 7.0, 75.0, 130 },
              40.0,
              -2.5,
              -1.0 },
            { "Plate", "Plates", 2000, { 2300, 2200, 2000, 1700, 1300 }, kBright, { 0.6, 12.0, 220 }, 4.0, -6.5, 2.5 },
            { "Bright Plate",
              "Plates",
              1600,
              { 1700, 1700, 1600, 1450, 1200 },
              kBright,
              { 0.4, 9.0, 200 },
              3.0,
              -8.5,
              0.0 },
        };
        return set;
    }
} // namespace

const DemoSet& demoSet()
{
    // Initialised once, even when several threads make the first call together; the returned
    // reference stays valid until the program's statics are destroyed.
    static const DemoSet set = makeDemoSet();
    return set;
}
} // namespace fenvox::irsynth
