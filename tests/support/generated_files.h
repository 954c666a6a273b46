// System files of a chosen size, made by the tests that need a data tree near its node limit
// without thousands of clicks: one trunked system whose groups hold numbered talkgroups.
#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>

namespace test {

// The most talkgroups one group of a system file holds (rows 1..9999).
inline constexpr int talkgroups_per_generated_group = 9999;

inline int generated_group_count(int talkgroups)
{
    return std::max(
        1, (talkgroups + talkgroups_per_generated_group - 1) / talkgroups_per_generated_group);
}

// The records a trunked system file of `talkgroups` talkgroups becomes: the system, trunk and
// quick-group records, its groups and the talkgroups.
inline int generated_system_records(int talkgroups)
{
    return 3 + generated_group_count(talkgroups) + talkgroups;
}

// A trunked system named `name` with `talkgroups` talkgroups "1", "2", ... filling group after
// group, CR LF-ended as the program writes it.
inline QByteArray generated_system_file(const QString &name, int talkgroups)
{
    QByteArray bytes = "Generated system file\r\n[MDL],x2a\r\n[SYSDATA],SIN,Motorola,"
        + name.toLatin1()
        + ",None,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400\r\n"
          "[TRNDATA],TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,"
          "6,7,8,9,10,False,Off,On,,0\r\n";
    bytes.reserve(bytes.size() + qsizetype(talkgroups) * 64);
    const QByteArray cells =
        R"("Off","","","Off","","Off","On","Off","Auto","All","","","Off","","","")";
    for (int group = 0, id = 1; group < generated_group_count(talkgroups); ++group) {
        bytes += "[T-BANK]," + QByteArray::number(group) + ",Group " + QByteArray::number(group)
            + ",None,0,00000000N,000000000W,1,0\r\n";
        for (int row = 1; row <= talkgroups_per_generated_group && id <= talkgroups; ++row, ++id)
            bytes += "[T-CHAN]," + QByteArray::number(row) + ",\"" + QByteArray::number(id)
                + "\",\"TG " + QByteArray::number(id) + "\"," + cells + "\r\n";
    }
    return bytes;
}

} // namespace test
