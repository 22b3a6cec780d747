#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IEnableable.h"
#include "plugin/core/values/IBoolValue.h"

#include <memory>

namespace fenvox::reverb::core
{
/** Enables the view while the flag is true, from the moment it is made. */
class ComponentEnablementPresenter final : public IPresenter, public IBoolValue::Listener
{
public:
    ComponentEnablementPresenter (std::unique_ptr<IEnableable> view, IBoolValue& value);
    ~ComponentEnablementPresenter() override;

private:
    void onValueChanged (bool enabled) override;

    std::unique_ptr<IEnableable> view;
    IBoolValue& value;
};
} // namespace fenvox::reverb::core
