#pragma once

namespace fenvox::reverb
{
/** An editor that refers to objects its processor owns: parameters, values, the analyzer. A host
    may destroy the instance before it closes the instance's view, so a processor that goes while
    such an editor of its is still open first tells the editor to let go of them; the editor then
    stays on screen as it is, without updates, until the host closes it. */
class IProcessorBoundEditor
{
public:
    virtual ~IProcessorBoundEditor() = default;

    /** Called by the processor's destructor, on the thread that destroys the processor. */
    virtual void releaseProcessor() = 0;
};
} // namespace fenvox::reverb
