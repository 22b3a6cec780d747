#pragma once

#include "editor/views/IUrl.h"

#include <juce_core/juce_core.h>

namespace fenvox::reverb
{
/** A web address, opened in the desktop's default browser. */
class Url final : public core::IUrl
{
public:
    explicit Url (juce::URL address);

    /** Whether the browser could be started is not reported. */
    void launch() override;
    void setUrl (const std::string& utf8) override;

    const juce::URL& getAddress() const;

private:
    juce::URL address;
};
} // namespace fenvox::reverb
