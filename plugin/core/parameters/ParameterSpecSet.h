#pragma once

#include "plugin/core/parameters/IParameterSpecSet.h"
#include "plugin/data/ReverbBundleInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace fenvox::reverb
{
/** The seven parameter specs, in host order: "reverb" (a choice over the given reverb names),
    "input_level", "pre_delay", "dry_wet", "early_late", "decay" and "output_level". Each setter
    passes the plain value to the matching engine setter; the reverb setter does nothing, since
    reverb changes go through the engine manager. */
class ParameterSpecSet final : public core::IParameterSpecSet
{
public:
    explicit ParameterSpecSet (std::vector<std::string> reverbChoices);

    const core::ParameterSpec& findByIdHash (std::uint64_t idHash) const override;
    const core::ParameterSpec* findByIdHashOrNull (std::uint64_t idHash) const noexcept override;
    void forEach (const Visitor& visitor) const override;

private:
    std::vector<std::unique_ptr<core::ParameterSpec>> specs;
};

/** The names of the bundle's entries, in bundle order. */
std::vector<std::string> getReverbNames (const ReverbBundleInfo& bundleInfo);

/** A copy of names, filled up with "Reserved" to 200 entries; 200 or more are left as they are. */
std::vector<std::string> padReverbNames (const std::vector<std::string>& names);
} // namespace fenvox::reverb
