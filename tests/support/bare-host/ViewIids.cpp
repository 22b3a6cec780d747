// The identifiers of the view interfaces, which no source of the SDK's interface folders defines.
#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/gui/iplugview.h>

namespace Steinberg
{
DEF_CLASS_IID (IPlugView)
DEF_CLASS_IID (IPlugFrame)
namespace Linux
{
    DEF_CLASS_IID (IEventHandler)
    DEF_CLASS_IID (ITimerHandler)
    DEF_CLASS_IID (IRunLoop)
} // namespace Linux
} // namespace Steinberg
