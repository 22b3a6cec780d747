#pragma once

#include <string>

namespace fenvox::reverb::core
{
/** A web address that can be opened in the desktop's browser. */
class IUrl
{
public:
    virtual ~IUrl() = default;
    virtual void launch() = 0;
    virtual void setUrl (const std::string& utf8) = 0;
};
} // namespace fenvox::reverb::core
