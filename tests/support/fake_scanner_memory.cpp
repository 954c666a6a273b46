#include "support/fake_scanner_memory.h"

#include <algorithm>

namespace test {

namespace {

const QString err = QStringLiteral("ERR");

// Head, tail, reverse and forward index of position i of a chain of objects with an `index`.
template<typename T>
int head_of(const std::vector<T> &items)
{
    return items.empty() ? -1 : items.front().index;
}

template<typename T>
int tail_of(const std::vector<T> &items)
{
    return items.empty() ? -1 : items.back().index;
}

template<typename T>
int reverse_of(const std::vector<T> &items, const T &item)
{
    const auto at = size_t(&item - items.data());
    return at == 0 ? -1 : items[at - 1].index;
}

template<typename T>
int forward_of(const std::vector<T> &items, const T &item)
{
    const auto at = size_t(&item - items.data());
    return at + 1 >= items.size() ? -1 : items[at + 1].index;
}

template<typename T>
T *find_in(std::vector<T> &items, int index)
{
    const auto it = std::find_if(
        items.begin(), items.end(), [index](const T &item) { return item.index == index; });
    return it == items.end() ? nullptr : &*it;
}

QString n(int value)
{
    return QString::number(value);
}

QString rsv()
{
    return QString();
}

// The system types a field belongs to, where it does not belong to every type: the scanner
// answers it blank for the others and takes no value for them.
const QStringList &motorola_types()
{
    static const QStringList types {QStringLiteral("MOT")};
    return types;
}

QString join(const QString &name, const QStringList &fields)
{
    return name + QLatin1Char(',') + fields.join(QLatin1Char(','));
}

// The index a query names: field 1, a plain number (the scanner takes no blanks).
bool query_index(const QStringList &fields, int *index)
{
    if (fields.size() != 2 || fields[1] != fields[1].trimmed())
        return false;
    bool ok = false;
    *index = fields[1].toInt(&ok);
    return ok;
}

} // namespace

// The item with an index in the lists `member` of each of `owners`, and its owner.
template<typename Owner, typename T>
T *find_below(std::vector<Owner> &owners, std::vector<T> Owner::*member, int index, Owner **owner)
{
    for (Owner &o : owners) {
        if (T *item = find_in(o.*member, index)) {
            if (owner)
                *owner = &o;
            return item;
        }
    }
    return nullptr;
}

// The same two levels down: the lists `member` of the lists `middle` of each system.
template<typename Middle, typename T>
T *find_two_below(std::vector<FakeSystem> &systems, std::vector<Middle> FakeSystem::*middle,
    std::vector<T> Middle::*member, int index, Middle **owner)
{
    for (FakeSystem &system : systems)
        if (T *item = find_below(system.*middle, member, index, owner))
            return item;
    return nullptr;
}

FakeSystem *FakeMemory::find_system(int index)
{
    return find_in(systems, index);
}

FakeSite *FakeMemory::find_site(int index, FakeSystem **owner)
{
    return find_below(systems, &FakeSystem::sites, index, owner);
}

FakeTrunkFrequency *FakeMemory::find_frequency(int index, FakeSite **owner)
{
    return find_two_below(systems, &FakeSystem::sites, &FakeSite::frequencies, index, owner);
}

FakeGroup *FakeMemory::find_group(int index, FakeSystem **owner)
{
    return find_below(systems, &FakeSystem::groups, index, owner);
}

FakeChannel *FakeMemory::find_channel(int index, FakeGroup **owner)
{
    return find_two_below(systems, &FakeSystem::groups, &FakeGroup::channels, index, owner);
}

FakeTalkgroup *FakeMemory::find_talkgroup(int index, FakeGroup **owner)
{
    return find_two_below(systems, &FakeSystem::groups, &FakeGroup::talkgroups, index, owner);
}

int FakeMemory::free_index() const
{
    int top = 0;
    for (const FakeSystem &system : systems) {
        top = std::max(top, system.index);
        for (const FakeSite &site : system.sites) {
            top = std::max(top, site.index);
            for (const FakeTrunkFrequency &frequency : site.frequencies)
                top = std::max(top, frequency.index);
        }
        for (const FakeGroup &group : system.groups) {
            top = std::max(top, group.index);
            for (const FakeChannel &channel : group.channels)
                top = std::max(top, channel.index);
            for (const FakeTalkgroup &talkgroup : group.talkgroups)
                top = std::max(top, talkgroup.index);
        }
    }
    return top + 1;
}

int FakeMemory::entry_count() const
{
    int count = 0;
    for (const FakeSystem &system : systems)
        for (const FakeGroup &group : system.groups)
            count += int(group.channels.size() + group.talkgroups.size());
    return count;
}

QString FakeMemory::sin_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    const FakeSystem *s = self.find_system(index);
    if (!s)
        return err;
    const bool conventional = s->conventional();
    const int head = conventional ? head_of(s->groups) : head_of(s->sites);
    const int tail = conventional ? tail_of(s->groups) : tail_of(s->sites);
    const auto at = size_t(s - systems.data());
    return join(QStringLiteral("SIN"),
        {s->type, s->name, s->quick_key, s->hold_time, s->lockout, s->delay_time, s->protect, rsv(),
            rsv(), rsv(), rsv(), n(reverse_of(systems, *s)), n(forward_of(systems, *s)), n(head),
            n(tail), n(int(at) + 1), s->startup_key, s->record, rsv(), rsv(), rsv(), rsv(),
            s->number_tag, s->agc_analog, s->agc_digital, s->p25_wait});
}

