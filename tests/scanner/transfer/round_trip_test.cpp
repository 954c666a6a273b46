// The scanner round trip, one system type at a time on every model: a fake scanner full of values
// (each field at the lowest and the highest value its model and system type take, lockouts, alert
// patterns and colours of every value, tones under every audio type, a NAC beside a tone, number
// tags, positions at their edges, band plans with offsets from -1023 to 1023, trunk frequencies)
// and a protected system beside it is read into the data tree, the tree is uploaded into an empty
// fake, which must then hold what the first one held, and a read of the second gives the same tree
// again. The protected system, answered blank but for its links, type and name, does not stop the
// read: it is named, and so is what of it the upload cannot send.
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
using test::FakeModelForms;
using test::FakeP25Band;
using test::FakeSite;
using test::FakeSystem;
using test::FakeTalkgroup;
using test::FakeTrunkFrequency;

struct Model
{
    const char *name;
    bool p2;
    FakeModelForms forms() const { return FakeModelForms::of(QLatin1String(name)); }
};

// Every model of the series.
const Model models[] = {{"BCD396XT", false}, {"BCD996XT", false}, {"BC346XT", false},
    {"BCT15X", false}, {"BCT15XT", false}, {"BCD996P2", true}, {"BCD325P2", true}};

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

// The lowest or the highest of two values.
QString low_high(bool high, const char *low, const char *highest)
{
    return QLatin1String(high ? highest : low);
}

QStringList alert_patterns(const Model &model)
{
    QStringList codes;
    for (int p = 0; p <= model.forms().last_pattern; ++p)
        codes << QString::number(p);
    return codes;
}

// The model's alert colours; the models without any keep the default.
QStringList colours(const Model &model)
{
    const QStringList all = model.forms().colours;
    return all.isEmpty() ? QStringList {QStringLiteral("OFF")} : all;
}

bool type_of(const QString &type, std::initializer_list<const char *> types)
{
    return std::any_of(
        types.begin(), types.end(), [&type](const char *t) { return type == QLatin1String(t); });
}

