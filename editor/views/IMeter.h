#pragma once

namespace fenvox::reverb::core
{
/** A level meter with a peak marker; levels in dB. */
class IMeter
{
public:
    virtual ~IMeter() = default;
    virtual void setLevel (float dB) = 0;
    virtual void setPeak (float dB) = 0;
    virtual void setClipping (bool clipping) = 0;
};
} // namespace fenvox::reverb::core
