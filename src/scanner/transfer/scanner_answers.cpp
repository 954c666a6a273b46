#include "scanner/transfer/scanner_answers.h"

#include "core/code_tables.h"
#include "core/fields.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "model/records.h"
#include "scanner/transfer/channel_codes.h"
#include "scanner/transfer/upload_fields.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>

namespace scanner {

namespace {

// The fields of an answer without its line ends; a field the answer lacks reads as "". No record
// has more than some thirty fields: those past the first 64 are never looked at, nor kept, so an
// answer of millions of commas costs what its first fields cost.
class Answer
{
public:
    static constexpr qsizetype kept_fields = 64;

    Answer(const QString &text, const QString &name)
        : text_(text)
    {
        split();
        // Line ends hold no comma: the kept fields without them are those of the kept part of the
        // answer without them, and the rest of a long answer is not read.
        const QStringView line(text_);
        const QStringView kept = line.first(fields_.back().end() - line.begin());
        if (kept.contains(u'\r') || kept.contains(u'\n')) {
            text_ = core::strip_line_ends(kept.toString());
            split();
        }
        ok_ = view(0) == name;
    }
    bool ok() const { return ok_; }
    QStringView view(int i) const { return i < fields_.size() ? fields_[i] : QStringView(); }
    QString operator[](int i) const { return view(i).toString(); }
    // A whole number in field i; none when the field holds anything else.
    std::optional<int> index(int i) const
    {
        const QStringView f = view(i);
        bool number = false;
        const int value = f.toInt(&number);
        if (!number || f != f.trimmed() || f.startsWith(QLatin1Char('+')))
            return std::nullopt;
        return value;
    }
    // The indexes of fields i...: all numbers, or none.
    template<typename... Ints>
    bool indexes(std::initializer_list<int> at, Ints *...out) const
    {
        auto it = at.begin();
        bool all = true;
        ((all = all && read_one(*it++, out)), ...);
        return all;
    }

private:
    // Each kept field as its place in the text: a record copies only the fields it uses.
    void split()
    {
        const QStringView line(text_);
        fields_.clear();
        qsizetype start = 0;
        for (;;) {
            const qsizetype comma = line.indexOf(u',', start);
            fields_.append(line.sliced(start, (comma < 0 ? line.size() : comma) - start));
            if (comma < 0 || fields_.size() == kept_fields)
                break;
            start = comma + 1;
        }
    }
    bool read_one(int i, int *out) const
    {
        const auto v = index(i);
        if (v)
            *out = *v;
        return bool(v);
    }
    QString text_;
    QVarLengthArray<QStringView, 32> fields_;
    bool ok_ = false;
};

QString join(const QStringList &fields)
{
    return fields.join(QLatin1Char(','));
}

// The fields of a record line joined by commas, each copied once into the line.
QString write_line(std::initializer_list<QAnyStringView> fields)
{
    qsizetype size = qsizetype(fields.size());
    for (const QAnyStringView &field : fields)
        size += field.size();
    QString line;
    line.reserve(size);
    for (const QAnyStringView &field : fields) {
        if (&field != fields.begin())
            line += QLatin1Char(',');
        field.visit([&line](auto text) {
            if constexpr (std::is_same_v<decltype(text), QUtf8StringView>)
                line += QString::fromUtf8(text.data(), text.size());
            else
                line += text;
        });
    }
    return line;
}

using core::RecordKind;

// A code of an answer as the record keeps it: the table's word for it, or the code.
QString word(RecordKind kind, int field, QStringView code, const AnswerTraits &traits)
{
    return core::record_value(kind, field, code, traits.form());
}

// A range as the scanner gives it (doubled) halved, as the records hold it; none for a text that
// is no range the scanner has (not a number, "inf", "nan", below 0 or above 250). A blank, as a
// protected system answers it, stays blank.
std::optional<QString> halved_range(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const core::NumberReading<double> miles = core::read_scanner_range(text);
    if (!miles || text != text.trimmed())
        return std::nullopt;
    return core::shortest_number_text(*miles);
}

} // namespace

AnswerTraits answer_traits(const QString &model, bool p2_model)
{
    return {core::scanner_model_form(model, p2_model)};
}

std::optional<SystemAnswer> read_system_answer(const QString &text)
{
    const Answer a(text, QStringLiteral("SIN"));
    SystemAnswer r;
    if (!a.ok() || !a.indexes({13, 14, 15}, &r.forward, &r.head, &r.tail) || r.forward == 0)
        return std::nullopt;
    r.type_code = a[1];
    // A system of no type the program knows cannot be told what it holds: the answer is garbled.
    const QString type = word(RecordKind::System, 1, a.view(1), {});
    if (model::system_type_code(type) < 0)
        return std::nullopt;
    r.name = a[2];
    r.conventional = a[1] == QLatin1String("CNV");
    // A protected system answers every setting blank, its protect flag too; any other system
    // answers its hold time.
    r.protected_system = a[27] == QLatin1String("1") || (a[27].isEmpty() && a[4].isEmpty());
    const QString rsv = QStringLiteral("rsv");
    r.line = join({QStringLiteral("SIN"), type, a[2], a[3], a[4], a[5], a[6], rsv, rsv, rsv, rsv,
        rsv, a[17], a[18], rsv, rsv, rsv, rsv, rsv, a[23], a[24], a[25], a[26]});
    return r;
}

std::optional<OtherTypeSystem> read_other_type_system_answer(const QString &text)
{
    const Answer a(text, QStringLiteral("SIN"));
    OtherTypeSystem r;
    int head = -1;
    int tail = -1;
    if (!a.ok() || !a.indexes({13, 14, 15}, &r.forward, &head, &tail) || r.forward == 0)
        return std::nullopt;
    // A type code is a short word of capitals and digits; anything else is a garbled answer.
    const QStringView code = a.view(1);
    constexpr qsizetype longest_code = 8;
    if (code.isEmpty() || code.size() > longest_code
        || !std::all_of(code.begin(), code.end(), [](QChar c) {
               return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                   || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
           }))
        return std::nullopt;
    if (model::system_type_code(word(RecordKind::System, 1, code, {})) >= 0)
        return std::nullopt;
    r.type_code = code.toString();
    r.name = a[2];
    return r;
}

std::optional<TrunkAnswer> read_trunk_answer(const QString &text, const AnswerTraits &traits)
{
    const Answer a(text, QStringLiteral("TRN"));
    TrunkAnswer r;
    if (!a.ok() || !a.indexes({21, 22}, &r.group_head, &r.group_tail))
        return std::nullopt;
    const auto trunk = [&](int field, int at) {
        return word(RecordKind::Trunk, field, a.view(at), traits);
    };
    QStringList fields {QStringLiteral("TRN"), QStringLiteral("type"), a[1], a[2], a[3], a[4],
        QStringLiteral("rsv"), QStringLiteral("rsv"), trunk(8, 7), trunk(9, 8), trunk(10, 9),
        a[10]};
    for (int i = 1; i <= 10; ++i)
        fields << QString::number(i);
    fields << a[25] << trunk(23, 26) << trunk(24, 27) << a[28] << a[29];
    r.line = join(fields);
    return r;
}

std::optional<QString> read_quick_group_answer(const QString &text)
{
    const Answer a(text, QStringLiteral("QGL"));
    if (!a.ok())
        return std::nullopt;
    return QStringLiteral("QGL,type,") + a[1];
}

QString band_plan_command(BandPlanRequest request)
{
    switch (request) {
    case BandPlanRequest::None:
        return {};
    case BandPlanRequest::Custom:
        return QStringLiteral("MCP");
    case BandPlanRequest::P25:
        return QStringLiteral("ABP");
    }
    return {};
}

std::optional<SiteAnswer> read_site_answer(const QString &text, const QString &system_type)
{
    const Answer a(text, QStringLiteral("SIF"));
    SiteAnswer r;
    if (!a.ok() || !a.indexes({12, 13, 14}, &r.forward, &r.system, &r.frequency_head))
        return std::nullopt;
    const auto range = halved_range(a[20]);
    if (!range)
        return std::nullopt;
    const QString type = a[23];
    if (type == QLatin1String("CUSTOM") || type == QLatin1String("M82C"))
        r.band_plans.push_back(BandPlanRequest::Custom);
    // The scanner keeps a P25 band plan for each site of a P25 system too.
    if (type == QLatin1String("MP25") || system_type == QLatin1String("P25S")
        || system_type == QLatin1String("P25F"))
        r.band_plans.push_back(BandPlanRequest::P25);
    // The scanner's codes become the editors' words in the fields that carry them only.
    const QString rsv = QStringLiteral("rsv");
    r.line = join({QStringLiteral("SIF"), QStringLiteral("type"), a[2], a[3], a[4], a[5], a[6],
        a[7], a[8], rsv, rsv, a[17], a[18], a[19], *range, a[21], rsv,
        word(RecordKind::Site, 17, a.view(23), {}), word(RecordKind::Site, 18, a.view(24), {}),
        a[25], rsv});
    return r;
}

std::optional<SiteFrequencyAnswer> read_site_frequency_answer(
    const QString &text, const AnswerTraits &traits)
{
    const Answer a(text, QStringLiteral("TFQ"));
    SiteFrequencyAnswer r;
    if (!a.ok() || !a.indexes({5, 7}, &r.forward, &r.site))
        return std::nullopt;
    // The answer has no record field; its number tag and volume offset are fields 9 and 10.
    const QString code = site_frequency_code_text(a[12], traits);
    r.line = join({QStringLiteral("TFQ"), QStringLiteral("type"), record_frequency(a[1]), a[2],
        a[3], QString(), a[9], a[10], code, code});
    return r;
}

std::optional<QString> read_band_plan_answer(const QString &text, const QString &command)
{
    const Answer a(text, command);
    if (!a.ok())
        return std::nullopt;
    QStringList fields {QStringLiteral("MCP"), QStringLiteral("type")};
    // Each field of the record from the answer's field at its place in the table of record
    // fields (the answer has no index before the rows): the limits as MHz, empty where zero or
    // blank; the step as the word the table reads for its code; the offset as it stands.
    for (const core::RecordField &entry : core::record_fields()) {
        if (entry.record != RecordKind::BandPlan)
            continue;
        const QString field = a[entry.sent - 1];
        while (fields.size() < entry.field)
            fields << QString();
        switch ((entry.field - model::band_plan_field::first_row) % 4) {
        case 0:
        case 1: {
            const QString mhz = record_frequency(field);
            fields << (mhz == QLatin1String("0000.0000") ? QString() : mhz);
            break;
        }
        case 2:
            fields << band_plan_step_text(field);
            break;
        default:
            fields << field;
        }
    }
    return join(fields);
}

std::optional<QStringList> read_p25_plan_answer(const QString &text)
{
    constexpr int fields = 32;
    const QStringList a = core::first_fields(core::strip_line_ends(text), fields + 2);
    if (a.size() != fields + 1 || a.constFirst() != QLatin1String("ABP"))
        return std::nullopt;
    return a.mid(1);
}

namespace {

// The record conversions of answers already split into their fields: a read splits each answer
// once, for its checks and its record.
std::optional<QString> group_line(const Answer &a)
{
    const auto range = halved_range(a[13]);
    if (!a.ok() || !range)
        return std::nullopt;
    return join({QStringLiteral("GIN"), QStringLiteral("type"), a[2], a[3], a[4], a[11], a[12],
        *range, a[14]});
}

} // namespace

std::optional<QString> group_line_from_answer(const QString &text)
{
    return group_line(Answer(text, QStringLiteral("GIN")));
}

std::optional<GroupAnswer> read_group_answer(const QString &text)
{
    const Answer a(text, QStringLiteral("GIN"));
    GroupAnswer r;
    if (!a.ok() || !a.indexes({6, 7, 8, 9}, &r.forward, &r.system, &r.head, &r.tail))
        return std::nullopt;
    const auto line = group_line(a);
    if (!line)
        return std::nullopt;
    r.line = *line;
    return r;
}

namespace {

// `nac_left_out`, when given, takes the NAC field that no cell of the record carries.
QString channel_line(const Answer &a, const AnswerTraits &traits, QString *nac_left_out = nullptr)
{
    // Tone, audio type and NAC field are read together: on the P2 models the NAC field may hold
    // a digital code beside the tone.
    const ChannelCodes read =
        ChannelCodes::from_answer(a.view(4), a.view(16), a[17], traits.p2_model());
    const ChannelCodes::Cells codes = read.cells();
    // The cells cannot keep every NAC the scanner does: without a tone, a NAC in the record makes
    // the upload send the channel as digital, so one beside audio type All or Analog stays out.
    // "SRCH" is the scanner's word for none.
    const QString nac = a[17];
    if (nac_left_out && !nac.isEmpty() && nac != QLatin1String("SRCH") && read.nac.isEmpty()
        && !read.digital)
        *nac_left_out = nac;
    const auto channel = [&](int field, int at) {
        return word(RecordKind::Channel, field, a.view(at), traits);
    };
    return write_line({u"FRQ", record_frequency(a[2]), a.view(1), channel(3, 6), codes.tone,
        channel(5, 5), channel(6, 8), a.view(3), channel(8, 7), channel(9, 19), channel(10, 20),
        channel(11, 9), channel(12, 10), codes.audio, codes.nac, a.view(18), a.view(21)});
}

QString talkgroup_line(const Answer &a, const AnswerTraits &traits)
{
    QString id = a[2];
    if (id.endsWith(QLatin1Char('h'))) {
        const core::HexNumber hex = core::hex_to_number(QString(id).remove(QLatin1Char('h')));
        // Only a value the integers hold exactly is written in decimal; a longer one stays as read.
        if (hex.status == core::HexNumber::Number && hex.value <= 9007199254740992.0)
            id = QString::number(qint64(hex.value));
    }
    const auto talkgroup = [&](int field, int at) {
        return word(RecordKind::Talkgroup, field, a.view(at), traits);
    };
    QString line = write_line({u"TID", id, a.view(1), talkgroup(3, 3), talkgroup(4, 4),
        talkgroup(5, 14), talkgroup(6, 15), talkgroup(7, 5), talkgroup(8, 6), talkgroup(9, 12),
        a.view(13), a.view(16), a.view(11)});
    if (traits.p2_model()) {
        line += QLatin1Char(',');
        line += a.view(17);
    }
    return line;
}

} // namespace

QString channel_line_from_answer(const QString &text, const AnswerTraits &traits)
{
    return channel_line(Answer(text, QStringLiteral("CIN")), traits);
}

QString talkgroup_line_from_answer(const QString &text, const AnswerTraits &traits)
{
    return talkgroup_line(Answer(text, QStringLiteral("TIN")), traits);
}

std::optional<EntryAnswer> read_channel_answer(const QString &text, const AnswerTraits &traits)
{
    const Answer a(text, QStringLiteral("CIN"));
    EntryAnswer r;
    if (!a.ok() || !a.indexes({12, 14}, &r.forward, &r.group))
        return std::nullopt;
    r.line = channel_line(a, traits, &r.nac_left_out);
    return r;
}

std::optional<EntryAnswer> read_talkgroup_answer(const QString &text, const AnswerTraits &traits)
{
    const Answer a(text, QStringLiteral("TIN"));
    EntryAnswer r;
    if (!a.ok() || !a.indexes({8, 10}, &r.forward, &r.group))
        return std::nullopt;
    r.line = talkgroup_line(a, traits);
    return r;
}

QString site_frequency_code_text(const QString &field, const AnswerTraits &traits)
{
    if (traits.p2_model()) {
        if (field == QLatin1String("SRCH"))
            return QStringLiteral("Search");
        bool number = false;
        const int code = field.toInt(&number);
        if (number && code >= 0 && code <= 15)
            return QString::number(code);
    }
    return core::nxdn_code_text(core::leading_int(field));
}

QString answer_frequency(const QString &field)
{
    return field.left(4) + QLatin1Char('.') + field.mid(4, 4);
}

QString record_frequency(const QString &field)
{
    return field.isEmpty() ? QString() : answer_frequency(field);
}

QString band_plan_step_text(const QString &code)
{
    // Each step the site editor offers reads back as the text it is sent from.
    return core::record_value(
        RecordKind::BandPlan, model::band_plan_field::first_row + 2, code, {});
}

} // namespace scanner
