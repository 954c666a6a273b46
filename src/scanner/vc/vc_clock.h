// The time of day as the logger and recorder read it, injected so that tests run minutes, days and
// delays at once.
#pragma once

#include <QDateTime>

namespace scanner::vc {

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

} // namespace scanner::vc
