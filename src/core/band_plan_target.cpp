#include "core/band_plan_target.h"

namespace core {

const QStringList &band_plan_steps()
{
    // The steps the scanner takes (its step codes 500 to 10000).
    static const QStringList steps {QStringLiteral("5.0"), QStringLiteral("6.25"),
        QStringLiteral("10.0"), QStringLiteral("12.5"), QStringLiteral("15.0"),
        QStringLiteral("18.75"), QStringLiteral("20.0"), QStringLiteral("25.0"),
        QStringLiteral("30.0"), QStringLiteral("31.25"), QStringLiteral("35.0"),
        QStringLiteral("37.50"), QStringLiteral("40.0"), QStringLiteral("43.75"),
        QStringLiteral("45.0"), QStringLiteral("50.0"), QStringLiteral("55.0"),
        QStringLiteral("56.25"), QStringLiteral("60.0"), QStringLiteral("62.50"),
        QStringLiteral("65.0"), QStringLiteral("68.75"), QStringLiteral("70.0"),
        QStringLiteral("75.0"), QStringLiteral("80.0"), QStringLiteral("81.25"),
        QStringLiteral("85.0"), QStringLiteral("87.50"), QStringLiteral("90.0"),
        QStringLiteral("93.75"), QStringLiteral("95.0"), QStringLiteral("100.0")};
    return steps;
}

} // namespace core
