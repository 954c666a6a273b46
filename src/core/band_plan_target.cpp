#include "core/band_plan_target.h"

#include "core/record_fields.h"

namespace core {

const QStringList &band_plan_steps()
{
    // The steps the scanner takes (its step codes 500 to 10000): the words of a band-plan row's
    // step in the table of record fields.
    static const QStringList steps = [] {
        QStringList out;
        const RecordField *step = record_field(RecordKind::BandPlan, 4);
        for (const FieldWord &word : step->forms.front().words)
            out << QString::fromLatin1(word.word.data(), qsizetype(word.word.size()));
        return out;
    }();
    return steps;
}

} // namespace core
