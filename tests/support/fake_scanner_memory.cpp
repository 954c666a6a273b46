/*
 * Holds the fake scanner's programmed memory and answers the commands that read and change it.
 * Objects are nested, with sites and groups in systems and their entries below them, and are found
 * by index with a linear search. Queries look up an object, work out its chain links from its
 * place in the vector, and leave the rest of the line to the field tables. add_query_commands()
 * fills a table of handlers, and add_upload_commands() adds creation and deletion and wraps the
 * queries with their write forms, so it has to run second.
 */
#include "support/fake_scanner_memory.h"

#include "support/fake_scanner_fields.h"

#include <algorithm>
#include <optional>

namespace test {

namespace {

// Answered without the command's name, unlike ",OK" and ",NG", which follow the name.
const QString err = QStringLiteral("ERR");

// Head, tail, reverse and forward index of position i of a chain of objects with an `index`.
template<typename T>
int head_of(const std::vector<T> &items)
{
    // -1 stands for "none" in the chain links, here for an empty list.
    return items.empty() ? -1 : items.front().index;
}

template<typename T>
int tail_of(const std::vector<T> &items)
{
    return items.empty() ? -1 : items.back().index;
}

// The item must be a reference into this very vector, not a copy, because its position comes from
// pointer subtraction.
template<typename T>
int reverse_of(const std::vector<T> &items, const T &item)
{
    const auto at = size_t(&item - items.data());
    return at == 0 ? -1 : items[at - 1].index;
}

template<typename T>
int forward_of(const std::vector<T> &items, const T &item)
{
    // For objects with the indexes 4, 9 and 12, item 9 has reverse 4 and forward 12, while item 12
    // has forward -1.
    const auto at = size_t(&item - items.data());
    return at + 1 >= items.size() ? -1 : items[at + 1].index;
}

// Returns a pointer into the vector, or null. Adding to or erasing from that vector can invalidate
// it, so callers look an object up anew for each command.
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

QString join(const QString &name, const QStringList &fields)
{
    return name + QLatin1Char(',') + fields.join(QLatin1Char(','));
}

// The index a query names: field 1, a plain number (the scanner takes no blanks).
bool query_index(const QStringList &fields, int *index)
{
    // The comparison with the trimmed text is needed because toInt() would accept surrounding
    // spaces.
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
    // The owner is written only on a match and may be null when the caller does not need it.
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
    // The owner reported is the middle object, the site or group, not the system. A caller that
    // needs the system looks it up with the owner's index.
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

// Gives the site that holds the frequency; callers then use find_site() to reach the system.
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

// Systems, sites, groups and their entries share one range of indexes, so the highest of all of
// them is taken and one added. Gaps are not filled, but the number of a deleted object can come
// back if it was the highest. An empty memory gives 1, so 0 is never handed out.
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

// Counts what takes up an entry: channels, talkgroups and trunk frequencies. Systems, sites and
// groups do not count. The result is measured against the model's limit when an entry is created.
int FakeMemory::entry_count() const
{
    int count = 0;
    for (const FakeSystem &system : systems) {
        for (const FakeGroup &group : system.groups)
            count += int(group.channels.size() + group.talkgroups.size());
        for (const FakeSite &site : system.sites)
            count += int(site.frequencies.size());
    }
    return count;
}

// Starts from the struct's defaults with all colours and changes what differs for the named model.
// A name that matches no branch keeps those defaults.
FakeModelForms FakeModelForms::of(const QString &model)
{
    static const QStringList all_colours {QStringLiteral("OFF"), QStringLiteral("BLUE"),
        QStringLiteral("RED"), QStringLiteral("MAGENTA"), QStringLiteral("GREEN"),
        QStringLiteral("CYAN"), QStringLiteral("YELLOW"), QStringLiteral("WHITE")};
    FakeModelForms forms;
    forms.colours = all_colours;
    if (model == QLatin1String("BCD325P2") || model == QLatin1String("BCD996P2")) {
        forms.p2 = true;
        // The shorter list narrows what a set accepts, as the tables use it as the word list for
        // alert colours.
        forms.colours = {QStringLiteral("OFF"), QStringLiteral("RED")};
        forms.last_tone = 239;
    } else if (model == QLatin1String("BC346XT") || model == QLatin1String("BCT15X")) {
        forms.p25 = false;
        // With no colours the alert colour stops applying: it is answered blank and ignored in a
        // set.
        forms.colours.clear();
        forms.last_pattern = 3;
        forms.entries = 9000;
    } else if (model == QLatin1String("BCT15XT")) {
        // Not documented: taken as a model of the series without P25, with the others' alert
        // colours and patterns.
        forms.p25 = false;
        forms.entries = 9000;
    }
    return forms;
}

// Five types go with any model, the P25 types need P25, and the remaining ones need a P2 model.
// CSY refuses a type that fails here.
bool FakeModelForms::takes_type(const QString &type) const
{
    static const QStringList common {QStringLiteral("CNV"), QStringLiteral("MOT"),
        QStringLiteral("EDC"), QStringLiteral("EDS"), QStringLiteral("LTR")};
    if (common.contains(type))
        return true;
    if (type == QLatin1String("P25S") || type == QLatin1String("P25F"))
        return p25;
    // NXDN is not documented for these models: the P2 models keep taking it, as the program
    // meets it there, with none of the fields that belong to named types.
    return p2
        && (type == QLatin1String("TRBO") || type == QLatin1String("DMR")
            || type == QLatin1String("NXDN") || type == QLatin1String("NOFT"));
}

namespace {

// A copy of the present state, made for each command, so a change of model or protection shows in
// the next answer.
FakeRecordContext context_of(const FakeMemory &memory, const FakeSystem &system)
{
    return {FakeModelForms::of(memory.model), system.type, system.is_protected()};
}

// A chain position's links: reverse, forward.
template<typename T>
QStringList chain(const std::vector<T> &items, const T &item)
{
    // The item must lie in the vector itself, as reverse_of() and forward_of() require. The first
    // item has -1 as its reverse link, the last as its forward link.
    return {n(reverse_of(items, item)), n(forward_of(items, item))};
}

QString answer_of(const QString &name, const QStringList &fields)
{
    return join(name, fields);
}

// Refused leaves the switch and shares the plain error below, which carries no name.
QString set_answer(const QString &name, FakeSetResult result)
{
    switch (result) {
    case FakeSetResult::Stored:
        return name + QStringLiteral(",OK");
    case FakeSetResult::NotAllowed:
        return name + QStringLiteral(",NG");
    case FakeSetResult::Refused:
        break;
    }
    return err;
}

} // namespace

// Gives five links after the name: the neighbours, the head and tail of the level below, and the
// position.
QString FakeMemory::sin_answer(int index) const
{
    // The finders are not const because the write commands change what they return; here the
    // result is only read.
    auto &self = const_cast<FakeMemory &>(*this);
    const FakeSystem *s = self.find_system(index);
    if (!s)
        return err;
    const bool conventional = s->conventional();
    // A conventional system points to its groups, any other to its sites. The groups of a trunked
    // system are reached through "TRN".
    const int head = conventional ? head_of(s->groups) : head_of(s->sites);
    const int tail = conventional ? tail_of(s->groups) : tail_of(s->sites);
    // The pointer lies in the systems vector, so the difference is its position; the answer counts
    // from 1.
    const auto at = size_t(s - systems.data());
    return answer_of(QStringLiteral("SIN"),
        system_fields(*s, context_of(*this, *s),
            chain(systems, *s) + QStringList {n(head), n(tail), n(int(at) + 1)}));
}

// The trunk record is part of the system and has no index of its own, so the query takes the
// system's index.
QString FakeMemory::trn_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    const FakeSystem *s = self.find_system(index);
    if (!s)
        return err;
    // The lockout list's links: the fake keeps its locked-out IDs apart ("GLI").
    return answer_of(QStringLiteral("TRN"),
        trunk_fields(s->trunk, context_of(*this, *s),
            {n(head_of(s->groups)), n(tail_of(s->groups)), n(-1), n(-1)}));
}

// Answers the stored keys for a protected system too, whereas the write form refuses them.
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

// The lookup also yields the system, which supplies the context and the chain the site stands in.
QString FakeMemory::sif_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeSystem *s = nullptr;
    const FakeSite *site = self.find_site(index, &s);
    if (!site)
        return err;
    // The site was found in s->sites, which makes the subtraction valid.
    const auto at = size_t(site - s->sites.data());
    return answer_of(QStringLiteral("SIF"),
        site_fields(*site, context_of(*this, *s),
            chain(s->sites, *site)
                + QStringList {n(s->index), n(head_of(site->frequencies)),
                    n(tail_of(site->frequencies)), n(int(at) + 1)}));
}

QString FakeMemory::tfq_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeSite *site = nullptr;
    const FakeTrunkFrequency *f = self.find_frequency(index, &site);
    if (!f)
        return err;
    // A second lookup is needed because find_frequency() reports the site and not the system. It
    // cannot fail here, as the site was just found inside one.
    FakeSystem *s = nullptr;
    self.find_site(site->index, &s);
    return answer_of(QStringLiteral("TFQ"),
        frequency_fields(*f, context_of(*this, *s),
            chain(site->frequencies, *f) + QStringList {n(s->index), n(site->index)}));
}

