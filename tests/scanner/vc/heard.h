// What the vc tests share: a reception as the poll leaves it, put into the reception state in one
// go, and the bytes of a file.
#pragma once

#include "scanner/vc/reception_state.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test {

struct Heard
{
    QString talkgroup, frequency, system, group, channel, subtone = "0", mode, nac = "NONE";
    int rssi = 0;
};

inline void put_reception(scanner::vc::ReceptionState &r, const Heard &h)
{
    using scanner::vc::CallField;
    r.set_call_field(CallField::Talkgroup, h.talkgroup);
    r.set_call_field(CallField::Frequency, h.frequency);
    r.set_call_field(CallField::SystemName, h.system);
    r.set_call_field(CallField::GroupName, h.group);
    r.set_call_field(CallField::ChannelName, h.channel);
    r.set_call_field(CallField::Subtone, h.subtone);
    r.set_call_field(CallField::Mode, h.mode);
    r.set_call_field(CallField::Nac, h.nac);
    r.set_rssi_level(h.rssi);
}

inline QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace test
