#include "scanner/transfer/upload_plan.h"

#include "core/fields.h"
#include "core/talkgroup_ids.h"
#include "core/text_filters.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/records.h"
#include "scanner/transfer/upload_form.h"

namespace scanner {

namespace {

using model::KeyKind;

QString frequency_label(const QString &mhz)
{
    return mhz.trimmed() + QStringLiteral(" MHz");
}

UploadObject make_object(UploadKind kind, const QString &key, const QString &label)
{
    UploadObject object;
    object.kind = kind;
    object.key = key;
    object.label = label;
    return object;
}

// How the summary names an object: its kind and its name as a message quotes it, whatever the
// name holds.
QString named(const QString &kind, const QString &name)
{
    return kind + QLatin1Char(' ') + model::quoted_text(model::field_text(name));
}

// How the summary names a channel or talkgroup record that has no frequency or ID: by its name,
// or by its row when it has none.
QString row_named(const QString &kind, const model::DataNode &record)
{
    const QString name = core::field_of(record.text(), 2);
    if (core::trim_blanks(name).isEmpty())
        return QStringLiteral("the %1 in row %2").arg(kind).arg(model::key_row(record.key()));
    return QStringLiteral("the ") + named(kind, name);
}

// The notes of a record's conversion, each under the name of what it belongs to.
void note_sent_otherwise(UploadObject &object, const QString &label, const SentNotes &notes)
{
    for (const QString &note : notes)
        object.sent_otherwise << (label.isEmpty() ? note : label + QStringLiteral(": ") + note);
}

// The fields of the writes out of the scanner's form, each named; empty when all are in form.
// `type` is the system's type text: a field of other system types is not judged.
QStringList writes_refusals(
    const std::vector<UploadWrite> &writes, const UploadTarget &target, const QString &type)
{
    QStringList out;
    for (const UploadWrite &write : writes) {
        for (const QString &refusal :
            form_refusals(write.name, write.fields, target.form(), type, write.record))
            out << (writes.size() > 1 ? QStringLiteral("%1: %2").arg(write.name, refusal)
                                      : refusal);
    }
    return out;
}

// An object whose own writes the scanner would refuse is not sent at all, nor anything under it:
// created without them, it would stand in the scanner nameless or half set.
void refuse_out_of_form(
    UploadObject &object, QStringList refusals, const UploadTarget &target, const QString &type)
{
    refusals = writes_refusals(object.writes, target, type) + refusals;
    if (!refusals.isEmpty())
        object.refused = QStringLiteral("not sent, as the scanner would refuse it: ")
            + refusals.join(QStringLiteral("; "));
}

// The slot's write in the scanner's form, or its refusals named in the parent.
bool slot_in_form(
    const UploadObject &slot, UploadObject &parent, const UploadTarget &target, const QString &type)
{
    const QStringList refusals = writes_refusals(slot.writes, target, type);
    if (refusals.isEmpty())
        return true;
    parent.refused_writes << slot.label
            + QStringLiteral(": not sent, as the scanner would refuse it: ")
            + refusals.join(QStringLiteral("; "));
    return false;
}

void add_site(UploadObject &system, const model::DataTree &tree, const model::DataNode &site,
    const QString &type, const UploadTarget &target)
{
    const QString &line = site.text();
    UploadObject object = make_object(UploadKind::Site, site.key(),
        named(QStringLiteral("site"), core::field_of(line, model::site_field::name)));
    object.create = QStringLiteral("AST");
    SentNotes notes;
    object.writes.push_back({QStringLiteral("SIF"), site_fields(line, target, type, &notes), line});
    note_sent_otherwise(object, QString(), notes);
    for (const model::DataNode *frequency : site.children()) {
        if (model::key_kind(frequency->key()) != KeyKind::SiteFrequency)
            continue;
        const QString mhz = core::field_of(frequency->text(), 2);
        SentNotes frequency_notes;
        const QString fields =
            site_frequency_fields(frequency->text(), type, target, &frequency_notes);
        if (fields.isEmpty()) {
            object.refused_writes << (core::trim_blanks(mhz).isEmpty()
                    ? QStringLiteral("the site frequency in row %1 is blank: not sent")
                          .arg(model::key_frequency(frequency->key()))
                    : frequency_refusal(QStringLiteral("the site frequency"), mhz));
            continue;
        }
        UploadObject slot = make_object(UploadKind::SiteFrequency, frequency->key(),
            QStringLiteral("site frequency ") + frequency_label(mhz));
        slot.create = QStringLiteral("ACC");
        slot.writes.push_back({QStringLiteral("TFQ"), fields, frequency->text()});
        if (slot_in_form(slot, object, target, type)) {
            note_sent_otherwise(object, slot.label, frequency_notes);
            object.children.push_back(std::move(slot));
        }
    }
    // The plans the scanner keeps for the site go back as they were read: the Motorola rows of a
    // custom or VHF/UHF plan, and the P25 pairs the record keeps after them.
    QString band_key = site.key();
    band_key.replace(0, 3, QStringLiteral("MCP"));
    const model::DataNode *band = tree.node(band_key);
    const QString band_line = band ? band->text() : QString();
    const QString plan = core::field_of(line, model::site_field::band_plan);
    // The Motorola rows belong to the sites of Motorola and EDACS systems; a P25 site's plan is
    // its P25 pairs. A custom plan goes out as the site's custom plan; the VHF/UHF plans no
    // documented command sends: the site's conversion names them.
    const QString type_code = protocol_type_code(type);
    const bool rows_taken = type_code == QLatin1String("MOT") || type_code == QLatin1String("EDC")
        || type_code == QLatin1String("EDS");
    const bool custom = rows_taken && is_custom_band_plan(plan);
    // A plan the scanner would refuse keeps the whole site back: created without it, the site
    // would scan with an empty plan.
    QStringList plan_refusals;
    if (custom) {
        const BandPlanFields fields =
            band_plan_fields(band_line.isEmpty() ? model::default_band_plan_line() : band_line);
        if (fields.refused.isEmpty())
            object.closing.push_back({QStringLiteral("MCP"), fields.fields});
        else
            plan_refusals << QStringLiteral("the band plan: ") + fields.refused;
    }
    if (const QStringList p25 = model::p25_band_plan(band_line); !p25.isEmpty()) {
        const BandPlanFields fields = p25_plan_fields(p25);
        if (fields.refused.isEmpty())
            object.closing.push_back({QStringLiteral("ABP"), fields.fields});
        else
            plan_refusals << QStringLiteral("the P25 band plan: ") + fields.refused;
    }
    plan_refusals += writes_refusals(object.closing, target, type);
    refuse_out_of_form(object, plan_refusals, target, type);
    system.children.push_back(std::move(object));
}

void add_group(UploadObject &system, const model::DataNode &group, const QString &type,
    const UploadTarget &target)
{
    const bool conventional = model::is_conventional_type(type);
    UploadObject object = make_object(UploadKind::Group, group.key(),
        named(QStringLiteral("group"), core::field_of(group.text(), model::group_field::name)));
    object.create = conventional ? QStringLiteral("AGC") : QStringLiteral("AGT");
    SentNotes notes;
    object.writes.push_back(
        {QStringLiteral("GIN"), group_fields(group.text(), target, &notes), group.text()});
    note_sent_otherwise(object, QString(), notes);
    refuse_out_of_form(object, {}, target, type);
    for (const model::DataNode *record : group.children()) {
        const KeyKind kind = model::key_kind(record->key());
        const QString &line = record->text();
        if (kind == KeyKind::Channel) {
            SentNotes entry_notes;
            const QString fields = channel_upload_fields(line, target, &entry_notes);
            if (fields.isEmpty()) {
                // A record without a frequency (a protected system's, as the scanner answered
                // it) is named as well as one whose frequency the scanner cannot take.
                const QString mhz = core::field_of(line, 1);
                object.refused_writes << (core::trim_blanks(mhz).isEmpty()
                        ? row_named(QStringLiteral("channel"), *record)
                            + QStringLiteral(" has no frequency: not sent")
                        : frequency_refusal(QStringLiteral("the channel frequency"), mhz));
                continue;
            }
            UploadObject slot = make_object(UploadKind::Channel, record->key(),
                QStringLiteral("channel ") + frequency_label(core::field_of(line, 1)));
            slot.create = QStringLiteral("ACC");
            slot.writes.push_back({QStringLiteral("CIN"), fields, line});
            if (slot_in_form(slot, object, target, type)) {
                note_sent_otherwise(object, slot.label, entry_notes);
                object.children.push_back(std::move(slot));
            }
        } else if (kind == KeyKind::Talkgroup) {
            SentNotes entry_notes;
            const QString fields = talkgroup_upload_fields(line, target, type, &entry_notes);
            if (fields.isEmpty()) {
                object.refused_writes << row_named(QStringLiteral("talkgroup"), *record)
                        + QStringLiteral(" has no ID: not sent");
                continue;
            }
            if (conventional) {
                object.refused_writes << QStringLiteral("talkgroup ")
                        + core::field_of(line, 1).trimmed()
                        + QStringLiteral(": a conventional system holds no talkgroups");
                continue;
            }
            if (const QString refusal = core::talkgroup_refusal(core::field_of(line, 1), type);
                !refusal.isEmpty()) {
                object.refused_writes << refusal;
                continue;
            }
            UploadObject slot = make_object(UploadKind::Talkgroup, record->key(),
                QStringLiteral("talkgroup ") + core::field_of(line, 1).trimmed());
            slot.create = QStringLiteral("ACT");
            slot.writes.push_back({QStringLiteral("TIN"), fields, line});
            if (slot_in_form(slot, object, target, type)) {
                note_sent_otherwise(object, slot.label, entry_notes);
                object.children.push_back(std::move(slot));
            }
        }
    }
    system.children.push_back(std::move(object));
}

UploadObject system_object(
    const model::DataTree &tree, const model::DataNode &node, const UploadTarget &target)
{
    const QString &line = node.text();
    const QString type = core::field_of(line, model::system_field::type);
    UploadObject object = make_object(UploadKind::System, node.key(),
        named(QStringLiteral("system"), core::field_of(line, model::system_field::name)));
    const QString code = protocol_type_code(type);
    if (code.isEmpty()) {
        object.refused = QStringLiteral("error $FFA creating system");
        return object;
    }
    // A type the model has no system of is kept back before anything of it goes out.
    if (const QString refusal = system_type_refusal(type, target); !refusal.isEmpty()) {
        object.refused = refusal;
        return object;
    }
    object.create =
        QStringLiteral("CSY,") + code + (target.model_accepted ? QStringLiteral(",0") : QString());
    SentNotes notes;
    object.writes.push_back({QStringLiteral("SIN"), system_fields(line, target, &notes), line});
    const bool conventional = model::is_conventional_type(type);
    if (!conventional) {
        const model::DataNode *trunk =
            tree.node(model::make_key(KeyKind::Trunk, model::key_system(node.key())));
        if (trunk && !trunk->text().isEmpty())
            object.writes.push_back({QStringLiteral("TRN"),
                trunk_fields(trunk->text(), target, type, &notes), trunk->text()});
    }
    note_sent_otherwise(object, QString(), notes);
    // The system's own lines are checked before anything of it is sent.
    refuse_out_of_form(object, {}, target, type);
    if (!conventional) {
        for (const model::DataNode *child : node.children()) {
            if (model::key_kind(child->key()) == KeyKind::Site)
                add_site(object, tree, *child, type, target);
        }
    }
    for (const model::DataNode *child : node.children()) {
        if (model::key_kind(child->key()) == KeyKind::Group)
            add_group(object, *child, type, target);
    }
    for (const model::DataNode *child : node.children()) {
        if (model::key_kind(child->key()) != KeyKind::QuickGroup)
            continue;
        const UploadWrite keys {QStringLiteral("QGL"), quick_group_fields(child->text())};
        if (const QStringList refusals = writes_refusals({keys}, target, type); refusals.isEmpty())
            object.closing.push_back(keys);
        else
            object.refused_writes << QStringLiteral("the group quick keys: not sent, as the "
                                                    "scanner would refuse them: ")
                    + refusals.join(QStringLiteral("; "));
    }
    return object;
}

void add_lines(const UploadObject &object, int parent, int &next, QStringList &out)
{
    if (!object.refused.isEmpty())
        return;
    const int index = next++;
    out << object.create_line(parent);
    for (const UploadWrite &write : object.writes)
        out << write.line(index);
    for (const UploadObject &child : object.children)
        add_lines(child, index, next, out);
    for (const UploadWrite &write : object.closing)
        out << write.line(index);
}

} // namespace

QString UploadWrite::line(int index) const
{
    return name + QLatin1Char(',') + QString::number(index) + QLatin1Char(',') + fields;
}

QString UploadObject::create_line(int parent_index) const
{
    if (kind == UploadKind::System)
        return create;
    const QString line = create + QLatin1Char(',') + QString::number(parent_index);
    return kind == UploadKind::Site ? line + QLatin1Char(',') : line;
}

UploadPlan build_upload_plan(const model::DataTree &tree, const QStringList &system_keys,
    const UploadTarget &target, const UploadOptions &options)
{
    UploadPlan plan;
    for (const QString &key : system_keys) {
        if (const model::DataNode *node = tree.node(key))
            plan.systems.push_back(system_object(tree, *node, target));
    }
    if (options.send_system_keys)
        plan.system_keys = system_keys_command(options.quick_key_flags);
    return plan;
}

QStringList plan_lines(const UploadPlan &plan, int first_index)
{
    QStringList out;
    int next = first_index;
    for (const UploadObject &system : plan.systems) {
        if (system.refused.isEmpty())
            out << QStringLiteral("PRG") << QStringLiteral("MEM");
        add_lines(system, 0, next, out);
    }
    if (!plan.system_keys.isEmpty())
        out << plan.system_keys;
    return out;
}

} // namespace scanner
