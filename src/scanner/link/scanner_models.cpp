/*
 * Decides from the scanner's answer whether its model can be used. check_model looks for an
 * accepted name first and gathers refusal messages only when none is found; names_detectable_model
 * is the plain yes-or-no test.
 */
#include "scanner/link/scanner_models.h"

#include "scanner/link/serial_link.h"

namespace scanner {

const QStringList &accepted_models()
{
    // "BCT15XT" contains "BCT15X" and the first match wins, so the longer name must stay ahead.
    static const QStringList names {QStringLiteral("BCD396XT"), QStringLiteral("BC346XT"),
        QStringLiteral("BCD996XT"), QStringLiteral("BCT15XT"), QStringLiteral("BCT15X"),
        QStringLiteral("BCD996P2"), QStringLiteral("BCD325P2")};
    return names;
}

const QStringList &detection_models()
{
    static const QStringList names {QStringLiteral("BCD396XT"), QStringLiteral("BCD996XT"),
        QStringLiteral("BC346XT"), QStringLiteral("BCT15X"), QStringLiteral("BCT15XT"),
        QStringLiteral("BCD996P2"), QStringLiteral("BCD325P2")};
    return names;
}

ModelCheck check_model(const QString &answer)
{
    ModelCheck check;
    // The accepted names must be tried before the refusals: "BCT15X" also contains the refused
    // "BCT15".
    for (const QString &name : accepted_models()) {
        if (answer.contains(name)) {
            check.accepted = true;
            check.model = name;
            check.p2_model = name.endsWith(QLatin1String("P2"));
            return check;
        }
    }
    struct Refusal
    {
        const char *found;
        const char *text;
    };
    static const Refusal refusals[] = {
        {"BCD396T", "This software does not support the BCD396T model, please use ZOR396 instead!"},
        {"BCD996T", "This software does not support the BCD996T model, please use ZOR996 instead!"},
        {"BCT15", "This software does not support the BCT15 model, please use ZOR15 instead!"},
        {"BC246T", "This software does not support the BC246 model, please use ZOR246 instead!"},
    };
    // The loop does not stop at a match, so an answer naming two refused models gives two
    // messages.
    for (const Refusal &refusal : refusals) {
        if (answer.contains(QLatin1String(refusal.found)))
            check.messages << QString::fromLatin1(refusal.text);
    }
    // This message is added to every refusal, after any model message; shown_answer cuts a long
    // answer short.
    check.messages << QStringLiteral("No BCD396XT/346XT/996XT/15XT/996P2/325P2 detected. Check "
                                     "scanner is connected and switched on. ")
            + shown_answer(answer);
    return check;
}

bool names_detectable_model(const QString &text)
{
    const QStringList &names = detection_models();
    // One match is enough, so the order of the list does not change the result.
    return std::any_of(
        names.begin(), names.end(), [&](const QString &name) { return text.contains(name); });
}

} // namespace scanner