// The command's name is passed in and only heads the answer; the rows do not depend on it.
QString FakeMemory::band_plan_answer(const QString &command, int site_index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeSystem *s = nullptr;
    const FakeSite *site = self.find_site(site_index, &s);
    if (!site)
        return err;
    return answer_of(command, band_rows_fields(*site, context_of(*this, *s)));
}

QString FakeMemory::p25_plan_answer(int site_index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeSystem *s = nullptr;
    const FakeSite *site = self.find_site(site_index, &s);
    if (!site)
        return err;
    return answer_of(QStringLiteral("ABP"), p25_plan_fields(*site, context_of(*this, *s)));
}

// The letter comes first in the list because group_table() takes it as its first given value. "C"
// goes with channels, "T" with talkgroups.
QString FakeMemory::gin_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeSystem *s = nullptr;
    const FakeGroup *g = self.find_group(index, &s);
    if (!g)
        return err;
    const bool conventional = s->conventional();
    // Reads the list that belongs to the system's kind: ACC fills the channels of conventional
    // groups, ACT the talkgroups of the others.
    const int head = conventional ? head_of(g->channels) : head_of(g->talkgroups);
    const int tail = conventional ? tail_of(g->channels) : tail_of(g->talkgroups);
    const auto at = size_t(g - s->groups.data());
    return answer_of(QStringLiteral("GIN"),
        group_fields(*g, context_of(*this, *s),
            QStringList {conventional ? QStringLiteral("C") : QStringLiteral("T")}
                + chain(s->groups, *g)
                + QStringList {n(s->index), n(head), n(tail), n(int(at) + 1)}));
}

