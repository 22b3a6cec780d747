/*
 * Connects the state to the updater at construction: for each spec the factory makes a parameter
 * over the state, then a synchronizer that takes that parameter over.
 */
#include "plugin/core/parameters/StateSynchronizer.h"

#include "plugin/core/IFactory.h"
#include "plugin/core/parameters/IParameter.h"

#include <string>

namespace fenvox::reverb::core
{
StateSynchronizer::StateSynchronizer (IState& state,
                                      const IParameterSpecSet& specs,
                                      IParameterUpdater& updater,
                                      IFactory& factory)
{
    specs.forEach ([&] (const ParameterSpec& spec) {
        auto parameter = factory.createParameter (state, std::string (spec.id));
        // The parameter is moved in, so nothing may use it after this call.
        synchronizers.push_back (factory.createParameterSynchronizer (std::move (parameter), spec.idHash, updater));
    });
}
} // namespace fenvox::reverb::core
