/*
 * Reads the "filterspace" option on each call, so a changed setting takes effect with the next
 * name filtered.
 */
#include "core/name_filter.h"

#include "core/number_text.h"
#include "core/settings.h"
#include "core/text_filters.h"

namespace core {

QString filter_name_text(const QString &text)
{
    const QString setting =
        get_setting(QStringLiteral("filterspace"), QStringLiteral("0x"), QStringLiteral("options"));
    return filter_name_characters(text, leading_number(setting) == 1);
}

} // namespace core