// The system's own fields at their lowest or their highest.
FakeSystem base_system(
    Indexes &index, const Model &model, const QString &type, const QString &name, bool high)
{
    FakeSystem s {index(), name, type};
    s.quick_key = low_high(high, "0", "99");
    s.hold_time = low_high(high, "0", "255");
    s.lockout = low_high(high, "0", "1");
    s.delay_time = low_high(high, "-10", "30");
    s.startup_key = low_high(high, "0", "9");
    s.number_tag = low_high(high, "0", "999");
    if (model.forms().p25) {
        s.agc_analog = low_high(high, "0", "1");
        s.agc_digital = low_high(!high, "0", "1");
        s.p25_wait = low_high(high, "0", "1000");
    }
    s.group_quick_keys = QStringLiteral("1201201210");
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

// A group; a placed one at the highest of its values, an unplaced one at the lowest.
FakeGroup base_group(Indexes &index, const QString &name, bool placed)
{
    FakeGroup g;
    g.index = index();
    g.name = name;
    g.quick_key = placed ? QStringLiteral("9") : QStringLiteral("0");
    g.lockout = placed ? QStringLiteral("1") : QStringLiteral("0");
    if (placed) {
        g.latitude = QStringLiteral("90000000N");
        g.longitude = QStringLiteral("000595999E");
        g.gps_enable = QStringLiteral("1");
    }
    g.range = placed ? QStringLiteral("250") : QStringLiteral("1");
    return g;
}

FakeSystem conventional(Indexes &index, const Model &model, bool high)
{
    FakeSystem s = base_system(index, model, QStringLiteral("CNV"), QStringLiteral("Fire"), high);
    FakeGroup dispatch = base_group(index, QStringLiteral("Dispatch"), true);
    const QStringList patterns = alert_patterns(model);
    const FakeModelForms forms = model.forms();
    // A tone (CTCSS, DCS, search, the first and last of each) on analog channels; a NAC on a
    // digital one; no tone at all; a tone the scanner keeps on digital channels and on those of
    // every audio type too, and a NAC beside a tone on a channel of every audio type. The models
    // without P25 keep no audio type and no NAC.
    struct Tone
    {
        const char *code, *audio, *nac;
    };
    std::vector<Tone> tones = {{"64", "1", "SRCH"}, {"113", "1", "SRCH"}, {"128", "1", "SRCH"},
        {"231", "1", "SRCH"}, {"127", "1", "SRCH"}, {"0", "2", "293"}, {"0", "2", "0"},
        {"0", "2", "FFF"}, {"0", "0", "SRCH"}, {"128", "2", "SRCH"}, {"100", "2", "293"},
        {"64", "0", "SRCH"}, {"70", "0", "293"}};
    if (model.p2) {
        // The first and last colour code, and one beside a tone.
        tones.push_back({"0", "2", "1000"});
        tones.push_back({"0", "2", "100F"});
        tones.push_back({"128", "2", "1005"});
        // The codes past the last DCS code the program names.
        tones.push_back({"232", "1", "SRCH"});
        tones.push_back({"239", "2", "SRCH"});
    }
    const int count = int(std::max(tones.size(), size_t(patterns.size())));
    for (int i = 0; i < count; ++i) {
        FakeChannel c;
        c.index = index();
        c.name = QStringLiteral("Ch %1").arg(i + 1);
        // 25 MHz and 1300 MHz, and between them.
        c.frequency = pick({"00250000", "13000000", "01544300", "04600250"}, i);
        c.mode = pick({"FM", "NFM", "AUTO", "AM", "WFM", "FMB"}, i);
        const Tone &tone = tones[size_t(i) % tones.size()];
        c.tone_code = QLatin1String(tone.code);
        if (forms.p25) {
            c.audio_type = QLatin1String(tone.audio);
            c.p25nac = QLatin1String(tone.nac);
        }
        c.tone_lockout = pick({"1", "0"}, i);
        c.lockout = pick({"1", "0"}, i + 1);
        c.priority = pick({"0", "1"}, i);
        c.attenuator = pick({"1", "0"}, i);
        c.alert_tone = pick({"3", "0", "9"}, i);
        c.alert_level = pick({"5", "0", "15"}, i);
        c.number_tag = pick({"NONE", "0", "999"}, i);
        c.alert_color = pick(colours(model), i);
        c.alert_pattern = pick(patterns, i);
        c.volume_offset = pick({"-3", "0", "3"}, i);
        dispatch.channels.push_back(c);
    }
    s.groups = {dispatch, base_group(index, QStringLiteral("Spare"), false)};
    return s;
}

// The trunk settings at their lowest or highest, each where the model and type take it.
void fill_trunk(test::FakeTrunk &t, const Model &model, const QString &type, bool high)
{
    const FakeModelForms forms = model.forms();
    t.id_search = low_high(high, "0", "1");
    t.alert_tone = low_high(high, "0", "9");
    t.alert_level = low_high(high, "0", "15");
    t.priority_id_scan = low_high(!high, "0", "1");
    t.alert_color = high ? colours(model).constLast() : colours(model).constFirst();
    t.alert_pattern = high ? alert_patterns(model).constLast() : QStringLiteral("0");
    if (forms.p25)
        t.p25_nac = low_high(high, "0", "FFF");
    if (type == QLatin1String("MOT")) {
        t.status_bit = low_high(high, "0", "1");
        t.end_code = high ? QString::number(forms.p25 ? 2 : 1) : QStringLiteral("0");
        t.fleet_map = low_high(high, "0", "16");
        t.custom_fleet_map = low_high(high, "00000000", "EEEEEEEE");
    }
    if (type_of(type, {"EDC", "EDS"}))
        t.edacs_id_format = low_high(high, "0", "1");
    if (type_of(type, {"MOT", "P25S", "P25F"}))
        t.p25_id_format = low_high(!high, "0", "1");
}

// A trunked system of the type, with the talkgroup IDs of its kind.
FakeSystem trunked(
    Indexes &index, const Model &model, const QString &type, const QStringList &tgids, bool high)
{
    const FakeModelForms forms = model.forms();
    FakeSystem s = base_system(index, model, type, type + QStringLiteral(" Net"), high);
    fill_trunk(s.trunk, model, type, high);

    // The channel numbers of the types that have them, at their lowest and highest.
    QStringList lcns;
    if (type == QLatin1String("EDC"))
        lcns = {"0", "30", "7"};
    else if (type == QLatin1String("LTR"))
        lcns = {"0", "20", "5"};
    else if (type_of(type, {"TRBO", "DMR"}))
        lcns = {"0", "4094", "12"};
    const bool scat = type == QLatin1String("EDS");
    const bool dmr = type_of(type, {"TRBO", "DMR"});
    const auto frequency = [&](int n, const char *lockout) {
        FakeTrunkFrequency f;
        f.index = index();
        f.frequency = pick({"00250000", "13000000", "08511250", "08512500"}, n);
        if (!lcns.isEmpty())
            f.lcn = pick(lcns, n);
        f.lockout = QLatin1String(lockout);
        // The number tag and volume offset of an EDACS SCAT site's frequencies alone.
        if (scat) {
            f.number_tag = pick({"NONE", "0", "999"}, n);
            f.volume_offset = pick({"-3", "0", "3"}, n);
        }
        // The colour code of a P2 model's DMR sites.
        if (model.p2 && dmr)
            f.code = pick({"0", "15", "SRCH", "5"}, n);
        return f;
    };
    const bool motorola_plan = type_of(type, {"MOT", "EDC", "EDS"});
    FakeSite north;
    north.index = index();
    north.name = QStringLiteral("North");
    north.quick_key = QStringLiteral("99");
    north.hold_time = QStringLiteral("255");
    north.lockout = QStringLiteral("1");
    north.modulation = QStringLiteral("NFM");
    north.attenuator = QStringLiteral("1");
    north.control_only = QStringLiteral("1");
    north.startup_key = QStringLiteral("9");
    // Positions at their edges: the poles, the date line, 59 minutes and seconds.
    north.latitude = high ? QStringLiteral("90000000S") : QStringLiteral("89595999N");
    north.longitude = high ? QStringLiteral("180000000E") : QStringLiteral("179595999W");
    north.range = QStringLiteral("250");
    north.gps_enable = QStringLiteral("1");
    if (forms.p25)
        north.p25_wait = QStringLiteral("1000");
    if (motorola_plan) {
        // A custom band plan with the lowest and highest limits, steps and offsets among its
        // rows: every offset the scanner takes goes back as it stands.
        north.band_type = QStringLiteral("CUSTOM");
        north.band_plan[0] = {QStringLiteral("00250000"), QStringLiteral("08560000"),
            QStringLiteral("500"), QStringLiteral("-1023")};
        north.band_plan[1] = {QStringLiteral("08560000"), QStringLiteral("13000000"),
            QStringLiteral("10000"), QStringLiteral("759")};
        north.band_plan[2] = {QStringLiteral("08600000"), QStringLiteral("08690000"),
            QStringLiteral("3750"), QStringLiteral("760")};
        north.band_plan[3] = {QStringLiteral("08510000"), QStringLiteral("08550000"),
            QStringLiteral("625"), QStringLiteral("1023")};
        north.band_plan[4] = {QStringLiteral("08500000"), QStringLiteral("08500000"),
            QStringLiteral("1250"), QStringLiteral("12")};
    }
    if (forms.p25 && type.startsWith(QLatin1String("P25"))) {
        north.p25_plan[0] = p25_bands()[0];
        north.p25_plan[1] = p25_bands()[1];
        north.p25_plan[14] = p25_bands()[2];
        north.p25_plan[15] = p25_bands()[3];
    }
    if (type == QLatin1String("EDC"))
        north.edacs_type = QStringLiteral("NARROW");
    north.frequencies = {frequency(0, "1"), frequency(1, "0"), frequency(2, "1")};
    FakeSite south;
    south.index = index();
    south.name = QStringLiteral("South");
    south.quick_key = QStringLiteral("0");
    south.startup_key = QStringLiteral("0");
    south.modulation = QStringLiteral("FM");
    south.range = QStringLiteral("1");
    if (forms.p25)
        south.p25_wait = QStringLiteral("0");
    if (motorola_plan)
        south.band_type = QStringLiteral("SPL");
    south.frequencies = {frequency(3, "0")};
    s.sites = {north, south};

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
        if (forms.p25)
            t.audio_type = pick({"0", "1", "2"}, i);
        t.number_tag = pick({"NONE", "0", "999"}, i);
        t.alert_color = pick(colours(model), i);
        t.alert_pattern = pick(patterns, i);
        t.volume_offset = pick({"-3", "0", "3"}, i);
        if (model.p2 && type_of(type, {"P25S", "TRBO", "DMR"}))
            t.tslot = pick({"1", "ANY", "2"}, i);
        police.talkgroups.push_back(t);
    }
    s.groups = {police, base_group(index, QStringLiteral("Empty"), false)};
    return s;
}

