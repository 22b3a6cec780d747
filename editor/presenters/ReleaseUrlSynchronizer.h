#pragma once

#include "editor/presenters/ISynchronizer.h"
#include "editor/views/IUrl.h"
#include "plugin/core/values/IStringValue.h"

namespace fenvox::reverb::core
{
/** Points the address at every new text of the value; nothing is set when made. */
class ReleaseUrlSynchronizer final : public ISynchronizer, public IStringValue::Listener
{
public:
    ReleaseUrlSynchronizer (IStringValue& value, IUrl& url);
    ~ReleaseUrlSynchronizer() override;

private:
    void onValueChanged (const std::string& newValue) override;

    IStringValue& value;
    IUrl& url;
};
} // namespace fenvox::reverb::core