QString FakeMemory::trn_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    const FakeSystem *s = self.find_system(index);
    if (!s)
        return err;
    const FakeTrunk &t = s->trunk;
    // A field of other system types is answered blank, and so is every setting of a protected
    // system.
    const bool shown = s->protect != QLatin1String("1");
    const auto own = [&](const QString &value, const QStringList &types = {}) {
        return shown && (types.isEmpty() || types.contains(s->type)) ? value : rsv();
    };
    QStringList fields {own(t.id_search), own(t.status_bit), own(t.end_code, motorola_types()),
        own(t.edacs_id_format), rsv(), rsv(), own(t.alert_tone), own(t.alert_level),
        own(t.fleet_map, motorola_types()), own(t.custom_fleet_map, motorola_types())};
    for (int i = 0; i < 10; ++i)
        fields << rsv();
    fields << n(head_of(s->groups)) << n(tail_of(s->groups)) << n(-1) << n(-1)
           << own(t.p25_id_format) << own(t.alert_color) << own(t.alert_pattern) << own(t.p25_nac)
           << own(t.priority_id_scan);
    return join(QStringLiteral("TRN"), fields);
}

QString FakeMemory::qgl_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    const FakeSystem *s = self.find_system(index);
    return s ? QStringLiteral("QGL,") + s->group_quick_keys : err;
}

QString FakeMemory::qsl_answer() const
{
    return join(QStringLiteral("QSL"), system_quick_keys);
}

QString FakeMemory::sif_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeSystem *s = nullptr;
    const FakeSite *site = self.find_site(index, &s);
    if (!site)
        return err;
    const auto at = size_t(site - s->sites.data());
    // Field 1 is reserved: the scanner leaves it empty, it names no system type.
    return join(QStringLiteral("SIF"),
        {rsv(), site->name, site->quick_key, site->hold_time, site->lockout, site->modulation,
            site->attenuator, site->control_only, rsv(), rsv(), n(reverse_of(s->sites, *site)),
            n(forward_of(s->sites, *site)), n(s->index), n(head_of(site->frequencies)),
            n(tail_of(site->frequencies)), n(int(at) + 1), site->startup_key, site->latitude,
            site->longitude, site->range, site->gps_enable, rsv(), site->band_type,
            site->edacs_type, site->p25_wait});
}

QString FakeMemory::tfq_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeSite *site = nullptr;
    const FakeTrunkFrequency *f = self.find_frequency(index, &site);
    if (!f)
        return err;
    FakeSystem *s = nullptr;
    self.find_site(site->index, &s);
    return join(QStringLiteral("TFQ"),
        {f->frequency, f->lcn, f->lockout, n(reverse_of(site->frequencies, *f)),
            n(forward_of(site->frequencies, *f)), n(s->index), n(site->index), rsv(), f->number_tag,
            f->volume_offset, rsv(), f->code});
}

QString FakeMemory::band_plan_answer(const QString &command, int site_index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    const FakeSite *site = self.find_site(site_index);
    if (!site)
        return err;
    QStringList fields;
    for (const FakeBandRow &row : site->band_plan)
        fields << row.lower << row.upper << row.step << row.offset;
    return join(command, fields);
}