// A protected system beside the one under test: a trunked one (P25 where the model has it) with
// a site, frequencies, a band plan and talkgroups, or a conventional one with channels.
FakeSystem protected_system(Indexes &index, const Model &model, bool trunked_one)
{
    FakeSystem s;
    if (trunked_one) {
        const QString type = model.forms().p25 ? QStringLiteral("P25S") : QStringLiteral("MOT");
        s = trunked(index, model, type, {"1001", "1002"}, true);
    } else {
        s = conventional(index, model, true);
    }
    s.name = QStringLiteral("Kept");
    s.protect = QStringLiteral("1");
    s.lockout_ids = {QStringLiteral("1234")};
    return s;
}

// The channels, talkgroups and site frequencies a system holds.
int rows_of(const FakeSystem &s)
{
    int rows = 0;
    for (const FakeSite &site : s.sites)
        rows += int(site.frequencies.size());
    for (const FakeGroup &g : s.groups)
        rows += int(g.channels.size() + g.talkgroups.size());
    return rows;
}

// Everything a fake scanner's system holds, without the indexes the scanner hands out.
QStringList memory_of(const FakeSystem &s)
{
    QStringList out;
    const auto line = [&out](int depth, const QStringList &fields) {
        out << QString(2 * depth, QLatin1Char(' ')) + fields.join(QLatin1Char(','));
    };
    line(0,
        {s.type, s.name, s.quick_key, s.hold_time, s.lockout, s.delay_time, s.startup_key,
            s.number_tag, s.agc_analog, s.agc_digital, s.p25_wait, s.protect, s.group_quick_keys});
    const test::FakeTrunk &t = s.trunk;
    line(1,
        {t.id_search, t.status_bit, t.end_code, t.edacs_id_format, t.alert_tone, t.alert_level,
            t.fleet_map, t.custom_fleet_map, t.p25_id_format, t.alert_color, t.alert_pattern,
            t.p25_nac, t.priority_id_scan});
    for (const FakeSite &site : s.sites) {
        line(1,
            {site.name, site.quick_key, site.hold_time, site.lockout, site.modulation,
                site.attenuator, site.control_only, site.startup_key, site.latitude, site.longitude,
                site.range, site.gps_enable, site.band_type, site.edacs_type, site.p25_wait});
        for (const FakeBandRow &row : site.band_plan)
            line(2, {row.lower, row.upper, row.step, row.offset});
        for (const FakeP25Band &band : site.p25_plan)
            line(2, {band.base, band.spacing});
        for (const FakeTrunkFrequency &f : site.frequencies)
            line(2, {f.frequency, f.lcn, f.lockout, f.number_tag, f.volume_offset, f.code});
    }
    for (const FakeGroup &g : s.groups) {
        line(1, {g.name, g.quick_key, g.lockout, g.latitude, g.longitude, g.range, g.gps_enable});
        for (const FakeChannel &c : g.channels)
            line(2,
                {c.name, c.frequency, c.mode, c.tone_code, c.tone_lockout, c.lockout, c.priority,
                    c.attenuator, c.alert_tone, c.alert_level, c.audio_type, c.p25nac, c.number_tag,
                    c.alert_color, c.alert_pattern, c.volume_offset});
        for (const FakeTalkgroup &t : g.talkgroups)
            line(2,
                {t.name, t.tgid, t.lockout, t.priority, t.alert_tone, t.alert_level, t.audio_type,
                    t.number_tag, t.alert_color, t.alert_pattern, t.volume_offset, t.tslot});
    }
    return out;
}

