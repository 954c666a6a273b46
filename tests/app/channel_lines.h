// Lines of a hand-made conventional system file for the journeys that open one: its head and its
// channel lines, any field of a channel set as the test chooses.
#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

namespace journey {

// The head of the file: a conventional system "County" with its trunk and quick-group lines.
inline QByteArray conventional_system_lines()
{
    return "Korvo ZOR-XT system file\r\n[MDL],x2a\r\n[ZOR],ZOR-XT\r\n"
           "[SYSDATA],SIN,Conventional,County,5,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400\r\n"
           "[TRNDATA],TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,"
           "1,2,3,4,5,6,7,8,9,10,False,Off,On,,0\r\n"
           "[QGLDATA],QGL,type,1101111111\r\n";
}

// A channel line: value k is field k + 1 after the row number (0 the frequency, 1 the alpha tag,
// 2 the mode, 18 the NumberTag, 19 the Volume Offset, 24 Record), the others empty.
inline QByteArray channel_line(int row, const QList<std::pair<int, QByteArray>> &fields)
{
    QList<QByteArray> values(30);
    for (const auto &[k, value] : fields)
        values[k] = value;
    return "[C-CHAN]," + QByteArray::number(row) + ",\"" + values.join("\",\"") + "\"\r\n";
}

} // namespace journey