QString FakeMemory::p25_plan_answer(int site_index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeSystem *system = nullptr;
    const FakeSite *site = self.find_site(site_index, &system);
    if (!site)
        return err;
    // A protected system's plan is sent as reserved fields.
    const bool shown = system->protect != QLatin1String("1");
    QStringList fields;
    for (const FakeP25Band &band : site->p25_plan)
        fields << (shown ? band.base : rsv()) << (shown ? band.spacing : rsv());
    return join(QStringLiteral("ABP"), fields);
}

QString FakeMemory::gin_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeSystem *s = nullptr;
    const FakeGroup *g = self.find_group(index, &s);
    if (!g)
        return err;
    const bool conventional = s->conventional();
    const int head = conventional ? head_of(g->channels) : head_of(g->talkgroups);
    const int tail = conventional ? tail_of(g->channels) : tail_of(g->talkgroups);
    const auto at = size_t(g - s->groups.data());
    return join(QStringLiteral("GIN"),
        {conventional ? QStringLiteral("C") : QStringLiteral("T"), g->name, g->quick_key,
            g->lockout, n(reverse_of(s->groups, *g)), n(forward_of(s->groups, *g)), n(s->index),
            n(head), n(tail), n(int(at) + 1), g->latitude, g->longitude, g->range, g->gps_enable});
}

QString FakeMemory::cin_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeGroup *g = nullptr;
    const FakeChannel *c = self.find_channel(index, &g);
    if (!c)
        return err;
    FakeSystem *s = nullptr;
    self.find_group(g->index, &s);
    return join(QStringLiteral("CIN"),
        {c->name, c->frequency, c->mode, c->tone_code, c->tone_lockout, c->lockout, c->priority,
            c->attenuator, c->alert_tone, c->alert_level, n(reverse_of(g->channels, *c)),
            n(forward_of(g->channels, *c)), n(s->index), n(g->index), rsv(), c->audio_type,
            c->p25nac, c->number_tag, c->alert_color, c->alert_pattern, c->volume_offset});
}

QString FakeMemory::tin_answer(int index, bool p2) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeGroup *g = nullptr;
    const FakeTalkgroup *t = self.find_talkgroup(index, &g);
    if (!t)
        return err;
    FakeSystem *s = nullptr;
    self.find_group(g->index, &s);
    QStringList fields {t->name, t->tgid, t->lockout, t->priority, t->alert_tone, t->alert_level,
        n(reverse_of(g->talkgroups, *t)), n(forward_of(g->talkgroups, *t)), n(s->index),
        n(g->index), t->record, t->audio_type, t->number_tag, t->alert_color, t->alert_pattern,
        t->volume_offset};
    if (p2)
        fields << t->tslot;
    return join(QStringLiteral("TIN"), fields);
}

void FakeMemory::add_query_commands(
    QHash<QString, Command> &commands, std::function<bool()> allowed, std::function<bool()> p2)
{
    auto query = [this, allowed](const QString &name, std::function<QString(int)> answer) {
        return [name, allowed, answer](const QStringList &fields) -> QString {
            if (!allowed())
                return name + QStringLiteral(",NG");
            int index = 0;
            return query_index(fields, &index) ? answer(index) : err;
        };
    };
    commands.insert(QStringLiteral("SIN"),
        query(QStringLiteral("SIN"), [this](int i) { return sin_answer(i); }));
    commands.insert(QStringLiteral("TRN"),
        query(QStringLiteral("TRN"), [this](int i) { return trn_answer(i); }));
    commands.insert(QStringLiteral("QGL"),
        query(QStringLiteral("QGL"), [this](int i) { return qgl_answer(i); }));
    commands.insert(QStringLiteral("SIF"),
        query(QStringLiteral("SIF"), [this](int i) { return sif_answer(i); }));
    commands.insert(QStringLiteral("TFQ"),
        query(QStringLiteral("TFQ"), [this](int i) { return tfq_answer(i); }));
    commands.insert(QStringLiteral("GIN"),
        query(QStringLiteral("GIN"), [this](int i) { return gin_answer(i); }));
    commands.insert(QStringLiteral("CIN"),
        query(QStringLiteral("CIN"), [this](int i) { return cin_answer(i); }));
    commands.insert(QStringLiteral("TIN"),
        query(QStringLiteral("TIN"), [this, p2](int i) { return tin_answer(i, p2()); }));
    for (const QString &name : {QStringLiteral("MCP"), QStringLiteral("MBP")})
        commands.insert(
            name, query(name, [this, name](int i) { return band_plan_answer(name, i); }));
    commands.insert(QStringLiteral("ABP"),
        query(QStringLiteral("ABP"), [this](int i) { return p25_plan_answer(i); }));
    commands.insert(QStringLiteral("QSL"), [this, allowed](const QStringList &fields) -> QString {
        if (!allowed())
            return QStringLiteral("QSL,NG");
        return fields.size() == 1 ? qsl_answer() : err;
    });
    commands.insert(QStringLiteral("GLI"), query(QStringLiteral("GLI"), [this](int i) -> QString {
        FakeSystem *s = find_system(i);
        if (!s)
            return err;
        if (s->lockout_cursor >= s->lockout_ids.size()) {
            s->lockout_cursor = 0;
            return QStringLiteral("GLI,-1");
        }
        return QStringLiteral("GLI,") + s->lockout_ids.at(s->lockout_cursor++);
    }));
}

