/*
 * Appends a time-stamped line to the trace and drops the oldest lines beyond trace_limit.
 */
#include "grid/grid_context.h"

#include <QTime>

namespace grid {

void GridContext::add_trace(const QString &label)
{
    trace << QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + label;
    if (trace.size() > trace_limit)
        trace.remove(0, trace.size() - trace_limit);
}

} // namespace grid
