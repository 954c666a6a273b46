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
    QStringList fields {t.id_search, t.status_bit, t.end_code, t.edacs_id_format, rsv(), rsv(),
        t.alert_tone, t.alert_level, t.fleet_map, t.custom_fleet_map};
    for (int i = 0; i < 10; ++i)
        fields << rsv();
    fields << n(head_of(s->groups)) << n(tail_of(s->groups)) << n(-1) << n(-1) << t.p25_id_format
           << t.alert_color << t.alert_pattern << t.p25_nac << t.priority_id_scan;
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
    return join(QStringLiteral("SIF"),
        {s->type, site->name, site->quick_key, site->hold_time, site->lockout, site->modulation,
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
    for (const QString &name :
        {QStringLiteral("MCP"), QStringLiteral("MBP"), QStringLiteral("ABP")})
        commands.insert(
            name, query(name, [this, name](int i) { return band_plan_answer(name, i); }));
    commands.insert(QStringLiteral("QSL"), [this, allowed](const QStringList &fields) -> QString {
        if (!allowed())
            return QStringLiteral("QSL,NG");
        return fields.size() == 1 ? qsl_answer() : err;
    });
}

} // namespace test
