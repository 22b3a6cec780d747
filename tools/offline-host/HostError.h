#pragma once

#include <stdexcept>
#include <string>

namespace fenvox::offlinehost
{
/** A failure of the offline host: a plug-in that does not load, a refused layout, an unknown
    parameter or reverb, an unreadable or unwritable file. The message says which. */
class HostError : public std::runtime_error
{
public:
    explicit HostError (const std::string& message) : std::runtime_error (message) {}
};
} // namespace fenvox::offlinehost
