// The memory of the fake scanner: systems with their trunk settings and quick keys, sites with
// their trunk frequencies and band plans, groups with their channels or talkgroups. Every object
// has the scanner's own index; the lists are kept in the order the scanner chains them, so the
// head, tail, forward and reverse indexes of every answer follow from the vectors' order. Values
// are held as the scanner's codes, the texts its answers carry.
//
// The memory answers and takes every record as the maker's documents give it, field by field, for
// the model it answers "MDL" with (`model`): reserved fields answered blank and ignored in a set,
// fields of other system types and of other models likewise, the P2 models' own fields absent
// from the other models' lines, and a protected system answered blank but for its links (and the
// type and name of its "SIN", the name of its "GIN"). A test may put any value into the memory;
// the answers show it only where the scanner would.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace test {

// A conventional channel ("CIN").
struct FakeChannel
{
    int index = 0;
    QString name;
    QString frequency = QStringLiteral("01550000"); // 8 digits, in 100 Hz
    QString mode = QStringLiteral("AUTO");
    QString tone_code =
        QStringLiteral("0"); // CTCSS/DCS code: 0 none, 64..113, 128..239, 127 search
    QString tone_lockout = QStringLiteral("0");
    QString lockout = QStringLiteral("0");
    QString priority = QStringLiteral("0");
    QString attenuator = QStringLiteral("0");
    QString alert_tone = QStringLiteral("0");
    QString alert_level = QStringLiteral("0");
    QString audio_type = QStringLiteral("0"); // 0 all, 1 analog, 2 digital
    QString p25nac = QStringLiteral("SRCH"); // hexadecimal, or "SRCH"
    QString number_tag = QStringLiteral("NONE");
    QString alert_color = QStringLiteral("OFF");
    QString alert_pattern = QStringLiteral("0");
    QString volume_offset = QStringLiteral("0");
};

// A talkgroup of a trunked system ("TIN").
struct FakeTalkgroup
{
    int index = 0;
    QString name;
    QString tgid = QStringLiteral("100");
    QString lockout = QStringLiteral("0");
    QString priority = QStringLiteral("0");
    QString alert_tone = QStringLiteral("0");
    QString alert_level = QStringLiteral("0");
    QString audio_type = QStringLiteral("0");
    QString number_tag = QStringLiteral("NONE");
    QString alert_color = QStringLiteral("OFF");
    QString alert_pattern = QStringLiteral("0");
    QString volume_offset = QStringLiteral("0");
    QString tslot = QStringLiteral("ANY"); // answered by the P2 models only
};

// A group ("GIN"): channels in a conventional system, talkgroups in a trunked one.
struct FakeGroup
{
    int index = 0;
    QString name;
    QString quick_key = QStringLiteral(".");
    QString lockout = QStringLiteral("0");
    QString latitude = QStringLiteral("00000000N");
    QString longitude = QStringLiteral("000000000W");
    QString range = QStringLiteral("2"); // doubled: 2 is 1.0
    QString gps_enable = QStringLiteral("0");
    std::vector<FakeChannel> channels;
    std::vector<FakeTalkgroup> talkgroups;
};

// A trunk frequency of a site ("TFQ").
struct FakeTrunkFrequency
{
    int index = 0;
    QString frequency = QStringLiteral("08510125");
    QString lcn = QStringLiteral("0");
    QString lockout = QStringLiteral("0");
    QString number_tag = QStringLiteral("NONE");
    QString volume_offset = QStringLiteral("0");
    QString code = QStringLiteral("0"); // the colour code: a field of the P2 models alone
};

// One row of a band plan: lower and upper limit (8 digits), step in hundredths of a kHz, offset.
struct FakeBandRow
{
    QString lower = QStringLiteral("00000000");
    QString upper = QStringLiteral("00000000");
    QString step = QStringLiteral("2500");
    QString offset = QStringLiteral("0");
};

