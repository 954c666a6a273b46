/*
 * Builds two plain message texts, the list of grid shortcut letters and the product notice, and
 * shows nothing itself; product name, supported models and version come from the model constants
 * passed in.
 */
#include "app/help_texts.h"

#include "core/model_constants.h"

#include <QStringList>

namespace app {

QString shortcuts_overview_text()
{
    QString text = QStringLiteral("You can use these shortcuts in the grid editor:\n");
    // The groups stay apart because a letter's meaning depends on its group: F is Off in the first
    // and FM in the second.
    const QStringList groups[] = {
        {QStringLiteral(" 0 = Off"), QStringLiteral(" 1 = On"), QStringLiteral(" F = Off"),
            QStringLiteral(" N = On")},
        {QStringLiteral(" C = CTCSS"), QStringLiteral(" D = DCS"), QStringLiteral(" P = P25")},
        {QStringLiteral(" A = AM"), QStringLiteral(" F = FM"), QStringLiteral(" P = P25")},
    };
    // The blank line also follows the last group, so the text ends in two line breaks.
    for (const QStringList &group : groups)
        text += group.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
    return text;
}

QString about_text(const core::ModelConstants &m)
{
    return m.product_name + QStringLiteral("\n\nProgramming software for ")
        + m.supported_models_text
        + QStringLiteral("\n\nCopyright (C) Korvo. All rights reserved.\nThis program is "
                         "protected by copyright law; it may not be copied or distributed "
                         "without the maker's permission.\n\nVersion: ")
        + m.version_text;
}

} // namespace app
