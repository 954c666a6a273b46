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
    using scanner::vc::Ldat;
    r.set_ldat(Ldat::Talkgroup, h.talkgroup);
    r.set_ldat(Ldat::Frequency, h.frequency);
    r.set_ldat(Ldat::SystemName, h.system);
    r.set_ldat(Ldat::GroupName, h.group);
    r.set_ldat(Ldat::ChannelName, h.channel);
    r.set_ldat(Ldat::Subtone, h.subtone);
    r.set_ldat(Ldat::Mode, h.mode);
    r.set_ldat(Ldat::Nac, h.nac);
    r.set_rssi_level(h.rssi);
}

inline QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace test
