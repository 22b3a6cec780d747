/*
 * Holds a web address by value and opens it on request; setUrl replaces the whole address for
 * later launches.
 */
#include "editor/views/Url.h"

#include <utility>

namespace fenvox::reverb
{
Url::Url (juce::URL address_) : address (std::move (address_)) {}

void Url::launch()
{
    address.launchInDefaultBrowser();
}

void Url::setUrl (const std::string& utf8)
{
    address = juce::URL (juce::String::fromUTF8 (utf8.c_str()));
}

const juce::URL& Url::getAddress() const
{
    return address;
}
} // namespace fenvox::reverb
