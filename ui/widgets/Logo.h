#pragma once

#include "ui/widgets/PictureComponent.h"

namespace fenvox::fenUI
{
/** A maker's or product's mark, drawn stretched to the component. */
class Logo : public PictureComponent
{
protected:
    using PictureComponent::PictureComponent;
};

class FennickTextLogo : public Logo
{
public:
    FennickTextLogo();
};

class FennickPictureLogo : public Logo
{
public:
    FennickPictureLogo();
};

class OstraneLogo : public Logo
{
public:
    OstraneLogo();
};

class OstraneNelloLogo : public Logo
{
public:
    OstraneNelloLogo();
};

class TaviLogo : public Logo
{
public:
    TaviLogo();
};
} // namespace fenvox::fenUI