// The records under one system of the data tree, with their keys.
QStringList dump(const model::DataTree &tree, const QString &system_key)
{
    QStringList out;
    bool inside = false;
    for (const QString &line :
        test::dump_lines(tree, [](const model::DataNode &n, int depth) -> QString {
            return QString(2 * depth, QLatin1Char(' ')) + n.key() + QLatin1Char(' ') + n.text();
        })) {
        if (!line.startsWith(QLatin1Char(' ')))
            inside = line.startsWith(system_key + QLatin1Char(' '));
        if (inside)
            out << line;
    }
    return out;
}

int records_under(const model::DataTree &tree, const QString &system_key)
{
    return int(dump(tree, system_key).size());
}

std::unique_ptr<test::FakeScanner> fake_of(const Model &model)
{
    auto fake = std::make_unique<test::FakeScanner>();
    fake->model = QLatin1String(model.name);
    fake->version = QStringLiteral("Version 1.07.02");
    return fake;
}

struct RoundTrip
{
    std::string name;
    Model model;
    std::function<FakeSystem(Indexes &, const Model &)> system;
    bool trunked_protected = false; // the protected system beside it is a trunked one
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
    const FakeSystem kept = protected_system(index, trip.model, trip.trunked_protected);
    const FakeSystem system = trip.system(index, trip.model);
    // A system of a type code the documents do not list for these models, with a site as any
    // trunked system has.
    FakeSystem other {index(), QStringLiteral("Other"), QStringLiteral("X2")};
    other.sites = trunked(index, trip.model, QStringLiteral("MOT"), {"1"}, false).sites;
    first->systems = {kept, other, system};

