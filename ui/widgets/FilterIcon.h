#pragma once

#include "ui/widgets/PictureComponent.h"

namespace fenvox::fenUI
{
/** An equaliser filter's shape, drawn stretched to the component. */
class FilterIcon : public PictureComponent
{
protected:
    using PictureComponent::PictureComponent;
};

class LowShelfFilterIcon : public FilterIcon
{
public:
    LowShelfFilterIcon();
};

class BellFilterIcon : public FilterIcon
{
public:
    BellFilterIcon();
};

class HighShelfFilterIcon : public FilterIcon
{
public:
    HighShelfFilterIcon();
};
} // namespace fenvox::fenUI
