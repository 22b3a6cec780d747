/*
 * Forwards each notified string to the address unchanged, an empty one included; value and address
 * are held by reference and must outlive the synchronizer.
 */
#include "editor/presenters/ReleaseUrlSynchronizer.h"

namespace fenvox::reverb::core
{
ReleaseUrlSynchronizer::ReleaseUrlSynchronizer (IStringValue& value_, IUrl& url_) : value (value_), url (url_)
{
    value.addListener (this);
}

ReleaseUrlSynchronizer::~ReleaseUrlSynchronizer()
{
    value.removeListener (this);
}

void ReleaseUrlSynchronizer::onValueChanged (const std::string& newValue)
{
    url.setUrl (newValue);
}
} // namespace fenvox::reverb::core