    // The read goes past the protected system, takes it with every record it holds, and names
    // it; the system of a type the program does not take is passed over and named.
    model::Workspace read_once;
    test::read_all_systems(*first, read_once);
    ASSERT_EQ(read_once.tv_data.top_level().size(), size_t(2));
    const QString protected_named =
        QStringLiteral("The scanner keeps the settings, frequencies and IDs of the protected "
                       "system(s) \"Kept\" to itself: it answered them blank, and the read took "
                       "them so. They are still in the scanner.\nThe scanner holds 1 system(s) "
                       "of a type this program does not take: \"Other\" (type code \"X2\"). The "
                       "read passed over them; they are still in the scanner.");
    EXPECT_EQ(dialogs.messages(), QStringList {protected_named});
    // The system, its trunk and quick-group records, its sites and band plans or groups, and
    // every row.
    const int kept_records = 3 + int(kept.sites.size()) + int(kept.groups.size()) + rows_of(kept);
    EXPECT_EQ(records_under(read_once.tv_data, QStringLiteral("SYS-001")), kept_records);
    EXPECT_TRUE(read_once.read_left_out.value(1).protected_settings);

    // Into an empty scanner: nothing is refused; what the upload cannot send of the protected
    // system, each row without its frequency or ID, is named.
    const auto second = fake_of(trip.model);
    ASSERT_TRUE(second->ok());
    scanner::UploadSummary summary;
    ASSERT_TRUE(test::upload_to_fake(*second, read_once.tv_data,
        {QStringLiteral("SYS-001"), QStringLiteral("SYS-002")},
        {QLatin1String(trip.model.name), trip.model.p2, true}, summary));
    EXPECT_TRUE(summary.refused.isEmpty()) << qPrintable(summary.text());
    EXPECT_TRUE(summary.ended_early.isEmpty()) << qPrintable(summary.text());
    EXPECT_EQ(summary.not_sent.size(), rows_of(kept)) << qPrintable(summary.text());
    for (const QString &line : summary.not_sent)
        EXPECT_TRUE(line.startsWith(QLatin1String("system \"Kept\", "))) << qPrintable(line);
    ASSERT_EQ(second->systems.size(), size_t(2));
    EXPECT_EQ(memory_of(second->systems[1]), memory_of(system));

    model::Workspace read_again;
    test::read_all_systems(*second, read_again);
    EXPECT_EQ(dump(read_again.tv_data, QStringLiteral("SYS-002")),
        dump(read_once.tv_data, QStringLiteral("SYS-002")));
}

// Each system type with the talkgroup IDs of its kind.
struct TypeCase
{
    const char *name;
    const char *code;
    QStringList tgids;
};

const TypeCase trunked_types[] = {
    {"Motorola", "MOT", {"1234", "2345", "65535"}},
    {"EdacsNarrowWide", "EDC", {"01-023", "2047", "00-001"}},
    {"EdacsScat", "EDS", {"100", "200"}},
    {"Ltr", "LTR", {"10123", "20045"}},
    {"P25Standard", "P25S", {"10101", "2", "65535"}},
    {"P25OneFrequency", "P25F", {"501", "502"}},
    {"Mototrbo", "TRBO", {"1", "16776415"}},
    {"Dmr", "DMR", {"100", "200", "300"}},
    {"Nxdn", "NXDN", {"1", "65535"}},
    {"NxdnOneFrequency", "NOFT", {"300", "301"}},
};

// Every system type on every model that takes it, each field at its highest on every other type
// and at its lowest on the rest; beside it a protected system of the other kind.
std::vector<RoundTrip> trips()
{
    std::vector<RoundTrip> out;
    for (const Model &model : models) {
        const std::string on = std::string("On") + model.name;
        for (const bool high : {false, true}) {
            out.push_back({"Conventional" + std::string(high ? "Highest" : "Lowest") + on, model,
                [high](Indexes &i, const Model &m) { return conventional(i, m, high); }, true});
        }
        bool high = true;
        for (const TypeCase &type : trunked_types) {
            if (!model.forms().takes_type(QLatin1String(type.code)))
                continue;
            out.push_back({type.name + on, model,
                [type, high](Indexes &i, const Model &m) {
                    return trunked(i, m, QLatin1String(type.code), type.tgids, high);
                },
                false});
            high = !high;
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EverySystemType, RoundTripTest, ::testing::ValuesIn(trips()),
    [](const ::testing::TestParamInfo<RoundTrip> &info) { return info.param.name; });

} // namespace
