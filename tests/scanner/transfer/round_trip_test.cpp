// The scanner round trip, one system type at a time: a fake scanner full of values (lockouts,
// alert patterns of every value, tones under every audio type and past the named ones, a NAC
// beside a tone, number tags, Motorola and P25 band plans, trunk frequencies) is read into
// the data tree, the tree is uploaded into an empty fake, which must then hold what the first one
// held, and a read of the second gives the same tree again.
#include "scanner/transfer/read_fixture.h"
#include "scanner/transfer/scanner_upload.h"
#include "scanner/transfer/upload_fixture.h"
#include "support/qt_print.h"
#include "support/tree_dump.h"

#include <array>

namespace {

using test::FakeBandRow;
using test::FakeChannel;
using test::FakeGroup;
using test::FakeP25Band;
using test::FakeSite;
using test::FakeSystem;
using test::FakeTalkgroup;
using test::FakeTrunkFrequency;

struct Model
{
    const char *name;
    bool p2;
};

// Every model of the series, and the system types each takes.
const Model models[] = {{"BCD396XT", false}, {"BCD996XT", false}, {"BC346XT", false},
    {"BCT15X", false}, {"BCT15XT", false}, {"BCD996P2", true}, {"BCD325P2", true}};

bool takes_type(const Model &model, const QString &type)
{
    const QString name = QLatin1String(model.name);
    const bool p25 = name != QLatin1String("BC346XT") && name != QLatin1String("BCT15X")
        && name != QLatin1String("BCT15XT");
    if (type.startsWith(QLatin1String("P25")))
        return p25;
    if (type == QLatin1String("TRBO") || type == QLatin1String("DMR")
        || type == QLatin1String("NXDN") || type == QLatin1String("NOFT"))
        return model.p2;
    return true;
}

bool numbered_patterns(const Model &model)
{
    return QLatin1String(model.name) == QLatin1String("BC346XT")
        || QLatin1String(model.name) == QLatin1String("BCT15X");
}

// Hands out the scanner's indexes.
struct Indexes
{
    int next = 1;
    int operator()() { return next++; }
};

// One value of a list of choices per entry, so that every choice occurs.
QString pick(const QStringList &choices, int i)
{
    return choices.at(i % choices.size());
}

QStringList alert_patterns(const Model &model)
{
    return numbered_patterns(model) ? QStringList {"0", "1", "2", "3"}
                                    : QStringList {"0", "1", "2"};
}

QStringList colours(const Model &model)
{
    return model.p2 ? QStringList {"RED", "OFF"} : QStringList {"BLUE", "OFF", "RED", "MAGENTA"};
}

FakeSystem base_system(Indexes &index, const QString &type, const QString &name)
{
    FakeSystem s {index(), name, type};
    s.quick_key = QStringLiteral("3");
    s.hold_time = QStringLiteral("5");
    s.lockout = QStringLiteral("1");
    s.delay_time = QStringLiteral("-2");
    s.startup_key = QStringLiteral("4");
    s.record = QStringLiteral("2");
    s.number_tag = QStringLiteral("12");
    s.agc_analog = QStringLiteral("1");
    s.p25_wait = QStringLiteral("300");
    s.group_quick_keys = QStringLiteral("1211111112");
    return s;
}

// Entries of a P25 band plan, as the scanner answers them: the base in 5 Hz, the spacing in
// 125 Hz, hexadecimal (851.00625 MHz and 6.25 kHz; 762.00625 MHz and 12.5 kHz; the lowest and
// the highest base and spacing).
const std::array<FakeP25Band, 4> &p25_bands()
{
    static const std::array<FakeP25Band, 4> bands {FakeP25Band {"A2510A2", "32"},
        FakeP25Band {"9157562", "64"}, FakeP25Band {"4C4B40", "1"}, FakeP25Band {"F7F4900", "400"}};
    return bands;
}

FakeGroup base_group(Indexes &index, const QString &name, bool placed)
{
    FakeGroup g;
    g.index = index();
    g.name = name;
    g.quick_key = placed ? QStringLiteral("1") : QStringLiteral(".");
    g.lockout = placed ? QStringLiteral("1") : QStringLiteral("0");
    if (placed) {
        g.latitude = QStringLiteral("40123456N");
        g.longitude = QStringLiteral("074123456W");
        g.gps_enable = QStringLiteral("1");
    }
    g.range = placed ? QStringLiteral("5") : QStringLiteral("2");
    return g;
}

FakeSystem conventional(Indexes &index, const Model &model)
{
    FakeSystem s = base_system(index, QStringLiteral("CNV"), QStringLiteral("Fire"));
    FakeGroup dispatch = base_group(index, QStringLiteral("Dispatch"), true);
    const QStringList patterns = alert_patterns(model);
    const QStringList tags = {"NONE", "0", "45"};
    // A tone (CTCSS, DCS, search) on analog channels; a NAC on a digital one; no tone at all; a
    // tone the scanner keeps on digital channels and on those of every audio type too, and a NAC
    // beside a tone on a channel of every audio type.
    struct Tone
    {
        const char *code, *audio, *nac;
    };
    std::vector<Tone> tones = {{"64", "1", "SRCH"}, {"128", "1", "SRCH"}, {"127", "1", "SRCH"},
        {"0", "2", "293"}, {"0", "0", "SRCH"}, {"128", "2", "SRCH"}, {"100", "2", "293"},
        {"64", "0", "SRCH"}, {"70", "0", "293"}};
    if (model.p2) {
        // A colour code, a RAN; and either beside a tone.
        tones.push_back({"0", "2", "1005"});
        tones.push_back({"128", "2", "1005"});
        tones.push_back({"64", "2", "2003"});
        // The codes past the last DCS code the program names.
        tones.push_back({"232", "1", "SRCH"});
        tones.push_back({"239", "2", "SRCH"});
    }
    const int count = int(std::max(tones.size(), size_t(patterns.size())));
    for (int i = 0; i < count; ++i) {
        FakeChannel c;
        c.index = index();
        c.name = QStringLiteral("Ch %1").arg(i + 1);
        c.frequency = QStringLiteral("0%1").arg(1544300 + 1250 * i, 7, 10, QLatin1Char('0'));
        c.mode = pick({"FM", "NFM", "AUTO", "AM"}, i);
        const Tone &tone = tones[size_t(i) % tones.size()];
        c.tone_code = QLatin1String(tone.code);
        c.audio_type = QLatin1String(tone.audio);
        c.p25nac = QLatin1String(tone.nac);
        c.tone_lockout = pick({"1", "0"}, i);
        c.lockout = pick({"1", "0"}, i + 1);
        c.priority = pick({"0", "1"}, i);
        c.attenuator = pick({"1", "0"}, i);
        c.alert_tone = pick({"3", "0", "9"}, i);
        c.alert_level = pick({"5", "0", "15"}, i);
        c.number_tag = pick(tags, i);
        c.alert_color = pick(colours(model), i);
        c.alert_pattern = pick(patterns, i);
        c.volume_offset = pick({"-2", "0", "3"}, i);
        dispatch.channels.push_back(c);
    }
    s.groups = {dispatch, base_group(index, QStringLiteral("Spare"), false)};
    return s;
}

// A trunked system of the type, with the talkgroup IDs of its kind.
FakeSystem trunked(Indexes &index, const Model &model, const QString &type,
    const QStringList &tgids, const QString &trunk_pattern)
{
    FakeSystem s = base_system(index, type, type + QStringLiteral(" Net"));
    test::FakeTrunk &t = s.trunk;
    t.id_search = QStringLiteral("1");
    t.status_bit = QStringLiteral("1");
    t.edacs_id_format = QStringLiteral("1");
    t.alert_tone = QStringLiteral("3");
    t.alert_level = QStringLiteral("5");
    // The end code and the fleet maps are Motorola's alone: the scanner holds them for no other
    // type.
    if (type == QLatin1String("MOT")) {
        t.end_code = QStringLiteral("1");
        t.fleet_map = QStringLiteral("16");
        t.custom_fleet_map = QStringLiteral("12340000");
    }
    t.p25_id_format = QStringLiteral("1");
    t.alert_color = QStringLiteral("RED");
    t.alert_pattern = trunk_pattern;
    t.p25_nac =
        type.startsWith(QLatin1String("P25")) ? QStringLiteral("293") : QStringLiteral("SRCH");
    t.priority_id_scan = QStringLiteral("1");

    const bool dmr = type == QLatin1String("TRBO") || type == QLatin1String("DMR");
    const auto frequency = [&](int n, const char *lockout, const char *tag) {
        FakeTrunkFrequency f;
        f.index = index();
        f.frequency = QStringLiteral("0%1").arg(8511250 + 12500 * n, 7, 10, QLatin1Char('0'));
        f.lcn = QString::number(n + 1);
        f.lockout = QLatin1String(lockout);
        f.number_tag = QLatin1String(tag);
        f.volume_offset = pick({"0", "-1", "2"}, n);
        // The P2 models answer the colour code of DMR sites, "SRCH" for the others.
        if (model.p2)
            f.code = dmr ? QString::number(5 + n) : QStringLiteral("SRCH");
        return f;
    };
    FakeSite north;
    north.index = index();
    north.name = QStringLiteral("North");
    north.quick_key = QStringLiteral("7");
    north.hold_time = QStringLiteral("3");
    north.lockout = QStringLiteral("1");
    north.modulation = QStringLiteral("NFM");
    north.attenuator = QStringLiteral("1");
    north.control_only = QStringLiteral("1");
    north.latitude = QStringLiteral("45123450N");
    north.longitude = QStringLiteral("073123400W");
    north.range = QStringLiteral("10");
    north.gps_enable = QStringLiteral("1");
    north.p25_wait = QStringLiteral("200");
    if (type == QLatin1String("MOT")) {
        // A custom band plan, 2.5 kHz steps among its rows.
        north.band_type = QStringLiteral("CUSTOM");
        north.band_plan[0] = {QStringLiteral("08510000"), QStringLiteral("08560000"),
            QStringLiteral("250"), QStringLiteral("380")};
        north.band_plan[1] = {QStringLiteral("08560000"), QStringLiteral("08600000"),
            QStringLiteral("1250"), QStringLiteral("0")};
        north.band_plan[2] = {QStringLiteral("08600000"), QStringLiteral("08690000"),
            QStringLiteral("3750"), QStringLiteral("12")};
    }
    if (type.startsWith(QLatin1String("P25"))) {
        north.p25_plan[0] = p25_bands()[0];
        north.p25_plan[1] = p25_bands()[1];
        north.p25_plan[14] = p25_bands()[2];
        north.p25_plan[15] = p25_bands()[3];
    }
    if (type.startsWith(QLatin1String("ED")))
        north.edacs_type = QStringLiteral("NARROW");
    north.frequencies = {frequency(0, "1", "NONE"), frequency(1, "0", "0"), frequency(2, "1", "7")};
    FakeSite south;
    south.index = index();
    south.name = QStringLiteral("South");
    south.band_type = type == QLatin1String("MOT") ? QStringLiteral("SPL") : QStringLiteral("STD");
    south.frequencies = {frequency(3, "0", "99")};
    s.sites = {north, south};
    if (type == QLatin1String("MOT")) {
        // The band plans the scanner keeps for a Motorola VHF site and for a P25 one.
        FakeSite vhf;
        vhf.index = index();
        vhf.name = QStringLiteral("Valley");
        vhf.band_type = QStringLiteral("MV2");
        vhf.band_plan[0] = {QStringLiteral("01360000"), QStringLiteral("01740000"),
            QStringLiteral("500"), QStringLiteral("380")};
        vhf.frequencies = {frequency(4, "0", "NONE")};
        FakeSite p25;
        p25.index = index();
        p25.name = QStringLiteral("Harbour");
        p25.band_type = QStringLiteral("MP25");
        p25.p25_plan[0] = p25_bands()[0];
        p25.p25_plan[7] = p25_bands()[3];
        s.sites.push_back(vhf);
        s.sites.push_back(p25);
    }

    FakeGroup police = base_group(index, QStringLiteral("Police"), true);
    const QStringList patterns = alert_patterns(model);
    const int count = int(std::max(tgids.size(), patterns.size()));
    for (int i = 0; i < count; ++i) {
        FakeTalkgroup t;
        t.index = index();
        t.name = QStringLiteral("Tg %1").arg(i + 1);
        t.tgid = tgids.at(i % tgids.size());
        t.lockout = pick({"1", "0"}, i);
        t.priority = pick({"0", "1"}, i);
        t.alert_tone = pick({"3", "0", "9"}, i);
        t.alert_level = pick({"5", "0", "15"}, i);
        t.record = pick({"1", "0"}, i);
        t.audio_type = pick({"0", "1", "2"}, i);
        t.number_tag = pick({"NONE", "0", "77"}, i);
        t.alert_color = pick(colours(model), i);
        t.alert_pattern = pick(patterns, i);
        t.volume_offset = pick({"-1", "0", "2"}, i);
        if (model.p2)
            t.tslot = pick({"1", "ANY", "2"}, i);
        police.talkgroups.push_back(t);
    }
    s.groups = {police, base_group(index, QStringLiteral("Empty"), false)};
    return s;
}

// Everything a fake scanner's memory holds, without the indexes the scanner hands out.
QStringList memory_of(const test::FakeMemory &memory)
{
    QStringList out;
    const auto line = [&out](int depth, const QStringList &fields) {
        out << QString(2 * depth, QLatin1Char(' ')) + fields.join(QLatin1Char(','));
    };
    for (const FakeSystem &s : memory.systems) {
        line(0,
            {s.type, s.name, s.quick_key, s.hold_time, s.lockout, s.delay_time, s.startup_key,
                s.record, s.number_tag, s.agc_analog, s.agc_digital, s.p25_wait, s.protect,
                s.group_quick_keys});
        const test::FakeTrunk &t = s.trunk;
        line(1,
            {t.id_search, t.status_bit, t.end_code, t.edacs_id_format, t.alert_tone, t.alert_level,
                t.fleet_map, t.custom_fleet_map, t.p25_id_format, t.alert_color, t.alert_pattern,
                t.p25_nac, t.priority_id_scan});
        for (const FakeSite &site : s.sites) {
            line(1,
                {site.name, site.quick_key, site.hold_time, site.lockout, site.modulation,
                    site.attenuator, site.control_only, site.startup_key, site.latitude,
                    site.longitude, site.range, site.gps_enable, site.band_type, site.edacs_type,
                    site.p25_wait});
            for (const FakeBandRow &row : site.band_plan)
                line(2, {row.lower, row.upper, row.step, row.offset});
            for (const FakeP25Band &band : site.p25_plan)
                line(2, {band.base, band.spacing});
            for (const FakeTrunkFrequency &f : site.frequencies)
                line(2, {f.frequency, f.lcn, f.lockout, f.number_tag, f.volume_offset, f.code});
        }
        for (const FakeGroup &g : s.groups) {
            line(1,
                {g.name, g.quick_key, g.lockout, g.latitude, g.longitude, g.range, g.gps_enable});
            for (const FakeChannel &c : g.channels)
                line(2,
                    {c.name, c.frequency, c.mode, c.tone_code, c.tone_lockout, c.lockout,
                        c.priority, c.attenuator, c.alert_tone, c.alert_level, c.audio_type,
                        c.p25nac, c.number_tag, c.alert_color, c.alert_pattern, c.volume_offset});
            for (const FakeTalkgroup &t : g.talkgroups)
                line(2,
                    {t.name, t.tgid, t.lockout, t.priority, t.alert_tone, t.alert_level, t.record,
                        t.audio_type, t.number_tag, t.alert_color, t.alert_pattern, t.volume_offset,
                        t.tslot});
        }
    }
    return out;
}

QStringList dump(const model::DataTree &tree)
{
    return test::dump_lines(tree, [](const model::DataNode &n, int depth) -> QString {
        return QString(2 * depth, QLatin1Char(' ')) + n.key() + QLatin1Char(' ') + n.text();
    });
}

std::unique_ptr<test::FakeScanner> fake_of(const Model &model)
{
    auto fake = std::make_unique<test::FakeScanner>();
    fake->model = QLatin1String(model.name);
    fake->version = QStringLiteral("Version 1.07.02");
    return fake;
}

// Uploads every system of the workspace into the scanner.
void upload_all(const model::Workspace &ws, test::FakeScanner &fake, const Model &model)
{
    QStringList keys;
    for (const model::DataNode *node : ws.tv_data.top_level())
        keys << node->key();
    scanner::UploadSummary summary;
    ASSERT_TRUE(test::upload_to_fake(
        fake, ws.tv_data, keys, {QLatin1String(model.name), model.p2, true}, summary));
    // Nothing refused, nothing left out: what the read gave goes back as it came.
    EXPECT_TRUE(summary.complete()) << qPrintable(summary.text());
}

struct RoundTrip
{
    std::string name;
    Model model;
    std::function<FakeSystem(Indexes &, const Model &)> system;
};

void PrintTo(const RoundTrip &trip, std::ostream *out)
{
    *out << trip.name;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTrip>
{
};

TEST_P(RoundTripTest, ReadUploadReadGivesTheSameMemoryAndTheSameTree)
{
    const RoundTrip &trip = GetParam();
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    Indexes index;
    const auto first = fake_of(trip.model);
    ASSERT_TRUE(first->ok());
    first->systems = {trip.system(index, trip.model)};

    model::Workspace read_once;
    test::read_all_systems(*first, read_once);
    ASSERT_EQ(read_once.tv_data.top_level().size(), size_t(1));

    const auto second = fake_of(trip.model);
    ASSERT_TRUE(second->ok());
    upload_all(read_once, *second, trip.model);
    EXPECT_EQ(memory_of(*second), memory_of(*first));

    model::Workspace read_again;
    test::read_all_systems(*second, read_again);
    EXPECT_EQ(dump(read_again.tv_data), dump(read_once.tv_data));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
}

// Each system type with the talkgroup IDs of its kind and a trunk alert pattern.
struct TypeCase
{
    const char *name;
    const char *code;
    QStringList tgids;
    const char *trunk_pattern;
};

const TypeCase trunked_types[] = {
    {"Motorola", "MOT", {"1234", "2345", "65535"}, "2"},
    {"EdacsNarrowWide", "EDC", {"01-023", "2047", "00-001"}, "1"},
    {"EdacsScat", "EDS", {"100", "200"}, "0"},
    {"Ltr", "LTR", {"10123", "20045"}, "1"},
    {"P25Standard", "P25S", {"10101", "2", "65535"}, "2"},
    {"P25OneFrequency", "P25F", {"501", "502"}, "0"},
    {"Mototrbo", "TRBO", {"1", "16776415"}, "1"},
    {"Dmr", "DMR", {"100", "200", "300"}, "2"},
    {"Nxdn", "NXDN", {"1", "65535"}, "0"},
    {"NxdnOneFrequency", "NOFT", {"300", "301"}, "1"},
};

// Every system type on every model that takes it.
std::vector<RoundTrip> trips()
{
    std::vector<RoundTrip> out;
    for (const Model &model : models) {
        const std::string on = std::string("On") + model.name;
        out.push_back({"Conventional" + on, model, conventional});
        for (const TypeCase &type : trunked_types) {
            if (!takes_type(model, QLatin1String(type.code)))
                continue;
            out.push_back({type.name + on, model, [type](Indexes &i, const Model &m) {
                               return trunked(i, m, QLatin1String(type.code), type.tgids,
                                   QLatin1String(type.trunk_pattern));
                           }});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EverySystemType, RoundTripTest, ::testing::ValuesIn(trips()),
    [](const ::testing::TestParamInfo<RoundTrip> &info) { return info.param.name; });

} // namespace

namespace {

// A protected system answers its trunk settings and its P25 band plans blank: the upload sends
// back what the read got, so the copy holds a new system's values there and everything else as
// the source, and nothing is refused or left out.
TEST(ProtectedRoundTrip, TheCopyHoldsWhatTheScannerShowed)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    const Model &model = models[0];
    Indexes index;
    const auto first = fake_of(model);
    ASSERT_TRUE(first->ok());
    FakeSystem source = trunked(
        index, model, QStringLiteral("MOT"), {"1234", "2345", "65535"}, QStringLiteral("2"));
    source.protect = QStringLiteral("1");
    first->systems = {source};

    model::Workspace read_once;
    test::read_all_systems(*first, read_once);
    const auto second = fake_of(model);
    ASSERT_TRUE(second->ok());
    upload_all(read_once, *second, model);

    test::FakeMemory shown;
    shown.systems = {source};
    FakeSystem &copy = shown.systems.front();
    copy.protect = QStringLiteral("0");
    copy.trunk = test::FakeTrunk {};
    for (FakeSite &site : copy.sites)
        std::fill(std::begin(site.p25_plan), std::end(site.p25_plan), FakeP25Band {});
    EXPECT_EQ(memory_of(*second), memory_of(shown));
}

} // namespace
