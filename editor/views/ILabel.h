#pragma once

#include "editor/views/IShowable.h"
#include "editor/views/ITextSettable.h"

namespace fenvox::reverb::core
{
/** A text that can be shown and hidden. */
class ILabel : public ITextSettable, public IShowable
{
};
} // namespace fenvox::reverb::core