// ---- creation, deletion and the write commands of an upload ---------------------------------

namespace {

// The scanner reads a number as digits with an optional minus: "1.5", " 5" and "+5" are none.
bool whole_number(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high && text == QString::number(value);
}

using Rule = std::function<bool(const QString &)>;

const QStringList &all_colours()
{
    static const QStringList colours {QStringLiteral("OFF"), QStringLiteral("BLUE"),
        QStringLiteral("RED"), QStringLiteral("MAGENTA"), QStringLiteral("GREEN"),
        QStringLiteral("CYAN"), QStringLiteral("YELLOW"), QStringLiteral("WHITE")};
    return colours;
}

Rule from_to(int low, int high)
{
    return [=](const QString &t) { return whole_number(t, low, high); };
}

Rule words(const QStringList &list)
{
    return [=](const QString &t) { return list.contains(t); };
}

// The fields of a set command that the scanner judges: each blank (the value stays as it is) or
// in its form.
bool fields_ok(const QStringList &f, std::initializer_list<std::pair<int, Rule>> rules)
{
    return std::all_of(rules.begin(), rules.end(), [&f](const std::pair<int, Rule> &rule) {
        const QString value = f.value(rule.first);
        return value.isEmpty() || rule.second(value);
    });
}

// A value the set command gives for a field of the system's type; a blank, or a field of other
// types, leaves it as it is.
void keep_for(QString &member, const QString &value, const QStringList &types, const QString &type)
{
    if (types.contains(type) && !value.isEmpty())
        member = value;
}

// The scanner's own rules for a field; an empty field keeps the slot's value.
bool key_ok(const QString &key, int high)
{
    return key.isEmpty() || key == QLatin1String(".") || whole_number(key, 0, high);
}

// A name (alpha tag): at most 16 characters, none a control character; a comma would end it.
bool name_ok(const QString &name)
{
    return name.size() <= 16 && std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 32 || c.unicode() == 127;
    });
}

bool range_ok(const QString &range)
{
    return range.isEmpty() || whole_number(range, 1, 250);
}

bool position_ok(const QString &position, int digits, const char *hemispheres)
{
    if (position.isEmpty())
        return true;
    if (position.size() != digits + 1
        || !QByteArray(hemispheres).contains(position.back().toLatin1()))
        return false;
    for (int i = 0; i < digits; ++i) {
        if (!position.at(i).isDigit())
            return false;
    }
    return true;
}

// A field that is empty (the slot keeps its value) or a whole number low..high.
bool empty_or(const QString &field, int low, int high)
{
    return field.isEmpty() || whole_number(field, low, high);
}

bool tag_ok(const QString &tag)
{
    return tag.isEmpty() || tag == QLatin1String("NONE") || whole_number(tag, 0, 999);
}

bool nac_ok(const QString &nac)
{
    bool ok = false;
    const int value = nac.toInt(&ok, 16);
    return nac.isEmpty() || nac == QLatin1String("SRCH") || (ok && value >= 0 && value <= 0xFFF);
}

// A channel's NAC field: a P25 NAC, and on the P2 models a digital code as its hexadecimal
// number: colour code 1000..100F, RAN 2000..203F, IDAS area 3000..3001.
bool channel_nac_ok(const QString &nac, bool p2)
{
    if (nac_ok(nac))
        return true;
    bool ok = false;
    const int value = nac.toInt(&ok, 16);
    return p2 && ok && nac.size() == 4
        && ((value >= 0x1000 && value <= 0x100F) || (value >= 0x2000 && value <= 0x203F)
            || (value >= 0x3000 && value <= 0x3001));
}

