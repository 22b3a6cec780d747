#pragma once

#include <string>

namespace fenvox::reverb::core
{
/** Something that shows a text. Never deleted through this interface, so its destructor is not
    virtual (and not public). */
class ITextSettable
{
public:
    virtual void setText (const std::string& utf8) = 0;

protected:
    ~ITextSettable() = default;
};
} // namespace fenvox::reverb::core
