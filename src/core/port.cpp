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

} // namespace core