// A hexadecimal value as the scanner writes it: upper-case digits without leading zeros, at most
// seven, "0" or a value low..high.
bool hex_or_zero(const QString &text, qulonglong low, qulonglong high)
{
    const bool digits =
        !text.isEmpty() && text.size() <= 7 && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        });
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 16);
    return digits && ok && (text == QLatin1String("0") || !text.startsWith(QLatin1Char('0')))
        && (value == 0 || (value >= low && value <= high));
}

void keep(QString &member, const QString &value)
{
    if (!value.isEmpty())
        member = value;
}

} // namespace

bool FakeMemory::erase_system(int index)
{
    const auto before = systems.size();
    std::erase_if(systems, [index](const FakeSystem &s) { return s.index == index; });
    return systems.size() != before;
}

void FakeMemory::add_upload_commands(QHash<QString, Command> &commands,
    std::function<bool()> allowed, std::function<QString()> model)
{
    const QString ok_word = QStringLiteral(",OK");
    // A creation answers the new index; an unknown parent is refused.
    auto create = [this, allowed](
                      const QString &name, std::function<bool(const QStringList &, int)> add) {
        return [this, name, allowed, add](const QStringList &fields) -> QString {
            if (!allowed())
                return name + QStringLiteral(",NG");
            if (entry_limit > 0 && entry_count() >= entry_limit)
                return name + QStringLiteral(",-1");
            const int index = free_index();
            return add(fields, index) ? name + QLatin1Char(',') + QString::number(index)
                                      : QStringLiteral("ERR");
        };
    };
    commands.insert(QStringLiteral("CSY"),
        create(QStringLiteral("CSY"), [this](const QStringList &f, int index) {
            static const QStringList types = {QStringLiteral("CNV"), QStringLiteral("MOT"),
                QStringLiteral("EDC"), QStringLiteral("EDS"), QStringLiteral("LTR"),
                QStringLiteral("P25S"), QStringLiteral("P25F"), QStringLiteral("TRBO"),
                QStringLiteral("DMR"), QStringLiteral("NXDN"), QStringLiteral("NOFT")};
            if (!types.contains(f.value(1)))
                return false;
            FakeSystem system;
            system.index = index;
            system.type = f.value(1);
            systems.push_back(system);
            return true;
        }));
    commands.insert(QStringLiteral("AST"),
        create(QStringLiteral("AST"), [this](const QStringList &f, int index) {
            FakeSystem *s = find_system(f.value(1).toInt());
            if (!s || s->conventional())
                return false;
            FakeSite site;
            site.index = index;
            s->sites.push_back(site);
            return true;
        }));
    for (const QString &name : {QStringLiteral("AGC"), QStringLiteral("AGT")}) {
        const bool conventional = name == QLatin1String("AGC");
        commands.insert(name, create(name, [this, conventional](const QStringList &f, int index) {
            FakeSystem *s = find_system(f.value(1).toInt());
            if (!s || s->conventional() != conventional)
                return false;
            FakeGroup group;
            group.index = index;
            s->groups.push_back(group);
            return true;
        }));
    }
    commands.insert(QStringLiteral("ACC"),
        create(QStringLiteral("ACC"), [this](const QStringList &f, int index) {
            // A channel slot in a conventional group, or a trunk frequency slot in a site.
            const int parent = f.value(1).toInt();
            FakeSystem *s = nullptr;
            if (FakeGroup *g = find_group(parent, &s); g && s->conventional()) {
                FakeChannel channel;
                channel.index = index;
                g->channels.push_back(channel);
                return true;
            }
            if (FakeSite *site = find_site(parent)) {
                FakeTrunkFrequency frequency;
                frequency.index = index;
                site->frequencies.push_back(frequency);
                return true;
            }
            return false;
        }));
    commands.insert(QStringLiteral("ACT"),
        create(QStringLiteral("ACT"), [this](const QStringList &f, int index) {
            FakeSystem *s = nullptr;
            FakeGroup *g = find_group(f.value(1).toInt(), &s);
            if (!g || s->conventional())
                return false;
            FakeTalkgroup talkgroup;
            talkgroup.index = index;
            g->talkgroups.push_back(talkgroup);
            return true;
        }));
    commands.insert(QStringLiteral("DSY"), [this, allowed](const QStringList &f) -> QString {
        if (!allowed())
            return QStringLiteral("DSY,NG");
        return erase_system(f.value(1).toInt()) ? QStringLiteral("DSY,OK") : QStringLiteral("ERR");
    });

    // A write shares its name with a query: with more than the index it sets the object.
    auto write = [this, allowed, &commands, ok_word](
                     const QString &name, std::function<bool(const QStringList &)> set) {
        const Command query = commands.value(name);
        commands.insert(
            name, [name, allowed, query, set, ok_word](const QStringList &f) -> QString {
                if (f.size() <= 2 && query)
                    return query(f);
                if (!allowed())
                    return name + QStringLiteral(",NG");
                return set(f) ? name + ok_word : QStringLiteral("ERR");
            });
    };
    write(QStringLiteral("SIN"), [this](const QStringList &f) {
        FakeSystem *s = find_system(f.value(1).toInt());
        static const QStringList delays = {QStringLiteral("-10"), QStringLiteral("-5"),
            QStringLiteral("-2"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("30")};
        if (!s || f.size() != 23 || !name_ok(f[2]) || !key_ok(f[3], 99) || !empty_or(f[4], 0, 255)
            || !empty_or(f[5], 0, 1) || !(f[6].isEmpty() || delays.contains(f[6]))
            || !empty_or(f[7], 0, 1) || !key_ok(f[12], 9) || !empty_or(f[13], 0, 2)
            || !tag_ok(f[19]) || !empty_or(f[20], 0, 1) || !empty_or(f[21], 0, 1)
            || !empty_or(f[22], 0, 1000))
            return false;
        keep(s->name, f[2]);
        keep(s->quick_key, f[3]);
        keep(s->hold_time, f[4]);
        keep(s->lockout, f[5]);
        keep(s->delay_time, f[6]);
        keep(s->protect, f[7]);
        keep(s->startup_key, f[12]);
        keep(s->record, f[13]);
        keep(s->number_tag, f[19]);
        keep(s->agc_analog, f[20]);
        keep(s->agc_digital, f[21]);
        keep(s->p25_wait, f[22]);
        return true;
    });
    write(QStringLiteral("TRN"), [this, model](const QStringList &f) {
        FakeSystem *s = find_system(f.value(1).toInt());
        if (!s || s->conventional() || f.size() != 27)
            return false;
        const bool p25 = !QStringList {QStringLiteral("BC346XT"), QStringLiteral("BCT15X"),
            QStringLiteral("BCT15XT")}
                              .contains(model());
        const bool motorola = motorola_types().contains(s->type);
        const Rule nothing = [](const QString &) { return true; };
        const Rule fleet_blocks = [](const QString &t) {
            return t.size() == 8 && std::all_of(t.begin(), t.end(), [](QChar c) {
                return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('E'));
            });
        };
        if (!fields_ok(f,
                {{2, from_to(0, 1)}, {3, from_to(0, 1)},
                    {4, motorola ? from_to(0, p25 ? 2 : 1) : nothing}, {5, from_to(0, 1)},
                    {8, from_to(0, 9)}, {9, from_to(0, 15)},
                    {10, motorola ? from_to(0, 16) : nothing},
                    {11, motorola ? fleet_blocks : nothing}, {22, from_to(0, 1)},
                    {23, words(all_colours())}, {24, from_to(0, 2)}, {25, nac_ok},
                    {26, from_to(0, 1)}}))
            return false;
        FakeTrunk &t = s->trunk;
        keep(t.id_search, f[2]);
        keep(t.status_bit, f[3]);
        keep_for(t.end_code, f[4], motorola_types(), s->type);
        keep(t.edacs_id_format, f[5]);
        keep(t.alert_tone, f[8]);
        keep(t.alert_level, f[9]);
        keep_for(t.fleet_map, f[10], motorola_types(), s->type);
        keep_for(t.custom_fleet_map, f[11], motorola_types(), s->type);
        keep(t.p25_id_format, f[22]);
        keep(t.alert_color, f[23]);
        keep(t.alert_pattern, f[24]);
        keep(t.p25_nac, f[25]);
        keep(t.priority_id_scan, f[26]);
        return true;
    });
    write(QStringLiteral("SIF"), [this](const QStringList &f) {
        FakeSite *site = find_site(f.value(1).toInt());
        if (!site || f.size() != 21 || !name_ok(f[2]) || !key_ok(f[3], 99) || !key_ok(f[11], 9)
            || !position_ok(f[12], 8, "NS") || !position_ok(f[13], 9, "EW") || !range_ok(f[14])
            || !fields_ok(f,
                {{4, from_to(0, 255)}, {5, from_to(0, 1)},
                    {6,
                        words(
                            {QStringLiteral("AUTO"), QStringLiteral("FM"), QStringLiteral("NFM")})},
                    {7, from_to(0, 1)}, {8, from_to(0, 1)}, {15, from_to(0, 1)},
                    {18, words({QStringLiteral("WIDE"), QStringLiteral("NARROW")})},
                    {19, from_to(0, 1000)}}))
            return false;
        keep(site->name, f[2]);
        keep(site->quick_key, f[3]);
        keep(site->hold_time, f[4]);
        keep(site->lockout, f[5]);
        keep(site->modulation, f[6]);
        keep(site->attenuator, f[7]);
        keep(site->control_only, f[8]);
        keep(site->startup_key, f[11]);
        keep(site->latitude, f[12]);
        keep(site->longitude, f[13]);
        keep(site->range, f[14]);
        keep(site->gps_enable, f[15]);
        keep(site->band_type, f[17]);
        keep(site->edacs_type, f[18]);
        keep(site->p25_wait, f[19]);
        return true;
    });
    write(QStringLiteral("TFQ"), [this](const QStringList &f) {
        FakeTrunkFrequency *frequency = find_frequency(f.value(1).toInt());
        if (!frequency || f.size() < 9 || f.size() > 10 || f[2].size() != 8
            || !fields_ok(f,
                {{3, from_to(0, 4094)}, {4, from_to(0, 1)}, {6, tag_ok}, {7, from_to(-3, 3)},
                    {9, [](const QString &t) {
                         return t == QLatin1String("SRCH") || whole_number(t, 0, 65535);
                     }}}))
            return false;
        keep(frequency->frequency, f[2]);
        keep(frequency->lcn, f[3]);
        keep(frequency->lockout, f[4]);
        keep(frequency->number_tag, f[6]);
        keep(frequency->volume_offset, f[7]);
        keep(frequency->code, f.value(9));
        return true;
    });
    // A Motorola band plan: six rows of lower and upper limit, step and offset.
    const auto set_rows = [this](const QStringList &f) {
        FakeSite *site = find_site(f.value(1).toInt());
        if (!site || f.size() != 26)
            return false;
        for (int r = 0; r < 6; ++r) {
            FakeBandRow &row = site->band_plan[r];
            row.lower = f[4 * r + 2].isEmpty() ? QStringLiteral("00000000") : f[4 * r + 2];
            row.upper = f[4 * r + 3].isEmpty() ? QStringLiteral("00000000") : f[4 * r + 3];
            if (!whole_number(f[4 * r + 4], 1, 10000))
                return false;
            row.step = f[4 * r + 4];
            row.offset = f[4 * r + 5];
        }
        return true;
    };
    write(QStringLiteral("MCP"), set_rows);
    write(QStringLiteral("MBP"), set_rows);
    // A P25 band plan: sixteen pairs of base frequency (hexadecimal 5 Hz units, 25 to 1300 MHz)
    // and spacing (hexadecimal 125 Hz units, 0.125 to 128 kHz), each 0 for a pair without data.
    write(QStringLiteral("ABP"), [this](const QStringList &f) {
        FakeSite *site = find_site(f.value(1).toInt());
        if (!site || f.size() != 34)
            return false;
        for (int i = 2; i < 34; ++i) {
            const bool base = i % 2 == 0;
            if (!f[i].isEmpty()
                && !hex_or_zero(f[i], base ? 0x4C4B40 : 1, base ? 0xF7F4900 : 0x400))
                return false;
        }
        for (int b = 0; b < 16; ++b) {
            keep(site->p25_plan[b].base, f[2 * b + 2]);
            keep(site->p25_plan[b].spacing, f[2 * b + 3]);
        }
        return true;
    });
    write(QStringLiteral("GIN"), [this](const QStringList &f) {
        FakeGroup *g = find_group(f.value(1).toInt());
        if (!g || f.size() != 9 || !name_ok(f[2]) || !key_ok(f[3], 9) || !empty_or(f[4], 0, 1)
            || !position_ok(f[5], 8, "NS") || !position_ok(f[6], 9, "EW") || !range_ok(f[7])
            || !fields_ok(f, {{8, from_to(0, 1)}}))
            return false;
        keep(g->name, f[2]);
        keep(g->quick_key, f[3]);
        keep(g->lockout, f[4]);
        keep(g->latitude, f[5]);
        keep(g->longitude, f[6]);
        keep(g->range, f[7]);
        keep(g->gps_enable, f[8]);
        return true;
    });
    // The alert, flag and audio fields channels and talkgroups share, at their places.
    const auto entry_ok = [model](const QStringList &f, int flags, int tone, int level, int audio,
                              int tag, int colour, int pattern, int volume) {
        const QString m = model();
        const bool p2 = m == QLatin1String("BCD996P2") || m == QLatin1String("BCD325P2");
        const bool numbered = m == QLatin1String("BC346XT") || m == QLatin1String("BCT15X");
        for (int i = flags; i < tone; ++i) {
            if (!fields_ok(f, {{i, from_to(0, 1)}}))
                return false;
        }
        return fields_ok(f,
            {{tone, from_to(0, 9)}, {level, from_to(0, 15)}, {audio, from_to(0, 2)}, {tag, tag_ok},
                {colour,
                    words(p2 ? QStringList {QStringLiteral("OFF"), QStringLiteral("RED")}
                             : all_colours())},
                {pattern, from_to(0, numbered ? 3 : 2)}, {volume, from_to(-3, 3)}});
    };
    write(QStringLiteral("CIN"), [this, entry_ok, model](const QStringList &f) {
        FakeChannel *c = find_channel(f.value(1).toInt());
        const bool p2 =
            model() == QLatin1String("BCD996P2") || model() == QLatin1String("BCD325P2");
        const int last_dcs = p2 ? 239 : 231;
        const Rule tone_code = [last_dcs](const QString &t) {
            return whole_number(t, 0, 0) || whole_number(t, 64, 113)
                || whole_number(t, 127, last_dcs);
        };
        if (!c || f.size() != 19 || !name_ok(f[2]) || f[3].size() != 8
            || !entry_ok(f, 6, 10, 11, 13, 15, 16, 17, 18) || !channel_nac_ok(f[14], p2)
            || !fields_ok(f,
                {{4,
                     words({QStringLiteral("AUTO"), QStringLiteral("AM"), QStringLiteral("FM"),
                         QStringLiteral("NFM"), QStringLiteral("WFM"), QStringLiteral("FMB")})},
                    {5, tone_code}, {12, from_to(0, 1)}}))
            return false;
        keep(c->name, f[2]);
        keep(c->frequency, f[3]);
        keep(c->mode, f[4]);
        keep(c->tone_code, f[5]);
        keep(c->tone_lockout, f[6]);
        keep(c->lockout, f[7]);
        keep(c->priority, f[8]);
        keep(c->attenuator, f[9]);
        keep(c->alert_tone, f[10]);
        keep(c->alert_level, f[11]);
        keep(c->audio_type, f[13]);
        keep(c->p25nac, f[14]);
        keep(c->number_tag, f[15]);
        keep(c->alert_color, f[16]);
        keep(c->alert_pattern, f[17]);
        keep(c->volume_offset, f[18]);
        return true;
    });
    write(QStringLiteral("TIN"), [this, entry_ok](const QStringList &f) {
        FakeTalkgroup *t = find_talkgroup(f.value(1).toInt());
        if (!t || f.size() < 14 || !name_ok(f[2]) || f.size() > 15 || f[3].trimmed().isEmpty()
            || !entry_ok(f, 4, 6, 7, 9, 10, 11, 12, 13)
            || !fields_ok(f,
                {{8, from_to(0, 1)},
                    {14,
                        words({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("ANY")})}}))
            return false;
        keep(t->name, f[2]);
        keep(t->tgid, f[3]);
        keep(t->lockout, f[4]);
        keep(t->priority, f[5]);
        keep(t->alert_tone, f[6]);
        keep(t->alert_level, f[7]);
        keep(t->record, f[8]);
        keep(t->audio_type, f[9]);
        keep(t->number_tag, f[10]);
        keep(t->alert_color, f[11]);
        keep(t->alert_pattern, f[12]);
        keep(t->volume_offset, f[13]);
        keep(t->tslot, f.value(14));
        return true;
    });
    write(QStringLiteral("QGL"), [this](const QStringList &f) {
        FakeSystem *s = find_system(f.value(1).toInt());
        if (!s || f.size() != 3 || f[2].size() != 10)
            return false;
        s->group_quick_keys = f[2];
        return true;
    });
    // "QSL" has no index: its set form is ten fields of ten keys.
    const Command qsl_query = commands.value(QStringLiteral("QSL"));
    commands.insert(
        QStringLiteral("QSL"), [this, allowed, qsl_query](const QStringList &f) -> QString {
            if (f.size() <= 1 && qsl_query)
                return qsl_query(f);
            if (!allowed())
                return QStringLiteral("QSL,NG");
            if (f.size() != 11)
                return QStringLiteral("ERR");
            system_quick_keys = f.mid(1);
            return QStringLiteral("QSL,OK");
        });
}

} // namespace test
