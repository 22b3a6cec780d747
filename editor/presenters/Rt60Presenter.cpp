/*
 * Asks the processor for its analyzer afresh at each ping and writes the reverb time to the owned
 * label, so no analyzer is kept from one ping to the next.
 */
#include "editor/presenters/Rt60Presenter.h"

#include "plugin/engine/IAnalyzer.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

namespace fenvox::reverb::core
{
Rt60Presenter::Rt60Presenter (std::unique_ptr<ILabel> label_, IPinger& pinger_, IProcessor& processor_)
    : label (std::move (label_)), pinger (pinger_), processor (processor_)
{
    pinger.addListener (this);
}

Rt60Presenter::~Rt60Presenter()
{
    pinger.removeListener (this);
}

void Rt60Presenter::onPing()
{
    if (const auto analyzer = processor.getAnalyzer())
        label->setText (formatSeconds (static_cast<double> (analyzer->getRt60())));
}

std::string formatSeconds (double seconds)
{
    std::ostringstream text;
    // The classic locale keeps the decimal separator a point, whatever global locale the process
    // has set.
    text.imbue (std::locale::classic());
    text << std::fixed << std::setprecision (2) << seconds << " s";
    return text.str();
}
} // namespace fenvox::reverb::core
