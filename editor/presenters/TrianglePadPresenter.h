#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/ITrianglePad.h"
#include "plugin/core/parameters/IFloatParameter.h"

#include <memory>

namespace fenvox::reverb::core
{
/** Ties the triangle pad to "early_late" (its x axis) and "dry_wet" (its y axis), both 0 ... 100 %,
    mapped linearly onto -1 ... 1. Two presenters share the pad, one per parameter: each writes and
    listens to its own (primary) parameter only and reads the other to place the cursor. A drag is
    one change gesture of the primary; while it lasts, changes of the primary do not move the cursor.

    Parameter changes may arrive on any thread; the presenter then only reads the parameters and
    asks its pad adapter to move, which hands the move to the message thread. */
class TrianglePadPresenter : public IPresenter, public ITrianglePad::Listener, public IFloatValue::Listener
{
public:
    ~TrianglePadPresenter() override;

    static float toPadCoordinate (float percent);
    static float toPercent (float padCoordinate);

protected:
    enum class Axis
    {
        x,
        y
    };

    TrianglePadPresenter (std::unique_ptr<ITrianglePad> pad,
                          std::unique_ptr<IFloatParameter> primary,
                          std::unique_ptr<IFloatParameter> other,
                          Axis primaryAxis);

    /** The final classes join the pad and the primary parameter last in their constructors and
        leave them first in their destructors: a notification from another thread then never
        meets a presenter that is only partly built or partly destroyed. */
    void attach();
    void detach();

private:
    void onPositionChanged (float x, float y) override;
    void onDragStarted() override;
    void onDragEnded() override;
    void onValueChanged (float newValue) override;

    void place (float primaryPercent, float otherPercent);

    std::unique_ptr<ITrianglePad> pad;
    std::unique_ptr<IFloatParameter> primary;
    std::unique_ptr<IFloatParameter> other;
    Axis primaryAxis;
};

/** The pad's y axis and "dry_wet". */
class TrianglePadDryWetPresenter final : public TrianglePadPresenter
{
public:
    TrianglePadDryWetPresenter (std::unique_ptr<ITrianglePad> pad,
                                std::unique_ptr<IFloatParameter> dryWet,
                                std::unique_ptr<IFloatParameter> earlyLate);
    ~TrianglePadDryWetPresenter() override;
};

/** The pad's x axis and "early_late". */
class TrianglePadEarlyLatePresenter final : public TrianglePadPresenter
{
public:
    TrianglePadEarlyLatePresenter (std::unique_ptr<ITrianglePad> pad,
                                   std::unique_ptr<IFloatParameter> earlyLate,
                                   std::unique_ptr<IFloatParameter> dryWet);
    ~TrianglePadEarlyLatePresenter() override;
};
} // namespace fenvox::reverb::core
