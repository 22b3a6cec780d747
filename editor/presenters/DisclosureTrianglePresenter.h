#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IToggleButton.h"
#include "plugin/core/values/IBoolValue.h"

#include <memory>

namespace fenvox::reverb::core
{
/** A toggle that shows a flag and toggles it on a click. */
class DisclosureTrianglePresenter final : public IPresenter, public IToggleButton::Listener, public IBoolValue::Listener
{
public:
    DisclosureTrianglePresenter (std::unique_ptr<IToggleButton> toggle, IBoolValue& value);
    ~DisclosureTrianglePresenter() override;

private:
    void onClicked() override;
    void onValueChanged (bool newValue) override;

    std::unique_ptr<IToggleButton> toggle;
    IBoolValue& value;
};
} // namespace fenvox::reverb::core
