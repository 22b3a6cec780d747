#pragma once

#include <vector>

namespace fenvox::kdsp::vbap
{
/** Scales a loudspeaker gain array to unit energy, in place. */
class IGainNormalizer
{
public:
    virtual ~IGainNormalizer() = default;

    virtual void normalize (std::vector<float>& gains) const = 0;
};

/** Divides every gain by sqrt (sum of squared gains); an array of zeros is left as it is. */
class GainNormalizer final : public IGainNormalizer
{
public:
    void normalize (std::vector<float>& gains) const override;
};
} // namespace fenvox::kdsp::vbap
