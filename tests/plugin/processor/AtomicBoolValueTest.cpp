#include "plugin/processor/AtomicBoolValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Recorder final : fenvox::reverb::core::IBoolValue::Listener
{
    void onValueChanged (bool v) override { heard.push_back (v); }
    std::vector<bool> heard;
};

TEST (AtomicBoolValue, StartsFalseAndNotifiesOnlyChanges)
{
    fenvox::reverb::AtomicBoolValue value;
    Recorder recorder;
    value.addListener (&recorder);
    EXPECT_FALSE (value.get());
    value.set (false);
    value.set (true);
    value.set (true);
    value.toggle();
    EXPECT_FALSE (value.get());
    value.removeListener (&recorder);
    value.set (true);
    EXPECT_EQ (recorder.heard, (std::vector<bool> { true, false }));
    EXPECT_TRUE (value.get());
}
} // namespace
