#pragma once

#include <QtGlobal>
#include <exception>

namespace workspace {

// Runs one step of a sequence whose steps are each attempted even when one fails (loading,
// shutdown): a failing step is skipped.
template <class Step> void attempt(Step &&step)
{
    try {
        step();
    } catch (const std::exception &e) {
        qWarning("Quillfern: a step was skipped: %s", e.what());
    }
}

} // namespace workspace