// One entry of a P25 band plan ("ABP"): the base frequency in 5 Hz and the channel spacing in
// 125 Hz, each in hexadecimal ("A2510A2" is 851.00625 MHz, "32" 6.25 kHz); "0" for no data.
struct FakeP25Band
{
    QString base = QStringLiteral("0");
    QString spacing = QStringLiteral("0");
};

// A site of a trunked system ("SIF").
struct FakeSite
{
    int index = 0;
    QString name;
    QString quick_key = QStringLiteral(".");
    QString hold_time = QStringLiteral("0");
    QString lockout = QStringLiteral("0");
    QString modulation = QStringLiteral("AUTO");
    QString attenuator = QStringLiteral("0");
    QString control_only = QStringLiteral("0");
    QString startup_key = QStringLiteral(".");
    QString latitude = QStringLiteral("00000000N");
    QString longitude = QStringLiteral("000000000W");
    QString range = QStringLiteral("2"); // doubled
    QString gps_enable = QStringLiteral("0");
    // STD, SPL, CUSTOM. The program also meets M82C, MV2, MU2 and MP25 here, which the maker's
    // pages do not document: a test may hold them, a set of them is refused.
    QString band_type = QStringLiteral("STD");
    QString edacs_type = QStringLiteral("WIDE");
    QString p25_wait = QStringLiteral("400");
    FakeBandRow band_plan[6]; // "MCP"
    FakeP25Band p25_plan[16]; // "ABP": sixteen base and spacing pairs
    std::vector<FakeTrunkFrequency> frequencies;
};

// The trunk settings of a system ("TRN").
struct FakeTrunk
{
    QString id_search = QStringLiteral("0");
    QString status_bit = QStringLiteral("0");
    QString end_code = QStringLiteral("0");
    QString edacs_id_format = QStringLiteral("0");
    QString alert_tone = QStringLiteral("0");
    QString alert_level = QStringLiteral("0");
    QString fleet_map = QStringLiteral("0"); // 0..15 preset, 16 custom
    QString custom_fleet_map = QStringLiteral("00000000");
    QString p25_id_format = QStringLiteral("0");
    QString alert_color = QStringLiteral("OFF");
    QString alert_pattern = QStringLiteral("0");
    QString p25_nac = QStringLiteral("SRCH");
    QString priority_id_scan = QStringLiteral("0");
};

// A system ("SIN").
struct FakeSystem
{
    FakeSystem() = default;
    // Tests list systems as {index, name, type}.
    FakeSystem(int index_, QString name_, QString type_ = QStringLiteral("CNV"))
        : index(index_)
        , name(std::move(name_))
        , type(std::move(type_))
    { }

    int index = 0; // the scanner's own index of the system
    QString name;
    // CNV, MOT, EDC, EDS, LTR, P25S, P25F, TRBO, DMR (NXDN, NOFT). A test may give a code the
    // documents do not list for these models ("X2", "EDN", or one a newer firmware may answer):
    // the "SIN" get answers it as its SYS_TYPE, and its children answer as for any system (its
    // head and tail are its sites', as for every type but CNV). No document gives such a system's
    // creation, so "CSY" takes none of them.
    QString type = QStringLiteral("CNV");
    QString quick_key = QStringLiteral(".");
    QString hold_time = QStringLiteral("2");
    QString lockout = QStringLiteral("0");
    QString delay_time = QStringLiteral("2");
    QString startup_key = QStringLiteral(".");
    QString number_tag = QStringLiteral("NONE");
    QString agc_analog = QStringLiteral("0");
    QString agc_digital = QStringLiteral("0");
    QString p25_wait = QStringLiteral("400");
    QString protect = QStringLiteral("0"); // given by "CSY" alone; "1" answers it blank
    QString group_quick_keys = QStringLiteral("2222222222"); // "QGL": keys 1..9, 0
    // The locked-out IDs "GLI" hands out one per query, then -1 (and from the first again).
    QStringList lockout_ids;
    int lockout_cursor = 0;
    FakeTrunk trunk;
    std::vector<FakeSite> sites;
    std::vector<FakeGroup> groups;