QString FakeMemory::cin_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeGroup *g = nullptr;
    const FakeChannel *c = self.find_channel(index, &g);
    if (!c)
        return err;
    // The channel's owner is its group; the group's index then leads to the system, whose type and
    // protection the fields depend on.
    FakeSystem *s = nullptr;
    self.find_group(g->index, &s);
    return answer_of(QStringLiteral("CIN"),
        channel_fields(*c, context_of(*this, *s),
            chain(g->channels, *c) + QStringList {n(s->index), n(g->index)}));
}

QString FakeMemory::tin_answer(int index) const
{
    auto &self = const_cast<FakeMemory &>(*this);
    FakeGroup *g = nullptr;
    const FakeTalkgroup *t = self.find_talkgroup(index, &g);
    if (!t)
        return err;
    FakeSystem *s = nullptr;
    self.find_group(g->index, &s);
    // The links are the two neighbours in the group, then the system and the group, four in all as
    // talkgroup_table() expects.
    return answer_of(QStringLiteral("TIN"),
        talkgroup_fields(*t, context_of(*this, *s),
            chain(g->talkgroups, *t) + QStringList {n(s->index), n(g->index)}));
}

// The handlers keep a pointer to this memory, so it must stay in place for as long as the table is
// used. allowed is asked at each command, not at registration, and may change its answer in
// between.
void FakeMemory::add_query_commands(
    QHash<QString, Command> &commands, std::function<bool()> allowed)
{
    // Wraps an answer by index with the checks common to the queries. Permission comes first, so a
    // malformed query gives NG while commands are not allowed and ERR otherwise.
    auto query = [allowed](const QString &name, std::function<QString(int)> answer) {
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
        query(QStringLiteral("TIN"), [this](int i) { return tin_answer(i); }));
    // "MCP" alone: no document gives another command of a Motorola band plan ("MBP" is
    // answered ERR, as any unknown command).
    commands.insert(QStringLiteral("MCP"), query(QStringLiteral("MCP"), [this](int i) {
        return band_plan_answer(QStringLiteral("MCP"), i);
    }));
    commands.insert(QStringLiteral("ABP"),
        query(QStringLiteral("ABP"), [this](int i) { return p25_plan_answer(i); }));
    // Has no index, so it cannot use the wrapper: the name must stand alone.
    commands.insert(QStringLiteral("QSL"), [this, allowed](const QStringList &fields) -> QString {
        if (!allowed())
            return QStringLiteral("QSL,NG");
        return fields.size() == 1 ? qsl_answer() : err;
    });
    // Lists one ID per call, with the place kept in the system. With two IDs the calls give the
    // first, the second, -1, and then the first again.
    commands.insert(QStringLiteral("GLI"), query(QStringLiteral("GLI"), [this](int i) -> QString {
        FakeSystem *s = find_system(i);
        if (!s)
            return err;
        // A protected system lists no IDs.
        if (s->is_protected() || s->lockout_cursor >= s->lockout_ids.size()) {
            // Reaching the end rewinds, so the next call starts a new listing. An empty list gives
            // -1 at once.
            s->lockout_cursor = 0;
            return QStringLiteral("GLI,-1");
        }
        return QStringLiteral("GLI,") + s->lockout_ids.at(s->lockout_cursor++);
    }));
}

