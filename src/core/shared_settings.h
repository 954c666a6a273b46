// Values that the start-up reads from the settings store and the shut-down writes back, shared by
// the windows that use them: the serial link of every scanner window, and the GPS values that new
// sites and groups receive.
#pragma once

#include "core/port.h"

#include <QString>

namespace core {

// The port number of a stored text held within 1..99; a text that is no number gives 1.
int com_port_from_text(const QString &text);
// The speed of a stored text; anything but 9600, 19200, 38400, 57600 and 115200 gives 57600.
int baud_rate_from_text(const QString &text);

// The location that new site and group records take, and which of its parts they take; the main
// window holds the one set.
struct GpsDefaults
{
    QString latitude; // "DDMMSS.ss" + "N"/"S"
    QString longitude; // "DDDMMSS.ss" + "E"/"W"
    QString range = QStringLiteral("10");
    int gps_enabled = 1; // 1 on, 0 off
    int apply_latitude = 1;
    int apply_longitude = 1;
    int apply_range = 1;
};

// The four location fields of a new record: latitude, longitude, range and "1"/"0" for GPS on,
// with "00000000N", "000000000W" and "1" for a part that is not applied or has no value.
QString build_gps_settings_text(const GpsDefaults &defaults);

} // namespace core
