// The serial port every scanner window opens, and the guard that lets one window at a time hold it.
#pragma once

#include <QString>
#include <optional>

namespace core {

// The port and speed the windows that talk to the scanner open; the main window holds the one set.
struct PortSettings
{
    int com_port = 1; // 1..99; names "COMn" on Windows
    int baud_rate = 57600; // 9600, 19200, 38400, 57600 or 115200
    QString port_path; // the device path chosen where ports are not numbered ("/dev/ttyUSB0"); "" = none
};

// The windows that keep the port open while they run; while one holds it, transfers refuse.
enum class PortOwner { VirtualControl, BandScope };

class PortGuard
{
public:
    // Takes the port for the owner; false when another owner holds it.
    bool acquire(PortOwner owner);
    // Gives up the owner's own hold only.
    void release(PortOwner owner);
    bool held() const { return holders_ != 0; }
    bool held_by(PortOwner owner) const { return (holders_ & bit(owner)) != 0; }
    // The window that holds the port; none while it is free.
    std::optional<PortOwner> holder() const;

private:
    static unsigned bit(PortOwner owner) { return 1u << unsigned(owner); }
    unsigned holders_ = 0;
};

// What a window says when it cannot have the port because another window of the program holds
// it: "Please close the Virtual Control first." or "Please close the BandScope first.". A window
// whose own refusal names the virtual control gives it as `virtual_control_text`; it is kept
// while the virtual control holds the port.
QString port_held_message(const PortGuard &guard, const QString &virtual_control_text = {});

} // namespace core