// ---- creation, deletion and the write commands of an upload ---------------------------------

bool FakeMemory::erase_system(int index)
{
    // Compares the sizes to learn whether a system went. Its sites, groups and entries are held
    // inside it and go with it. Pointers to other systems may be invalid afterwards.
    const auto before = systems.size();
    std::erase_if(systems, [index](const FakeSystem &s) { return s.index == index; });
    return systems.size() != before;
}

namespace {

// What a creation makes of its line: the new object made, refused, not allowed, or no room.
enum class Made { Made, Refused, NotAllowed, Full };

// Counts over all systems, as one of the two limits on new sites is for the whole memory.
int site_count(const std::vector<FakeSystem> &systems)
{
    int count = 0;
    for (const FakeSystem &s : systems)
        count += int(s.sites.size());
    return count;
}

} // namespace

// Call it after add_query_commands(): the write forms pick up the query handlers already in the
// table, and without them a line with just an index would be treated as a write.
void FakeMemory::add_upload_commands(
    QHash<QString, Command> &commands, std::function<bool()> allowed)
{
    // A creation answers the new index; "-1" when the memory has no room.
    auto create = [this, allowed](
                      const QString &name, std::function<Made(const QStringList &, int)> add) {
        return [this, name, allowed, add](const QStringList &fields) -> QString {
            if (!allowed())
                return name + QStringLiteral(",NG");
            // Taken before the new object exists, since free_index() looks at the objects present.
            // If the creation fails the number is simply not used.
            const int index = free_index();
            switch (add(fields, index)) {
            case Made::Made:
                return name + QLatin1Char(',') + QString::number(index);
            case Made::Full:
                return name + QStringLiteral(",-1");
            case Made::NotAllowed:
                return name + QStringLiteral(",NG");
            case Made::Refused:
                break;
            }
            return err;
        };
    };
    // A positive entry_limit overrides the model's own limit, which allows a small memory to be
    // filled quickly. Both are read at each creation.
    const auto entries_full = [this] {
        const int room = entry_limit > 0 ? entry_limit : FakeModelForms::of(model).entries;
        return entry_count() >= room;
    };
    // The protect field is required: "CSY,type,protect".
    commands.insert(QStringLiteral("CSY"),
        create(QStringLiteral("CSY"), [this](const QStringList &f, int index) {
            // The form is judged before the room, so a malformed line gives ERR even when 500
            // systems exist.
            if (f.size() != 3 || !FakeModelForms::of(model).takes_type(f[1])
                || !fake_whole_number(f[2], 0, 1))
                return Made::Refused;
            if (systems.size() >= 500)
                return Made::Full;
            FakeSystem system;
            system.index = index;
            system.type = f[1];
            // Kept as the text "0" or "1", the form in which the "SIN" answer gives it.
            system.protect = f[2];
            systems.push_back(system);
            return Made::Made;
        }));
    commands.insert(QStringLiteral("AST"),
        create(QStringLiteral("AST"), [this](const QStringList &f, int index) {
            // A missing or unreadable index becomes 0, which free_index() never hands out, so such
            // a line finds no object numbered by it.
            FakeSystem *s = find_system(f.value(1).toInt());
            // Sites belong to trunked systems, so a conventional parent is refused before
            // protection or room is looked at.
            if (!s || s->conventional())
                return Made::Refused;
            if (s->is_protected())
                return Made::NotAllowed;
            // Two limits hold together: 1000 sites in the whole memory and 256 in one system.
            if (site_count(systems) >= 1000 || s->sites.size() >= 256)
                return Made::Full;
            FakeSite site;
            site.index = index;
            // May move the system's other sites in memory, so a site pointer obtained earlier must
            // not be used after this.
            s->sites.push_back(site);
            return Made::Made;
        }));
    // The two commands differ only in the kind of system they need: "AGC" a conventional one,
    // "AGT" any other.
    for (const QString &name : {QStringLiteral("AGC"), QStringLiteral("AGT")}) {
        const bool conventional = name == QLatin1String("AGC");
        commands.insert(name, create(name, [this, conventional](const QStringList &f, int index) {
            FakeSystem *s = find_system(f.value(1).toInt());
            if (!s || s->conventional() != conventional)
                return Made::Refused;
            if (s->is_protected())
                return Made::NotAllowed;
            FakeGroup group;
            group.index = index;
            s->groups.push_back(group);
            return Made::Made;
        }));
    }
    commands.insert(QStringLiteral("ACC"),
        create(QStringLiteral("ACC"), [this, entries_full](const QStringList &f, int index) {
            // A channel slot in a conventional group, or a trunk frequency slot in a site.
            const int parent = f.value(1).toInt();
            FakeSystem *s = nullptr;
            FakeGroup *g = find_group(parent, &s);
            // A group of a trunked system takes no channels, so it is dropped as a parent and the
            // index is tried as a site instead.
            if (!g || !s->conventional())
                g = nullptr;
            // This lookup also replaces the system found with a dropped group, so the protection
            // test below looks at the owner of the parent in use.
            FakeSite *site = g ? nullptr : find_site(parent, &s);
            if (!g && !site)
                return Made::Refused;
            if (s->is_protected())
                return Made::NotAllowed;
            // Tested last, so a wrong or protected parent is reported as such even when the memory
            // is full.
            if (entries_full())
                return Made::Full;
            if (g) {
                FakeChannel channel;
                channel.index = index;
                g->channels.push_back(channel);
            } else {
                FakeTrunkFrequency frequency;
                // The new slot has an index and its defaults; a following "TFQ" write fills it in,
                // as "CIN" does for a channel.
                frequency.index = index;
                site->frequencies.push_back(frequency);
            }
            return Made::Made;
        }));
    commands.insert(QStringLiteral("ACT"),
        create(QStringLiteral("ACT"), [this, entries_full](const QStringList &f, int index) {
            FakeSystem *s = nullptr;
            FakeGroup *g = find_group(f.value(1).toInt(), &s);
            // The counterpart of "ACC": talkgroups need a group whose system is not conventional.
            if (!g || s->conventional())
                return Made::Refused;
            if (s->is_protected())
                return Made::NotAllowed;
            if (entries_full())
                return Made::Full;
            FakeTalkgroup talkgroup;
            talkgroup.index = index;
            g->talkgroups.push_back(talkgroup);
            return Made::Made;
        }));
    // A protected system is deleted like any other.
    commands.insert(QStringLiteral("DSY"), [this, allowed](const QStringList &f) -> QString {
        // Permission is the one condition besides the system being there.
        if (!allowed())
            return QStringLiteral("DSY,NG");
        return erase_system(f.value(1).toInt()) ? QStringLiteral("DSY,OK") : QStringLiteral("ERR");
    });

    // A write shares its name with a query: with more than the index it sets the object.
    auto write = [allowed, &commands](const QString &name,
                     std::function<std::optional<FakeSetResult>(const QStringList &)> set) {
        // The handler is copied out before the insert replaces it; the new one calls this copy for
        // lines of at most two fields. A name without a query gives an empty handler, which the
        // test for it below passes over.
        const Command query = commands.value(name);
        commands.insert(name, [name, allowed, query, set](const QStringList &f) -> QString {
            // "SIN" with just an index goes to the query and a longer line to the write. The query
            // makes its own check of permission.
            if (f.size() <= 2 && query)
                return query(f);
            if (!allowed())
                return name + QStringLiteral(",NG");
            // No object with the index: refused.
            return set_answer(name, set(f).value_or(FakeSetResult::Refused));
        });
    };
    // Gives 0 for a missing or unreadable index, which the handlers then treat like any index
    // without an object.
    const auto index_of = [](const QStringList &f) { return f.value(1).toInt(); };
    write(QStringLiteral("SIN"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            // An empty optional means that no object has the index; a found object gives the
            // verdict of its table, which also checks the number of fields.
            FakeSystem *s = find_system(index_of(f));
            if (!s)
                return std::nullopt;
            return set_system(*s, context_of(*this, *s), f);
        });
    write(QStringLiteral("TRN"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            FakeSystem *s = find_system(index_of(f));
            if (!s)
                return std::nullopt;
            // The trunk record has no protection or type of its own, so the context comes from the
            // system around it.
            return set_trunk(s->trunk, context_of(*this, *s), f);
        });
    write(QStringLiteral("SIF"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            FakeSystem *s = nullptr;
            FakeSite *site = find_site(index_of(f), &s);
            if (!site)
                return std::nullopt;
            return set_site(*site, context_of(*this, *s), f);
        });
    write(QStringLiteral("TFQ"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            FakeSite *site = nullptr;
            FakeTrunkFrequency *frequency = find_frequency(index_of(f), &site);
            if (!frequency)
                return std::nullopt;
            // The site leads on to the system, whose type decides which of the frequency's fields
            // apply.
            FakeSystem *s = nullptr;
            find_site(site->index, &s);
            return set_frequency(*frequency, context_of(*this, *s), f);
        });
    // A Motorola custom band plan: values need the site's type CUSTOM first.
    write(QStringLiteral("MCP"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            FakeSystem *s = nullptr;
            FakeSite *site = find_site(index_of(f), &s);
            if (!site)
                return std::nullopt;
            // The last argument asks for a custom plan. An upload has to write "SIF" with "CUSTOM"
            // before the rows, or filled rows are answered NG.
            return set_band_rows(*site, context_of(*this, *s), f, true);
        });
    write(QStringLiteral("ABP"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            FakeSystem *s = nullptr;
            FakeSite *site = find_site(index_of(f), &s);
            if (!site)
                return std::nullopt;
            // Passes no such condition: a P25 plan depends on the model and the system's type
            // alone.
            return set_p25_plan(*site, context_of(*this, *s), f);
        });
    write(QStringLiteral("GIN"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            FakeSystem *s = nullptr;
            FakeGroup *g = find_group(index_of(f), &s);
            if (!g)
                return std::nullopt;
            return set_group(*g, context_of(*this, *s), f);
        });
    write(QStringLiteral("CIN"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            FakeGroup *g = nullptr;
            FakeChannel *c = find_channel(index_of(f), &g);
            if (!c)
                return std::nullopt;
            // Two steps up, as in cin_answer(): from channel to group, then from group to system.
            FakeSystem *s = nullptr;
            find_group(g->index, &s);
            return set_channel(*c, context_of(*this, *s), f);
        });
    write(QStringLiteral("TIN"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            FakeGroup *g = nullptr;
            FakeTalkgroup *t = find_talkgroup(index_of(f), &g);
            if (!t)
                return std::nullopt;
            FakeSystem *s = nullptr;
            find_group(g->index, &s);
            return set_talkgroup(*t, context_of(*this, *s), f);
        });
    // Ten keys, each 0 (not set), 1 (on) or 2 (off).
    write(QStringLiteral("QGL"),
        [this, index_of](const QStringList &f) -> std::optional<FakeSetResult> {
            FakeSystem *s = find_system(index_of(f));
            if (!s)
                return std::nullopt;
            // Tested before the form, in the same order as Table::set(), so a protected system
            // answers NG to a malformed line too. This write has no table and makes its checks
            // itself.
            if (s->is_protected())
                return FakeSetResult::NotAllowed;
            const QString keys = f.value(2);
            // The line is the name, the index and one field of ten characters: "1112220000" sets
            // the first three keys on, the next three off and the rest to not set.
            if (f.size() != 3 || keys.size() != 10
                || !std::all_of(keys.begin(), keys.end(),
                    [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('2'); }))
                return FakeSetResult::Refused;
            s->group_quick_keys = keys;
            return FakeSetResult::Stored;
        });
    // "QSL" has no index: its set form is ten fields of ten keys.
    const Command qsl_query = commands.value(QStringLiteral("QSL"));
    // Not made with write(), whose query form allows for an index: here the name alone is the
    // query and anything longer is a set.
    commands.insert(
        QStringLiteral("QSL"), [this, allowed, qsl_query](const QStringList &f) -> QString {
            if (f.size() <= 1 && qsl_query)
                return qsl_query(f);
            if (!allowed())
                return QStringLiteral("QSL,NG");
            // The name and ten key fields.
            if (f.size() != 11)
                return QStringLiteral("ERR");
            // mid(1) drops the command's name, which qsl_answer() puts back in front when it joins
            // the list.
            system_quick_keys = f.mid(1);
            return QStringLiteral("QSL,OK");
        });
}

} // namespace test
