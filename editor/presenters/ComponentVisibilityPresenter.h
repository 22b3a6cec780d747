#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IShowable.h"
#include "plugin/core/values/IBoolValue.h"

#include <memory>

namespace fenvox::reverb::core
{
/** Shows the showable while the flag is true. The current state is not pushed when made: the
    showable keeps the state it had until the flag changes. */
class ComponentVisibilityPresenter final : public IPresenter, public IBoolValue::Listener
{
public:
    ComponentVisibilityPresenter (std::unique_ptr<IShowable> showable, IBoolValue& value);
    ~ComponentVisibilityPresenter() override;

private:
    void onValueChanged (bool visible) override;

    std::unique_ptr<IShowable> showable;
    IBoolValue& value;
};
} // namespace fenvox::reverb::core
