#include "core/port.h"

namespace core {

bool PortGuard::acquire(PortOwner owner)
{
    if (holders_ & ~bit(owner))
        return false;
    holders_ |= bit(owner);
    return true;
}

void PortGuard::release(PortOwner owner)
{
    holders_ &= ~bit(owner);
}

std::optional<PortOwner> PortGuard::holder() const
{
    for (PortOwner owner : {PortOwner::VirtualControl, PortOwner::BandScope}) {
        if (held_by(owner))
            return owner;
    }
    return std::nullopt;
}

QString port_held_message(const PortGuard &guard, const QString &virtual_control_text)
{
    switch (guard.holder().value_or(PortOwner::VirtualControl)) {
    case PortOwner::VirtualControl:
        return virtual_control_text.isEmpty()
            ? QStringLiteral("Please close the Virtual Control first.")
            : virtual_control_text;
    case PortOwner::BandScope:
        return QStringLiteral("Please close the BandScope first.");
    }
    return virtual_control_text;
}

} // namespace core