    bool conventional() const { return type == QLatin1String("CNV"); }
    bool is_protected() const { return protect == QLatin1String("1"); }
};

// What a model takes beyond the forms every model shares.
struct FakeModelForms
{
    bool p25 = true; // NAC, AGC, P25 wait, audio type; the P25 system types
    bool p2 = false; // colour code, TDMA slot, a channel's NAC 1000-100F; TRBO and DMR
    QStringList colours; // the alert colours; none: the colour fields are answered blank
    int last_pattern = 2; // alert pattern codes 0 to this
    int last_tone = 231; // CTCSS and DCS codes up to this
    int entries = 25000; // channels, talkgroups and trunk frequencies together

    // The forms of the model a scanner names in its "MDL" answer.
    static FakeModelForms of(const QString &model);
    // Whether the model takes a system of the type ("P25S").
    bool takes_type(const QString &type) const;
};

class FakeMemory
{
public:
    // The model the scanner is: what it answers "MDL" with, and whose forms it keeps.
    QString model = QStringLiteral("BCD396XT");
    std::vector<FakeSystem> systems;
    int memory_used = 12;
    // The system quick-key status ("QSL"): ten fields of ten keys each.
    QStringList system_quick_keys = QStringList(10, QStringLiteral("2222222222"));

    // The object with a scanner index, or nullptr.
    FakeSystem *find_system(int index);
    FakeSite *find_site(int index, FakeSystem **owner = nullptr);
    FakeTrunkFrequency *find_frequency(int index, FakeSite **owner = nullptr);
    FakeGroup *find_group(int index, FakeSystem **owner = nullptr);
    FakeChannel *find_channel(int index, FakeGroup **owner = nullptr);
    FakeTalkgroup *find_talkgroup(int index, FakeGroup **owner = nullptr);

    // An index no object holds yet, for an object a test or a create command adds.
    int free_index() const;
    // The number of channels, talkgroups and trunk frequencies held.
    int entry_count() const;

    // The answers to the queries, from the memory as it stands and for the model; "ERR" for an
    // unknown index.
    QString sin_answer(int index) const;
    QString trn_answer(int index) const;
    QString qgl_answer(int index) const;
    QString qsl_answer() const;
    QString sif_answer(int index) const;
    QString tfq_answer(int index) const;
    QString band_plan_answer(const QString &command, int site_index) const; // MCP
    QString p25_plan_answer(int site_index) const; // ABP
    QString gin_answer(int index) const;
    QString cin_answer(int index) const;
    QString tin_answer(int index) const;

    using Command = std::function<QString(const QStringList &fields)>;
    // Enters the query commands (with "GLI") into a command table; `allowed` says whether the
    // scanner is in program mode (else the answer is "<name>,NG").
    void add_query_commands(QHash<QString, Command> &commands, std::function<bool()> allowed);

    // The most channels, talkgroups and trunk frequencies the memory takes; 0 = the model's own
    // room. A creation beyond it is answered "-1", as a full scanner answers.
    int entry_limit = 0;
    // Removes a system with all it holds; false when no system has the index.
    bool erase_system(int index);
    // Enters the creations ("CSY", "AST", "AGC", "AGT", "ACC", "ACT", answered with the new
    // index), the deletion "DSY" and the writes ("SIN", "TRN", "SIF", "TFQ", "MCP", "GIN", "CIN",
    // "TIN", "QGL", "QSL", "ABP" with more than their index, answered "<name>,OK") into a
    // table that holds the queries already. A write with a wrong count of fields or a value out of
    // its form is answered "ERR"; one on a protected system, or a creation under one, "NG". A
    // blank field leaves the value as it is; a reserved field, and one of other system types or
    // models, is ignored.
    void add_upload_commands(QHash<QString, Command> &commands, std::function<bool()> allowed);
};

} // namespace test
